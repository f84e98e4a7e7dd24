// TForm1's event handlers. Each delegates to the logic that does the work; the window only
// forwards its events and applies what the logic sets through MonitorView.
#include "app/HelpWindows.h"
#include "app/QtRegionalSettings.h"
#include "app/TForm1.h"
#include "app/controls/PaintBox.h"
#include "link/CommPortDriver.h"
#include "link/FrameDecoder.h"
#include "link/PortConnection.h"
#include "log/SampleClock.h"
#include "measure/Mixture.h"
#include "measure/Selection.h"
#include "view/Readout.h"
#include "view/TrendGraph.h"

#include <QSlider>
#include <QTimer>

using namespace uego;

// Marks and state are put in place first, and only then are the two entries triggered, so whatever
// is connected to them starts from complete values, just as on a user's click.
void TForm1::FormCreate()
{
    SetApplicationTitle(kIdleTitle);
    m_state.FuelType = kFuelPetrol;
    m_state.DisplayMode = kDisplayAfr;
    SetChecked(MenuItem::Petrol2, true);
    SetChecked(MenuItem::Methanol1, false);
    SetChecked(MenuItem::Propane1, false);
    SetChecked(MenuItem::AirFuelRatio1, true);
    SetChecked(MenuItem::Lambda1, false);
    m_state.WarmingUp = false;
    SetChecked(MenuItem::COM11, true);
    SetChecked(MenuItem::Com21, false);
    // Goes straight to the driver instead of through SelectPort, so the number has to agree with
    // the COM11 mark set above.
    CommPortDriver1->SetComPort(1);
    m_state.GraphX = 1;
    // As if the user had chosen these entries: QAction::trigger runs only while enabled.
    AirFuelRatio1->trigger();
    Petrol2->trigger();
}

void TForm1::FormDestroy()
{
    // The log may not exist when the form goes; then there is nothing to close.
    if (m_log)
        m_log->CloseAtExit();
}

void TForm1::OpenCommsClick()
{
    OpenComms(m_state, *CommPortDriver1, *this);
}

// In the eight port handlers the last 1 of the name is not part of the port number: Com21 selects
// port 2 and Com81 port 8.
void TForm1::COM11Click()
{
    SelectPort(1, m_state, *CommPortDriver1, *this);
}
void TForm1::Com21Click()
{
    SelectPort(2, m_state, *CommPortDriver1, *this);
}
void TForm1::Com31Click()
{
    SelectPort(3, m_state, *CommPortDriver1, *this);
}
void TForm1::Com41Click()
{
    SelectPort(4, m_state, *CommPortDriver1, *this);
}
void TForm1::Com51Click()
{
    SelectPort(5, m_state, *CommPortDriver1, *this);
}
void TForm1::Com61Click()
{
    SelectPort(6, m_state, *CommPortDriver1, *this);
}
void TForm1::Com71Click()
{
    SelectPort(7, m_state, *CommPortDriver1, *this);
}
void TForm1::Com81Click()
{
    SelectPort(8, m_state, *CommPortDriver1, *this);
}

void TForm1::Petrol2Click()
{
    SelectFuel(kFuelPetrol, m_state, *this);
}
void TForm1::Methanol1Click()
{
    SelectFuel(kFuelMethanol, m_state, *this);
}
void TForm1::Propane1Click()
{
    SelectFuel(kFuelPropane, m_state, *this);
}
// Unlike the fuel handlers, the two display handlers also hand over the paint box, so the choice
// can reach the graph.
void TForm1::AirFuelRatio1Click()
{
    SelectDisplay(kDisplayAfr, m_state, *this, *PaintBox1);
}
void TForm1::Lambda1Click()
{
    SelectDisplay(kDisplayLambda, m_state, *this, *PaintBox1);
}

void TForm1::L1Click()
{
    if (m_diskLogHelp)
        m_diskLogHelp->Present();
}

void TForm1::About1Click()
{
    if (m_about)
        m_about->Present();
}

void TForm1::LogStartClick()
{
    m_log->LogStartClick();
}
void TForm1::LogStopClick()
{
    m_log->LogStopClick();
}

void TForm1::TrackBar1Change()
{
    // QTimer::start on a running timer begins its period again. Slider positions that give the
    // interval already in use are therefore skipped, or dragging would keep postponing the next
    // timeout.
    const int interval = SampleIntervalMs(TrackBar1->value());
    if (interval != Timer1->interval())
        Timer1->start(interval); // a new interval restarts the period at once
}

void TForm1::CommPortDriverReceiveData3()
{
    ReceiveFrame(m_state, *CommPortDriver1, *this);
}

void TForm1::onPortLost()
{
    PortLost(m_state, *CommPortDriver1, *this);
}

void TForm1::GetByteClick()
{
    SampleTick(m_state, *this, *PaintBox1, *m_log, m_regional);
}

void TForm1::OnlineTimerTimer()
{
    // The retry comes second, so it sees the state and the port as OnlineTick left them on this
    // same timeout.
    OnlineTick(m_state, *CommPortDriver1, *this, m_regional);
    RetryLostPort(m_state, *CommPortDriver1, *this);
}

void TForm1::PaintBox1Paint()
{
    PaintGraph(m_state, *this, *PaintBox1);
}

double TForm1::CalcUego() const
{
    // The uego:: is needed: inside the class the bare name finds this member, which hides the free
    // function despite the using directive. The two drawing methods below qualify their calls for
    // the same reason.
    return uego::CalcUego(m_state.AfrByte, m_state.DisplayMode, m_state.FuelType);
}

void TForm1::DrawGraph()
{
    uego::DrawGraph(m_state, *this, *PaintBox1);
}

void TForm1::DrawGraphGrid()
{
    uego::DrawGraphGrid(*this, *PaintBox1);
}

void TForm1::ReadRegionalSettings()
{
    // The sampling and online handlers pass on this stored value, so a change in the system's
    // settings reaches them only after this has run again.
    m_regional = ReadSystemRegionalSettings();
}
