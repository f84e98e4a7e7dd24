// MainWindow as the MonitorView of the logic, rendering the states it publishes, and as its
// UserDialogs.
#include "CorePaths.h"
#include "MainWindow.h"
#include "controls/Controls.h"
#include "controls/StatusLine.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace uego;

namespace {

QString text(const std::string &text)
{
    // The logic's texts carry the regional symbols in the locale's 8-bit encoding.
    return QString::fromLocal8Bit(text);
}

// The lambda caption stands three spaces in from the label's left edge, as laid out.
constexpr const char *kLambdaIndent = "   ";

} // namespace

void MainWindow::setLamp(Lamp lamp, bool lit)
{
    QColor colour;
    switch (lampColour(lamp, lit)) {
    case LampColour::Off:
        colour = palette().color(QPalette::Button);
        break;
    case LampColour::Green:
        colour = kGreen;
        break;
    case LampColour::Red:
        colour = QColor(255, 0, 0);
        break;
    }
    m_lamps[static_cast<std::size_t>(lamp)]->setBrushColour(colour);
}

void MainWindow::showReadout(const ReadoutState &state)
{
    m_reading->setText(text(state.readingText));
    m_reading->setEnabled(state.readingLive);
    m_volts->setText(text(state.voltsText));
    m_volts->setEnabled(state.voltsEnabled);
    m_warmupMessage->setVisible(state.warmupMessage);
    setLamp(Lamp::Online, state.onlineLamp);
    setLamp(Lamp::Warmup, state.warmupLamp);
    setLamp(Lamp::LowVolts, state.lowVoltsLamp);
    if (state.taskbarTitle != m_applicationTitle)
        setApplicationTitle(state.taskbarTitle);
}

void MainWindow::setApplicationTitle(const std::string &title)
{
    // The taskbar text is the icon name, which some taskbars show; most show the caption,
    // so while the taskbar text carries the reading (in the background) the caption does too.
    // With the idle title back (once active), the caption is as laid out again.
    m_applicationTitle = title;
    setWindowIconText(text(title));
    setWindowTitle(title == kIdleTitle ? QString::fromLatin1(kCaption) : text(title));
}

void MainWindow::showUnits(const UnitsState &state)
{
    for (std::size_t i = 0; i < m_fuelActions.size(); ++i)
        m_fuelActions[i]->setChecked(static_cast<Fuel>(i) == state.fuel);
    for (std::size_t i = 0; i < m_displayActions.size(); ++i)
        m_displayActions[i]->setChecked(static_cast<DisplayMode>(i) == state.display);
    m_fuelMenu->menuAction()->setEnabled(state.fuelMenuEnabled);
    m_fuelCaption->setText(text(state.fuelCaption));
    m_fuelCaption->setVisible(state.fuelCaptionVisible);
    const bool lambda = state.display == DisplayMode::Lambda;
    m_quantity->setText((lambda ? QLatin1String(kLambdaIndent) : QString()) +
                        text(state.quantityCaption));
    m_graphAxis->setText(text(state.graphAxisCaption));
    for (TextLabel *label : m_afrScale)
        label->setVisible(state.afrScaleVisible);
    for (TextLabel *label : m_lambdaScale)
        label->setVisible(state.lambdaScaleVisible);
    m_lambdaSymbol->setVisible(state.lambdaSymbolVisible);
}

void MainWindow::showPort(const PortState &state)
{
    for (std::size_t i = 0; i < m_portActions.size(); ++i)
        m_portActions[i]->setChecked(static_cast<int>(i) + 1 == state.chosenPort);
    // The program's own texts, with no regional symbols in them: UTF-8 everywhere.
    m_statusLine->showText(QString::fromStdString(state.statusText));
}

void MainWindow::showLog(const LogState &state)
{
    setLamp(Lamp::LogToDisk, state.fileOpen);
    m_logStart->setEnabled(!state.fileOpen);
    m_logStop->setEnabled(state.fileOpen);
}

bool MainWindow::applicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void MainWindow::beep()
{
    QApplication::beep();
}

std::optional<std::string> MainWindow::chooseLogFile(const std::string &proposed)
{
    QFileDialog *dialog = saveDialog();
    dialog->selectFile(fromCorePath(proposed));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return toCorePath(QFileInfo(chosen.first()).absoluteFilePath());
}

void MainWindow::showErrorReport(const std::string &message)
{
    QMessageBox report(QMessageBox::Critical, text(m_applicationTitle),
                       text(message) + QLatin1Char('.'), QMessageBox::Ok, this);
    report.exec();
}
