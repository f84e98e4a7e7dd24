/*
 * Builds a small form from the alarm settings passed in, with the limits converted from lambda to
 * the units shown, and converts them back when OK is pressed. The constructor notes what the two
 * limit boxes show once filled, and accept() compares against those notes to tell an edited limit
 * from an untouched one. Valid settings leave through the settingsChosen signal; the dialog's own
 * copy stays as it was given.
 */
#include "view/AlarmDialog.h"

#include "CoreText.h"
#include "GaugeState.h"
#include "Quantities.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

using namespace uego;

namespace {

// The limits a user may set, as lambda: far past any mixture an engine runs.
constexpr double kLeanestLimit = 3.0;
constexpr double kRichestLimit = 0.3;

// A limit in the units shown, with the decimals of their readings, in steps of the last one.
QDoubleSpinBox *limitBox(QWidget *parent, const char *name, Units units)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The decimals come before the range because a spin box rounds its bounds to the decimals in
    // force. With two decimals the step is 10^-2 = 0.01.
    const int decimals = decimalsOf(units.display);
    box->setDecimals(decimals);
    box->setRange(limitInUnits(kRichestLimit, units), limitInUnits(kLeanestLimit, units));
    box->setSingleStep(std::pow(10.0, -decimals));
    return box;
}

} // namespace

AlarmDialog::AlarmDialog(QWidget *parent, const AlarmSettings &settings, Units units)
    : QDialog(parent), m_settings(settings), m_units(units)
{
    setObjectName(QStringLiteral("AlarmDialog"));
    setWindowTitle(QStringLiteral("Lean Alarm"));
    const QString caption = fromCore(unitCaption(units, toCore(QLocale::system().decimalPoint())));

    m_enabled = new QCheckBox(QStringLiteral("&Ring when lean"), this);
    m_enabled->setObjectName(QStringLiteral("AlarmOn"));
    m_enabled->setChecked(settings.enabled);
    m_lean = limitBox(this, "LeanLimit", units);
    m_lean->setSuffix(QLatin1Char(' ') + caption);
    m_rich = limitBox(this, "RichLimit", units);
    m_rich->setSuffix(QLatin1Char(' ') + caption);
    m_lean->setValue(limitInUnits(settings.limits.leanLambda, units));
    m_rich->setValue(limitInUnits(settings.limits.richLambda, units));
    // Read back from the boxes rather than taken from the settings: setValue rounds to the
    // decimals and clamps to the range, so an untouched box later compares exactly equal to this.
    m_shownLean = m_lean->value();
    m_shownRich = m_rich->value();
    m_hold = new QDoubleSpinBox(this);
    m_hold->setObjectName(QStringLiteral("HoldTime"));
    m_hold->setDecimals(1);
    m_hold->setRange(0.0, 10.0);
    m_hold->setSingleStep(0.1);
    m_hold->setSuffix(QStringLiteral(" s"));
    m_hold->setValue(static_cast<double>(settings.holdMs) / 1000.0);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("AlarmProblem"));
    m_problem->hide();

    auto *form = new QFormLayout;
    form->addRow(m_enabled);
    form->addRow(QStringLiteral("&Lean limit:"), m_lean);
    form->addRow(QStringLiteral("R&ich limit (colour only):"), m_rich);
    form->addRow(QStringLiteral("&Hold time:"), m_hold);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AlarmDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AlarmDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

void AlarmDialog::accept()
{
    // Starts from the settings as given, so whatever is not overwritten below is carried through
    // unchanged.
    AlarmSettings chosen = m_settings;
    chosen.enabled = m_enabled->isChecked();
    // A limit left as shown keeps its exact value: the text is rounded to the units' steps.
    if (m_lean->value() != m_shownLean)
        chosen.limits.leanLambda = limitAsLambda(m_lean->value(), m_units);
    if (m_rich->value() != m_shownRich)
        chosen.limits.richLambda = limitAsLambda(m_rich->value(), m_units);
    // The cast cuts off the fraction, so the added half rounds to the nearest millisecond: 0.7 s
    // gives 700 even if the product falls just short of it. This relies on the box's range having
    // no negative values.
    chosen.holdMs = static_cast<std::int64_t>(m_hold->value() * 1000.0 + 0.5);
    // Checked in lambda, after both conversions. On failure the dialog stays open with its entries
    // and nothing is emitted, so the user can correct a limit and press OK again.
    if (!limitsValid(chosen.limits)) {
        m_problem->setText(QStringLiteral("The lean limit must be leaner (higher) than the "
                                          "rich limit."));
        m_problem->show();
        return;
    }
    emit settingsChosen(chosen);
    QDialog::accept();
}
