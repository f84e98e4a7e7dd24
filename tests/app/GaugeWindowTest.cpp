// The gauge view and the lean alarm in the main window: the View menu's keys, the switch to
// the gauge and back to the window exactly as it was, and the alarm's settings dialog in the
// units shown.
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "WidgetLookup.h"
#include "gauge/GaugeView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using uego::test::child;

namespace {

class GaugeWindowTest : public uego::test::MainWindowFixture
{
protected:
    void key(Qt::Key key)
    {
        QTest::keyClick(m_form.get(), key);
        QCoreApplication::processEvents();
    }

    GaugeView *gauge() const { return child<GaugeView>(*m_form, "Gauge"); }
    QWidget *client() const { return child<QWidget>(*m_form, "ClientArea"); }
    QAction *action(const char *name) const { return child<QAction>(*m_form, name); }

    // Opens "Alarm…" and returns its dialog.
    QDialog *openAlarmDialog()
    {
        action("Alarm1")->trigger();
        QCoreApplication::processEvents();
        auto *dialog = child<QDialog>(*m_form, "AlarmDialog");
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog != nullptr && dialog->isVisible());
        return dialog;
    }
};

TEST_F(GaugeWindowTest, F11EntersTheGaugeFullScreenAndF11OrEscapeLeavesIt)
{
    showActive();
    const QRect laidOut = m_form->geometry();
    EXPECT_EQ(m_form->centralWidget(), client());
    EXPECT_FALSE(gauge()->isVisible());

    for (const Qt::Key leaveKey : {Qt::Key_F11, Qt::Key_Escape}) {
        SCOPED_TRACE(leaveKey == Qt::Key_F11 ? "F11" : "Escape");
        key(Qt::Key_F11);
        EXPECT_TRUE(m_form->isFullScreen());
        EXPECT_TRUE(gauge()->isVisible());
        EXPECT_FALSE(client()->isVisible());
        EXPECT_FALSE(m_form->statusBar()->isVisible());
        EXPECT_TRUE(action("Gauge1")->isChecked());
        // The gauge fills the window below the menu bar.
        QTRY_COMPARE(gauge()->geometry().bottom(), m_form->height() - 1);
        EXPECT_EQ(gauge()->width(), m_form->width());
        EXPECT_GT(gauge()->height(), 480);

        key(leaveKey);
        EXPECT_FALSE(m_form->isFullScreen());
        EXPECT_FALSE(gauge()->isVisible());
        EXPECT_TRUE(client()->isVisible());
        EXPECT_TRUE(m_form->statusBar()->isVisible());
        EXPECT_FALSE(action("Gauge1")->isChecked());
        QTRY_COMPARE(m_form->geometry(), laidOut);
        EXPECT_EQ(client()->geometry().size(), QSize(632, 402));
        EXPECT_EQ(m_form->centralWidget(), client());
    }
    // Escape means nothing to the main window itself.
    key(Qt::Key_Escape);
    EXPECT_FALSE(gauge()->isVisible());
}

TEST_F(GaugeWindowTest, TheGaugesKeysWorkWithTheMenuBarHidden)
{
    showActive();
    key(Qt::Key_F11);
    ASSERT_TRUE(gauge()->isVisible());
    // The log's Ctrl+L, a window-wide action, reaches the window while the gauge is shown.
    m_form->menuBar()->hide();
    int triggered = 0;
    QObject::connect(action("LogStartStop"), &QAction::triggered, [&triggered] { ++triggered; });
    QTest::keyClick(m_form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
    // It asked for the log's file; the question goes unanswered.
    for (QFileDialog *dialog : m_form->findChildren<QFileDialog *>())
        dialog->reject();
    key(Qt::Key_Escape);
    EXPECT_FALSE(gauge()->isVisible());
    m_form->menuBar()->show();
}

TEST_F(GaugeWindowTest, NightSwitchesTheGaugesPaletteAndMuteIsAPlainToggle)
{
    const QColor dayBase = gauge()->palette().color(QPalette::Base);
    EXPECT_GT(dayBase.lightness(), 200);
    action("Night1")->trigger();
    EXPECT_EQ(gauge()->palette().color(QPalette::Base), QColor(Qt::black));
    action("Night1")->trigger();
    EXPECT_EQ(gauge()->palette().color(QPalette::Base), dayBase);
    action("MuteAlarm1")->trigger();
    EXPECT_TRUE(action("MuteAlarm1")->isChecked());
}

TEST_F(GaugeWindowTest, TheAlarmDialogSetsTheLimitsInTheUnitsShown)
{
    showActive();
    QDialog *dialog = openAlarmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal); // opened, not run: the window goes on
    // As at every start: off, 15.5 and 11.5 as the air/fuel ratio of petrol, 1.0 s.
    EXPECT_FALSE(child<QCheckBox>(*dialog, "AlarmOn")->isChecked());
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "LeanLimit")->value(), 15.5);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "RichLimit")->value(), 11.5);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "HoldTime")->value(), 1.0);
    EXPECT_TRUE(child<QDoubleSpinBox>(*dialog, "LeanLimit")->suffix().contains("AFR petrol"));
    dialog->reject();
    QCoreApplication::processEvents();

    // In lambda: the same mixtures, two decimals.
    action("Lambda1")->trigger();
    dialog = openAlarmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "LeanLimit")->value(), 1.05);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "RichLimit")->value(), 0.78);
    child<QCheckBox>(*dialog, "AlarmOn")->setChecked(true);
    child<QDoubleSpinBox>(*dialog, "LeanLimit")->setValue(1.10);
    child<QDoubleSpinBox>(*dialog, "HoldTime")->setValue(1.5);
    dialog->accept();
    QCoreApplication::processEvents();

    // Back in petrol: lambda 1.10 is 16.2 (16.17).
    action("AirFuelRatio1")->trigger();
    dialog = openAlarmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(child<QCheckBox>(*dialog, "AlarmOn")->isChecked());
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "LeanLimit")->value(), 16.2);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "RichLimit")->value(), 11.5);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "HoldTime")->value(), 1.5);

    // A lean limit richer than the rich one is refused, and the dialog stays.
    child<QDoubleSpinBox>(*dialog, "LeanLimit")->setValue(11.0);
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(child<QWidget>(*dialog, "AlarmProblem")->isVisible());
    dialog->reject();
}

// The limits are held as lambda: another fuel shows the same mixtures in its own ratio.
TEST_F(GaugeWindowTest, TheAlarmDialogShowsTheLimitsInTheFuelsRatio)
{
    showActive();
    action("E85Fuel1")->trigger();
    QDialog *dialog = openAlarmDialog();
    ASSERT_NE(dialog, nullptr);
    // 15.5 and 11.5 of petrol are 10.3 (10.297) and 7.6 (7.639) of E85.
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "LeanLimit")->value(), 10.3);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "RichLimit")->value(), 7.6);
    EXPECT_TRUE(child<QDoubleSpinBox>(*dialog, "LeanLimit")->suffix().endsWith("AFR E85"));
    child<QCheckBox>(*dialog, "AlarmOn")->setChecked(true);
    child<QDoubleSpinBox>(*dialog, "LeanLimit")->setValue(10.5);
    dialog->accept();
    QCoreApplication::processEvents();

    // 10.5 of E85 is 15.8 (15.806) of petrol, and 13.4 (13.441) of a fuel at 12.5.
    action("Petrol2")->trigger();
    dialog = openAlarmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "LeanLimit")->value(), 15.8);
    dialog->reject();
    QCoreApplication::processEvents();

    action("OtherFuel1")->trigger();
    QCoreApplication::processEvents();
    auto *other = child<QDialog>(*m_form, "OtherFuelDialog");
    ASSERT_NE(other, nullptr);
    child<QLineEdit>(*other, "OtherRatio")->setText(QStringLiteral("12.5"));
    other->accept();
    QCoreApplication::processEvents();
    dialog = openAlarmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "LeanLimit")->value(), 13.4);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(*dialog, "RichLimit")->value(), 9.8);
    EXPECT_TRUE(child<QDoubleSpinBox>(*dialog, "LeanLimit")->suffix().endsWith("AFR 12.5:1"));
    dialog->reject();
}

TEST_F(GaugeWindowTest, GaugeAtStartShowsFullScreenAndLeavesToTheLaidOutSizeCentred)
{
    uego::CommandLine line;
    line.gauge = true;
    line.night = true;
    m_form->applyStartOptions(line);
    m_form->showAtStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    EXPECT_TRUE(m_form->isFullScreen());
    EXPECT_TRUE(gauge()->isVisible());
    EXPECT_EQ(gauge()->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_TRUE(action("Night1")->isChecked());

    action("Gauge1")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_form->isFullScreen());
    QTRY_COMPARE(client()->geometry().size(), QSize(632, 402));
    EXPECT_EQ(m_form->height(), m_form->menuBar()->height() + 424);
}

} // namespace
