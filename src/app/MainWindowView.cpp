// MainWindow as the MonitorView of the logic: each call sets one control.
#include "CorePaths.h"
#include "MainWindow.h"
#include "Readout.h"
#include "controls/Controls.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

using namespace uego;

namespace {

QString Text(const std::string &text)
{
    // The logic's texts carry the regional symbols in the locale's 8-bit encoding.
    return QString::fromLocal8Bit(text);
}

} // namespace

void MainWindow::SetLamp(Lamp lamp, LampColour colour)
{
    LampShape *shape = m_lamps[static_cast<std::size_t>(lamp)];
    switch (colour) {
    case LampColour::Off:
        shape->SetBrushColour(palette().color(QPalette::Button));
        break;
    case LampColour::Green:
        shape->SetBrushColour(QColor(0, 128, 0));
        break;
    case LampColour::Red:
        shape->SetBrushColour(QColor(255, 0, 0));
        break;
    }
}

void MainWindow::SetReadingText(const std::string &text)
{
    m_reading->setText(Text(text));
}

void MainWindow::SetReadingEnabled(bool enabled)
{
    m_reading->setEnabled(enabled);
}

void MainWindow::SetVoltsText(const std::string &text)
{
    m_volts->setText(Text(text));
}

void MainWindow::SetVoltsEnabled(bool enabled)
{
    m_volts->setEnabled(enabled);
}

void MainWindow::SetWarmupMessageVisible(bool visible)
{
    m_warmupMessage->setVisible(visible);
}

void MainWindow::SetApplicationTitle(const std::string &title)
{
    // The taskbar text is the icon name, which some taskbars show; most show the caption,
    // so while the taskbar text carries the reading (in the background) the caption does too.
    // With the idle title back (once active), the caption is as laid out again.
    m_applicationTitle = title;
    setWindowIconText(Text(title));
    setWindowTitle(title == kIdleTitle ? QString::fromLatin1(kCaption) : Text(title));
}

bool MainWindow::ApplicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void MainWindow::SetStatusText(const std::string &text)
{
    statusBar()->showMessage(Text(text));
}

void MainWindow::Beep()
{
    QApplication::beep();
}

void MainWindow::SetPortChecked(int port, bool checked)
{
    if (port >= 1 && port <= static_cast<int>(m_portActions.size()))
        m_portActions[static_cast<std::size_t>(port - 1)]->setChecked(checked);
}

void MainWindow::SetFuelChecked(Fuel fuel, bool checked)
{
    m_fuelActions[static_cast<std::size_t>(fuel)]->setChecked(checked);
}

void MainWindow::SetDisplayChecked(DisplayMode display, bool checked)
{
    m_displayActions[static_cast<std::size_t>(display)]->setChecked(checked);
}

void MainWindow::SetFuelMenuEnabled(bool enabled)
{
    m_fuelMenu->menuAction()->setEnabled(enabled);
}

void MainWindow::SetFuelCaptionText(const std::string &text)
{
    m_fuelCaption->setText(Text(text));
}

void MainWindow::SetFuelCaptionVisible(bool visible)
{
    m_fuelCaption->setVisible(visible);
}

void MainWindow::SetQuantityText(const std::string &text)
{
    m_quantity->setText(Text(text));
}

void MainWindow::SetGraphAxisText(const std::string &text)
{
    m_graphAxis->setText(Text(text));
}

void MainWindow::SetAfrScaleVisible(bool visible)
{
    for (TextLabel *label : m_afrScale)
        label->setVisible(visible);
}

void MainWindow::SetLambdaScaleVisible(bool visible)
{
    for (TextLabel *label : m_lambdaScale)
        label->setVisible(visible);
}

void MainWindow::SetLambdaSymbolVisible(bool visible)
{
    m_lambdaSymbol->setVisible(visible);
}

void MainWindow::SetLogStartEnabled(bool enabled)
{
    m_logStart->setEnabled(enabled);
}

void MainWindow::SetLogStopEnabled(bool enabled)
{
    m_logStop->setEnabled(enabled);
}

std::optional<std::string> MainWindow::ChooseLogFile(const std::string &proposed)
{
    QFileDialog *dialog = SaveDialog();
    dialog->selectFile(fromCorePath(proposed));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return toCorePath(QFileInfo(chosen.first()).absoluteFilePath());
}

void MainWindow::ShowErrorReport(const std::string &message)
{
    QMessageBox report(QMessageBox::Critical, Text(m_applicationTitle),
                       Text(message) + QLatin1Char('.'), QMessageBox::Ok, this);
    report.exec();
}
