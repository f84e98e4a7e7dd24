#include "Monitor.h"

#include "Mixture.h"
#include "Selection.h"

namespace uego {

Monitor::Monitor(MonitorView &view, UserDialogs &dialogs, SerialLink &link, GraphCanvas &graph,
                 RecordLog &log, const RegionalSettings &regional)
    : m_view(view), m_dialogs(dialogs), m_link(link), m_canvas(graph), m_log(log),
      m_regional(regional)
{
}

void Monitor::start()
{
    m_link.setComPort(m_port.state().chosenPort);
    // As if the user had chosen these entries: the grid of the display type is drawn, and the
    // first sample wraps to the left edge.
    m_graph.restart(m_units.display, m_canvas);
    m_shownReadout = readoutShown();
    m_shownUnits = unitsState(m_units, m_regional.decimalSymbol);
    m_shownPort = m_port.state();
    m_shownLog = m_log.state();
    m_shownAlarm = alarmState();
    m_shownMark = m_marks.state();
    m_view.showReadout(m_shownReadout);
    m_view.showUnits(m_shownUnits);
    m_view.showPort(m_shownPort);
    m_view.showLog(m_shownLog);
    m_view.showAlarm(m_shownAlarm);
    m_view.showMark(m_shownMark);
}

void Monitor::onActivated()
{
    m_port.activate(m_link, m_dialogs);
    publish();
}

void Monitor::onPortChosen(int port)
{
    // The next bytes come from another line, or after the port was closed and opened again.
    m_decoder.dropPartialFrame();
    m_port.choose(port, m_link, m_dialogs);
    publish();
}

void Monitor::onPortLost()
{
    // No device, no readings: the link counts as lost at once rather than after the
    // watchdog's grace, so neither the graph nor the log samples the time it is away.
    m_decoder.dropPartialFrame();
    if (m_port.lost(m_link)) {
        m_watchdog.expire();
        m_readout.endLive();
    }
    publish();
}

void Monitor::onFuelChosen(FuelChoice fuel)
{
    m_units.fuel = fuel;
    publishUnits();
}

void Monitor::onDisplayChosen(DisplayMode display)
{
    // Chosen before the graph restarts: the grid follows it.
    m_units.display = display;
    m_graph.restart(m_units.display, m_canvas);
    publishUnits();
}

void Monitor::onLogStart()
{
    m_log.start();
    publish();
}

void Monitor::onLogFileChosen(const std::string &path, LogLayout layout)
{
    m_log.setLayout(layout);
    m_log.create(path);
    publish();
}

void Monitor::onLogAtStart(const std::string &path)
{
    m_log.startAt(path);
    publish();
}

void Monitor::onLogLayoutChosen(LogLayout layout)
{
    m_log.setLayout(layout);
}

void Monitor::onPreRecordChosen(int seconds)
{
    m_log.setPreRecord(seconds);
    publish();
}

void Monitor::onMark()
{
    m_marks.press(liveReading().counts());
    publish();
}

void Monitor::onLogStop()
{
    m_log.stop();
    publish();
}

void Monitor::onLogStartOrStop()
{
    if (m_log.logging()) {
        onLogStop();
        return;
    }
    m_log.startFromKey();
    publish();
}

int Monitor::onSampleRateChosen(int position)
{
    return sampleIntervalMs(position);
}

void Monitor::onExit()
{
    m_log.closeAtExit();
}

void Monitor::onBytesArrived(std::span<const std::uint8_t> bytes, std::int64_t atMs)
{
    const std::vector<Reading> readings = m_decoder.push(bytes, atMs);
    // Only a frame that passed its check shows the controller is there: noise, a frame cut
    // short and a bad check byte change nothing.
    for (const Reading &reading : readings)
        m_readout.take(reading);
    // One read may complete many frames: the watchdog needs hearing of it once.
    if (!readings.empty()) {
        m_watchdog.reload();
        publish();
    }
}

void Monitor::onWatchdogTick()
{
    const bool lost = m_watchdog.tick();
    if (m_port.inUse())
        m_readout.refresh(m_units, m_regional, m_dialogs.applicationActive());
    if (lost) {
        m_readout.silence(Readout::Silence::LinkLost);
        // Bytes after a silence this long never finish a frame begun before it.
        m_decoder.dropPartialFrame();
    }
    m_port.retryTick(m_link);
    publish();
}

void Monitor::onSampleTick(std::int64_t nowMs)
{
    m_log.clockTick(nowMs);
    m_marks.expire(nowMs);
    sample(nowMs);
    // The alarm and the strip judge the reading as received, whatever the log made of it.
    const LiveReading live = liveReading();
    if (m_alarm.update(live, nowMs))
        m_dialogs.beep();
    m_strip.add(live, nowMs);
    publish();
    if (m_gaugeShown)
        publishGauge(nowMs);
}

void Monitor::sample(std::int64_t nowMs)
{
    if (!m_port.inUse()) {
        m_readout.silence(Readout::Silence::PortClosed);
        m_marks.missed();
        return;
    }
    // Only live readings are sampled: nothing while the controller warms up, nothing before
    // the first good frame or once the link is lost. A log thus never records a reading that
    // was not received; a gap in its times shows an outage. A mark waits meanwhile.
    const Reading &reading = m_readout.latest();
    if (reading.warmingUp || !m_readout.live()) {
        m_marks.missed();
        return;
    }

    // Written while logging; otherwise kept for the next log while the pre-record is on.
    SampleRecord record;
    record.reading = readingText(reading, m_units, m_regional.decimalSymbol);
    record.atMs = nowMs;
    record.marked = m_marks.take();
    const RecordTaken taken = m_log.takeRecord(record);
    if (taken.failed)
        return; // the data log reports the failure; this tick draws nothing more

    m_readout.sampled(reading);
    m_graph.step(reading, m_units.display, m_canvas);
    if (record.marked) {
        m_marks.fell(taken, nowMs);
        const std::string label = Marks::label(taken);
        m_graph.mark(label, m_canvas);
        m_strip.addMark(nowMs, label);
    }
}

void Monitor::onAlarmSettingsChosen(const AlarmSettings &settings)
{
    m_alarm.setSettings(settings);
    publish();
}

void Monitor::onAlarmMuted(bool muted)
{
    if (muted)
        m_alarm.mute();
    else
        m_alarm.unmute();
    publish();
}

void Monitor::onGaugeShown(bool shown, std::int64_t nowMs)
{
    m_gaugeShown = shown;
    if (shown)
        publishGauge(nowMs);
}

LiveReading Monitor::liveReading() const
{
    LiveReading live;
    live.reading = m_readout.latest();
    live.readoutLive = m_readout.live();
    live.linkAlive = m_watchdog.remaining() > 0;
    live.portOpen = m_port.inUse();
    live.lowSupply = m_readout.state().lowVoltsLamp;
    return live;
}

ReadoutState Monitor::readoutShown() const
{
    ReadoutState state = m_readout.state();
    // Only a title that carries the reading is marked: the idle one stands for the window's
    // caption, and the window in front shows the alarm itself.
    if (m_alarm.alarming() && state.taskbarTitle != kIdleTitle)
        state.taskbarTitle = alarmedTitle(state.taskbarTitle, m_alarm.muted());
    return state;
}

AlarmState Monitor::alarmState() const
{
    return {m_alarm.settings().enabled, m_alarm.alarming(), m_alarm.muted(), m_alarm.silenced()};
}

void Monitor::publishGauge(std::int64_t nowMs)
{
    GaugeState state = gaugeState(liveReading(), m_units, m_regional, m_alarm,
                                  m_port.state().statusText, m_strip, nowMs);
    state.markNotice = m_marks.state().notice;
    m_view.showGauge(state);
}

namespace {

template <class State, class Show> void showChanged(const State &now, State &shown, Show show)
{
    if (now == shown)
        return;
    shown = now;
    show(shown);
}

} // namespace

void Monitor::publish()
{
    showChanged(readoutShown(), m_shownReadout,
                [this](const ReadoutState &s) { m_view.showReadout(s); });
    showChanged(m_port.state(), m_shownPort, [this](const PortState &s) { m_view.showPort(s); });
    showChanged(m_log.state(), m_shownLog, [this](const LogState &s) { m_view.showLog(s); });
    showChanged(alarmState(), m_shownAlarm, [this](const AlarmState &s) { m_view.showAlarm(s); });
    showChanged(m_marks.state(), m_shownMark, [this](const MarkState &s) { m_view.showMark(s); });
}

void Monitor::publishUnits()
{
    showChanged(unitsState(m_units, m_regional.decimalSymbol), m_shownUnits,
                [this](const UnitsState &s) { m_view.showUnits(s); });
}

} // namespace uego
