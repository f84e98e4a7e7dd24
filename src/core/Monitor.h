#pragma once
// The monitor's logic, driven by the main window's events. Data flows one way: the decoder
// turns the bytes the link reads into Readings, each of which reloads the link watchdog and
// goes to the readout; the sample tick hands the readout's latest reading to the data log and the
// trend graph. Each part keeps its own state; this class only passes readings along.

#include "FrameDecoder.h"
#include "GraphCanvas.h"
#include "LinkWatchdog.h"
#include "MonitorView.h"
#include "PortConnection.h"
#include "Readout.h"
#include "RegionalSettings.h"
#include "SampleClock.h"
#include "SerialLink.h"
#include "TrendGraph.h"
#include "Units.h"

#include <cstdint>
#include <span>

namespace uego {

class Monitor
{
public:
    Monitor(MonitorView &view, SerialLink &link, GraphCanvas &graph, RecordWriter &log,
            const RegionalSettings &regional);

    // The window is made: idle title, petrol, air/fuel ratio, COM1 chosen.
    void Start();
    // The window's first showing, and coming back to it from a help window: open the port.
    void OnActivated();
    // A "Select Port" entry (1..8).
    void OnPortChosen(int port);
    void OnFuelChosen(Fuel fuel);
    void OnDisplayChosen(DisplayMode display);

    // The link read `bytes` at `atMs` (milliseconds of a monotonic clock). Every good frame
    // they complete goes live in turn; what the decoder made of them is returned.
    DecodeResult OnBytesArrived(std::span<const std::uint8_t> bytes, std::int64_t atMs);
    // The link closed the open port because its device went away.
    void OnPortLost();
    // The 250 ms tick: count the watchdog down, refresh the readout, try a lost port.
    void OnWatchdogTick();
    // The sample tick: one log record and one graph step of the latest reading.
    void OnSampleTick();
    // The graph surface asks for its contents.
    void OnGraphPaint();

    Units CurrentUnits() const { return m_units; }
    bool PortOpen() const { return m_port.Open(); }
    const PortConnection &Port() const { return m_port; }
    const FrameDecoder &Decoder() const { return m_decoder; }
    const LinkWatchdog &Watchdog() const { return m_watchdog; }
    const Readout &ReadoutState() const { return m_readout; }
    const TrendGraph &Graph() const { return m_graph; }

private:
    MonitorView &m_view;
    SerialLink &m_link;
    GraphCanvas &m_canvas;
    RecordWriter &m_log;
    const RegionalSettings &m_regional;

    Units m_units;
    PortConnection m_port;
    FrameDecoder m_decoder;
    LinkWatchdog m_watchdog;
    Readout m_readout;
    TrendGraph m_graph;
};

} // namespace uego
