// TForm1 as the MonitorView of the logic: each call sets or reads one control.
#include "app/TForm1.h"
#include "app/controls/Controls.h"
#include "view/Readout.h"

#include <QApplication>
#include <QFile>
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

void TForm1::SetLamp(Lamp lamp, LampColour colour)
{
    TShape *shape = nullptr;
    switch (lamp) {
    case Lamp::Online:
        shape = OnlineLED;
        break;
    case Lamp::Warmup:
        shape = WarmupLED;
        break;
    case Lamp::LowVolts:
        shape = LowVoltsLED;
        break;
    case Lamp::LogToDisk:
        shape = LogToDiskLED;
        break;
    }
    // A lamp value that matches no case leaves the shape null, and the call then changes nothing.
    if (shape == nullptr)
        return;
    switch (colour) {
    case LampColour::Off:
        // An unlit lamp takes the button colour the window's palette has at this moment. The shape
        // keeps that colour, so after a palette change it must be set again.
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

void TForm1::SetDigitalDisplayText(const std::string &text)
{
    DigitalDisplay->setText(Text(text));
}

void TForm1::SetDigitalDisplayEnabled(bool enabled)
{
    DigitalDisplay->setEnabled(enabled);
}

bool TForm1::DigitalDisplayEnabled() const
{
    // A widget also counts as disabled while one of its parents is, so this can answer false after
    // SetDigitalDisplayEnabled(true).
    return DigitalDisplay->isEnabled();
}

void TForm1::SetVoltsDisplayText(const std::string &text)
{
    VoltsDisplay->setText(Text(text));
}

void TForm1::SetVoltsDisplayEnabled(bool enabled)
{
    VoltsDisplay->setEnabled(enabled);
}

void TForm1::SetWarmupMessageVisible(bool visible)
{
    WarmupMessage->setVisible(visible);
}

void TForm1::SetApplicationTitle(const std::string &title)
{
    // The taskbar text is the icon name, which some taskbars show; most show the caption,
    // so while the taskbar text carries the reading (in the background) the caption does too.
    // With the idle title back (once active), the caption is as laid out again.
    m_applicationTitle = title;
    setWindowIconText(Text(title));
    setWindowTitle(title == kIdleTitle ? QString::fromLatin1(kCaption) : Text(title));
}

bool TForm1::ApplicationActive() const
{
    // The state belongs to the whole application, not to this window: with one of its own dialogs
    // in front it is still active.
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TForm1::SetStatusText(const std::string &text)
{
    // Given without a timeout, the message stays until another one replaces it or it is cleared.
    StatusBar1->showMessage(Text(text));
}

void TForm1::Beep()
{
    QApplication::beep();
}

// The single place that ties a MenuItem to its action; SetChecked and Checked both go through it.
// An item without a case here gives null, so setting its mark does nothing and reading it gives
// false.
QAction *TForm1::MenuAction(MenuItem item) const
{
    switch (item) {
    case MenuItem::COM11:
        return COM11;
    case MenuItem::Com21:
        return Com21;
    case MenuItem::Com31:
        return Com31;
    case MenuItem::Com41:
        return Com41;
    case MenuItem::Com51:
        return Com51;
    case MenuItem::Com61:
        return Com61;
    case MenuItem::Com71:
        return Com71;
    case MenuItem::Com81:
        return Com81;
    case MenuItem::Petrol2:
        return Petrol2;
    case MenuItem::Methanol1:
        return Methanol1;
    case MenuItem::Propane1:
        return Propane1;
    case MenuItem::AirFuelRatio1:
        return AirFuelRatio1;
    case MenuItem::Lambda1:
        return Lambda1;
    }
    return nullptr;
}

void TForm1::SetChecked(MenuItem item, bool checked)
{
    // QAction::setChecked emits toggled but not triggered, so marking an entry is not the same as
    // choosing it. That is why FormCreate marks its entries and then triggers two of them.
    if (QAction *action = MenuAction(item))
        action->setChecked(checked);
}

bool TForm1::Checked(MenuItem item) const
{
    const QAction *action = MenuAction(item);
    return action != nullptr && action->isChecked();
}

void TForm1::SetFuelMenuEnabled(bool enabled)
{
    // Disabling the submenu's own action closes the way into it, while the entries inside keep
    // their marks and their own enabled state.
    Petrol1->menuAction()->setEnabled(enabled);
}

void TForm1::SetFuelTypeLabelText(const std::string &text)
{
    FuelTypeLabel->setText(Text(text));
}

void TForm1::SetFuelTypeLabelVisible(bool visible)
{
    FuelTypeLabel->setVisible(visible);
}

void TForm1::SetQuantityLabelText(const std::string &text)
{
    Label3->setText(Text(text));
}

void TForm1::SetGraphYLabelText(const std::string &text)
{
    GraphYLabel->setText(Text(text));
}

void TForm1::SetAfrScaleVisible(bool visible)
{
    // The two scales have no label in common, and neither method touches the other's set. A change
    // of scale therefore takes two calls, one to hide and one to show.
    for (TLabel *label : {Label1, Label4, Label5, Label6, Label10, Label11, Label12, Label13})
        label->setVisible(visible);
}

void TForm1::SetLambdaScaleVisible(bool visible)
{
    for (TLabel *label : {Label7, Label8, Label9, Label14, Label15})
        label->setVisible(visible);
}

void TForm1::SetLambdaPicVisible(bool visible)
{
    LambdaPIC->setVisible(visible);
}

void TForm1::SetLogStartEnabled(bool enabled)
{
    LogStart->setEnabled(enabled);
}

void TForm1::SetLogStopEnabled(bool enabled)
{
    LogStop->setEnabled(enabled);
}

std::optional<std::string> TForm1::ChooseLogFile(const std::string &proposed)
{
    QFileDialog *dialog = SaveDialog();
    dialog->selectFile(Text(proposed));
    // exec() runs its own event loop until the dialog closes, so timers and other events are still
    // handled and the state may have changed when it returns. Anything but acceptance yields no
    // path, which the caller must take as no choice made.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    // The path goes back in the encoding Qt uses for file names, ready for opening by a byte
    // string. Being absolute, it does not depend on the working directory later on.
    return QFile::encodeName(QFileInfo(chosen.first()).absoluteFilePath()).toStdString();
}

void TForm1::ShowErrorReport(const std::string &message)
{
    // The caption is the title last given to SetApplicationTitle, which can be a reading instead
    // of the idle title. The full stop is added here, so messages come without one: "Disk full" is
    // shown as "Disk full."
    QMessageBox report(QMessageBox::Critical, Text(m_applicationTitle),
                       Text(message) + QLatin1Char('.'), QMessageBox::Ok, this);
    report.exec();
}
