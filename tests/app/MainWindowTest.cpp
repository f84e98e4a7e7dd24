// The main window: its layout, menus, keyboard order, resizing, components, the view the
// logic drives, and its activation.
#include "MainWindow.h"

#include "HelpWindows.h"
#include "MainWindowFixture.h"
#include "SerialLinkObject.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "controls/Artwork.h"
#include "controls/Controls.h"
#include "controls/GraphSurface.h"
#include "platform/OutputFile.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using uego::Lamp;
using uego::LampColour;
using uego::test::child;

namespace {

// Whether `control` is a self-sizing text of the kind given: a label or a static text.
bool isTextOfKind(const QObject *control, TextLabel::Kind kind)
{
    // qobject_cast gives null for a null pointer as well as for another class, so a control that
    // was not found counts as "not of this kind" and does no harm here.
    const auto *text = qobject_cast<const TextLabel *>(control);
    return text != nullptr && text->kind() == kind;
}

// The main window with its timers stopped, so that nothing changes between the checks.
class MainWindowTest : public uego::test::MainWindowFixture
{
protected:
    // The parent of the controls in the layout table. Their geometry is relative to it, so the
    // menu bar's height, which varies by platform, doesn't enter into their positions.
    QWidget *client() const { return m_form->centralWidget(); }

    template <class T = QWidget> T *find(const char *name) const
    {
        // findChild searches the whole tree below the window and gives null when there is no
        // object of that name and type; callers check for it where they need a clear failure.
        return m_form->findChild<T *>(QLatin1String(name));
    }
};

// --- Layout ---

enum class Sizing
{
    // Position and size must match the table exactly.
    Fixed,
    KeepsLeft,  // sizes itself to its text
    KeepsRight, // sizes itself to its text, right-justified
};

// The defaults keep the table short: a row with just a name and a rectangle is a fixed control
// whose text and font are not checked.
struct Row
{
    const char *name;
    QRect geometry;             // in the area below the menu bar
    const char *text = nullptr; // nullptr: the control has no text
    int pixelSize = 0;          // 0: no font of its own to check
    bool bold = false;
    Sizing sizing = Sizing::Fixed;
};

// The pixel size of the window's own font, for table rows whose control uses that size.
// WindowPropertiesAndCentredFirstShowing checks the same 14 on the window itself.
constexpr int kWindowFont = 14;

// Every control of the area below the menu bar where the layout puts it, with its text and
// font, as the user first sees it (the start-up choice of petrol names the fuel).
const Row kLayout[] = {
    {"Bevel5", {0, 0, 632, 402}},
    {"Bevel2", {104, 46, 400, 200}},
    {"PaintBox1", {104, 46, 400, 200}},
    {"Label1", {82, 37, 16, 18}, "10", 15, true, Sizing::KeepsLeft},
    {"Label4", {82, 66, 16, 18}, "11", 15, true, Sizing::KeepsLeft},
    {"Label5", {82, 95, 16, 18}, "12", 15, true, Sizing::KeepsLeft},
    {"Label6", {82, 124, 16, 18}, "13", 15, true, Sizing::KeepsLeft},
    {"Label10", {82, 153, 16, 18}, "14", 15, true, Sizing::KeepsLeft},
    {"Label11", {82, 182, 16, 18}, "15", 15, true, Sizing::KeepsLeft},
    {"Label12", {82, 211, 16, 18}, "16", 15, true, Sizing::KeepsLeft},
    {"Label13", {82, 239, 16, 18}, "17", 15, true, Sizing::KeepsLeft},
    {"Label7", {72, 48, 28, 18}, "0.70", 15, true, Sizing::KeepsLeft},
    {"Label8", {72, 88, 28, 18}, "0.80", 15, true, Sizing::KeepsLeft},
    {"Label9", {72, 128, 28, 18}, "0.90", 15, true, Sizing::KeepsLeft},
    {"Label14", {80, 168, 20, 18}, "1.0", 15, true, Sizing::KeepsLeft},
    {"Label15", {80, 216, 20, 18}, "1.1", 15, true, Sizing::KeepsLeft},
    {"LambdaPIC", {32, 120, 25, 33}},
    {"GraphYLabel", {32, 152, 30, 20}, "AFR", 13, true, Sizing::KeepsLeft},
    {"WarmupMessage", {179, 17, 216, 21}, "PLEASE WAIT WARMUP ", 18, true, Sizing::KeepsLeft},
    {"Bevel1", {233, 261, 184, 110}},
    {"DigitalDisplay", {374, 270, 20, 81}, " ", 72, false, Sizing::KeepsRight},
    {"Label3", {266, 347, 118, 21}, "Air Fuel Ratio", 18, true, Sizing::KeepsLeft},
    {"FuelTypeLabel", {273, 375, 95, 16}, "Petrol/Gasoline", kWindowFont, false, Sizing::KeepsLeft},
    {"Bevel4", {78, 261, 138, 110}},
    {"Bevel6", {105, 270, 84, 26}},
    {"StaticText6", {123, 274, 53, 20}, "POWER", 13, true, Sizing::KeepsLeft},
    {"VoltsDisplay", {121, 311, 4, 4}, "", 17, false, Sizing::KeepsLeft},
    {"StaticText3", {94, 344, 80, 20}, "LOW VOLTS", 13, false, Sizing::KeepsLeft},
    {"LowVoltsLED", {177, 344, 38, 17}},
    {"Bevel3", {434, 261, 140, 110}},
    {"Bevel7", {462, 270, 83, 26}},
    {"StaticText4", {480, 274, 56, 20}, "STATUS", 13, true, Sizing::KeepsLeft},
    {"StaticText5", {472, 302, 64, 20}, "WARMUP", 13, false, Sizing::KeepsLeft},
    {"WarmupLED", {542, 302, 37, 17}},
    {"StaticText2", {448, 322, 93, 20}, "UEGO ONLINE", 13, false, Sizing::KeepsLeft},
    {"OnlineLED", {542, 322, 37, 17}},
    {"StaticText8", {448, 342, 86, 20}, "LOG TO DISK", 13, false, Sizing::KeepsLeft},
    {"LogToDiskLED", {542, 342, 37, 17}},
    {"Image1", {515, 8, 111, 56}},
    {"Panel2", {520, 72, 97, 113}, ""},
    {"Panel1", {528, 80, 81, 25}, "DATA LOG", 13, true},
    {"LogStart", {528, 111, 81, 28}, "START", kWindowFont},
    {"LogStop", {528, 149, 81, 28}, "STOP", kWindowFont},
    {"StaticText9", {528, 190, 85, 19}, "SAMPLE RATE", 12, true, Sizing::KeepsLeft},
    {"TrackBar1", {520, 210, 25, 41}},
    {"StaticText1", {552, 212, 33, 19}, "FAST", 12, true, Sizing::KeepsLeft},
    {"StaticText7", {552, 234, 54, 19}, "NORMAL", 12, true, Sizing::KeepsLeft},
};

// Reading the Qt property lets one function serve labels, panels and buttons, which share no base
// class with a text() method. A widget without such a property gives an empty string.
QString textOf(const QWidget *widget)
{
    return widget->property("text").toString();
}

TEST_F(MainWindowTest, EveryControlIsWhereTheLayoutPutsIt)
{
    const int tolerance = 2; // pixels, for the size of controls that size to their text
    for (const Row &row : kLayout) {
        SCOPED_TRACE(row.name);
        const auto *control = find(row.name);
        ASSERT_NE(control, nullptr);
        // The parent must be the client area itself, since the table's coordinates count from its
        // corner and the final count covers its direct children.
        EXPECT_EQ(control->parentWidget(), client());

        const QRect actual = control->geometry();
        switch (row.sizing) {
        case Sizing::Fixed:
            EXPECT_EQ(actual, row.geometry);
            break;
        case Sizing::KeepsLeft:
        case Sizing::KeepsRight:
            // A self-sizing control may differ a little in width with the fonts installed, so just
            // the edge it holds on to is exact. For DigitalDisplay that is the right one: 374 + 20
            // - 1 = 393.
            if (row.sizing == Sizing::KeepsLeft) {
                EXPECT_EQ(actual.left(), row.geometry.left());
            } else {
                EXPECT_EQ(actual.right(), row.geometry.right());
            }
            EXPECT_EQ(actual.top(), row.geometry.top());
            // With a tolerance of 2, a label laid out 16 pixels wide passes at 14 to 18.
            EXPECT_NEAR(actual.width(), row.geometry.width(), tolerance);
            EXPECT_NEAR(actual.height(), row.geometry.height(), tolerance);
            break;
        }

        // A null text means "don't check"; an empty one, as for VoltsDisplay, is a real
        // expectation.
        if (row.text != nullptr) {
            EXPECT_EQ(textOf(control), QString::fromUtf8(row.text));
        }
        // Boldness is checked together with the size, so the bold flag of a row without a font
        // size has no effect.
        if (row.pixelSize != 0) {
            EXPECT_EQ(control->font().family(), QStringLiteral("Arial"));
            EXPECT_EQ(control->font().pixelSize(), row.pixelSize);
            EXPECT_EQ(control->font().bold(), row.bold);
        }
    }
    // Nothing else lies in the area.
    EXPECT_EQ(client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(std::size(kLayout)));
}

// Each control is the kind of control the layout names: labels, bevels, shapes, images and the
// paint box are drawn on the client area; static texts, panels, buttons and the track bar are
// windows of their own (StackingOrder).
TEST_F(MainWindowTest, EachControlIsOfItsKind)
{
    // Runs one predicate over a list of names. A name that isn't found reaches the predicate as
    // null and fails there, with the name in the message.
    const auto all = [this](std::initializer_list<const char *> names, auto isOfKind) {
        for (const char *name : names)
            EXPECT_TRUE(isOfKind(find(name))) << name;
    };
    all({"Label1", "Label4", "Label5", "Label6", "Label10", "Label11", "Label12", "Label13",
         "Label7", "Label8", "Label9", "Label14", "Label15", "WarmupMessage", "DigitalDisplay",
         "Label3", "FuelTypeLabel"},
        [](QWidget *w) { return isTextOfKind(w, TextLabel::Kind::Label); });
    // These are the same class as the labels above and differ by their kind alone, which
    // StackingOrder uses to decide which texts lie on top.
    all({"GraphYLabel", "StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5",
         "StaticText6", "StaticText7", "StaticText8", "StaticText9", "VoltsDisplay"},
        [](QWidget *w) { return isTextOfKind(w, TextLabel::Kind::StaticText); });
    all({"Bevel1", "Bevel2", "Bevel3", "Bevel4", "Bevel5", "Bevel6", "Bevel7"},
        [](QWidget *w) { return qobject_cast<Bevel *>(w) != nullptr; });
    all({"OnlineLED", "WarmupLED", "LowVoltsLED", "LogToDiskLED"},
        [](QWidget *w) { return qobject_cast<LampShape *>(w) != nullptr; });
    all({"Image1", "LambdaPIC"}, [](QWidget *w) { return qobject_cast<Picture *>(w) != nullptr; });
    all({"Panel1", "Panel2"}, [](QWidget *w) { return qobject_cast<Panel *>(w) != nullptr; });
    all({"LogStart", "LogStop"},
        [](QWidget *w) { return qobject_cast<QPushButton *>(w) != nullptr; });
    all({"TrackBar1"}, [](QWidget *w) { return qobject_cast<TrackBar *>(w) != nullptr; });
    all({"PaintBox1"}, [](QWidget *w) { return qobject_cast<GraphSurface *>(w) != nullptr; });
}

// Before the first showing, after the start-up choices: the lambda scale, the lambda picture
// and the warm-up message hidden, STOP disabled; every other control shown and enabled.
TEST_F(MainWindowTest, StartUpShowsTheAirFuelRatioScaleAndOnlyStartIsEnabled)
{
    const QStringList hidden = {"Label7",  "Label8",    "Label9",       "Label14",
                                "Label15", "LambdaPIC", "WarmupMessage"};
    // The loop visits the direct children that exist and not a list of names, so a control added
    // later must be shown and enabled at the start or be entered in the exceptions.
    for (const QWidget *control : client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = control->objectName();
        SCOPED_TRACE(name.toStdString());
        // The window has not been shown yet, so the question is whether each control would be
        // visible in it.
        EXPECT_EQ(control->isVisibleTo(m_form.get()), !hidden.contains(name));
        EXPECT_EQ(control->isEnabled(), name != QStringLiteral("LogStop"));
    }
}

// The axis labels stand beside the grid lines of the graph: their middles lie 0, 29, 58, 87,
// 116, 145, 174 and 202 pixels below the top of the paint box for "10" to "17", and 11, 51,
// 91, 131 and 179 pixels below it for "0.70" to "1.1".
TEST_F(MainWindowTest, AxisLabelsStandBesideTheirGridLines)
{
    const int top = find("PaintBox1")->y();
    const std::pair<const char *, int> beside[] = {
        {"Label1", 0},    {"Label4", 29},   {"Label5", 58},   {"Label6", 87}, {"Label10", 116},
        {"Label11", 145}, {"Label12", 174}, {"Label13", 202}, {"Label7", 11}, {"Label8", 51},
        {"Label9", 91},   {"Label14", 131}, {"Label15", 179},
    };
    for (const auto &[name, below] : beside) {
        const QRect label = find(name)->geometry();
        // Worked for the first and last label: Label1 has top 37 and height 18, so 37 + 9 - 46 =
        // 0; Label15 has top 216, so 216 + 9 - 46 = 179.
        EXPECT_EQ(label.top() + label.height() / 2 - top, below) << name;
        // The paint box starts at x 104. Label1 covers 82 to 97, so it ends before the graph and
        // none of its digits are drawn over.
        EXPECT_LE(label.right(), find("PaintBox1")->x()) << name << " left of the graph";
    }
}

TEST_F(MainWindowTest, TextColoursAndJustification)
{
    const QColor navy(0, 0, 128);
    // The static captions, the panel heading and the sample-rate texts share this one colour; the
    // labels checked further down must keep the window's text colour instead.
    for (const char *name :
         {"StaticText6", "StaticText3", "StaticText4", "StaticText5", "StaticText2", "StaticText8",
          "Panel1", "StaticText9", "StaticText1", "StaticText7"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find(name)->palette().color(QPalette::Active, QPalette::WindowText), navy);
    }
    EXPECT_EQ(child<TextLabel>(*m_form, "WarmupMessage")
                  ->palette()
                  .color(QPalette::Active, QPalette::WindowText),
              QColor(0, 128, 0));
    // Read from the window and not written as a constant, because the platform's palette decides
    // it.
    const QColor windowText = m_form->palette().color(QPalette::Active, QPalette::WindowText);
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             child<TextLabel>(*m_form, "Label1"), child<TextLabel>(*m_form, "DigitalDisplay"),
             child<TextLabel>(*m_form, "Label3"), child<TextLabel>(*m_form, "VoltsDisplay"),
             child<TextLabel>(*m_form, "GraphYLabel"), child<TextLabel>(*m_form, "FuelTypeLabel")})
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::WindowText), windowText)
            << control->objectName().toStdString();

    // alignment() also holds the vertical flags. The mask leaves the horizontal part, so the check
    // doesn't depend on how the text is placed in height.
    EXPECT_EQ(child<TextLabel>(*m_form, "DigitalDisplay")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_TRUE(child<TextLabel>(*m_form, "VoltsDisplay")->sunkenBorder());
    EXPECT_EQ(child<TextLabel>(*m_form, "GraphYLabel")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    for (const TextLabel *text :
         {child<TextLabel>(*m_form, "StaticText3"), child<TextLabel>(*m_form, "StaticText5"),
          child<TextLabel>(*m_form, "StaticText2"), child<TextLabel>(*m_form, "StaticText8")})
        EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(MainWindowTest, BevelsPanelsAndPictures)
{
    using Shape = Bevel::Shape;
    using Style = Bevel::Style;
    // Bevel2 is the one frame among the boxes: it surrounds the graph's paint box, which has the
    // same rectangle in the layout table.
    const struct
    {
        Bevel *bevel;
        Shape shape;
        Style style;
    } bevels[] = {
        {child<Bevel>(*m_form, "Bevel1"), Shape::Box, Style::Lowered},
        {child<Bevel>(*m_form, "Bevel2"), Shape::Frame, Style::Lowered},
        {child<Bevel>(*m_form, "Bevel3"), Shape::Box, Style::Raised},
        {child<Bevel>(*m_form, "Bevel4"), Shape::Box, Style::Raised},
        {child<Bevel>(*m_form, "Bevel5"), Shape::Box, Style::Lowered},
        {child<Bevel>(*m_form, "Bevel6"), Shape::Box, Style::Lowered},
        {child<Bevel>(*m_form, "Bevel7"), Shape::Box, Style::Lowered},
    };
    for (const auto &expected : bevels) {
        SCOPED_TRACE(expected.bevel->objectName().toStdString());
        EXPECT_EQ(expected.bevel->bevelShape(), expected.shape);
        EXPECT_EQ(expected.bevel->bevelStyle(), expected.style);
    }
    EXPECT_EQ(child<Panel>(*m_form, "Panel1")->bevelStyle(), Style::Lowered);
    EXPECT_EQ(child<Panel>(*m_form, "Panel2")->bevelStyle(), Style::Raised);

    // The logo's picture is 250 by 114 pixels in a control of 111 by 56, so it has to be scaled to
    // fit. The lambda picture, 23 by 30, already fits its 25 by 33 control and is drawn as it is.
    EXPECT_TRUE(child<Picture>(*m_form, "Image1")->stretch());
    EXPECT_EQ(child<Picture>(*m_form, "Image1")->pixmap().size(), QSize(250, 114));
    EXPECT_FALSE(child<Picture>(*m_form, "LambdaPIC")->stretch());
    EXPECT_EQ(child<Picture>(*m_form, "LambdaPIC")->pixmap().size(), QSize(23, 30));
}

TEST_F(MainWindowTest, StackingOrder)
{
    // For sibling widgets Qt keeps the children in stacking order, so a position in this list can
    // be compared as a height. Raising or lowering a control changes the list.
    const QObjectList order = client()->children(); // bottom first
    const auto at = [&order](const QWidget *w) { return order.indexOf(w); };
    // Bevel5 covers the whole client area, so anything below it would be drawn over.
    EXPECT_EQ(at(child<Bevel>(*m_form, "Bevel5")), 0);
    EXPECT_LT(at(child<Bevel>(*m_form, "Bevel2")), at(child<GraphSurface>(*m_form, "PaintBox1")));
    EXPECT_LT(at(child<Bevel>(*m_form, "Bevel1")), at(child<TextLabel>(*m_form, "DigitalDisplay")));
    EXPECT_LT(at(child<TextLabel>(*m_form, "DigitalDisplay")),
              at(child<TextLabel>(*m_form, "Label3")));
    // The element type is written out because the list mixes panels and buttons, from which no
    // common type could be deduced.
    for (const QWidget *above : std::initializer_list<const QWidget *>{
             child<Panel>(*m_form, "Panel1"), child<QPushButton>(*m_form, "LogStart"),
             child<QPushButton>(*m_form, "LogStop")})
        EXPECT_LT(at(child<Panel>(*m_form, "Panel2")), at(above))
            << above->objectName().toStdString();

    // Controls with a window of their own lie above all the others.
    const auto windowed = [](const QObject *o) {
        return isTextOfKind(o, TextLabel::Kind::StaticText) || qobject_cast<const Panel *>(o) ||
               qobject_cast<const QAbstractButton *>(o) || qobject_cast<const QSlider *>(o);
    };
    // Both start just outside the valid range, one past the end and one before the beginning, so
    // the first control of each group replaces its starting value.
    int lowestWindowed = int(order.size());
    int highestOther = -1;
    for (int i = 0; i < order.size(); ++i) {
        if (windowed(order[i]))
            lowestWindowed = std::min(lowestWindowed, i);
        else
            highestOther = std::max(highestOther, i);
    }
    // If the highest of the other controls lies below the lowest of this group, the two groups
    // don't overlap anywhere, so one comparison settles every pair.
    EXPECT_LT(highestOther, lowestWindowed);
}

TEST_F(MainWindowTest, WindowPropertiesAndCentredFirstShowing)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Brolin MIXLINK"));
    EXPECT_EQ(m_form->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(m_form->font().pixelSize(), 14);
    EXPECT_FALSE(m_form->font().bold());
    EXPECT_EQ(m_form->palette().color(QPalette::Window), m_form->palette().color(QPalette::Button));
    const Qt::WindowFlags flags = m_form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);

    // The sizes below are final once the window is on screen; before that, the layout of the menu
    // bar, client area and status bar need not have run.
    showExposed();
    EXPECT_EQ(client()->geometry().size(), QSize(632, 402));
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1"), m_form->statusBar());
    // QRect::bottom() is the last row inside the rectangle, so the status bar starts one row
    // further down with no gap.
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1")->geometry(),
              QRect(0, client()->geometry().bottom() + 1, 632, 22));
    EXPECT_FALSE(child<QStatusBar>(*m_form, "StatusBar1")->isSizeGripEnabled());
    // 424 is the client area's 402 plus the status bar's 22. The menu bar's height is added as
    // measured, since it depends on the platform's style.
    EXPECT_EQ(m_form->height(), m_form->menuBar()->height() + 424);

    const QPoint screenCentre = m_form->screen()->availableGeometry().center();
    const QPoint windowCentre = m_form->frameGeometry().center();
    // The Manhattan length is the horizontal plus the vertical distance, so 12 pixels across and 8
    // down would just pass. This leaves room for rounding and for the window manager's frame.
    EXPECT_LE((windowCentre - screenCentre).manhattanLength(), 20);
}

TEST_F(MainWindowTest, ResizingMovesOnlyTheFillingBevelAndTheStatusBar)
{
    showExposed();
    // The positions are taken once the window is exposed, so the comparison sees the effect of
    // resizing and not of the first layout.
    std::vector<std::pair<QWidget *, QRect>> before;
    for (QWidget *control : client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.emplace_back(control, control->geometry());

    // One size larger and one smaller than the laid-out area. At a width of 500 the buttons at x
    // 528 lie outside the window, and even then they must not move.
    for (const QSize size : {QSize(800, 600), QSize(500, 300)}) {
        m_form->resize(size);
        QCoreApplication::processEvents();
        const QRect area = client()->geometry();
        for (const auto &[control, geometry] : before) {
            if (control == child<Bevel>(*m_form, "Bevel5")) {
                // The filling bevel is compared with the client area as it is after the resize,
                // not with the size asked for, which includes the menu bar and the status bar.
                EXPECT_EQ(control->geometry(), QRect(QPoint(0, 0), area.size()));
            } else {
                EXPECT_EQ(control->geometry(), geometry) << control->objectName().toStdString();
            }
        }
        EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1")->geometry(),
                  QRect(0, area.bottom() + 1, m_form->width(), 22));
    }
}

TEST_F(MainWindowTest, OnlyTheLogoHasAHint)
{
    const QString hint = child<Picture>(*m_form, "Image1")->toolTip();
    // The program's name and version; no address, as there is no home page.
    EXPECT_EQ(hint, QStringLiteral("UEGO Monitor 1.0.0"));
    for (const QWidget *widget : m_form->findChildren<QWidget *>()) {
        // Menus and dialogs are descendants of the window but windows in their own right, so
        // comparing window() leaves them out.
        if (widget->window() == m_form.get() && widget != child<Picture>(*m_form, "Image1")) {
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, KeyboardOrderIsStartStopSampleRateAndNothingElseTakesTheFocus)
{
    std::vector<QWidget *> focusable;
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        if (widget->window() == m_form.get() && widget->focusPolicy() != Qt::NoFocus)
            focusable.push_back(widget);
    }
    // The total includes STOP although it is disabled, because the focus policy doesn't depend on
    // the enabled state.
    EXPECT_EQ(focusable.size(), 3U);

    // Walks Qt's focus chain once round and collects the controls that the Tab key would stop at.
    const auto tabOrder = [this] {
        std::vector<QString> names;
        QWidget *widget = child<QPushButton>(*m_form, "LogStart");
        // The chain is a ring, so the walk ends when it is back at START. The condition is tested
        // after the step, since it would already end the loop at the beginning.
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
                widget->window() == m_form.get())
                names.push_back(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != child<QPushButton>(*m_form, "LogStart"));
        return names;
    };
    using Names = std::vector<QString>;
    EXPECT_EQ(tabOrder(), (Names{"LogStart", "TrackBar1"})); // STOP starts disabled
    // STOP is enabled directly, without a log being opened, so that just its place between START
    // and the slider is tested.
    child<QPushButton>(*m_form, "LogStop")->setEnabled(true);
    EXPECT_EQ(tabOrder(), (Names{"LogStart", "LogStop", "TrackBar1"}));
}

TEST_F(MainWindowTest, SampleRateControlIsVerticalOneToTwoAtTwoTicksRightHandCursor)
{
    const QSlider *bar = child<QSlider>(*m_form, "TrackBar1");
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
    // An upright slider normally has its minimum at the bottom. Inverted, 1 is at the top beside
    // "FAST" and 2 at the bottom beside "NORMAL", so the starting value 2 is the normal rate.
    EXPECT_TRUE(bar->invertedAppearance()) << "position 1 must be at the top";
    EXPECT_EQ(bar->tickPosition(), QSlider::TicksRight);
    EXPECT_EQ(bar->tickInterval(), 1);
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
}

// --- Menus ---

struct MenuEntry
{
    // The object name of the action. A separator is written as an entry with empty name and
    // caption, and MenuTree compares it like any other entry.
    const char *name;
    const char *caption;
    bool checkItem;
    // An empty text gives an empty key sequence, so entries without a key are checked to have
    // none.
    const char *shortcut = "";
};

// The entries are in the order shown, and MenuTree compares them position by position, so moving
// an entry in the program means moving it here.
struct Menu
{
    const char *name;
    const char *caption;
    std::vector<MenuEntry> entries;
};

// Captions with '&' before the letter that chooses the entry from the keyboard (shown
// underlined, or not at all, as the platform has it).
const std::vector<Menu> kMenus = {
    {"Setup1",
     "&Select Port",
     {{"COM11", "COM&1", true},
      {"Com21", "COM&2", true},
      {"Com31", "COM&3", true},
      {"Com41", "COM&4", true},
      {"Com51", "COM&5", true},
      {"Com61", "COM&6", true},
      {"Com71", "COM&7", true},
      {"Com81", "COM&8", true}}},
    {"Petrol1",
     "&Fuel Type",
     {{"Petrol2", "&Petrol (Gasoline)", true},
      {"Methanol1", "&Methanol/Alcohol", true},
      {"Propane1", "P&ropane (LPG)", true},
      {"E85Fuel1", "&E85", true},
      {"Ethanol1", "E&thanol (E100)", true},
      {"Diesel1", "&Diesel", true},
      {"Cng1", "&CNG (Natural Gas)", true},
      {"", "", false}, // a separator
      {"OtherFuel1", "&Other\u2026", true}}},
    {"DisplayType1",
     "&Display Type",
     {{"AirFuelRatio1", "&Air Fuel Ratio", true}, {"Lambda1", "&Lambda", true}}},
    // The gauge view and the lean alarm: the one menu with a key of its own (F11).
    {"View1",
     "&View",
     {{"Gauge1", "&Gauge", true, "F11"},
      {"Night1", "&Night", true},
      {"", "", false}, // a separator
      {"Alarm1", "&Alarm…", false},
      {"MuteAlarm1", "&Mute Alarm", true}}},
    // A test drive: M marks the moment, in either view.
    {"Log1",
     "&Log",
     {{"ReviewLog1", "&Review Log\u2026", false},
      {"", "", false}, // a separator
      {"Mark1", "&Mark", false, "M"},
      {"KeepLastMinute1", "&Keep the Last Minute", true}}},
    {"Help1", "&Help", {{"L1", "About &Log to Disk", false}, {"About1", "&About Tarnview", false}}},
};

TEST_F(MainWindowTest, MenuTree)
{
    const QList<QAction *> bar = m_form->menuBar()->actions();
    // The counts are fatal checks because the loops index the window's lists by the table's
    // positions and would otherwise read past the end.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(kMenus.size()));
    for (std::size_t m = 0; m < kMenus.size(); ++m) {
        const Menu &expected = kMenus[m];
        SCOPED_TRACE(expected.caption);
        const QMenu *menu = bar[static_cast<qsizetype>(m)]->menu();
        // An action in the menu bar need not open a menu, so this is settled before its title and
        // entries are read.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QLatin1String(expected.name));
        EXPECT_EQ(menu->title(), QString::fromUtf8(expected.caption));
        const QList<QAction *> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.entries.size()));
        for (std::size_t i = 0; i < expected.entries.size(); ++i) {
            const MenuEntry &entry = expected.entries[i];
            const QAction *item = items[static_cast<qsizetype>(i)];
            SCOPED_TRACE(entry.caption);
            EXPECT_EQ(item->objectName(), QLatin1String(entry.name));
            // The caption with its keyboard letter marked; a key only where the table has one.
            EXPECT_EQ(item->text(), QString::fromUtf8(entry.caption));
            EXPECT_EQ(item->isCheckable(), entry.checkItem);
            EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(entry.shortcut)));
            // No Qt action group keeps the marks exclusive. The view sets each mark itself, and a
            // group would change marks on its own when an entry is chosen.
            EXPECT_EQ(item->actionGroup(), nullptr);
        }
    }
}

// The window's keys: Alt+S opens "Select Port", F10 the first menu, Ctrl+L starts the log
// whatever control has the focus (and, logging, stops it).
TEST_F(MainWindowTest, KeysOpenTheMenusAndStartTheLog)
{
    showExposed();
    // Key presses and shortcuts need an active window, so the test waits for activation before
    // sending any.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QMenu *ports = find<QMenu>("Setup1");
    ASSERT_NE(ports, nullptr);

    auto *rate = find<QSlider>("TrackBar1");
    // The slider is given the focus on purpose, to show that the key works from a control that has
    // nothing to do with the log.
    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_L, Qt::ControlModifier);
    auto *dialog = find<QFileDialog>("CreateDiskFile");
    ASSERT_NE(dialog, nullptr) << "Ctrl+L asked for the log's file";
    EXPECT_TRUE(dialog->isVisible());
    // The dialog is modal to the window, so it has to go before the window can take further keys.
    dialog->reject();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));

    for (const auto &[key, modifiers] :
         {std::pair{Qt::Key_S, Qt::AltModifier}, std::pair{Qt::Key_F10, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        // SetUp is called again by hand to begin with a new window, so pointers taken from the
        // earlier one must not be used; the menu is looked up again below.
        SetUp(); // a window of its own for each key
        showExposed();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        ports = find<QMenu>("Setup1");
        QTest::keyClick(m_form.get(), key, modifiers);
        // Opening the menu may take some turns of the event loop, so the check waits up to two
        // seconds instead of looking once.
        EXPECT_TRUE(QTest::qWaitFor([ports] { return ports->isVisible(); }, 2000));
        // An open menu is a popup that takes the keyboard, so it is closed before the next key is
        // tried.
        ports->hide();
    }

    // One window-wide action, whatever the window shows.
    const QList<QAction *> keys = m_form->actions();
    // The menus show no entry with this key, so it is searched among the actions attached to the
    // window itself.
    const auto ctrlL = std::find_if(keys.begin(), keys.end(), [](const QAction *action) {
        return action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_L);
    });
    ASSERT_NE(ctrlL, keys.end());
    EXPECT_EQ((*ctrlL)->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(MainWindowTest, ChoosingACheckItemLeavesItsMarkToTheHandler)
{
    // Without its handler, choosing an entry changes no mark.
    QAction *port3 = child<QAction>(*m_form, "Com31");
    QAction *lambda = child<QAction>(*m_form, "Lambda1");
    // Cuts the connections from this signal to the window, so what remains is the behaviour of the
    // entry alone.
    QObject::disconnect(port3, &QAction::triggered, m_form.get(), nullptr);
    QObject::disconnect(lambda, &QAction::triggered, m_form.get(), nullptr);
    port3->trigger();
    // Triggering an ordinary checkable action flips its mark. Here an unchecked entry must stay
    // unchecked and, below, a checked one must stay checked, so the mark is left for the view to
    // set.
    EXPECT_FALSE(port3->isChecked());
    lambda->setChecked(true);
    lambda->trigger();
    EXPECT_TRUE(lambda->isChecked());
}

// --- Fuels ---

// Each fuel after propane names itself below the reading and alone has its mark; the
// air/fuel-ratio labels beside the graph are petrol's and go with any other fuel.
TEST_F(MainWindowTest, EachFuelNamesItselfBelowTheReading)
{
    // Petrol comes last, after a fuel that hides the air/fuel-ratio labels, so the final round
    // also shows that they come back.
    const struct
    {
        const char *entry;
        const char *caption;
    } fuels[] = {
        {"E85Fuel1", "E85"},         {"Ethanol1", "Ethanol/E100"},   {"Diesel1", "Diesel"},
        {"Cng1", "CNG/Natural Gas"}, {"Petrol2", "Petrol/Gasoline"},
    };
    // The marks to look at after each choice. It includes entries that this test never chooses,
    // which must therefore stay without a mark throughout.
    const QStringList entries = {"Petrol2",  "Methanol1", "Propane1", "E85Fuel1",
                                 "Ethanol1", "Diesel1",   "Cng1",     "OtherFuel1"};
    for (const auto &fuel : fuels) {
        SCOPED_TRACE(fuel.entry);
        child<QAction>(*m_form, fuel.entry)->trigger();
        EXPECT_EQ(child<TextLabel>(*m_form, "FuelTypeLabel")->text(),
                  QString::fromUtf8(fuel.caption));
        for (const QString &entry : entries)
            EXPECT_EQ(child<QAction>(*m_form, entry.toLatin1().constData())->isChecked(),
                      entry == QLatin1String(fuel.entry))
                << entry.toStdString();
        // One side is made a std::string so that the characters are compared; two const char
        // pointers would be compared by address.
        const bool petrol = fuel.entry == std::string("Petrol2");
        // The first and last label of the scale stand for the whole of it; the view tests check
        // the labels one by one.
        EXPECT_EQ(find("Label1")->isVisibleTo(m_form.get()), petrol);
        EXPECT_EQ(find("Label13")->isVisibleTo(m_form.get()), petrol);
    }
}

// "Other…" asks for the ratio in a dialog that leaves the window running; a ratio outside 2.0
// to 30.0 is refused there, and Cancel keeps the fuel chosen before.
TEST_F(MainWindowTest, OtherAsksForTheRatioAndCancelKeepsTheFuel)
{
    showExposed();
    auto *other = child<QAction>(*m_form, "OtherFuel1");
    // Chooses the entry and returns the dialog, or null if it is missing or not visible. The
    // callers assert on that, since a fatal check can't be used in a lambda that returns a value.
    const auto openDialog = [&]() -> QDialog * {
        other->trigger();
        QCoreApplication::processEvents();
        auto *dialog = m_form->findChild<QDialog *>(QStringLiteral("OtherFuelDialog"));
        EXPECT_NE(dialog, nullptr);
        return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
    };
    const auto caption = [&] { return child<TextLabel>(*m_form, "FuelTypeLabel")->text(); };

    child<QAction>(*m_form, "E85Fuel1")->trigger();
    QDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal); // opened, not run
    auto *ratio = child<QLineEdit>(*dialog, "OtherRatio");
    EXPECT_EQ(ratio->text(), QStringLiteral("9.765")); // the fuel's own, to start from
    // Opening the dialog alone must not move the mark; the fuel changes once a ratio has been
    // accepted.
    EXPECT_TRUE(child<QAction>(*m_form, "E85Fuel1")->isChecked());
    EXPECT_FALSE(other->isChecked());

    // One value below the range, one above it, one that is no number, one with text after the
    // number, and an empty field.
    for (const char *refused : {"1.9", "30.5", "abc", "12.5:1", ""}) {
        SCOPED_TRACE(refused);
        ratio->setText(QString::fromLatin1(refused));
        // Accepting a refused value leaves the dialog open with its explanation, and the fuel
        // caption in the window stays as it was.
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(child<QLabel>(*dialog, "OtherRatioProblem")->isVisible());
        EXPECT_EQ(child<QLabel>(*dialog, "OtherRatioProblem")->text(),
                  QStringLiteral("The ratio must be a number from 2.0 to 30.0, such as 12.5."));
        EXPECT_EQ(caption(), QStringLiteral("E85"));
    }
    ratio->setText(QStringLiteral("12.5"));
    // A QPointer turns null when its object is deleted. The dialog may be gone after the events
    // have run, and a plain pointer could not be asked about that.
    const QPointer<QDialog> accepted = dialog;
    dialog->accept();
    QCoreApplication::processEvents();
    EXPECT_TRUE(accepted.isNull() || !accepted->isVisible()); // closed, and gone with it
    EXPECT_EQ(caption(), QStringLiteral("Other (12.5:1)"));
    EXPECT_TRUE(other->isChecked());
    EXPECT_FALSE(child<QAction>(*m_form, "E85Fuel1")->isChecked());

    // Asked again: the ratio given is offered; Cancel keeps it.
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLineEdit>(*dialog, "OtherRatio")->text(), QStringLiteral("12.5"));
    // 9.0 lies within the range and would be accepted, so it is the cancelling, not the range
    // check, that keeps 12.5.
    child<QLineEdit>(*dialog, "OtherRatio")->setText(QStringLiteral("9.0"));
    dialog->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(caption(), QStringLiteral("Other (12.5:1)"));
    EXPECT_TRUE(other->isChecked());
}

// --- Components ---

TEST(MainWindowComponents, TimersDialogAndSerialComponent)
{
    // This test builds its own window because the fixture stops the timers, and here they have to
    // be seen running as the constructor leaves them.
    MainWindow form;
    const struct
    {
        QTimer *timer;
        int interval;
    } timers[] = {{child<QTimer>(form, "Timer1"), 100}, {child<QTimer>(form, "OnlineTimer"), 250}};
    for (const auto &[timer, interval] : timers) {
        SCOPED_TRACE(timer->objectName().toStdString());
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), interval);
        // Qt's default coarse timers may be off by some five percent of the interval; the precise
        // type asks for millisecond accuracy.
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    }

    EXPECT_NE(child<SerialLinkObject>(form, "CommPortDriver1"), nullptr);
    // Being a child of the window, the serial component is destroyed with it.
    EXPECT_EQ(child<SerialLinkObject>(form, "CommPortDriver1")->parent(), &form);
}

TEST_F(MainWindowTest, StatusBarKeepsItsTextWhenMenusShowHints)
{
    child<QAction>(*m_form, "Com31")->trigger();
    const QString shown = child<QStatusBar>(*m_form, "StatusBar1")->currentMessage();
    // Whether the port opens depends on the machine running the test, so either outcome is
    // accepted. What matters is that the bar shows some text that could be lost.
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Com3 Port Open")) ||
                shown.startsWith(QStringLiteral("Error: could not open Com3")))
        << shown.toStdString();
    // Qt sends such an event with an empty tip when the pointer leaves a menu entry. A plain
    // QMainWindow would pass it to its status bar and so wipe out the port's text.
    QStatusTipEvent hint{QString()};
    QCoreApplication::sendEvent(m_form.get(), &hint);
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1")->currentMessage(), shown);
}

// --- Activation ---

// Activation always writes the outcome of opening the port to the status bar: a cleared status bar
// that shows a text again tells that the window was activated.
class ActivationTest : public MainWindowTest
{
protected:
    // Reports whether the window was activated since the last call. Reading the answer also clears
    // the bar, so each call starts the next observation, and leaving one out would carry an old
    // text over.
    bool activated()
    {
        // Gives the focus change time to be delivered, so that a missing text means "not
        // activated" and not "not yet".
        QTest::qWait(20);
        const bool activated =
            !child<QStatusBar>(*m_form, "StatusBar1")->currentMessage().isEmpty();
        child<QStatusBar>(*m_form, "StatusBar1")->clearMessage();
        return activated;
    }

    // The function returns nothing because a fatal check needs a void function. A failure leaves
    // this function but not the test that called it.
    void focus(QWidget *window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(ActivationTest, FirstShowingAndComingBackFromAHelpWindowActivateTheWindow)
{
    AboutWindow about;
    LogHelpWindow diskLog;
    // The window is told of its help windows before it is shown, since coming back from one of
    // them is what has to count as an activation.
    m_form->setHelpWindows(&about, &diskLog);

    showExposed();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    EXPECT_TRUE(activated()) << "first showing";

    about.present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    // While the help window has the focus nothing is written. The call also leaves the bar empty,
    // so the text found after the return must be new.
    EXPECT_FALSE(activated());
    focus(m_form.get());
    EXPECT_TRUE(activated()) << "back from the About window";

    diskLog.present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    // Here the help window is closed before the main window is activated, so for a moment no
    // window of the program has the focus. The return must still count as coming from the help
    // window.
    diskLog.close(); // the focus goes nowhere first
    QTest::qWait(20);
    focus(m_form.get());
    EXPECT_TRUE(activated()) << "back from the closed log help window";
}

TEST_F(ActivationTest, ComingBackFromAnotherWindowOrProgramDoesNotActivateIt)
{
    showExposed();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    // Uses up the activation of the first showing, so that its text can't be mistaken for a later
    // one.
    ASSERT_TRUE(activated());

    // A window that is not one of the program's forms: a dialog box, or another program's
    // window as far as this program can tell.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    focus(m_form.get());
    EXPECT_FALSE(activated());

    // The second way back: the other window is closed first and the focus passes through nothing,
    // as with the help window above, but this time the return must not count.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close(); // then no window of the program has the focus
    QTest::qWait(20);
    focus(m_form.get());
    EXPECT_FALSE(activated());
}

// --- Closing ---

// Another X client destroying the window outright ends the program like a close does. The
// event goes through the application's native event filters, as xcb delivers it.
bool sendNative(const QByteArray &type, void *message)
{
    qintptr result = 0;
    // The result tells whether a filter kept the event for itself. False means that Qt goes on to
    // handle it.
    return QAbstractEventDispatcher::instance()->filterNativeEvent(type, message, &result);
}

TEST(MainWindowClosing, DestroyedByAnotherXClientClosesTheWindow)
{
    MainWindow form;
    // With the timers stopped, neither of them can act on the window while the events are being
    // processed.
    child<QTimer>(form, "Timer1")->stop();
    child<QTimer>(form, "OnlineTimer")->stop();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Laid out as the X server sends the event: 1 + 1 + 2 + 4 + 4 + 20 = 32 bytes, with the
    // destroyed window's number at offset 8. A field of another size would put that number in the
    // wrong place.
    struct
    {
        std::uint8_t responseType, pad;
        std::uint16_t sequence;
        std::uint32_t event, window;
        std::uint8_t rest[20];
    } notify{};
    notify.responseType = 17;                                     // DestroyNotify
    // An event about some other window must be ignored, so a number next to the real one is tried
    // first.
    notify.window = static_cast<std::uint32_t>(form.winId()) + 1; // another window
    EXPECT_FALSE(sendNative("xcb_generic_event_t", &notify)) << "Qt goes on with the event";
    // The events are run before the check in both cases, so a close that was merely queued would
    // already have taken effect.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());

    notify.window = static_cast<std::uint32_t>(form.winId());
    // The filter acts on the event but still lets it through, so the return value is the same as
    // for the other window; the difference shows in the window's visibility.
    EXPECT_FALSE(sendNative("xcb_generic_event_t", &notify));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

// --- Start-up ---

TEST_F(MainWindowTest, StartUpStateBeforeTheFirstShowing)
{
    EXPECT_EQ(m_form->windowIconText(), QStringLiteral("Brolin UEGO"));

    // Goes through each entry of each menu, separators included, so a mark set by mistake anywhere
    // would be found, not just a missing one.
    for (const QAction *menu : m_form->menuBar()->actions()) {
        for (const QAction *action : menu->menu()->actions()) {
            // Three groups, three marks: the first port, petrol and the air/fuel ratio.
            const bool expected = action == child<QAction>(*m_form, "COM11") ||
                                  action == child<QAction>(*m_form, "Petrol2") ||
                                  action == child<QAction>(*m_form, "AirFuelRatio1");
            EXPECT_EQ(action->isChecked(), expected) << action->objectName().toStdString();
        }
    }
    EXPECT_TRUE(child<QMenu>(*m_form, "Petrol1")->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, FirstShowingShowsTheGridOfTheStartUpDisplayType)
{
    showExposed();
    // The air/fuel-ratio grid: a dotted line on row 28, none on the lambda row 8.
    const QImage shown = child<GraphSurface>(*m_form, "PaintBox1")->grab().toImage();
    int onRow28 = 0;
    int onRow8 = 0;
    // 300 columns from 20 to 319 are looked at on both rows, and each comparison adds 1 for a
    // black pixel.
    for (int x = 20; x < 320; ++x) {
        onRow28 += shown.pixelColor(x, 28) == QColor(Qt::black);
        onRow8 += shown.pixelColor(x, 8) == QColor(Qt::black);
    }
    // The line is dotted, so many of the 300 pixels are gaps. More than 50 black ones tell a line
    // from a few stray pixels, without fixing the exact pattern.
    EXPECT_GT(onRow28, 50);
    EXPECT_EQ(onRow8, 0);
}

} // namespace
