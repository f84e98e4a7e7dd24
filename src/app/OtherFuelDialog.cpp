/*
 * Offers the present ratio for editing and lets a new one out only if it is accepted. The
 * constructor builds the field and a hidden message line; OK runs accept, which either shows that
 * message and stays open, or emits the ratio and closes.
 */
#include "OtherFuelDialog.h"

#include "CoreText.h"
#include "Fuels.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace uego;

namespace {

// "2.0 to 30.0", with the user's decimal symbol.
QString rangeText(const std::string &decimalSymbol)
{
    return fromCore(ratioNumberText(kOtherRatioLowest, decimalSymbol) + " to " +
                    ratioNumberText(kOtherRatioHighest, decimalSymbol));
}

} // namespace

OtherFuelDialog::OtherFuelDialog(QWidget *parent, FuelChoice fuel, std::string decimalSymbol)
    : QDialog(parent), m_decimalSymbol(std::move(decimalSymbol))
{
    setObjectName(QStringLiteral("OtherFuelDialog"));
    setWindowTitle(QStringLiteral("Other Fuel"));

    m_ratio =
        new QLineEdit(fromCore(ratioNumberText(stoichiometricRatio(fuel), m_decimalSymbol)), this);
    m_ratio->setObjectName(QStringLiteral("OtherRatio"));
    m_ratio->selectAll();
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("OtherRatioProblem"));
    m_problem->hide();

    auto *form = new QFormLayout;
    form->addRow(
        QStringLiteral("&Stoichiometric air/fuel ratio (%1):").arg(rangeText(m_decimalSymbol)),
        m_ratio);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK does not close the dialog by itself: the accept override decides, so refused text stays
    // in the field for correction.
    connect(buttons, &QDialogButtonBox::accepted, this, &OtherFuelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OtherFuelDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

void OtherFuelDialog::accept()
{
    // Surrounding blanks are dropped before the text is read; an empty optional means it was
    // refused.
    const std::optional<double> ratio =
        readOtherRatio(toCore(m_ratio->text().trimmed()), m_decimalSymbol);
    if (!ratio) {
        m_problem->setText(
            QStringLiteral("The ratio must be a number from %1, such as %2.")
                .arg(rangeText(m_decimalSymbol), fromCore(ratioNumberText(12.5, m_decimalSymbol))));
        m_problem->show();
        return;
    }
    // The signal goes out before the base class closes the dialog; an unqualified accept() here
    // would recurse.
    emit ratioChosen(*ratio);
    QDialog::accept();
}
