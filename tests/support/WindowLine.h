#pragma once
// A controller line for the real main window: a pseudo-terminal linked as COM1 in the ports
// folder of a data folder of its own (XDG_DATA_HOME while it lives: make it before the window),
// on which frames are streamed as a controller does until the window shows their reading. The
// window's timers are driven by hand: tests stop them and run their ticks.

#include "ControllerFrame.h"
#include "MainWindow.h"
#include "PseudoTerminal.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "controls/Controls.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

namespace uego::test {

// One tick of the window's timer `name` ("Timer1": the sample tick, "OnlineTimer": the
// watchdog and readout tick), as if it had fired.
inline void tickTimer(const QWidget &window, const char *name, int count = 1)
{
    for (int i = 0; i < count; ++i)
        QMetaObject::invokeMethod(child<QTimer>(window, name), "timeout", Qt::DirectConnection);
}

// The readout's text for `mixture` in petrol air/fuel-ratio display: 10.0 to 20.0.
inline QString petrolReading(std::uint8_t mixture)
{
    const int tenths = std::clamp(int(mixture), 100, 200);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

class WindowLine
{
public:
    WindowLine()
    {
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_data.utf8()));
        const std::filesystem::path ports = m_data.path() / "uego-monitor" / "ports";
        std::filesystem::create_directories(ports);
        if (m_pty.ok())
            std::filesystem::create_symlink(m_pty.slavePath(), ports / "com1");
    }
    ~WindowLine()
    {
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    WindowLine(const WindowLine &) = delete;
    WindowLine &operator=(const WindowLine &) = delete;

    bool ok() const { return m_pty.ok(); }

    // Chooses COM1 in the window made since; true when it is open.
    bool attach(MainWindow &window)
    {
        child<QAction>(window, "COM11")->trigger();
        return child<QStatusBar>(window, "StatusBar1")->currentMessage() ==
               QStringLiteral("Com1 Port Open");
    }

    // Streams good frames of `mixture` at 12.5 V until the window's readout shows its reading
    // (petrol, air/fuel ratio), running the readout's ticks meanwhile. The line streams from
    // another thread while the window's event loop reads it.
    bool deliver(const MainWindow &window, std::uint8_t mixture)
    {
        const std::vector<std::uint8_t> frame = controllerFrame(mixture, 200);
        const TextLabel *readout = child<TextLabel>(window, "DigitalDisplay");
        const QString expected = petrolReading(mixture);
        std::atomic<bool> streaming{true};
        std::thread line([&] {
            while (streaming) {
                m_pty.write(frame);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        QDeadlineTimer deadline(5000);
        const auto shown = [&] { return readout->text() == expected && readout->isEnabled(); };
        while (!shown() && !deadline.hasExpired()) {
            QTest::qWait(20);
            tickTimer(window, "OnlineTimer");
        }
        streaming = false;
        line.join();
        // What the line still holds is read before the caller goes on.
        QTest::qWait(200);
        return shown();
    }

private:
    TempFolder m_data{"uego-data"};
    PseudoTerminal m_pty;
    QByteArray m_oldDataHome;
    bool m_hadDataHome = false;
};

} // namespace uego::test
