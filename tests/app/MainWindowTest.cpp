// The main window: its layout, menus, keyboard order, resizing, components, the view the
// logic drives, and its activation.
#include "app/HelpWindows.h"
#include "app/TForm1.h"
#include "app/controls/Artwork.h"
#include "app/controls/Controls.h"
#include "app/controls/PaintBox.h"
#include "link/CommPortDriver.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using uego::Lamp;
using uego::LampColour;
using uego::MenuItem;

namespace {

// The main window with its timers stopped, so that nothing changes between the checks.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->Timer1->stop();
        form->OnlineTimer->stop();
    }

    void Show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }

    QWidget *Client() const { return form->centralWidget(); }

    template <class T = QWidget> T *Find(const char *name) const
    {
        return form->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<TForm1> form;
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
    {"Bevel5", "TBevel", {0, 0, 632, 402}},
    {"Bevel2", "TBevel", {104, 46, 400, 200}},
    {"PaintBox1", "TPaintBox", {104, 46, 400, 200}},
    {"Label1", "TLabel", {82, 37, 16, 18}, "10", 15, true, true, true, Sizing::KeepsLeft},
    {"Label4", "TLabel", {82, 66, 16, 18}, "11", 15, true, true, true, Sizing::KeepsLeft},
    {"Label5", "TLabel", {82, 95, 16, 18}, "12", 15, true, true, true, Sizing::KeepsLeft},
    {"Label6", "TLabel", {82, 124, 16, 18}, "13", 15, true, true, true, Sizing::KeepsLeft},
    {"Label10", "TLabel", {82, 153, 16, 18}, "14", 15, true, true, true, Sizing::KeepsLeft},
    {"Label11", "TLabel", {82, 182, 16, 18}, "15", 15, true, true, true, Sizing::KeepsLeft},
    {"Label12", "TLabel", {82, 211, 16, 18}, "16", 15, true, true, true, Sizing::KeepsLeft},
    {"Label13", "TLabel", {82, 239, 16, 18}, "17", 15, true, true, true, Sizing::KeepsLeft},
    {"Label7", "TLabel", {72, 48, 28, 18}, "0.70", 15, true, false, true, Sizing::KeepsLeft},
    {"Label8", "TLabel", {72, 88, 28, 18}, "0.80", 15, true, false, true, Sizing::KeepsLeft},
    {"Label9", "TLabel", {72, 128, 28, 18}, "0.90", 15, true, false, true, Sizing::KeepsLeft},
    {"Label14", "TLabel", {80, 168, 20, 18}, "1.0", 15, true, false, true, Sizing::KeepsLeft},
    {"Label15", "TLabel", {80, 216, 20, 18}, "1.1", 15, true, false, true, Sizing::KeepsLeft},
    {"LambdaPIC", "TImage", {32, 120, 25, 33}, nullptr, 0, false, false},
    {"GraphYLabel",
     "TStaticText",
     {32, 152, 30, 20},
     "AFR",
     13,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"WarmupMessage",
     "TLabel",
     {179, 17, 216, 21},
     "PLEASE WAIT WARMUP ",
     18,
     true,
     false,
     true,
     Sizing::KeepsLeft},
    {"Bevel1", "TBevel", {233, 261, 184, 110}},
    {"DigitalDisplay",
     "TLabel",
     {374, 270, 20, 81},
     " ",
     72,
     false,
     true,
     true,
     Sizing::KeepsRight},
    {"Label3",
     "TLabel",
     {266, 347, 118, 21},
     "Air Fuel Ratio",
     18,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    // Named by the start-up choice of petrol: "Petrol/Gasoline" is 95 pixels wide in Arial.
    {"FuelTypeLabel",
     "TLabel",
     {273, 375, 95, 16},
     "Petrol/Gasoline",
     kWindowFont,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"Bevel4", "TBevel", {78, 261, 138, 110}},
    {"Bevel6", "TBevel", {105, 270, 84, 26}},
    {"StaticText6",
     "TStaticText",
     {123, 274, 53, 20},
     "POWER",
     13,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"VoltsDisplay", "TStaticText", {121, 311, 4, 4}, "", 17, false, true, true, Sizing::KeepsLeft},
    {"StaticText3",
     "TStaticText",
     {94, 344, 80, 20},
     "LOW VOLTS",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"LowVoltsLED", "TShape", {177, 344, 38, 17}},
    {"Bevel3", "TBevel", {434, 261, 140, 110}},
    {"Bevel7", "TBevel", {462, 270, 83, 26}},
    {"StaticText4",
     "TStaticText",
     {480, 274, 56, 20},
     "STATUS",
     13,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"StaticText5",
     "TStaticText",
     {472, 302, 64, 20},
     "WARMUP",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"WarmupLED", "TShape", {542, 302, 37, 17}},
    {"StaticText2",
     "TStaticText",
     {448, 322, 93, 20},
     "UEGO ONLINE",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"OnlineLED", "TShape", {542, 322, 37, 17}},
    {"StaticText8",
     "TStaticText",
     {448, 342, 86, 20},
     "LOG TO DISK",
     13,
     false,
     true,
     true,
     Sizing::KeepsLeft},
    {"LogToDiskLED", "TShape", {542, 342, 37, 17}},
    {"Image1", "TImage", {515, 8, 111, 56}},
    {"Panel2", "TPanel", {520, 72, 97, 113}, ""},
    {"Panel1", "TPanel", {528, 80, 81, 25}, "DATA LOG", 13, true},
    {"LogStart", "QPushButton", {528, 111, 81, 28}, "START", kWindowFont, false},
    {"LogStop", "QPushButton", {528, 149, 81, 28}, "STOP", kWindowFont, false, true, false},
    {"StaticText9",
     "TStaticText",
     {528, 190, 85, 19},
     "SAMPLE RATE",
     12,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"TrackBar1", "TTrackBar", {520, 210, 25, 41}},
    {"StaticText1",
     "TStaticText",
     {552, 212, 33, 19},
     "FAST",
     12,
     true,
     true,
     true,
     Sizing::KeepsLeft},
    {"StaticText7",
     "TStaticText",
     {552, 234, 54, 19},
     "NORMAL",
     12,
     true,
     true,
     true,
     Sizing::KeepsLeft},
};

QString TextOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return {};
}

TEST_F(MainWindowTest, EveryControlIsWhereTheLayoutPutsIt)
{
    const int tolerance = 2; // pixels, for the size of controls that size to their text
    for (const Row &row : kLayout) {
        SCOPED_TRACE(row.name);
        const auto *control = Find(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), Client());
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
            EXPECT_EQ(TextOf(control), QString::fromUtf8(row.text));
        }
        if (row.pixelSize != 0) {
            EXPECT_EQ(control->font().family(), QStringLiteral("Arial"));
            EXPECT_EQ(control->font().pixelSize(), row.pixelSize);
            EXPECT_EQ(control->font().bold(), row.bold);
        }
        EXPECT_EQ(control->isVisibleTo(form.get()), row.visible);
        EXPECT_EQ(control->isEnabled(), row.enabled);
    }
    // Nothing else lies in the area.
    EXPECT_EQ(Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(std::size(kLayout)));
}

TEST_F(MainWindowTest, TextColoursAndJustification)
{
    const QColor navy(0, 0, 128);
    for (const char *name :
         {"StaticText6", "StaticText3", "StaticText4", "StaticText5", "StaticText2", "StaticText8",
          "Panel1", "StaticText9", "StaticText1", "StaticText7"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(name)->palette().color(QPalette::Active, QPalette::WindowText), navy);
    }
    EXPECT_EQ(form->WarmupMessage->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(0, 128, 0));
    const QColor windowText = form->palette().color(QPalette::Active, QPalette::WindowText);
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             form->Label1, form->DigitalDisplay, form->Label3, form->VoltsDisplay,
             form->GraphYLabel, form->FuelTypeLabel})
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::WindowText), windowText)
            << control->objectName().toStdString();

    EXPECT_TRUE(form->DigitalDisplay->RightJustified());
    EXPECT_TRUE(form->VoltsDisplay->SunkenBorder());
    EXPECT_EQ(form->GraphYLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (const TStaticText *text :
         {form->StaticText3, form->StaticText5, form->StaticText2, form->StaticText8})
        EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(MainWindowTest, BevelsPanelsAndPictures)
{
    using Shape = TBevel::Shape;
    using Style = TBevel::Style;
    const struct
    {
        TBevel *bevel;
        Shape shape;
        Style style;
    } bevels[] = {
        {form->Bevel1, Shape::Box, Style::Lowered}, {form->Bevel2, Shape::Frame, Style::Lowered},
        {form->Bevel3, Shape::Box, Style::Raised},  {form->Bevel4, Shape::Box, Style::Raised},
        {form->Bevel5, Shape::Box, Style::Lowered}, {form->Bevel6, Shape::Box, Style::Lowered},
        {form->Bevel7, Shape::Box, Style::Lowered},
    };
    for (const auto &expected : bevels) {
        SCOPED_TRACE(expected.bevel->objectName().toStdString());
        EXPECT_EQ(expected.bevel->BevelShape(), expected.shape);
        EXPECT_EQ(expected.bevel->BevelStyle(), expected.style);
    }
    EXPECT_EQ(form->Panel1->BevelStyle(), Style::Lowered);
    EXPECT_EQ(form->Panel2->BevelStyle(), Style::Raised);

    EXPECT_TRUE(form->Image1->Stretch());
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(250, 114));
    EXPECT_FALSE(form->LambdaPIC->Stretch());
    EXPECT_EQ(form->LambdaPIC->pixmap().size(), QSize(23, 30));
}

TEST_F(MainWindowTest, StackingOrder)
{
    const QObjectList order = Client()->children(); // bottom first
    const auto at = [&order](const QWidget *w) { return order.indexOf(w); };
    EXPECT_EQ(at(form->Bevel5), 0);
    EXPECT_LT(at(form->Bevel2), at(form->PaintBox1));
    EXPECT_LT(at(form->Bevel1), at(form->DigitalDisplay));
    EXPECT_LT(at(form->DigitalDisplay), at(form->Label3));
    for (const QWidget *above :
         std::initializer_list<const QWidget *>{form->Panel1, form->LogStart, form->LogStop})
        EXPECT_LT(at(form->Panel2), at(above)) << above->objectName().toStdString();

    // Controls with a window of their own lie above all the others.
    const auto windowed = [](const QObject *o) {
        return qobject_cast<const TStaticText *>(o) || qobject_cast<const TPanel *>(o) ||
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
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Brolin MIXLINK"));
    EXPECT_EQ(form->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form->font().pixelSize(), 14);
    EXPECT_FALSE(form->font().bold());
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);

    Show();
    EXPECT_EQ(Client()->geometry().size(), QSize(632, 402));
    EXPECT_EQ(form->StatusBar1, form->statusBar());
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, Client()->geometry().bottom() + 1, 632, 22));
    EXPECT_FALSE(form->StatusBar1->isSizeGripEnabled());
    EXPECT_EQ(form->height(), form->menuBar()->height() + 424);

    const QPoint screenCentre = form->screen()->availableGeometry().center();
    const QPoint windowCentre = form->frameGeometry().center();
    EXPECT_LE((windowCentre - screenCentre).manhattanLength(), 20);
}

TEST_F(MainWindowTest, ResizingMovesOnlyTheFillingBevelAndTheStatusBar)
{
    Show();
    std::vector<std::pair<QWidget *, QRect>> before;
    for (QWidget *control : Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.emplace_back(control, control->geometry());

    for (const QSize size : {QSize(800, 600), QSize(500, 300)}) {
        form->resize(size);
        QCoreApplication::processEvents();
        const QRect client = Client()->geometry();
        for (const auto &[control, geometry] : before) {
            if (control == form->Bevel5) {
                EXPECT_EQ(control->geometry(), QRect(QPoint(0, 0), client.size()));
            } else {
                EXPECT_EQ(control->geometry(), geometry) << control->objectName().toStdString();
            }
        }
        EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, client.bottom() + 1, form->width(), 22));
    }
}

TEST_F(MainWindowTest, OnlyTheLogoHasAHint)
{
    const QString hint = form->Image1->toolTip();
    EXPECT_TRUE(hint.contains(QStringLiteral("example.org")));
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->window() == form.get() && widget != form->Image1) {
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, KeyboardOrderIsStartStopTrackBarAndNothingElseTakesTheFocus)
{
    std::vector<QWidget *> focusable;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->window() == form.get() && widget->focusPolicy() != Qt::NoFocus)
            focusable.push_back(widget);
    }
    EXPECT_EQ(focusable.size(), 3U);

    const auto tabOrder = [this] {
        std::vector<QString> names;
        QWidget *widget = form->LogStart;
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
                widget->window() == form.get())
                names.push_back(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != form->LogStart);
        return names;
    };
    using Names = std::vector<QString>;
    EXPECT_EQ(tabOrder(), (Names{"LogStart", "TrackBar1"})); // STOP starts disabled
    form->SetLogStopEnabled(true);
    EXPECT_EQ(tabOrder(), (Names{"LogStart", "LogStop", "TrackBar1"}));
}

TEST_F(MainWindowTest, TrackBarIsVerticalOneToTwoAtTwoTicksRightHandCursor)
{
    const QSlider *bar = form->TrackBar1;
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
    {"Help1", "Help", {{"L1", "About Log to Disk", false}, {"About1", "About Tarnview", false}}},
};

TEST_F(MainWindowTest, MenuTree)
{
    const QList<QAction *> bar = form->menuBar()->actions();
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
            EXPECT_EQ(item->text(), QLatin1String(entry.caption)); // no accelerator '&'
            EXPECT_EQ(item->isCheckable(), entry.checkItem);
            EXPECT_TRUE(item->shortcut().isEmpty());
            EXPECT_EQ(item->actionGroup(), nullptr);
        }
    }
}

TEST_F(MainWindowTest, ChoosingACheckItemLeavesItsMarkToTheHandler)
{
    // Without its handler, choosing an entry changes no mark.
    QObject::disconnect(form->Com31, &QAction::triggered, form.get(), &TForm1::Com31Click);
    QObject::disconnect(form->Lambda1, &QAction::triggered, form.get(), &TForm1::Lambda1Click);
    form->Com31->trigger();
    EXPECT_FALSE(form->Com31->isChecked());
    form->Lambda1->setChecked(true);
    form->Lambda1->trigger();
    EXPECT_TRUE(form->Lambda1->isChecked());
}

TEST_F(MainWindowTest, MenuMarksAndFuelMenuThroughTheView)
{
    const std::pair<MenuItem, const char *> items[] = {
        {MenuItem::COM11, "COM11"},       {MenuItem::Com21, "Com21"},
        {MenuItem::Com31, "Com31"},       {MenuItem::Com41, "Com41"},
        {MenuItem::Com51, "Com51"},       {MenuItem::Com61, "Com61"},
        {MenuItem::Com71, "Com71"},       {MenuItem::Com81, "Com81"},
        {MenuItem::Petrol2, "Petrol2"},   {MenuItem::Methanol1, "Methanol1"},
        {MenuItem::Propane1, "Propane1"}, {MenuItem::AirFuelRatio1, "AirFuelRatio1"},
        {MenuItem::Lambda1, "Lambda1"},
    };
    for (const auto &[item, name] : items) {
        SCOPED_TRACE(name);
        const QAction *action = Find<QAction>(name);
        ASSERT_NE(action, nullptr);
        for (const bool mark : {true, false}) {
            form->SetChecked(item, mark);
            EXPECT_EQ(action->isChecked(), mark);
            EXPECT_EQ(form->Checked(item), mark);
        }
    }

    form->SetFuelMenuEnabled(false);
    EXPECT_FALSE(form->Petrol1->menuAction()->isEnabled());
    form->SetFuelMenuEnabled(true);
    EXPECT_TRUE(form->Petrol1->menuAction()->isEnabled());
}

// --- Components ---

TEST(MainWindowComponents, TimersDialogAndSerialComponent)
{
    TForm1 form;
    const struct
    {
        QTimer *timer;
        int interval;
    } timers[] = {{form.Timer1, 100}, {form.OnlineTimer, 250}};
    for (const auto &[timer, interval] : timers) {
        SCOPED_TRACE(timer->objectName().toStdString());
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), interval);
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    }

    EXPECT_EQ(form.CreateDiskFile, nullptr) << "made at its first use";
    const QFileDialog *dialog = form.SaveDialog();
    EXPECT_EQ(form.CreateDiskFile, dialog);
    EXPECT_EQ(form.SaveDialog(), dialog) << "one dialog, kept";
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.txt")});
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_NE(qobject_cast<const TSaveDialog *>(dialog), nullptr) << "the folder must exist";

    EXPECT_NE(form.CommPortDriver1, nullptr);
    EXPECT_EQ(form.CommPortDriver1->parent(), &form);
}

// --- The view the logic drives ---

TEST_F(MainWindowTest, LampsTakeTheirColours)
{
    const std::pair<Lamp, TShape *> lamps[] = {{Lamp::Online, form->OnlineLED},
                                               {Lamp::Warmup, form->WarmupLED},
                                               {Lamp::LowVolts, form->LowVoltsLED},
                                               {Lamp::LogToDisk, form->LogToDiskLED}};
    const std::pair<LampColour, QColor> colours[] = {
        {LampColour::Green, QColor(0, 128, 0)},
        {LampColour::Red, QColor(255, 0, 0)},
        {LampColour::Off, form->palette().color(QPalette::Button)}};
    for (const auto &[lamp, shape] : lamps) {
        SCOPED_TRACE(shape->objectName().toStdString());
        EXPECT_EQ(shape->BrushColour(), form->palette().color(QPalette::Button)) << "not off";
        for (const auto &[colour, rgb] : colours) {
            form->SetLamp(lamp, colour);
            EXPECT_EQ(shape->BrushColour(), rgb);
            for (const auto &[other, otherShape] : lamps) {
                if (otherShape != shape) {
                    EXPECT_EQ(otherShape->BrushColour(), form->palette().color(QPalette::Button));
                }
            }
        }
    }
}

TEST_F(MainWindowTest, ReadoutGrowsLeftFromX394AndVoltsGrowRightFromX121)
{
    for (const char *reading : {"14.7", "1.00", "8.7", "00.0"}) {
        form->SetDigitalDisplayText(reading);
        EXPECT_EQ(form->DigitalDisplay->text(), QLatin1String(reading));
        EXPECT_EQ(form->DigitalDisplay->geometry().right() + 1, 394) << reading;
    }
    int previousWidth = 0;
    for (const char *volts : {"n/a ", "12.5 V", "16.0 V"}) {
        form->SetVoltsDisplayText(volts);
        EXPECT_EQ(form->VoltsDisplay->text(), QLatin1String(volts));
        EXPECT_EQ(form->VoltsDisplay->x(), 121) << volts;
        EXPECT_GE(form->VoltsDisplay->width(), previousWidth) << volts;
        previousWidth = form->VoltsDisplay->width();
    }

    form->SetDigitalDisplayEnabled(false);
    EXPECT_FALSE(form->DigitalDisplayEnabled());
    EXPECT_FALSE(form->DigitalDisplay->isEnabled());
    form->SetDigitalDisplayEnabled(true);
    EXPECT_TRUE(form->DigitalDisplayEnabled());
    form->SetVoltsDisplayEnabled(false);
    EXPECT_FALSE(form->VoltsDisplay->isEnabled());
}

TEST_F(MainWindowTest, ScaleLabelsCaptionsAndLogButtons)
{
    const std::vector<QWidget *> afr = {form->Label1,  form->Label4,  form->Label5,  form->Label6,
                                        form->Label10, form->Label11, form->Label12, form->Label13};
    const std::vector<QWidget *> lambda = {form->Label7, form->Label8, form->Label9, form->Label14,
                                           form->Label15};
    const auto shown = [this](const std::vector<QWidget *> &labels, bool visible) {
        for (const QWidget *label : labels) {
            if (label->isVisibleTo(form.get()) != visible)
                return false;
        }
        return true;
    };
    form->SetAfrScaleVisible(false);
    form->SetLambdaScaleVisible(true);
    EXPECT_TRUE(shown(afr, false));
    EXPECT_TRUE(shown(lambda, true));
    form->SetAfrScaleVisible(true);
    form->SetLambdaScaleVisible(false);
    EXPECT_TRUE(shown(afr, true));
    EXPECT_TRUE(shown(lambda, false));

    form->SetLambdaPicVisible(true);
    EXPECT_TRUE(form->LambdaPIC->isVisibleTo(form.get()));
    form->SetWarmupMessageVisible(true);
    EXPECT_TRUE(form->WarmupMessage->isVisibleTo(form.get()));
    form->SetFuelTypeLabelVisible(false);
    EXPECT_FALSE(form->FuelTypeLabel->isVisibleTo(form.get()));

    form->SetQuantityLabelText("   Lambda");
    EXPECT_EQ(form->Label3->text(), QStringLiteral("   Lambda"));
    EXPECT_EQ(form->Label3->x(), 266);
    form->SetGraphYLabelText(" ");
    EXPECT_EQ(form->GraphYLabel->text(), QStringLiteral(" "));
    EXPECT_EQ(form->GraphYLabel->x(), 32);
    form->SetFuelTypeLabelText("Methanol/Alcohol");
    EXPECT_EQ(form->FuelTypeLabel->text(), QStringLiteral("Methanol/Alcohol"));
    EXPECT_EQ(form->FuelTypeLabel->x(), 273);

    form->SetLogStartEnabled(false);
    form->SetLogStopEnabled(true);
    EXPECT_FALSE(form->LogStart->isEnabled());
    EXPECT_TRUE(form->LogStop->isEnabled());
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
        form->SetApplicationTitle(c.title);
        EXPECT_EQ(form->windowIconText(), QLatin1String(c.title));
        EXPECT_EQ(form->windowTitle(), QLatin1String(c.caption));
    }
    EXPECT_EQ(form->ApplicationActive(),
              QGuiApplication::applicationState() == Qt::ApplicationActive);
}

TEST_F(MainWindowTest, StatusBarKeepsItsTextWhenMenusShowHints)
{
    form->SetStatusText("Com3 Port Open");
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("Com3 Port Open"));
    QStatusTipEvent hint{QString()};
    QCoreApplication::sendEvent(form.get(), &hint);
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("Com3 Port Open"));
}

// Runs `answer` on the next modal window once it is up.
template <class Dialog, class Answer> void AnswerNextModal(Answer answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

TEST_F(MainWindowTest, ErrorReportIsAModalCriticalBoxWithTheApplicationTitle)
{
    form->SetApplicationTitle("Brolin UEGO");
    struct Seen
    {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool modal = false;
    };
    auto seen = std::make_shared<std::optional<Seen>>();
    AnswerNextModal<QMessageBox>([seen](QMessageBox *box) {
        *seen = Seen{box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                     box->isModal()};
        box->button(QMessageBox::Ok)->click();
    });
    form->ShowErrorReport("File access denied");
    ASSERT_TRUE(seen->has_value()) << "no message box";
    EXPECT_EQ((*seen)->caption, QStringLiteral("Brolin UEGO"));
    EXPECT_EQ((*seen)->text, QStringLiteral("File access denied."));
    EXPECT_EQ((*seen)->icon, QMessageBox::Critical);
    EXPECT_EQ((*seen)->buttons, QMessageBox::Ok);
    EXPECT_TRUE((*seen)->modal);
}

TEST_F(MainWindowTest, ChooseLogFileProposesTheNameAndReturnsTheConfirmedPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString proposed = dir.filePath(QStringLiteral("run1.txt"));

    auto shownFile = std::make_shared<QString>();
    AnswerNextModal<QFileDialog>([shownFile](QFileDialog *dialog) {
        *shownFile = dialog->selectedFiles().value(0);
        static_cast<QDialog *>(dialog)->accept();
    });
    const std::optional<std::string> chosen = form->ChooseLogFile(proposed.toStdString());
    EXPECT_EQ(*shownFile, proposed);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, proposed.toStdString());

    AnswerNextModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(form->ChooseLogFile(proposed.toStdString()), std::nullopt);
}

// --- Activation ---

// OpenCommsClick always writes the port's outcome to the status bar: a cleared status bar
// that shows a text again tells that the window was activated.
class ActivationTest : public MainWindowTest
{
protected:
    bool Activated()
    {
        QTest::qWait(20);
        const bool activated = !form->StatusBar1->currentMessage().isEmpty();
        form->StatusBar1->clearMessage();
        return activated;
    }

    void Focus(QWidget *window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(ActivationTest, FirstShowingAndComingBackFromAHelpWindowActivateTheWindow)
{
    TAboutTarnview about;
    TAboutDiskLog diskLog;
    form->SetHelpWindows(&about, &diskLog);

    Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(Activated()) << "first showing";

    about.Present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_FALSE(Activated());
    Focus(form.get());
    EXPECT_TRUE(Activated()) << "back from the About window";

    diskLog.Present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&diskLog));
    diskLog.close(); // the focus goes nowhere first
    QTest::qWait(20);
    Focus(form.get());
    EXPECT_TRUE(Activated()) << "back from the closed log help window";
}

TEST_F(ActivationTest, ComingBackFromAnotherWindowOrProgramDoesNotActivateIt)
{
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(Activated());

    // A window that is not one of the program's forms: a dialog box, or another program's
    // window as far as this program can tell.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Focus(form.get());
    EXPECT_FALSE(Activated());

    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close(); // then no window of the program has the focus
    QTest::qWait(20);
    Focus(form.get());
    EXPECT_FALSE(Activated());
}

// --- Closing ---

// Another X client destroying the window outright ends the program like a close does.
class DestroyableForm : public TForm1
{
public:
    bool SendNative(const QByteArray &type, void *message)
    {
        qintptr result = 0;
        return nativeEvent(type, message, &result);
    }
};

TEST(MainWindowClosing, DestroyedByAnotherXClientClosesTheWindow)
{
    DestroyableForm form;
    form.Timer1->stop();
    form.OnlineTimer->stop();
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
    form.SendNative("xcb_generic_event_t", &notify);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());

    notify.window = static_cast<std::uint32_t>(form.winId());
    form.SendNative("xcb_generic_event_t", &notify);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

// --- Start-up ---

TEST_F(MainWindowTest, StartUpStateBeforeTheFirstShowing)
{
    const uego::MonitorState &state = form->State();
    EXPECT_EQ(state.FuelType, uego::kFuelPetrol);
    EXPECT_EQ(state.DisplayMode, uego::kDisplayAfr);
    EXPECT_EQ(state.GraphX, 1) << "the paint box is not painted before the window shows";
    EXPECT_FALSE(state.WarmingUp);
    EXPECT_EQ(state.AfrByte, 0);
    EXPECT_EQ(state.SupplyVolts, 0.0);
    EXPECT_EQ(form->windowIconText(), QStringLiteral("Brolin UEGO"));

    for (const QAction *menu : form->menuBar()->actions()) {
        for (const QAction *action : menu->menu()->actions()) {
            const bool expected =
                action == form->COM11 || action == form->Petrol2 || action == form->AirFuelRatio1;
            EXPECT_EQ(action->isChecked(), expected) << action->objectName().toStdString();
        }
    }
    EXPECT_TRUE(form->Petrol1->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, FirstShowingPaintsTheGraph)
{
    Show();
    EXPECT_EQ(form->State().GraphX, 401);
    // The air/fuel-ratio grid: a dotted line on row 28, none on the lambda row 8.
    int onRow28 = 0;
    int onRow8 = 0;
    for (int x = 20; x < 320; ++x) {
        onRow28 += form->PaintBox1->Surface().pixelColor(x, 28) == QColor(Qt::black);
        onRow8 += form->PaintBox1->Surface().pixelColor(x, 8) == QColor(Qt::black);
    }
    EXPECT_GT(onRow28, 50);
    EXPECT_EQ(onRow8, 0);
}

} // namespace
