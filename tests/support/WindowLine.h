#pragma once
// A controller line for the real main window: a pseudo-terminal linked as COM1 in a ports
// folder of its own, on which frames are streamed as a controller does until the window has
// read them.

#include "ControllerFrame.h"
#include "MainWindow.h"
#include "PortsFolder.h"
#include "PseudoTerminal.h"
#include "QtSerialLink.h"
#include "WidgetLookup.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace uego::test {

class WindowLine
{
public:
    WindowLine()
    {
        if (m_pty.ok())
            m_ports.link(1, m_pty.slavePath());
    }

    bool ok() const { return m_pty.ok(); }

    // Points the window's serial link at this line and chooses COM1; true when it is open.
    bool attach(MainWindow &window)
    {
        child<QtSerialLink>(window, "CommPortDriver1")->setPortsDir(m_ports.path());
        child<QAction>(window, "COM11")->trigger();
        return window.logic().port().inUse();
    }

    // Streams good frames of `mixture` at 12.5 V until the window's latest reading carries it.
    // The line streams from another thread while the window's event loop reads it.
    bool deliver(const MainWindow &window, std::uint8_t mixture)
    {
        const std::vector<std::uint8_t> frame = controllerFrame(mixture, 200);
        const auto &latest = window.logic().readout().latest();
        std::atomic<bool> streaming{true};
        std::thread line([&] {
            while (streaming) {
                m_pty.write(frame);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QDeadlineTimer deadline(5000);
        while (latest.mixture != mixture && !deadline.hasExpired())
            QTest::qWait(5);
        streaming = false;
        line.join();
        // What the line still holds is read and dropped before the caller goes on.
        QTest::qWait(200);
        return latest.mixture == mixture;
    }

private:
    PseudoTerminal m_pty;
    PortsFolder m_ports;
};

} // namespace uego::test
