// The two help windows: their layout, the log help's lines set on paint, and how they are
// shown, brought to the front, hidden and shown again.
#include "app/HelpWindows.h"

#include "app/TForm1.h"
#include "app/controls/Controls.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

namespace {

const std::array<QString, 6> kLogHelpLines = {
    QStringLiteral("This will create a CSV (Comma Separated Values) text file that can be"),
    QStringLiteral("loaded into a spreedsheet such as Excel for analysis."),
    QStringLiteral("When \"START\" is pressed a dialog box will open asking to"),
    QStringLiteral("name a file. Once this is done the log to disk will start."),
    QStringLiteral("The log will continue until \"STOP\" is pressed or the disk"),
    QStringLiteral("is full."),
};

void ExpectHelpWindowFrame(const THelpWindow &window, const QString &caption, QSize outer,
                           int fontPixelSize)
{
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_EQ(window.size() + QSize(THelpWindow::kFrameWidth, THelpWindow::kFrameHeight), outer);
    EXPECT_EQ(window.font().pixelSize(), fontPixelSize);
    EXPECT_FALSE(window.font().bold());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.testAttribute(Qt::WA_QuitOnClose))
        << "an open help window must not keep the program alive";
    EXPECT_TRUE(window.isHidden()) << "created hidden";
}

void ExpectText(const TStaticText *text, QPoint position, const QString &expected)
{
    ASSERT_NE(text, nullptr);
    SCOPED_TRACE(text->objectName().toStdString());
    EXPECT_EQ(text->text(), expected);
    EXPECT_EQ(text->pos(), position);
    EXPECT_NEAR(text->height(), 20, 2);
    EXPECT_EQ(text->width(), text->SizeFor(expected).width());
}

TEST(AboutTarnview, Layout)
{
    TAboutTarnview about;
    ExpectHelpWindowFrame(about, QStringLiteral("About Tarnview"), {551, 229}, 14);
    EXPECT_EQ(about.Bevel1->geometry(), QRect(49, 20, 454, 119));
    EXPECT_EQ(about.Bevel1->BevelStyle(), TBevel::Style::Lowered);
    ExpectText(about.StaticText1, {207, 39}, QStringLiteral("Mixlink Ver 2.4"));
    EXPECT_TRUE(about.StaticText3->text().startsWith(QStringLiteral("Copyright (C) 2026 ")));
    ExpectText(about.StaticText3, {177, 69}, about.StaticText3->text());
    ExpectText(about.StaticText4, {217, 98}, about.StaticText4->text());
    EXPECT_TRUE(about.StaticText2->text().contains(QStringLiteral("example.org")));
    ExpectText(about.StaticText2, {197, 148}, about.StaticText2->text());
    // Every text lies inside the window.
    for (const TStaticText *text :
         {about.StaticText1, about.StaticText2, about.StaticText3, about.StaticText4})
        EXPECT_TRUE(about.rect().contains(text->geometry())) << text->objectName().toStdString();
}

TEST(AboutDiskLog, LayoutAndLinesSetByItsFirstPaint)
{
    TAboutDiskLog help;
    ExpectHelpWindowFrame(help, QStringLiteral("About log to disk"), {549, 316}, 13);
    EXPECT_EQ(help.Bevel1->geometry(), QRect(24, 24, 489, 233));
    for (std::size_t i = 0; i < help.Lines.size(); ++i)
        EXPECT_NE(help.Lines[i]->text(), kLogHelpLines[i]) << "set before any paint";

    help.Present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QCoreApplication::processEvents();
    std::array<QRect, 6> firstPaint;
    for (std::size_t i = 0; i < help.Lines.size(); ++i) {
        ExpectText(help.Lines[i], {48, 64 + 24 * static_cast<int>(i)}, kLogHelpLines[i]);
        EXPECT_TRUE(help.Bevel1->geometry().contains(help.Lines[i]->geometry()));
        firstPaint[i] = help.Lines[i]->geometry();
    }

    // Uncovered or resized: painted again, showing the same lines in the same places.
    help.resize(help.size() + QSize(30, 20));
    help.repaint();
    for (std::size_t i = 0; i < help.Lines.size(); ++i) {
        EXPECT_EQ(help.Lines[i]->text(), kLogHelpLines[i]);
        EXPECT_EQ(help.Lines[i]->geometry(), firstPaint[i]);
    }
}

class PresentTest : public ::testing::Test
{
protected:
    void Present(THelpWindow &window)
    {
        window.Present();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(PresentTest, FirstShowingIsCentredLaterOnesKeepPositionAndSize)
{
    TAboutTarnview about;
    Present(about);
    const QSize outer = about.size() + QSize(THelpWindow::kFrameWidth, THelpWindow::kFrameHeight);
    const QPoint centre = about.pos() + QPoint(outer.width() / 2, outer.height() / 2);
    EXPECT_LE((centre - about.screen()->availableGeometry().center()).manhattanLength(), 20);

    // The user moves and resizes it, then closes it: hidden, not destroyed.
    about.move(123, 77);
    about.resize(600, 250);
    QCoreApplication::processEvents();
    EXPECT_TRUE(about.close());
    EXPECT_TRUE(about.isHidden());

    Present(about);
    EXPECT_EQ(about.pos(), QPoint(123, 77));
    EXPECT_EQ(about.size(), QSize(600, 250));
}

TEST_F(PresentTest, MenuEntriesShowOneInstanceEachBroughtToTheFront)
{
    TForm1 form;
    form.Timer1->stop();
    form.OnlineTimer->stop();
    TAboutTarnview about;
    TAboutDiskLog diskLog;
    form.SetHelpWindows(&about, &diskLog);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const auto shownHelpWindows = [] {
        int shown = 0;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<const THelpWindow *>(widget) != nullptr && widget->isVisible();
        return shown;
    };

    form.L1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    form.About1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_EQ(shownHelpWindows(), 2) << "both may be shown at once";

    // Chosen again while shown: no second window, the one there comes to the front.
    form.L1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    form.L1->trigger();
    EXPECT_EQ(shownHelpWindows(), 2);
    EXPECT_TRUE(diskLog.isActiveWindow());

    // The main window stays usable and modeless windows do not block it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form.isEnabled());
}

} // namespace
