// The main window: its layout, menus, keyboard order, resizing, components, the view the
// logic drives, and its activation.
#include "MainWindow.h"

#include "HelpWindows.h"
#include "SerialLinkObject.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "controls/Artwork.h"
#include "controls/Controls.h"
#include "controls/GraphSurface.h"
#include "platform/OutputFile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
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

// The main window with its timers stopped, so that nothing changes between the checks.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_form = std::make_unique<MainWindow>();
        child<QTimer>(*m_form, "Timer1")->stop();
        child<QTimer>(*m_form, "OnlineTimer")->stop();
    }

    void show()
    {
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        QCoreApplication::processEvents();
    }

    QWidget *client() const { return m_form->centralWidget(); }
    uego::MonitorView &view() { return *m_form; }
    uego::UserDialogs &dialogs() { return *m_form; }

    template <class T = QWidget> T *find(const char *name) const
    {
        return m_form->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<MainWindow> m_form;
};

// --- Layout ---

enum class Sizing
{
    Fixed,
    KeepsLeft,  // sizes itself to its text
    KeepsRight, // sizes itself to its text, right-justified
};

struct Row
{
    const char *name;
    const char *kind;
    QRect geometry;             // in the area below the menu bar
    const char *text = nullptr; // nullptr: the control has no text
    int pixelSize = 0;          // 0: no font of its own to check
    bool bold = false;
    bool visible = true;
    bool enabled = true;
    Sizing sizing = Sizing::Fixed;
};

constexpr int kWindowFont = 14;

// Every control of the area below the menu bar as the user first sees it: the layout,
// with the start-up choice of petrol and air/fuel ratio applied.
const Row kLayout[] = {
    {"Bevel5", "Bevel", {0, 0, 632, 402}},
    {"Bevel2", "Bevel", {104, 46, 400, 200}},
    {"PaintBox1", "GraphSurface", {104, 46, 400, 200}},
    {"Label1", "TextLabel", {82, 37, 16, 18}, "10", 15, true, true, true, Sizing::KeepsLeft},
    {"Label4", "TextLabel", {82, 66, 16, 18}, "11", 15, true, true, true, Sizing::KeepsLeft},
    {"Label5", "TextLabel", {82, 95, 16, 18}, "12", 15, true, true, true, Sizing::KeepsLeft},
    {"Label6", "TextLabel", {82, 124, 16, 18}, "13", 15, true, true, true, Sizing::KeepsLeft},
    {"Label10", "TextLabel", {82, 153, 16, 18}, "14", 15, true, true, true, Sizing::KeepsLeft},
    {"Label11", "TextLabel", {82, 182, 16, 18}, "15", 15, true, true, true, Sizing::KeepsLeft},
    {"Label12", "TextLabel", {82, 211, 16, 18}, "16", 15, true, true, true, Sizing::KeepsLeft},
    {"Label13", "TextLabel", {82, 239, 16, 18}, "17", 15, true, true, true, Sizing::KeepsLeft},
    {"Label7", "TextLabel", {72, 48, 28, 18}, "0.70", 15, true, false, true, Sizing::KeepsLeft},
    {"Label8", "TextLabel", {72, 88, 28, 18}, "0.80", 15, true, false, true, Sizing::KeepsLeft},
    {"Label9", "TextLabel", {72, 128, 28, 18}, "0.90", 15, true, false, true, Sizing::KeepsLeft},
    {"Label14", "TextLabel", {80, 168, 20, 18}, "1.0", 15, true, false, true, Sizing::KeepsLeft},
    {"Label15", "TextLabel", {80, 216, 20, 18}, "1.1", 15, true, false, true, Sizing::KeepsLeft},
    {"LambdaPIC", "Picture", {32, 120, 25, 33}, nullptr, 0, false, false},
    {"GraphYLabel",
     "StaticText",
     {32, 152, 30, 20},
     "AFR",
     13,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"WarmupMessage",
     "TextLabel",
     {179, 17, 216, 21},
     "PLEASE WAIT WARMUP ",
     18,
     true,
     false,
     true,
     Sizing::KeepsLeft},
    {"Bevel1", "Bevel", {233, 261, 184, 110}},
    {"DigitalDisplay",
     "TextLabel",
     {374, 270, 20, 81},
     " ",
     72,
     false,
     true,
     true,
     Sizing::KeepsRight},
    {"Label3",
     "TextLabel",
     {266, 347, 118, 21},
     "Air Fuel Ratio",
     18,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    // Named by the start-up choice of petrol: "Petrol/Gasoline" is 95 pixels wide in Arial.
    {"FuelTypeLabel",
     "TextLabel",
     {273, 375, 95, 16},
     "Petrol/Gasoline",
     kWindowFont,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"Bevel4", "Bevel", {78, 261, 138, 110}},
    {"Bevel6", "Bevel", {105, 270, 84, 26}},
    {"StaticText6",
     "StaticText",
     {123, 274, 53, 20},
     "POWER",
     13,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"VoltsDisplay", "StaticText", {121, 311, 4, 4}, "", 17, false, true, true, Sizing::KeepsLeft},
    {"StaticText3",
     "StaticText",
     {94, 344, 80, 20},
     "LOW VOLTS",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"LowVoltsLED", "LampShape", {177, 344, 38, 17}},
    {"Bevel3", "Bevel", {434, 261, 140, 110}},
    {"Bevel7", "Bevel", {462, 270, 83, 26}},
    {"StaticText4",
     "StaticText",
     {480, 274, 56, 20},
     "STATUS",
     13,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"StaticText5",
     "StaticText",
     {472, 302, 64, 20},
     "WARMUP",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"WarmupLED", "LampShape", {542, 302, 37, 17}},
    {"StaticText2",
     "StaticText",
     {448, 322, 93, 20},
     "UEGO ONLINE",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"OnlineLED", "LampShape", {542, 322, 37, 17}},
    {"StaticText8",
     "StaticText",
     {448, 342, 86, 20},
     "LOG TO DISK",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"LogToDiskLED", "LampShape", {542, 342, 37, 17}},
    {"Image1", "Picture", {515, 8, 111, 56}},
    {"Panel2", "Panel", {520, 72, 97, 113}, ""},
    {"Panel1", "Panel", {528, 80, 81, 25}, "DATA LOG", 13, true},
    {"LogStart", "QPushButton", {528, 111, 81, 28}, "START", kWindowFont, false},
    {"LogStop", "QPushButton", {528, 149, 81, 28}, "STOP", kWindowFont, false, true, false},
    {"StaticText9",
     "StaticText",
     {528, 190, 85, 19},
     "SAMPLE RATE",
     12,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"TrackBar1", "TrackBar", {520, 210, 25, 41}},
    {"StaticText1",
     "StaticText",
     {552, 212, 33, 19},
     "FAST",
     12,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"StaticText7",
     "StaticText",
     {552, 234, 54, 19},
     "NORMAL",
     12,
     true,
     true,
     true,
     Sizing::KeepsLeft},
};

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
        EXPECT_EQ(control->parentWidget(), client());
        EXPECT_STREQ(control->metaObject()->className(), row.kind);

        const QRect actual = control->geometry();
        switch (row.sizing) {
        case Sizing::Fixed:
            EXPECT_EQ(actual, row.geometry);
            break;
        case Sizing::KeepsLeft:
        case Sizing::KeepsRight:
            if (row.sizing == Sizing::KeepsLeft) {
                EXPECT_EQ(actual.left(), row.geometry.left());
            } else {
                EXPECT_EQ(actual.right(), row.geometry.right());
            }
            EXPECT_EQ(actual.top(), row.geometry.top());
            EXPECT_NEAR(actual.width(), row.geometry.width(), tolerance);
            EXPECT_NEAR(actual.height(), row.geometry.height(), tolerance);
            break;
        }

        if (row.text != nullptr) {
            EXPECT_EQ(textOf(control), QString::fromUtf8(row.text));
        }
        if (row.pixelSize != 0) {
            EXPECT_EQ(control->font().family(), QStringLiteral("Arial"));
            EXPECT_EQ(control->font().pixelSize(), row.pixelSize);
            EXPECT_EQ(control->font().bold(), row.bold);
        }
        EXPECT_EQ(control->isVisibleTo(m_form.get()), row.visible);
        EXPECT_EQ(control->isEnabled(), row.enabled);
    }
    // Nothing else lies in the area.
    EXPECT_EQ(client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(std::size(kLayout)));
}

TEST_F(MainWindowTest, TextColoursAndJustification)
{
    const QColor navy(0, 0, 128);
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
    const QColor windowText = m_form->palette().color(QPalette::Active, QPalette::WindowText);
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             child<TextLabel>(*m_form, "Label1"), child<TextLabel>(*m_form, "DigitalDisplay"),
             child<TextLabel>(*m_form, "Label3"), child<StaticText>(*m_form, "VoltsDisplay"),
             child<StaticText>(*m_form, "GraphYLabel"), child<TextLabel>(*m_form, "FuelTypeLabel")})
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::WindowText), windowText)
            << control->objectName().toStdString();

    EXPECT_TRUE(child<TextLabel>(*m_form, "DigitalDisplay")->rightJustified());
    EXPECT_TRUE(child<StaticText>(*m_form, "VoltsDisplay")->sunkenBorder());
    EXPECT_EQ(child<StaticText>(*m_form, "GraphYLabel")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    for (const StaticText *text :
         {child<StaticText>(*m_form, "StaticText3"), child<StaticText>(*m_form, "StaticText5"),
          child<StaticText>(*m_form, "StaticText2"), child<StaticText>(*m_form, "StaticText8")})
        EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(MainWindowTest, BevelsPanelsAndPictures)
{
    using Shape = Bevel::Shape;
    using Style = Bevel::Style;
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

    EXPECT_TRUE(child<Picture>(*m_form, "Image1")->stretch());
    EXPECT_EQ(child<Picture>(*m_form, "Image1")->pixmap().size(), QSize(250, 114));
    EXPECT_FALSE(child<Picture>(*m_form, "LambdaPIC")->stretch());
    EXPECT_EQ(child<Picture>(*m_form, "LambdaPIC")->pixmap().size(), QSize(23, 30));
}

TEST_F(MainWindowTest, StackingOrder)
{
    const QObjectList order = client()->children(); // bottom first
    const auto at = [&order](const QWidget *w) { return order.indexOf(w); };
    EXPECT_EQ(at(child<Bevel>(*m_form, "Bevel5")), 0);
    EXPECT_LT(at(child<Bevel>(*m_form, "Bevel2")), at(child<GraphSurface>(*m_form, "PaintBox1")));
    EXPECT_LT(at(child<Bevel>(*m_form, "Bevel1")), at(child<TextLabel>(*m_form, "DigitalDisplay")));
    EXPECT_LT(at(child<TextLabel>(*m_form, "DigitalDisplay")),
              at(child<TextLabel>(*m_form, "Label3")));
    for (const QWidget *above : std::initializer_list<const QWidget *>{
             child<Panel>(*m_form, "Panel1"), child<QPushButton>(*m_form, "LogStart"),
             child<QPushButton>(*m_form, "LogStop")})
        EXPECT_LT(at(child<Panel>(*m_form, "Panel2")), at(above))
            << above->objectName().toStdString();

    // Controls with a window of their own lie above all the others.
    const auto windowed = [](const QObject *o) {
        return qobject_cast<const StaticText *>(o) || qobject_cast<const Panel *>(o) ||
               qobject_cast<const QAbstractButton *>(o) || qobject_cast<const QSlider *>(o);
    };
    int lowestWindowed = int(order.size());
    int highestOther = -1;
    for (int i = 0; i < order.size(); ++i) {
        if (windowed(order[i]))
            lowestWindowed = std::min(lowestWindowed, i);
        else
            highestOther = std::max(highestOther, i);
    }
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

    show();
    EXPECT_EQ(client()->geometry().size(), QSize(632, 402));
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1"), m_form->statusBar());
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1")->geometry(),
              QRect(0, client()->geometry().bottom() + 1, 632, 22));
    EXPECT_FALSE(child<QStatusBar>(*m_form, "StatusBar1")->isSizeGripEnabled());
    EXPECT_EQ(m_form->height(), m_form->menuBar()->height() + 424);

    const QPoint screenCentre = m_form->screen()->availableGeometry().center();
    const QPoint windowCentre = m_form->frameGeometry().center();
    EXPECT_LE((windowCentre - screenCentre).manhattanLength(), 20);
}

TEST_F(MainWindowTest, ResizingMovesOnlyTheFillingBevelAndTheStatusBar)
{
    show();
    std::vector<std::pair<QWidget *, QRect>> before;
    for (QWidget *control : client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.emplace_back(control, control->geometry());

    for (const QSize size : {QSize(800, 600), QSize(500, 300)}) {
        m_form->resize(size);
        QCoreApplication::processEvents();
        const QRect area = client()->geometry();
        for (const auto &[control, geometry] : before) {
            if (control == child<Bevel>(*m_form, "Bevel5")) {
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
    EXPECT_TRUE(hint.contains(QStringLiteral("example.org")));
    for (const QWidget *widget : m_form->findChildren<QWidget *>()) {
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
    EXPECT_EQ(focusable.size(), 3U);

    const auto tabOrder = [this] {
        std::vector<QString> names;
        QWidget *widget = child<QPushButton>(*m_form, "LogStart");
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
    EXPECT_TRUE(bar->invertedAppearance()) << "position 1 must be at the top";
    EXPECT_EQ(bar->tickPosition(), QSlider::TicksRight);
    EXPECT_EQ(bar->tickInterval(), 1);
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
}

// --- Menus ---

struct MenuEntry
{
    const char *name;
    const char *caption;
    bool checkItem;
};

struct Menu
{
    const char *name;
    const char *caption;
    std::vector<MenuEntry> entries;
};

const std::vector<Menu> kMenus = {
    {"Setup1",
     "Select Port",
     {{"COM11", "COM1", true},
      {"Com21", "COM2", true},
      {"Com31", "COM3", true},
      {"Com41", "COM4", true},
      {"Com51", "COM5", true},
      {"Com61", "COM6", true},
      {"Com71", "COM7", true},
      {"Com81", "COM8", true}}},
    {"Petrol1",
     "Fuel Type",
     {{"Petrol2", "Petrol (Gasoline)", true},
      {"Methanol1", "Methanol/Alcohol", true},
      {"Propane1", "Propane (LPG)", true}}},
    {"DisplayType1",
     "Display Type",
     {{"AirFuelRatio1", "Air Fuel Ratio", true}, {"Lambda1", "Lambda", true}}},
    {"Log1", "Log", {{"ReviewLog1", "Review Log\u2026", false}}},
    {"Help1", "Help", {{"L1", "About Log to Disk", false}, {"About1", "About Tarnview", false}}},
};

TEST_F(MainWindowTest, MenuTree)
{
    const QList<QAction *> bar = m_form->menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(kMenus.size()));
    for (std::size_t m = 0; m < kMenus.size(); ++m) {
        const Menu &expected = kMenus[m];
        SCOPED_TRACE(expected.caption);
        const QMenu *menu = bar[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QLatin1String(expected.name));
        EXPECT_EQ(menu->title(), QLatin1String(expected.caption));
        const QList<QAction *> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.entries.size()));
        for (std::size_t i = 0; i < expected.entries.size(); ++i) {
            const MenuEntry &entry = expected.entries[i];
            const QAction *item = items[static_cast<qsizetype>(i)];
            SCOPED_TRACE(entry.caption);
            EXPECT_EQ(item->objectName(), QLatin1String(entry.name));
            EXPECT_EQ(item->text(), QString::fromUtf8(entry.caption)); // no accelerator '&'
            EXPECT_EQ(item->isCheckable(), entry.checkItem);
            EXPECT_TRUE(item->shortcut().isEmpty());
            EXPECT_EQ(item->actionGroup(), nullptr);
        }
    }
}

TEST_F(MainWindowTest, ChoosingACheckItemLeavesItsMarkToTheHandler)
{
    // Without its handler, choosing an entry changes no mark.
    QAction *port3 = child<QAction>(*m_form, "Com31");
    QAction *lambda = child<QAction>(*m_form, "Lambda1");
    QObject::disconnect(port3, &QAction::triggered, m_form.get(), nullptr);
    QObject::disconnect(lambda, &QAction::triggered, m_form.get(), nullptr);
    port3->trigger();
    EXPECT_FALSE(port3->isChecked());
    lambda->setChecked(true);
    lambda->trigger();
    EXPECT_TRUE(lambda->isChecked());
}

TEST_F(MainWindowTest, MenuMarksAndFuelMenuThroughTheView)
{
    const char *const ports[] = {"COM11", "Com21", "Com31", "Com41",
                                 "Com51", "Com61", "Com71", "Com81"};
    for (int chosen = 1; chosen <= 8; ++chosen) {
        SCOPED_TRACE(chosen);
        view().showPort({chosen, "Com1 Port Open"});
        for (int port = 1; port <= 8; ++port)
            EXPECT_EQ(child<QAction>(*m_form, ports[port - 1])->isChecked(), port == chosen);
    }

    const std::pair<uego::Fuel, const char *> fuels[] = {{uego::Fuel::Petrol, "Petrol2"},
                                                         {uego::Fuel::Methanol, "Methanol1"},
                                                         {uego::Fuel::Propane, "Propane1"}};
    const std::pair<uego::DisplayMode, const char *> displays[] = {
        {uego::DisplayMode::AirFuelRatio, "AirFuelRatio1"}, {uego::DisplayMode::Lambda, "Lambda1"}};
    for (const auto &[fuel, fuelEntry] : fuels) {
        for (const auto &[display, displayEntry] : displays) {
            SCOPED_TRACE(std::string(fuelEntry) + " " + displayEntry);
            uego::UnitsState units;
            units.fuel = fuel;
            units.display = display;
            units.fuelMenuEnabled = display == uego::DisplayMode::AirFuelRatio;
            view().showUnits(units);
            for (const auto &[other, name] : fuels)
                EXPECT_EQ(child<QAction>(*m_form, name)->isChecked(), other == fuel) << name;
            for (const auto &[other, name] : displays)
                EXPECT_EQ(child<QAction>(*m_form, name)->isChecked(), other == display) << name;
            EXPECT_EQ(child<QMenu>(*m_form, "Petrol1")->menuAction()->isEnabled(),
                      units.fuelMenuEnabled);
        }
    }
}

// --- Components ---

TEST(MainWindowComponents, TimersDialogAndSerialComponent)
{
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
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    }

    EXPECT_EQ(child<QFileDialog>(form, "CreateDiskFile"), nullptr) << "made at its first use";
    const QFileDialog *dialog = form.saveDialog();
    EXPECT_EQ(child<QFileDialog>(form, "CreateDiskFile"), dialog);
    EXPECT_EQ(form.saveDialog(), dialog) << "one dialog, kept";
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.txt")});
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_NE(qobject_cast<const SaveDialog *>(dialog), nullptr) << "the folder must exist";

    EXPECT_NE(child<SerialLinkObject>(form, "CommPortDriver1"), nullptr);
    EXPECT_EQ(child<SerialLinkObject>(form, "CommPortDriver1")->parent(), &form);
}

// --- The view the logic drives ---

// Lit, the low-voltage lamp is red and the others green; unlit, a lamp has the background.
TEST_F(MainWindowTest, LampsTakeTheirColours)
{
    const QColor off = m_form->palette().color(QPalette::Button);
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    using uego::LogState;
    using uego::ReadoutState;
    const struct
    {
        const char *lamp;
        QColor lit;
        std::function<void(uego::MonitorView &, bool)> light;
    } lamps[] = {
        {"OnlineLED", green,
         [](uego::MonitorView &v, bool on) {
             ReadoutState state;
             state.onlineLamp = on;
             v.showReadout(state);
         }},
        {"WarmupLED", green,
         [](uego::MonitorView &v, bool on) {
             ReadoutState state;
             state.warmupLamp = on;
             v.showReadout(state);
         }},
        {"LowVoltsLED", red,
         [](uego::MonitorView &v, bool on) {
             ReadoutState state;
             state.lowVoltsLamp = on;
             v.showReadout(state);
         }},
        {"LogToDiskLED", green, [](uego::MonitorView &v, bool on) { v.showLog(LogState{on}); }},
    };
    for (const auto &lamp : lamps) {
        SCOPED_TRACE(lamp.lamp);
        EXPECT_EQ(child<LampShape>(*m_form, lamp.lamp)->brushColour(), off) << "not off";
        lamp.light(view(), true);
        for (const auto &other : lamps) {
            EXPECT_EQ(child<LampShape>(*m_form, other.lamp)->brushColour(),
                      &other == &lamp ? lamp.lit : off)
                << other.lamp;
        }
        lamp.light(view(), false);
        EXPECT_EQ(child<LampShape>(*m_form, lamp.lamp)->brushColour(), off);
    }
}

TEST_F(MainWindowTest, ReadoutGrowsLeftFromX394AndVoltsGrowRightFromX121)
{
    uego::ReadoutState state;
    for (const char *reading : {"14.7", "1.00", "8.7", "00.0"}) {
        state.readingText = reading;
        view().showReadout(state);
        EXPECT_EQ(child<TextLabel>(*m_form, "DigitalDisplay")->text(), QLatin1String(reading));
        EXPECT_EQ(child<TextLabel>(*m_form, "DigitalDisplay")->geometry().right() + 1, 394)
            << reading;
    }
    int previousWidth = 0;
    for (const char *volts : {"n/a ", "12.5 V", "16.0 V"}) {
        state.voltsText = volts;
        view().showReadout(state);
        EXPECT_EQ(child<StaticText>(*m_form, "VoltsDisplay")->text(), QLatin1String(volts));
        EXPECT_EQ(child<StaticText>(*m_form, "VoltsDisplay")->x(), 121) << volts;
        EXPECT_GE(child<StaticText>(*m_form, "VoltsDisplay")->width(), previousWidth) << volts;
        previousWidth = child<StaticText>(*m_form, "VoltsDisplay")->width();
    }

    state.readingLive = false;
    view().showReadout(state);
    EXPECT_FALSE(child<TextLabel>(*m_form, "DigitalDisplay")->isEnabled());
    EXPECT_TRUE(child<StaticText>(*m_form, "VoltsDisplay")->isEnabled());
    state.readingLive = true;
    state.voltsEnabled = false;
    view().showReadout(state);
    EXPECT_TRUE(child<TextLabel>(*m_form, "DigitalDisplay")->isEnabled());
    EXPECT_FALSE(child<StaticText>(*m_form, "VoltsDisplay")->isEnabled());

    state.warmupMessage = true;
    view().showReadout(state);
    EXPECT_TRUE(child<TextLabel>(*m_form, "WarmupMessage")->isVisibleTo(m_form.get()));
}

TEST_F(MainWindowTest, ScaleLabelsCaptionsAndLogButtons)
{
    const std::vector<QWidget *> afr = {
        child<TextLabel>(*m_form, "Label1"),  child<TextLabel>(*m_form, "Label4"),
        child<TextLabel>(*m_form, "Label5"),  child<TextLabel>(*m_form, "Label6"),
        child<TextLabel>(*m_form, "Label10"), child<TextLabel>(*m_form, "Label11"),
        child<TextLabel>(*m_form, "Label12"), child<TextLabel>(*m_form, "Label13")};
    const std::vector<QWidget *> lambda = {
        child<TextLabel>(*m_form, "Label7"), child<TextLabel>(*m_form, "Label8"),
        child<TextLabel>(*m_form, "Label9"), child<TextLabel>(*m_form, "Label14"),
        child<TextLabel>(*m_form, "Label15")};
    const auto shown = [this](const std::vector<QWidget *> &labels, bool visible) {
        for (const QWidget *label : labels) {
            if (label->isVisibleTo(m_form.get()) != visible)
                return false;
        }
        return true;
    };
    uego::UnitsState units;
    units.afrScaleVisible = false;
    units.lambdaScaleVisible = true;
    view().showUnits(units);
    EXPECT_TRUE(shown(afr, false));
    EXPECT_TRUE(shown(lambda, true));
    units.afrScaleVisible = true;
    units.lambdaScaleVisible = false;
    view().showUnits(units);
    EXPECT_TRUE(shown(afr, true));
    EXPECT_TRUE(shown(lambda, false));

    // Lambda: its caption stands three spaces in, as laid out.
    units.display = uego::DisplayMode::Lambda;
    units.lambdaSymbolVisible = true;
    units.fuelCaptionVisible = false;
    units.quantityCaption = "Lambda";
    units.graphAxisCaption = " ";
    units.fuelCaption = "Methanol/Alcohol";
    view().showUnits(units);
    EXPECT_TRUE(child<Picture>(*m_form, "LambdaPIC")->isVisibleTo(m_form.get()));
    EXPECT_FALSE(child<TextLabel>(*m_form, "FuelTypeLabel")->isVisibleTo(m_form.get()));
    EXPECT_EQ(child<TextLabel>(*m_form, "Label3")->text(), QStringLiteral("   Lambda"));
    EXPECT_EQ(child<TextLabel>(*m_form, "Label3")->x(), 266);
    EXPECT_EQ(child<StaticText>(*m_form, "GraphYLabel")->text(), QStringLiteral(" "));
    EXPECT_EQ(child<StaticText>(*m_form, "GraphYLabel")->x(), 32);
    EXPECT_EQ(child<TextLabel>(*m_form, "FuelTypeLabel")->text(),
              QStringLiteral("Methanol/Alcohol"));
    EXPECT_EQ(child<TextLabel>(*m_form, "FuelTypeLabel")->x(), 273);
    units.display = uego::DisplayMode::AirFuelRatio;
    units.quantityCaption = "Air Fuel Ratio";
    view().showUnits(units);
    EXPECT_EQ(child<TextLabel>(*m_form, "Label3")->text(), QStringLiteral("Air Fuel Ratio"));

    view().showLog(uego::LogState{true});
    EXPECT_FALSE(child<QPushButton>(*m_form, "LogStart")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*m_form, "LogStop")->isEnabled());
    view().showLog(uego::LogState{false});
    EXPECT_TRUE(child<QPushButton>(*m_form, "LogStart")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*m_form, "LogStop")->isEnabled());
}

TEST_F(MainWindowTest, ApplicationTitleIsTheIconTextAndTheReadingIsTheCaptionToo)
{
    struct Case
    {
        const char *title;
        const char *caption;
    };
    // A reading shows in the caption as well (most taskbars show the caption); the idle title
    // brings back the caption as laid out.
    for (const Case c :
         {Case{" AFR = 14.7", " AFR = 14.7"}, Case{"Brolin UEGO", "Brolin MIXLINK"},
          Case{" LAMBDA = 1.00", " LAMBDA = 1.00"}, Case{"Brolin UEGO", "Brolin MIXLINK"}}) {
        SCOPED_TRACE(c.title);
        uego::ReadoutState state;
        state.taskbarTitle = c.title;
        view().showReadout(state);
        EXPECT_EQ(m_form->windowIconText(), QLatin1String(c.title));
        EXPECT_EQ(m_form->windowTitle(), QLatin1String(c.caption));
    }
    EXPECT_EQ(dialogs().applicationActive(),
              QGuiApplication::applicationState() == Qt::ApplicationActive);
}

TEST_F(MainWindowTest, StatusBarKeepsItsTextWhenMenusShowHints)
{
    view().showPort({3, "Com3 Port Open"});
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1")->currentMessage(),
              QStringLiteral("Com3 Port Open"));
    QStatusTipEvent hint{QString()};
    QCoreApplication::sendEvent(m_form.get(), &hint);
    EXPECT_EQ(child<QStatusBar>(*m_form, "StatusBar1")->currentMessage(),
              QStringLiteral("Com3 Port Open"));
}

// Runs `answer` on the next modal window once it is up.
template <class Dialog, class Answer> void answerNextModal(Answer answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

TEST_F(MainWindowTest, ErrorReportIsAModalCriticalBoxWithTheApplicationTitle)
{
    view().showReadout(uego::ReadoutState{});
    struct Seen
    {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool modal = false;
    };
    auto seen = std::make_shared<std::optional<Seen>>();
    answerNextModal<QMessageBox>([seen](QMessageBox *box) {
        *seen = Seen{box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                     box->isModal()};
        box->button(QMessageBox::Ok)->click();
    });
    dialogs().showErrorReport("File access denied");
    ASSERT_TRUE(seen->has_value()) << "no message box";
    EXPECT_EQ((*seen)->caption, QStringLiteral("Brolin UEGO"));
    EXPECT_EQ((*seen)->text, QStringLiteral("File access denied."));
    EXPECT_EQ((*seen)->icon, QMessageBox::Critical);
    EXPECT_EQ((*seen)->buttons, QMessageBox::Ok);
    EXPECT_TRUE((*seen)->modal);
}

TEST_F(MainWindowTest, ChooseLogFileProposesTheNameAndReturnsTheConfirmedPath)
{
    const uego::test::TempFolder dir;
    const QString proposed = QString::fromStdString(dir / "run1.txt");

    auto shownFile = std::make_shared<QString>();
    answerNextModal<QFileDialog>([shownFile](QFileDialog *dialog) {
        *shownFile = dialog->selectedFiles().value(0);
        static_cast<QDialog *>(dialog)->accept();
    });
    const std::optional<std::string> chosen = dialogs().chooseLogFile(proposed.toStdString());
    EXPECT_EQ(*shownFile, proposed);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, proposed.toStdString());

    answerNextModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(dialogs().chooseLogFile(proposed.toStdString()), std::nullopt);
}

// The chosen name reaches the core's file as UTF-8, on Windows too, where the local 8-bit code
// page cannot hold these names; the core's file then creates and writes it under that name.
TEST_F(MainWindowTest, ChosenNonAsciiLogNameIsCreatedAndWrittenByTheCore)
{
    const uego::test::TempFolder dir;
    const QString folder = QString::fromStdString(dir.utf8());
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(u"L\u00e4ufe")));
    const QString names[] = {
        QStringLiteral(u"L\u00e4ufe/\u00d6ltemp.txt"),
        QStringLiteral(u"\u041f\u0440\u043e\u0431\u0435\u0433.txt"), // Cyrillic
        QStringLiteral(u"\u8d70\u884c\u8a18\u9332.txt"),             // CJK
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder + QLatin1Char('/') + name;
        auto shownFile = std::make_shared<QString>();
        answerNextModal<QFileDialog>([shownFile](QFileDialog *dialog) {
            *shownFile = dialog->selectedFiles().value(0);
            static_cast<QDialog *>(dialog)->accept();
        });
        const QByteArray utf8 = path.toUtf8();
        const std::optional<std::string> chosen =
            dialogs().chooseLogFile(std::string(utf8.constData(), std::size_t(utf8.size())));
        EXPECT_EQ(*shownFile, path);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, std::string(utf8.constData(), std::size_t(utf8.size())));

        uego::platform::OutputFile file;
        ASSERT_EQ(file.create(*chosen), 0);
        std::size_t written = 0;
        EXPECT_EQ(file.write("14.7\r\n", 6, written), 0);
        EXPECT_EQ(file.close(), 0);
        QFile created(path);
        ASSERT_TRUE(created.open(QIODevice::ReadOnly)) << "no file under the chosen name";
        EXPECT_EQ(created.readAll(), QByteArray("14.7\r\n"));
    }
}

// --- Activation ---

// Activation always writes the outcome of opening the port to the status bar: a cleared status bar
// that shows a text again tells that the window was activated.
class ActivationTest : public MainWindowTest
{
protected:
    bool activated()
    {
        QTest::qWait(20);
        const bool activated =
            !child<QStatusBar>(*m_form, "StatusBar1")->currentMessage().isEmpty();
        child<QStatusBar>(*m_form, "StatusBar1")->clearMessage();
        return activated;
    }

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
    m_form->setHelpWindows(&about, &diskLog);

    show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    EXPECT_TRUE(activated()) << "first showing";

    about.present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_FALSE(activated());
    focus(m_form.get());
    EXPECT_TRUE(activated()) << "back from the About window";

    diskLog.present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    diskLog.close(); // the focus goes nowhere first
    QTest::qWait(20);
    focus(m_form.get());
    EXPECT_TRUE(activated()) << "back from the closed log help window";
}

TEST_F(ActivationTest, ComingBackFromAnotherWindowOrProgramDoesNotActivateIt)
{
    show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    ASSERT_TRUE(activated());

    // A window that is not one of the program's forms: a dialog box, or another program's
    // window as far as this program can tell.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    focus(m_form.get());
    EXPECT_FALSE(activated());

    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close(); // then no window of the program has the focus
    QTest::qWait(20);
    focus(m_form.get());
    EXPECT_FALSE(activated());
}

// --- Closing ---

// Another X client destroying the window outright ends the program like a close does.
class DestroyableForm : public MainWindow
{
public:
    bool sendNative(const QByteArray &type, void *message)
    {
        qintptr result = 0;
        return nativeEvent(type, message, &result);
    }
};

TEST(MainWindowClosing, DestroyedByAnotherXClientClosesTheWindow)
{
    DestroyableForm form;
    child<QTimer>(form, "Timer1")->stop();
    child<QTimer>(form, "OnlineTimer")->stop();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    struct
    {
        std::uint8_t responseType, pad;
        std::uint16_t sequence;
        std::uint32_t event, window;
        std::uint8_t rest[20];
    } notify{};
    notify.responseType = 17;                                     // DestroyNotify
    notify.window = static_cast<std::uint32_t>(form.winId()) + 1; // another window
    form.sendNative("xcb_generic_event_t", &notify);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());

    notify.window = static_cast<std::uint32_t>(form.winId());
    form.sendNative("xcb_generic_event_t", &notify);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

// --- Start-up ---

TEST_F(MainWindowTest, StartUpStateBeforeTheFirstShowing)
{
    const uego::Monitor &logic = m_form->logic();
    EXPECT_EQ(logic.units().fuel, uego::Fuel::Petrol);
    EXPECT_EQ(logic.units().display, uego::DisplayMode::AirFuelRatio);
    EXPECT_EQ(logic.graph().position().x, 1)
        << "the graph surface is not painted before the window shows";
    EXPECT_FALSE(logic.readout().latest().warmingUp);
    EXPECT_EQ(logic.readout().latest().mixture, 0);
    EXPECT_EQ(logic.readout().latest().supplyVolts, 0.0);
    EXPECT_EQ(m_form->windowIconText(), QStringLiteral("Brolin UEGO"));

    for (const QAction *menu : m_form->menuBar()->actions()) {
        for (const QAction *action : menu->menu()->actions()) {
            const bool expected = action == child<QAction>(*m_form, "COM11") ||
                                  action == child<QAction>(*m_form, "Petrol2") ||
                                  action == child<QAction>(*m_form, "AirFuelRatio1");
            EXPECT_EQ(action->isChecked(), expected) << action->objectName().toStdString();
        }
    }
    EXPECT_TRUE(child<QMenu>(*m_form, "Petrol1")->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, FirstShowingPaintsTheGraph)
{
    show();
    EXPECT_EQ(m_form->logic().graph().position().x, 401);
    // The air/fuel-ratio grid: a dotted line on row 28, none on the lambda row 8.
    int onRow28 = 0;
    int onRow8 = 0;
    for (int x = 20; x < 320; ++x) {
        onRow28 += child<GraphSurface>(*m_form, "PaintBox1")->surface().pixelColor(x, 28) ==
                   QColor(Qt::black);
        onRow8 += child<GraphSurface>(*m_form, "PaintBox1")->surface().pixelColor(x, 8) ==
                  QColor(Qt::black);
    }
    EXPECT_GT(onRow28, 50);
    EXPECT_EQ(onRow8, 0);
}

} // namespace
