#pragma once
// The main window as the monitor's view: renders each state the monitor publishes on the
// window's controls and the gauge, and sets the application title (the taskbar text) and the
// caption.

#include "MainLayout.h"
#include "MonitorView.h"

#include <QColor>
#include <QString>
#include <functional>
#include <string>
#include <utility>

class GaugeView;
class QWidget;

class MainView final : public uego::MonitorView
{
public:
    MainView(QWidget &window, const MainControls &controls);

    void showReadout(const uego::ReadoutState &state) override;
    void showUnits(const uego::UnitsState &state) override;
    void showPort(const uego::PortState &state) override;
    void showLog(const uego::LogState &state) override;
    // While the lean alarm is on the big reading is red; while its bell is muted too, the
    // status bar says "MUTED".
    void showAlarm(const uego::AlarmState &state) override;
    // The mark's confirmation in the status bar, left of the log's text.
    void showMark(const uego::MarkState &state) override;
    void showGauge(const uego::GaugeState &state) override;

    // The gauge the gauge states go to.
    void setGauge(GaugeView *gauge) { m_gauge = gauge; }
    // Told the path of each log file as it starts.
    void setLogStarted(std::function<void(const QString &)> logStarted)
    {
        m_logStarted = std::move(logStarted);
    }

private:
    void setLamp(uego::Lamp lamp, bool lit);
    void setApplicationTitle(const std::string &title);

    QWidget &m_window;
    const MainControls &m_controls;
    std::string m_applicationTitle;
    GaugeView *m_gauge = nullptr;
    std::function<void(const QString &)> m_logStarted;
    bool m_logOpen = false;
    QColor m_readingColour; // as laid out
};
