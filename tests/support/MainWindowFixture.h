#pragma once
// The main window for a widget test: made afresh for each test with its sample and watchdog
// clocks standing still, so that nothing ticks but what the test drives; shown on request.

#include "MainWindow.h"
#include "WidgetLookup.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace uego::test {

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_form = std::make_unique<MainWindow>();
        child<QTimer>(*m_form, "Timer1")->stop();
        child<QTimer>(*m_form, "OnlineTimer")->stop();
    }

    // Shown and exposed on the screen.
    void showExposed()
    {
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        QCoreApplication::processEvents();
    }

    // Shown and made the active window, as the user's click would.
    void showActive()
    {
        m_form->show();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<MainWindow> m_form;
};

} // namespace uego::test
