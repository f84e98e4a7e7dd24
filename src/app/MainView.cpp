/*
 * Renders the monitor's state structs on the window's widgets. Control runs one way: the monitor
 * calls a show method and that method writes its group of controls from the state alone. Between
 * calls it remembers the last application title, whether a log was open and the reading's laid-out
 * colour, so that it can spot a change or put the colour back. The gauge and the log listener are
 * optional and are tested before use.
 */
#include "MainView.h"

#include "CoreText.h"
#include "controls/Controls.h"
#include "controls/StatusLine.h"
#include "gauge/GaugeView.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

using namespace uego;

namespace {

// The lambda caption stands three spaces in from the label's left edge, as laid out.
constexpr const char *kLambdaIndent = "   ";

} // namespace

// Both references are kept, so the window and its controls must outlive the view. The reading's
// colour is taken here, before an alarm can turn it red.
MainView::MainView(QWidget &window, const MainControls &controls)
    : m_window(window), m_controls(controls),
      m_readingColour(controls.reading->palette().color(QPalette::Active, QPalette::WindowText))
{
}

// The enum value is the index into the lamps, so their order in the layout must follow Lamp.
void MainView::setLamp(Lamp lamp, bool lit)
{
    LampShape *shape = m_controls.lamps[static_cast<std::size_t>(lamp)];
    QColor colour;
    switch (lampColour(lamp, lit)) {
    case LampColour::Off:
        // The button face the lamp stands on (as laid out, whatever palette the window has).
        colour = shape->palette().color(QPalette::Button);
        break;
    case LampColour::Green:
        colour = kLitGreen;
        break;
    case LampColour::Red:
        colour = QColor(255, 0, 0);
        break;
    }
    shape->setBrushColour(colour);
}

void MainView::showReadout(const ReadoutState &state)
{
    m_controls.reading->setText(fromCore(state.readingText));
    m_controls.reading->setEnabled(state.readingLive);
    m_controls.volts->setText(fromCore(state.voltsText));
    m_controls.volts->setEnabled(state.voltsEnabled);
    m_controls.warmupMessage->setVisible(state.warmupMessage);
    setLamp(Lamp::Online, state.onlineLamp);
    setLamp(Lamp::Warmup, state.warmupLamp);
    setLamp(Lamp::LowVolts, state.lowVoltsLamp);
    // Comparing first leaves the icon text and caption untouched while readouts repeat the same
    // title.
    if (state.taskbarTitle != m_applicationTitle)
        setApplicationTitle(state.taskbarTitle);
}

void MainView::setApplicationTitle(const std::string &title)
{
    // The taskbar text is the icon name, which some taskbars show; most show the caption,
    // so while the taskbar text carries the reading (in the background) the caption does too.
    // With the idle title back (once active), the caption is as laid out again.
    m_applicationTitle = title;
    m_window.setWindowIconText(fromCore(title));
    m_window.setWindowTitle(title == kIdleTitle ? QLatin1String(kMainCaption) : fromCore(title));
}

void MainView::showUnits(const UnitsState &state)
{
    // Every entry is rewritten, which clears the old mark and also corrects one Qt toggled on the
    // click. setChecked emits no triggered signal, so the monitor is not called back.
    for (std::size_t i = 0; i < m_controls.fuelActions.size(); ++i)
        m_controls.fuelActions[i]->setChecked(static_cast<Fuel>(i) == state.fuel);
    for (std::size_t i = 0; i < m_controls.displayActions.size(); ++i)
        m_controls.displayActions[i]->setChecked(static_cast<DisplayMode>(i) == state.display);
    m_controls.fuelMenu->menuAction()->setEnabled(state.fuelMenuEnabled);
    m_controls.fuelCaption->setText(fromCore(state.fuelCaption));
    m_controls.fuelCaption->setVisible(state.fuelCaptionVisible);
    const bool lambda = state.display == DisplayMode::Lambda;
    m_controls.quantity->setText((lambda ? QLatin1String(kLambdaIndent) : QString()) +
                                 fromCore(state.quantityCaption));
    m_controls.graphAxis->setText(fromCore(state.graphAxisCaption));
    for (TextLabel *label : m_controls.afrScale)
        label->setVisible(state.afrScaleVisible);
    for (TextLabel *label : m_controls.lambdaScale)
        label->setVisible(state.lambdaScaleVisible);
    m_controls.lambdaSymbol->setVisible(state.lambdaSymbolVisible);
}

void MainView::showPort(const PortState &state)
{
    // Ports count from 1 and entries from 0: chosen port 3 marks index 2, COM3. A value outside 1
    // to 8 marks none.
    for (std::size_t i = 0; i < m_controls.portActions.size(); ++i)
        m_controls.portActions[i]->setChecked(static_cast<int>(i) + 1 == state.chosenPort);
    m_controls.statusLine->showText(fromCore(state.statusText));
}

void MainView::showLog(const LogState &state)
{
    setLamp(Lamp::LogToDisk, state.fileOpen);
    m_controls.logStart->setEnabled(!state.fileOpen);
    m_controls.logStop->setEnabled(state.fileOpen);
    m_controls.statusLine->showSideText(fromCore(state.statusText));
    // Fires only on the step from closed to open; further states with the file open stay quiet.
    // Calling an empty std::function would throw, hence the last test.
    if (state.fileOpen && !m_logOpen && m_logStarted)
        m_logStarted(fromCore(state.filePath));
    // Must come after the test above, which needs the previous value.
    m_logOpen = state.fileOpen;
    m_controls.keepLastMinute->setChecked(state.preRecording);
}

void MainView::showMark(const MarkState &state)
{
    m_controls.statusLine->showNotice(fromCore(state.notice));
}

void MainView::showAlarm(const AlarmState &state)
{
    setFontColour(m_controls.reading, state.alarming ? QColor(255, 0, 0) : m_readingColour);
    m_controls.statusLine->showAlarmNote(state.silenced ? fromCore(kMutedWord) : QString());
}

void MainView::showGauge(const GaugeState &state)
{
    // States that come before setGauge are dropped, not kept for later.
    if (m_gauge != nullptr)
        m_gauge->setState(state);
}
