// The main window's controls, status bar and menus, as laid out: one table of controls by
// their layout names, positions, texts and looks.
#include "MainLayout.h"

#include "Fuels.h"
#include "ProgramTitle.h"
#include "Quantities.h"
#include "TrendGraph.h"
#include "controls/Artwork.h"
#include "controls/Controls.h"
#include "controls/GraphSurface.h"
#include "controls/StatusLine.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QtMath>
#include <algorithm>
#include <functional>

namespace {

const QColor kNavy(0, 0, 128);

QFont arial(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The area below the menu bar and above the status bar. Nothing in it moves when the window
// is resized, except the bevel that fills it.
class ClientArea : public QWidget
{
public:
    using QWidget::QWidget;

    void setFill(QWidget *fill) { m_fill = fill; }
    QSize sizeHint() const override { return {kClientWidth, kClientHeight}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (m_fill)
            m_fill->resize(size());
    }

private:
    QWidget *m_fill = nullptr;
};

// How a control's text looks: the font (pixel size 0: the window font) and its colour
// (invalid: the window text colour).
struct Look
{
    Look() = default;
    Look(int size, bool isBold, QColor textColour = QColor())
        : pixelSize(size), bold(isBold), colour(textColour)
    {
    }

    int pixelSize = 0;
    bool bold = false;
    QColor colour;
};

// One control of the layout: its objectName, geometry, text (none: a control without text)
// and look, and how it is made (which also keeps it in its member, where the window uses it
// after layout).
struct LayoutRow
{
    const char *name;
    QRect geometry;
    const char *text;
    Look look;
    std::function<QWidget *()> make;
};

// The laid-out text: the layout's size stands until the text changes.
void setLayoutText(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<TextLabel *>(control))
        label->setLayoutText(text);
    else if (auto *panel = qobject_cast<QLabel *>(control))
        panel->setText(text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        button->setText(text);
}

// A plain check entry: choosing it runs its handler but does not toggle its mark; only the
// logic sets and clears marks.
QAction *addCheckEntry(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    // Connected before any handler, so the handlers see the mark as it was.
    QObject::connect(action, &QAction::triggered, action,
                     [action](bool checked) { action->setChecked(!checked); });
    return action;
}

QMenu *addMenu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *menu = bar->addMenu(QLatin1String(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// The graph's place in the client area, and the height of the labels of its scale, whose texts
// and places beside it are the quantities' (Quantities.h), by their layout names.
constexpr QRect kGraphArea(104, 46, uego::kGraphWidth, uego::kGraphHeight);
constexpr int kScaleLabelHeight = 18;
constexpr std::array<const char *, 8> kAfrScaleNames = {"Label1",  "Label4",  "Label5",  "Label6",
                                                        "Label10", "Label11", "Label12", "Label13"};
constexpr std::array<const char *, 5> kLambdaScaleNames = {"Label7", "Label8", "Label9", "Label14",
                                                           "Label15"};
static_assert(kAfrScaleNames.size() == uego::kAfrGraphLabels.size());
static_assert(kLambdaScaleNames.size() == uego::kLambdaGraphLabels.size());

// The menu entries' objectNames, by port and display type; the fuels' are the fuel table's.
constexpr std::array<const char *, 8> kPortEntries = {"COM11", "Com21", "Com31", "Com41",
                                                      "Com51", "Com61", "Com71", "Com81"};
struct Entry
{
    const char *name;
    const char *caption; // with its keyboard letter marked by '&'
};
constexpr std::array<Entry, 2> kDisplayEntries = {{
    {"AirFuelRatio1", "&Air Fuel Ratio"},
    {"Lambda1", "&Lambda"},
}};

// `caption` with the first `letter` in it marked to choose it from the keyboard.
QString withMnemonic(const char *caption, char letter)
{
    QString text = QString::fromUtf8(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text.insert(text.indexOf(QLatin1Char(letter)), QLatin1Char('&'));
}

} // namespace

MainControls layOutMainWindow(QMainWindow &window)
{
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QLatin1String(kMainCaption));
    window.setFont(arial(14, false));
    // The window's background is the colour of the buttons, as are the unlit lamps.
    QPalette background = window.palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    window.setPalette(background);

    MainControls c;
    auto *client = new ClientArea(&window);
    client->setObjectName(QStringLiteral("ClientArea"));
    window.setCentralWidget(client);

    using Shape = Bevel::Shape;
    using Style = Bevel::Style;
    auto bevel = [client](Shape shape, Style style) {
        return [=]() -> QWidget * { return new Bevel(shape, style, client); };
    };
    auto label = [client](TextLabel *&member) {
        return [client, &member]() -> QWidget * {
            return member = new TextLabel(TextLabel::Kind::Label, client);
        };
    };
    auto staticText = [client](TextLabel **member = nullptr) {
        return [client, member]() -> QWidget * {
            auto *text = new TextLabel(TextLabel::Kind::StaticText, client);
            if (member)
                *member = text;
            return text;
        };
    };
    auto lamp = [&c, client](uego::Lamp which) {
        return [&c, client, which]() -> QWidget * {
            return c.lamps[static_cast<std::size_t>(which)] = new LampShape(client);
        };
    };
    const Look axis{15, true};
    const Look navy13{13, false, kNavy};
    const Look navy13Bold{13, true, kNavy};
    const Look navy12Bold{12, true, kNavy};
    Bevel *graphFrame = nullptr;
    Bevel *clientFill = nullptr;

    // From the bottom up: the controls drawn on the client area first, then those above them.
    const LayoutRow graphArea[] = {
        {"Bevel5",
         {0, 0, 632, 402},
         nullptr,
         {},
         [&]() -> QWidget * { return clientFill = new Bevel(Shape::Box, Style::Lowered, client); }},

        // Graph area.
        {"Bevel2",
         kGraphArea,
         nullptr,
         {},
         [&]() -> QWidget * {
             return graphFrame = new Bevel(Shape::Frame, Style::Lowered, client);
         }},
        {"PaintBox1",
         kGraphArea,
         nullptr,
         {},
         [&]() -> QWidget * { return c.graph = new GraphSurface(client); }},
    };
    // Beside the graph, its scales: the air/fuel ratio's, then lambda's.
    const auto scaleRow = [&](const char *name, const uego::GraphLabel &scaleLabel,
                              TextLabel *&member) {
        return LayoutRow{name,
                         {kGraphArea.left() + scaleLabel.left, kGraphArea.top() + scaleLabel.top,
                          scaleLabel.width, kScaleLabelHeight},
                         scaleLabel.text,
                         axis,
                         label(member)};
    };
    const LayoutRow others[] = {
        {"LambdaPIC",
         {32, 120, 25, 33},
         nullptr,
         {},
         [&]() -> QWidget * {
             return c.lambdaSymbol = new Picture(artwork::lambdaGlyph(), false, client);
         }},

        // Warm-up message.
        {"WarmupMessage",
         {179, 17, 216, 21},
         "PLEASE WAIT WARMUP ",
         {18, true, kLitGreen},
         label(c.warmupMessage)},

        // Readout area.
        {"Bevel1", {233, 261, 184, 110}, nullptr, {}, bevel(Shape::Box, Style::Lowered)},
        {"DigitalDisplay",
         {374, 270, 20, 81},
         " ",
         {72, false},
         [&]() -> QWidget * {
             c.reading = new TextLabel(TextLabel::Kind::Label, client);
             c.reading->setAlignment(Qt::AlignRight | Qt::AlignTop);
             return c.reading;
         }},
        {"Label3", {266, 347, 118, 21}, "Air Fuel Ratio", {18, true}, label(c.quantity)},
        {"FuelTypeLabel", {273, 375, 4, 16}, "", {}, label(c.fuelCaption)},

        // Power area.
        {"Bevel4", {78, 261, 138, 110}, nullptr, {}, bevel(Shape::Box, Style::Raised)},
        {"Bevel6", {105, 270, 84, 26}, nullptr, {}, bevel(Shape::Box, Style::Lowered)},
        {"LowVoltsLED", {177, 344, 38, 17}, nullptr, {}, lamp(uego::Lamp::LowVolts)},

        // Status area.
        {"Bevel3", {434, 261, 140, 110}, nullptr, {}, bevel(Shape::Box, Style::Raised)},
        {"Bevel7", {462, 270, 83, 26}, nullptr, {}, bevel(Shape::Box, Style::Lowered)},
        {"WarmupLED", {542, 302, 37, 17}, nullptr, {}, lamp(uego::Lamp::Warmup)},
        {"OnlineLED", {542, 322, 37, 17}, nullptr, {}, lamp(uego::Lamp::Online)},
        {"LogToDiskLED", {542, 342, 37, 17}, nullptr, {}, lamp(uego::Lamp::LogToDisk)},

        // Right column.
        {"Image1",
         {515, 8, 111, 56},
         nullptr,
         {},
         [&]() -> QWidget * {
             auto *logo = new Picture(artwork::logo(), true, client);
             logo->setToolTip(kProgramTitle);
             return logo;
         }},

        // Controls with a window of their own, above all the others.
        {"GraphYLabel",
         {32, 152, 30, 20},
         uego::quantityFacts(uego::Quantity::AirFuelRatio).unit,
         {13, true},
         [&]() -> QWidget * {
             c.graphAxis = new TextLabel(TextLabel::Kind::StaticText, client);
             c.graphAxis->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
             return c.graphAxis;
         }},
        {"StaticText6", {123, 274, 53, 20}, "POWER", navy13Bold, staticText()},
        {"VoltsDisplay",
         {121, 311, 4, 4},
         "",
         {17, false},
         [&]() -> QWidget * {
             c.volts = new TextLabel(TextLabel::Kind::StaticText, client);
             c.volts->setSunkenBorder(true);
             return c.volts;
         }},
        {"StaticText3", {94, 344, 80, 20}, "LOW VOLTS", navy13, staticText()},
        {"StaticText4", {480, 274, 56, 20}, "STATUS", navy13Bold, staticText()},
        {"StaticText5", {472, 302, 64, 20}, "WARMUP", navy13, staticText()},
        {"StaticText2", {448, 322, 93, 20}, "UEGO ONLINE", navy13, staticText()},
        {"StaticText8", {448, 342, 86, 20}, "LOG TO DISK", navy13, staticText()},
        {"Panel2",
         {520, 72, 97, 113},
         nullptr,
         {},
         [&]() -> QWidget * { return new Panel(Style::Raised, client); }},
        {"Panel1",
         {528, 80, 81, 25},
         "DATA LOG",
         navy13Bold,
         [&]() -> QWidget * { return new Panel(Style::Lowered, client); }},
        {"LogStart",
         {528, 111, 81, 28},
         "START",
         {},
         [&]() -> QWidget * { return c.logStart = new QPushButton(client); }},
        {"LogStop",
         {528, 149, 81, 28},
         "STOP",
         {},
         [&]() -> QWidget * { return c.logStop = new QPushButton(client); }},
        {"StaticText9", {528, 190, 85, 19}, "SAMPLE RATE", navy12Bold, staticText()},
        {"TrackBar1",
         {520, 210, 25, 41},
         nullptr,
         {},
         [&]() -> QWidget * { return c.sampleRate = new TrackBar(client); }},
        {"StaticText1", {552, 212, 33, 19}, "FAST", navy12Bold, staticText()},
        {"StaticText7", {552, 234, 54, 19}, "NORMAL", navy12Bold, staticText()},
    };

    const auto place = [](const LayoutRow &row) {
        QWidget *control = row.make();
        control->setObjectName(QLatin1String(row.name));
        if (row.look.pixelSize > 0)
            control->setFont(arial(row.look.pixelSize, row.look.bold));
        if (row.look.colour.isValid())
            setFontColour(control, row.look.colour);
        if (row.text)
            setLayoutText(control, QLatin1String(row.text));
        control->setGeometry(row.geometry);
    };
    std::for_each(std::begin(graphArea), std::end(graphArea), place);
    for (std::size_t i = 0; i < kAfrScaleNames.size(); ++i)
        place(scaleRow(kAfrScaleNames[i], uego::kAfrGraphLabels[i], c.afrScale[i]));
    for (std::size_t i = 0; i < kLambdaScaleNames.size(); ++i)
        place(scaleRow(kLambdaScaleNames[i], uego::kLambdaGraphLabels[i], c.lambdaScale[i]));
    std::for_each(std::begin(others), std::end(others), place);

    // On a scaled screen glyph advances are not rounded to whole pixels, and two digits can be
    // a fraction wider than the layout's width: an axis label then widens to the right rather
    // than cut off the last digit.
    auto widenToText = [](TextLabel *axisLabel) {
        const int needed =
            qCeil(QFontMetricsF(axisLabel->font()).horizontalAdvance(axisLabel->text()));
        if (needed > axisLabel->width())
            axisLabel->resize(needed, axisLabel->height());
    };
    std::for_each(c.afrScale.begin(), c.afrScale.end(), widenToText);
    std::for_each(c.lambdaScale.begin(), c.lambdaScale.end(), widenToText);

    client->setFill(clientFill);
    c.graph->setFrameBeneath(graphFrame);
    // The captions left of the lamps end at the lamps.
    for (const char *name : {"StaticText3", "StaticText5", "StaticText2", "StaticText8"})
        client->findChild<TextLabel *>(QLatin1String(name))
            ->setAlignment(Qt::AlignRight | Qt::AlignTop);

    c.sampleRate->setRange(1, 2);
    c.sampleRate->setSingleStep(1);
    c.sampleRate->setPageStep(1);
    c.sampleRate->setValue(2);
    c.sampleRate->setTickPosition(QSlider::TicksRight);
    c.sampleRate->setTickInterval(1);
    c.sampleRate->setCursor(Qt::PointingHandCursor);
    c.sampleRate->setFocusPolicy(Qt::StrongFocus);

    // Keyboard order; nothing else takes the focus.
    for (QPushButton *button : {c.logStart, c.logStop})
        button->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(c.logStart, c.logStop);
    QWidget::setTabOrder(c.logStop, c.sampleRate);

    c.statusLine = new StatusLine(&window);
    c.statusLine->setObjectName(QStringLiteral("StatusBar1"));
    c.statusLine->setSizeGripEnabled(false);
    c.statusLine->setFixedHeight(kStatusBarHeight);
    window.setStatusBar(c.statusLine);

    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(QApplication::font(bar)); // the system's menu font, not the window font

    // Every menu and entry has a letter to choose it by from the keyboard (Alt+S opens "Select
    // Port"); the captions read the same once the letters' underlines are hidden.
    QMenu *ports = addMenu(bar, "Setup1", "&Select Port");
    for (std::size_t i = 0; i < c.portActions.size(); ++i) {
        const int port = static_cast<int>(i) + 1;
        c.portActions[i] =
            addCheckEntry(ports, kPortEntries[i], QStringLiteral("COM&%1").arg(port));
    }
    c.portMenu = ports;

    // The fuel table's entries; Other, which asks for a ratio, apart after the named fuels.
    c.fuelMenu = addMenu(bar, "Petrol1", "&Fuel Type");
    for (std::size_t i = 0; i < c.fuelActions.size(); ++i) {
        const uego::FuelFacts &fuel = uego::kFuels[i];
        if (fuel.fuel == uego::Fuel::Other)
            c.fuelMenu->addSeparator();
        c.fuelActions[i] =
            addCheckEntry(c.fuelMenu, fuel.menuEntry, withMnemonic(fuel.menuCaption, fuel.menuKey));
    }

    QMenu *display = addMenu(bar, "DisplayType1", "&Display Type");
    for (std::size_t i = 0; i < c.displayActions.size(); ++i) {
        c.displayActions[i] = addCheckEntry(display, kDisplayEntries[i].name,
                                            QLatin1String(kDisplayEntries[i].caption));
    }

    // The "View" menu (src/app/view/ViewMenu.cpp) is put in here, after "Display Type".
    QMenu *log = addMenu(bar, "Log1", "&Log");
    c.reviewLog = log->addAction(QStringLiteral("&Review Log\u2026"));
    c.reviewLog->setObjectName(QStringLiteral("ReviewLog1"));
    log->addSeparator();
    // M marks the moment in either view: the window has the entry's key as its own, so that
    // it works with the menu bar out of reach too. Held down, it marks once.
    c.mark = log->addAction(QStringLiteral("&Mark"));
    c.mark->setObjectName(QStringLiteral("Mark1"));
    c.mark->setShortcut(QKeySequence(Qt::Key_M));
    c.mark->setShortcutContext(Qt::WindowShortcut);
    c.mark->setAutoRepeat(false);
    window.addAction(c.mark);
    c.keepLastMinute =
        addCheckEntry(log, "KeepLastMinute1", QStringLiteral("&Keep the Last Minute"));

    QMenu *help = addMenu(bar, "Help1", "&Help");
    c.logHelp = help->addAction(QStringLiteral("About &Log to Disk"));
    c.logHelp->setObjectName(QStringLiteral("L1"));
    c.about = help->addAction(QStringLiteral("&About Tarnview"));
    c.about->setObjectName(QStringLiteral("About1"));

    // Keys of the whole window, whatever has the focus in it and whichever view it shows:
    // Ctrl+L starts or stops the log, F10 opens the first menu.
    c.logStartStop = new QAction(QStringLiteral("Start or Stop the Log"), &window);
    c.logStartStop->setObjectName(QStringLiteral("LogStartStop"));
    c.logStartStop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    c.logStartStop->setShortcutContext(Qt::WindowShortcut);
    window.addAction(c.logStartStop);
    c.openMenuBar = new QAction(QStringLiteral("Menu Bar"), &window);
    c.openMenuBar->setObjectName(QStringLiteral("OpenMenuBar"));
    c.openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    c.openMenuBar->setShortcutContext(Qt::WindowShortcut);
    window.addAction(c.openMenuBar);

    window.resize(kClientWidth, bar->sizeHint().height() + kClientHeight + kStatusBarHeight);
    return c;
}
