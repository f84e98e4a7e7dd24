// The two help windows: their layout, the log help's lines, and how they are shown, brought
// to the front, hidden and shown again.
#include "HelpWindows.h"

#include "MainWindow.h"
#include "WidgetLookup.h"
#include "controls/Controls.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using uego::test::child;

// Compared in order and character for character: entry i is the text expected in the label named
// StaticText followed by i + 1.
const std::array<QString, 6> kLogHelpLines = {
    QStringLiteral("This will create a CSV (Comma Separated Values) text file that can be"),
    QStringLiteral("loaded into a spreedsheet such as Excel for analysis."),
    QStringLiteral("When \"START\" is pressed a dialog box will open asking to"),
    QStringLiteral("name a file. Once this is done the log to disk will start."),
    QStringLiteral("The log will continue until \"STOP\" is pressed or the disk"),
    QStringLiteral("is full."),
};

// What the window manager's frame adds to a window: a 4-pixel border on each side and a
// 19-pixel title bar.
const QSize kFrame(8, 27);

// Checks a help window that has never been shown, so call it before present(). The outer size
// includes the window manager's frame while size() leaves it out: an outer 551 by 229 means a
// widget of 543 by 202.
void expectHelpWindowFrame(const HelpWindow &window, const QString &caption, QSize outer,
                           int fontPixelSize)
{
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_EQ(window.size() + kFrame, outer);
    // pixelSize() is -1 for a font set in points, so this also requires the size to be set in
    // pixels.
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

// The width is compared with the label's own measurement and the height may be 18 to 22, so the
// check does not depend on one font's exact metrics. A null label ends only this helper; the
// calling test goes on.
void expectText(const TextLabel *text, QPoint position, const QString &expected)
{
    ASSERT_NE(text, nullptr);
    SCOPED_TRACE(text->objectName().toStdString());
    EXPECT_EQ(text->kind(), TextLabel::Kind::StaticText);
    EXPECT_EQ(text->text(), expected);
    EXPECT_EQ(text->pos(), position);
    EXPECT_NEAR(text->height(), 20, 2);
    EXPECT_EQ(text->width(), text->sizeFor(expected).width());
}

TEST(AboutTarnview, Layout)
{
    AboutWindow about;
    expectHelpWindowFrame(about, QStringLiteral("About Tarnview"), {551, 229}, 14);
    const Bevel *frame = child<Bevel>(about, "Bevel1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(49, 20, 454, 119));
    EXPECT_EQ(frame->bevelStyle(), Bevel::Style::Lowered);
    const TextLabel *product = child<TextLabel>(about, "StaticText1");
    const TextLabel *copyright = child<TextLabel>(about, "StaticText3");
    const TextLabel *licence = child<TextLabel>(about, "StaticText4");
    // Checked here because the loop below calls sizeFor() on each label while building the
    // arguments, before expectText can test for null.
    for (const TextLabel *text : {product, copyright, licence})
        ASSERT_NE(text, nullptr);
    // The name as the application menu shows it, the version --version prints, the licence;
    // each line centred in the frame. No web address: the program has no home page.
    for (const auto &[text, top, expected] :
         {std::tuple{product, 39, QStringLiteral("UEGO Monitor 1.0.0")},
          std::tuple{copyright, 69,
                     QStringLiteral("Copyright (C) 2026 the uego-monitor developers")},
          std::tuple{licence, 98, QStringLiteral("Licence: GPL-3.0-or-later")}})
        expectText(text, {49 + (454 - text->sizeFor(expected).width()) / 2, top}, expected);
    EXPECT_EQ(child<TextLabel>(about, "StaticText2"), nullptr);
    // Every text lies inside the window.
    for (const TextLabel *text : {product, copyright, licence})
        EXPECT_TRUE(about.rect().contains(text->geometry())) << text->objectName().toStdString();
}

// Both windows close (hide) with their Close button and with Escape.
TEST(HelpWindowClosing, CloseButtonAndEscape)
{
    AboutWindow about;
    LogHelpWindow help;
    // The casts give the braced list one element type, which two different window classes would
    // not.
    for (HelpWindow *window :
         {static_cast<HelpWindow *>(&about), static_cast<HelpWindow *>(&help)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        auto *close = child<QPushButton>(*window, "CloseButton");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        EXPECT_TRUE(window->rect().contains(close->geometry()));

        window->present();
        // Both windows start hidden, so the isHidden() check after the click means something only
        // once the window has really been on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        close->click();
        EXPECT_TRUE(window->isHidden());

        // The same object is presented again after its close, so the Escape check also relies on a
        // closed window being showable.
        window->present();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isHidden());
    }
}

TEST(AboutDiskLog, LayoutAndLinesSetWhenMade)
{
    LogHelpWindow help;
    expectHelpWindowFrame(help, QStringLiteral("About log to disk"), {549, 316}, 13);
    const Bevel *frame = child<Bevel>(help, "Bevel1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(24, 24, 489, 233));
    std::array<const TextLabel *, 6> lines{};
    // The places before the first showing, kept for comparison after the resize.
    std::array<QRect, 6> made;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name = "StaticText" + std::to_string(i + 1);
        lines[i] = child<TextLabel>(help, name.c_str());
        ASSERT_NE(lines[i], nullptr) << name;
        // Rows are 24 pixels apart, from 64 to 64 + 24 * 5 = 184, so labels of at most 22 pixels
        // never overlap.
        expectText(lines[i], {48, 64 + 24 * static_cast<int>(i)}, kLogHelpLines[i]);
        EXPECT_TRUE(frame->geometry().contains(lines[i]->geometry()));
        made[i] = lines[i]->geometry();
    }

    // Shown, uncovered or resized: painted again, showing the same lines in the same places.
    help.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QCoreApplication::processEvents();
    help.resize(help.size() + QSize(30, 20));
    // repaint() paints at once instead of queueing, so the lines are read after a real paint at
    // the new size.
    help.repaint();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->text(), kLogHelpLines[i]);
        EXPECT_EQ(lines[i]->geometry(), made[i]);
    }
}

class PresentTest : public ::testing::Test
{
protected:
    // Waits for activation, not just exposure, because the tests are also about which window is in
    // front.
    void present(HelpWindow &window)
    {
        window.present();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(PresentTest, FirstShowingIsCentredLaterOnesKeepPositionAndSize)
{
    AboutWindow about;
    present(about);
    const QSize outer = about.size() + kFrame;
    // pos() is the corner of the frame but size() excludes the frame, so the centre is taken from
    // the outer size.
    const QPoint centre = about.pos() + QPoint(outer.width() / 2, outer.height() / 2);
    // The tolerance is on the horizontal and vertical offsets added together: 12 and 8 pass, 12
    // and 9 do not.
    EXPECT_LE((centre - about.screen()->availableGeometry().center()).manhattanLength(), 20);

    // The user moves and resizes it, then closes it: hidden, not destroyed.
    about.move(123, 77);
    about.resize(600, 250);
    // Lets the move and resize take effect before the window closes.
    QCoreApplication::processEvents();
    EXPECT_TRUE(about.close());
    EXPECT_TRUE(about.isHidden());

    present(about);
    EXPECT_EQ(about.pos(), QPoint(123, 77));
    EXPECT_EQ(about.size(), QSize(600, 250));
}

TEST_F(PresentTest, MenuEntriesShowOneInstanceEachBroughtToTheFront)
{
    MainWindow form;
    // With both timers stopped, no tick of the main window runs while the test waits in the event
    // loop.
    child<QTimer>(form, "Timer1")->stop();
    child<QTimer>(form, "OnlineTimer")->stop();
    AboutWindow about;
    LogHelpWindow diskLog;
    form.setHelpWindows(&about, &diskLog);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Counts over all top-level widgets of the application, so a second instance made by a menu
    // entry would be found even though the test holds no pointer to it.
    const auto shownHelpWindows = [] {
        int shown = 0;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<const HelpWindow *>(widget) != nullptr && widget->isVisible();
        return shown;
    };

    child<QAction>(form, "L1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    child<QAction>(form, "About1")->trigger();
    // About is now the active window, so the next choice of L1 has to take the front back from it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_EQ(shownHelpWindows(), 2) << "both may be shown at once";

    // Chosen again while shown: no second window, the one there comes to the front.
    child<QAction>(form, "L1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    // Chosen once more while already in front: the entry must not act as a toggle and hide it.
    child<QAction>(form, "L1")->trigger();
    EXPECT_EQ(shownHelpWindows(), 2);
    EXPECT_TRUE(diskLog.isActiveWindow());

    // The main window stays usable and modeless windows do not block it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form.isEnabled());
}

} // namespace
