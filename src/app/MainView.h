#pragma once
// The main window as the monitor's view: renders each state the monitor publishes on the
// window's controls, and sets the application title (the taskbar text) and the caption.

#include "MainLayout.h"
#include "MonitorView.h"

#include <string>

class QWidget;

class MainView final : public uego::MonitorView
{
public:
    MainView(QWidget &window, const MainControls &controls);

    void showReadout(const uego::ReadoutState &state) override;
    void showUnits(const uego::UnitsState &state) override;
    void showPort(const uego::PortState &state) override;
    void showLog(const uego::LogState &state) override;

private:
    void setLamp(uego::Lamp lamp, bool lit);
    void setApplicationTitle(const std::string &title);

    QWidget &m_window;
    const MainControls &m_controls;
    std::string m_applicationTitle;
};
