#pragma once
// A controller line for the real main window: a pseudo-terminal linked as COM1 in a ports
// folder of its own, on which frames are streamed as a controller does until the window has
// read them.

#include "MainWindow.h"
#include "PseudoTerminal.h"
#include "QtSerialLink.h"
#include "WidgetLookup.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace uego::test {

class WindowLine
{
public:
    WindowLine()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "uego-line-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr || !m_pty.Ok())
            return;
        m_ports = pattern;
        std::filesystem::create_symlink(m_pty.SlavePath(), m_ports / "com1");
    }
    ~WindowLine()
    {
        if (!m_ports.empty())
            std::filesystem::remove_all(m_ports);
    }
    WindowLine(const WindowLine &) = delete;
    WindowLine &operator=(const WindowLine &) = delete;

    bool Ok() const { return !m_ports.empty(); }

    // Points the window's serial link at this line and chooses COM1; true when it is open.
    bool Attach(MainWindow &window)
    {
        Child<QtSerialLink>(window, "CommPortDriver1")->SetPortsDir(m_ports);
        Child<QAction>(window, "COM11")->trigger();
        return window.Logic().PortOpen();
    }

    // Streams good frames of `mixture` at 12.5 V until the window's latest reading carries it.
    // The line streams from another thread while the window's event loop reads it.
    bool Deliver(const MainWindow &window, std::uint8_t mixture)
    {
        constexpr std::uint8_t kSync = 0x22;
        constexpr std::uint8_t kVolts = 200;
        const auto check = static_cast<std::uint8_t>(255 - ((kSync + mixture + kVolts) & 0xFF));
        const auto &latest = window.Logic().ReadoutState().Latest();
        std::atomic<bool> streaming{true};
        std::thread line([&] {
            while (streaming) {
                m_pty.Write({kSync, mixture, kVolts, check});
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
    std::filesystem::path m_ports;
};

} // namespace uego::test
