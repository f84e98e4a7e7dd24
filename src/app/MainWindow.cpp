// The main window: its layout, menus, timers and serial link, the binding of every event to
// the logic, and the window's own events (first showing, activation, locale change).
#include "MainWindow.h"

#include "HelpWindows.h"
#include "PortNames.h"
#include "PortSurvey.h"
#include "QtRegionalSettings.h"
#include "SerialLinkObject.h"
#include "controls/Artwork.h"
#include "controls/Controls.h"
#include "controls/GraphSurface.h"
#include "controls/StatusLine.h"
#include "review/LogReviewWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

using uego::DisplayMode;
using uego::Fuel;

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
    QSize sizeHint() const override
    {
        return {MainWindow::kClientWidth, MainWindow::kClientHeight};
    }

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
    else if (auto *staticText = qobject_cast<StaticText *>(control))
        staticText->setLayoutText(text);
    else if (auto *panel = qobject_cast<QLabel *>(control))
        panel->setText(text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        button->setText(text);
}

// The top-level widget a window of the application belongs to.
QWidget *widgetOf(const QWindow *window)
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setFont(arial(14, false));
    // The window's background is the colour of the buttons, as are the unlit lamps.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAcceptDrops(true);

    createControls();
    createMenus();
    resize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight + kStatusBarHeight);
    createTimers();

    m_serialLink = createSerialLink(this);
    m_serialLink->setObjectName(QStringLiteral("CommPortDriver1"));
    m_log = std::make_unique<uego::DataLog>(*this, m_clock, m_regional);
    m_monitor =
        std::make_unique<uego::Monitor>(*this, *this, *m_serialLink, *m_graph, *m_log, m_regional);

    connect(m_serialLink, &SerialLinkObject::bytesArrived, this, &MainWindow::onBytesArrived);
    connect(m_serialLink, &SerialLinkObject::portLost, this, [this] { m_monitor->onPortLost(); });
    m_graph->setPaintHandler([this] { m_monitor->onGraphPaint(); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::onFocusWindowChanged);

    readRegionalSettings();
    m_monitor->start();
}

MainWindow::~MainWindow()
{
    // No activation handling while the window and its help windows go away, and no more
    // ticks: an error report from the log's close must not let records pile up behind it.
    disconnect(qGuiApp, &QGuiApplication::focusWindowChanged, this, nullptr);
    m_sampleTimer->stop();
    m_watchdogTimer->stop();
    m_monitor->onExit();
}

void MainWindow::setHelpWindows(AboutWindow *about, LogHelpWindow *logHelp)
{
    m_about = about;
    m_logHelp = logHelp;
}

void MainWindow::createControls()
{
    auto *client = new ClientArea(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    using Shape = Bevel::Shape;
    using Style = Bevel::Style;
    auto bevel = [client](Shape shape, Style style) {
        return [=]() -> QWidget * { return new Bevel(shape, style, client); };
    };
    auto label = [client](TextLabel *&member) {
        return [client, &member]() -> QWidget * { return member = new TextLabel(client); };
    };
    auto staticText = [client](StaticText **member = nullptr) {
        return [client, member]() -> QWidget * {
            auto *text = new StaticText(client);
            if (member)
                *member = text;
            return text;
        };
    };
    auto lamp = [this, client](uego::Lamp which) {
        return [this, client, which]() -> QWidget * {
            return m_lamps[static_cast<std::size_t>(which)] = new LampShape(client);
        };
    };
    const Look axis{15, true};
    const Look navy13{13, false, kNavy};
    const Look navy13Bold{13, true, kNavy};
    const Look navy12Bold{12, true, kNavy};
    Bevel *graphFrame = nullptr;
    Bevel *clientFill = nullptr;

    // From the bottom up: the controls drawn on the client area first, then those above them.
    const LayoutRow layout[] = {
        {"Bevel5",
         {0, 0, 632, 402},
         nullptr,
         {},
         [&]() -> QWidget * { return clientFill = new Bevel(Shape::Box, Style::Lowered, client); }},

        // Graph area.
        {"Bevel2",
         {104, 46, 400, 200},
         nullptr,
         {},
         [&]() -> QWidget * {
             return graphFrame = new Bevel(Shape::Frame, Style::Lowered, client);
         }},
        {"PaintBox1",
         {104, 46, 400, 200},
         nullptr,
         {},
         [&]() -> QWidget * { return m_graph = new GraphSurface(client); }},
        {"Label1", {82, 37, 16, 18}, "10", axis, label(m_afrScale[0])},
        {"Label4", {82, 66, 16, 18}, "11", axis, label(m_afrScale[1])},
        {"Label5", {82, 95, 16, 18}, "12", axis, label(m_afrScale[2])},
        {"Label6", {82, 124, 16, 18}, "13", axis, label(m_afrScale[3])},
        {"Label10", {82, 153, 16, 18}, "14", axis, label(m_afrScale[4])},
        {"Label11", {82, 182, 16, 18}, "15", axis, label(m_afrScale[5])},
        {"Label12", {82, 211, 16, 18}, "16", axis, label(m_afrScale[6])},
        {"Label13", {82, 239, 16, 18}, "17", axis, label(m_afrScale[7])},
        {"Label7", {72, 48, 28, 18}, "0.70", axis, label(m_lambdaScale[0])},
        {"Label8", {72, 88, 28, 18}, "0.80", axis, label(m_lambdaScale[1])},
        {"Label9", {72, 128, 28, 18}, "0.90", axis, label(m_lambdaScale[2])},
        {"Label14", {80, 168, 20, 18}, "1.0", axis, label(m_lambdaScale[3])},
        {"Label15", {80, 216, 20, 18}, "1.1", axis, label(m_lambdaScale[4])},
        {"LambdaPIC",
         {32, 120, 25, 33},
         nullptr,
         {},
         [&]() -> QWidget * {
             return m_lambdaSymbol = new Picture(artwork::lambdaGlyph(), false, client);
         }},

        // Warm-up message.
        {"WarmupMessage",
         {179, 17, 216, 21},
         "PLEASE WAIT WARMUP ",
         {18, true, MainWindow::kGreen},
         label(m_warmupMessage)},

        // Readout area.
        {"Bevel1", {233, 261, 184, 110}, nullptr, {}, bevel(Shape::Box, Style::Lowered)},
        {"DigitalDisplay",
         {374, 270, 20, 81},
         " ",
         {72, false},
         [&]() -> QWidget * {
             m_reading = new TextLabel(client);
             m_reading->setRightJustified(true);
             return m_reading;
         }},
        {"Label3", {266, 347, 118, 21}, "Air Fuel Ratio", {18, true}, label(m_quantity)},
        {"FuelTypeLabel", {273, 375, 4, 16}, "", {}, label(m_fuelCaption)},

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
             logo->setToolTip(artwork::kWebAddress);
             return logo;
         }},

        // Controls with a window of their own, above all the others.
        {"GraphYLabel",
         {32, 152, 30, 20},
         "AFR",
         {13, true},
         [&]() -> QWidget * {
             m_graphAxis = new StaticText(client);
             m_graphAxis->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
             return m_graphAxis;
         }},
        {"StaticText6", {123, 274, 53, 20}, "POWER", navy13Bold, staticText()},
        {"VoltsDisplay",
         {121, 311, 4, 4},
         "",
         {17, false},
         [&]() -> QWidget * {
             m_volts = new StaticText(client);
             m_volts->setSunkenBorder(true);
             return m_volts;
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
         [&]() -> QWidget * { return m_logStart = new QPushButton(client); }},
        {"LogStop",
         {528, 149, 81, 28},
         "STOP",
         {},
         [&]() -> QWidget * { return m_logStop = new QPushButton(client); }},
        {"StaticText9", {528, 190, 85, 19}, "SAMPLE RATE", navy12Bold, staticText()},
        {"TrackBar1",
         {520, 210, 25, 41},
         nullptr,
         {},
         [&]() -> QWidget * { return m_sampleRate = new TrackBar(client); }},
        {"StaticText1", {552, 212, 33, 19}, "FAST", navy12Bold, staticText()},
        {"StaticText7", {552, 234, 54, 19}, "NORMAL", navy12Bold, staticText()},
    };

    for (const LayoutRow &row : layout) {
        QWidget *control = row.make();
        control->setObjectName(QLatin1String(row.name));
        if (row.look.pixelSize > 0)
            control->setFont(arial(row.look.pixelSize, row.look.bold));
        if (row.look.colour.isValid())
            setFontColour(control, row.look.colour);
        if (row.text)
            setLayoutText(control, QLatin1String(row.text));
        control->setGeometry(row.geometry);
    }

    // On a scaled screen glyph advances are not rounded to whole pixels, and two digits can be
    // a fraction wider than the layout's width: an axis label then widens to the right rather
    // than cut off the last digit.
    auto widenToText = [](TextLabel *axisLabel) {
        const int needed =
            qCeil(QFontMetricsF(axisLabel->font()).horizontalAdvance(axisLabel->text()));
        if (needed > axisLabel->width())
            axisLabel->resize(needed, axisLabel->height());
    };
    std::for_each(m_afrScale.begin(), m_afrScale.end(), widenToText);
    std::for_each(m_lambdaScale.begin(), m_lambdaScale.end(), widenToText);

    client->setFill(clientFill);
    m_graph->setFrameBeneath(graphFrame);
    m_lambdaSymbol->hide();
    m_warmupMessage->hide();
    for (const uego::Lamp unlit :
         {uego::Lamp::Online, uego::Lamp::Warmup, uego::Lamp::LowVolts, uego::Lamp::LogToDisk})
        setLamp(unlit, false);
    // The captions left of the lamps end at the lamps.
    for (const char *name : {"StaticText3", "StaticText5", "StaticText2", "StaticText8"})
        client->findChild<StaticText *>(QLatin1String(name))
            ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_logStop->setEnabled(false);

    m_sampleRate->setRange(1, 2);
    m_sampleRate->setSingleStep(1);
    m_sampleRate->setPageStep(1);
    m_sampleRate->setValue(2);
    m_sampleRate->setTickPosition(QSlider::TicksRight);
    m_sampleRate->setTickInterval(1);
    m_sampleRate->setCursor(Qt::PointingHandCursor);
    m_sampleRate->setFocusPolicy(Qt::StrongFocus);

    // Keyboard order; nothing else takes the focus.
    for (QPushButton *button : {m_logStart, m_logStop})
        button->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_logStart, m_logStop);
    setTabOrder(m_logStop, m_sampleRate);

    connect(m_logStart, &QPushButton::clicked, this, [this] { m_monitor->onLogStart(); });
    connect(m_logStop, &QPushButton::clicked, this, [this] { m_monitor->onLogStop(); });
    connect(m_sampleRate, &QSlider::valueChanged, this, &MainWindow::onSampleRateChanged);

    m_statusLine = new StatusLine(this);
    m_statusLine->setObjectName(QStringLiteral("StatusBar1"));
    m_statusLine->setSizeGripEnabled(false);
    m_statusLine->setFixedHeight(kStatusBarHeight);
    setStatusBar(m_statusLine);
}

namespace {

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

// The menu entries' objectNames, by port, fuel and display type.
constexpr std::array<const char *, 8> kPortEntries = {"COM11", "Com21", "Com31", "Com41",
                                                      "Com51", "Com61", "Com71", "Com81"};
struct Entry
{
    const char *name;
    const char *caption;
};
constexpr std::array<Entry, 3> kFuelEntries = {{
    {"Petrol2", "Petrol (Gasoline)"},
    {"Methanol1", "Methanol/Alcohol"},
    {"Propane1", "Propane (LPG)"},
}};
constexpr std::array<Entry, 2> kDisplayEntries = {{
    {"AirFuelRatio1", "Air Fuel Ratio"},
    {"Lambda1", "Lambda"},
}};

} // namespace

void MainWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(QApplication::font(bar)); // the system's menu font, not the window font

    QMenu *ports = addMenu(bar, "Setup1", "Select Port");
    for (std::size_t i = 0; i < m_portActions.size(); ++i) {
        const int port = static_cast<int>(i) + 1;
        m_portActions[i] = addCheckEntry(ports, kPortEntries[i], QStringLiteral("COM%1").arg(port));
        connect(m_portActions[i], &QAction::triggered, this,
                [this, port] { m_monitor->onPortChosen(port); });
    }
    // Each entry says what is behind it as the menu opens, so a cable just plugged in shows.
    connect(ports, &QMenu::aboutToShow, this, &MainWindow::refreshPortCaptions);

    m_fuelMenu = addMenu(bar, "Petrol1", "Fuel Type");
    for (std::size_t i = 0; i < m_fuelActions.size(); ++i) {
        const auto fuel = static_cast<Fuel>(i);
        m_fuelActions[i] =
            addCheckEntry(m_fuelMenu, kFuelEntries[i].name, QLatin1String(kFuelEntries[i].caption));
        connect(m_fuelActions[i], &QAction::triggered, this,
                [this, fuel] { m_monitor->onFuelChosen(fuel); });
    }

    QMenu *display = addMenu(bar, "DisplayType1", "Display Type");
    for (std::size_t i = 0; i < m_displayActions.size(); ++i) {
        const auto mode = static_cast<DisplayMode>(i);
        m_displayActions[i] = addCheckEntry(display, kDisplayEntries[i].name,
                                            QLatin1String(kDisplayEntries[i].caption));
        connect(m_displayActions[i], &QAction::triggered, this,
                [this, mode] { m_monitor->onDisplayChosen(mode); });
    }

    QMenu *log = addMenu(bar, "Log1", "Log");
    QAction *review = log->addAction(QStringLiteral("Review Log\u2026"));
    review->setObjectName(QStringLiteral("ReviewLog1"));
    connect(review, &QAction::triggered, this, &MainWindow::chooseLogToReview);

    QMenu *help = addMenu(bar, "Help1", "Help");
    QAction *logHelp = help->addAction(QStringLiteral("About Log to Disk"));
    logHelp->setObjectName(QStringLiteral("L1"));
    connect(logHelp, &QAction::triggered, this, [this] {
        if (m_logHelp)
            m_logHelp->present();
    });
    QAction *about = help->addAction(QStringLiteral("About Tarnview"));
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, [this] {
        if (m_about)
            m_about->present();
    });
}

void MainWindow::refreshPortCaptions()
{
    const auto entries = uego::surveyPorts(uego::defaultPortsDir());
    for (std::size_t i = 0; i < m_portActions.size(); ++i) {
        QString caption = QString::fromStdString(uego::portEntryText(entries[i]));
        caption.replace(QLatin1Char('&'), QStringLiteral("&&")); // no accelerators
        m_portActions[i]->setText(caption);
    }
}

void MainWindow::createTimers()
{
    m_sampleTimer = new QTimer(this);
    m_sampleTimer->setObjectName(QStringLiteral("Timer1"));
    m_sampleTimer->setTimerType(Qt::PreciseTimer);
    m_sampleTimer->start(uego::sampleIntervalMs(m_sampleRate->value()));
    connect(m_sampleTimer, &QTimer::timeout, this, &MainWindow::onSampleTick);

    m_watchdogTimer = new QTimer(this);
    m_watchdogTimer->setObjectName(QStringLiteral("OnlineTimer"));
    m_watchdogTimer->setTimerType(Qt::PreciseTimer);
    m_watchdogTimer->start(uego::kWatchdogTickMs);
    connect(m_watchdogTimer, &QTimer::timeout, this, &MainWindow::onWatchdogTick);
}

void MainWindow::chooseLogToReview()
{
    // Qt's own dialog, as for the save dialog: it keeps no history file (UserSettings).
    QFileDialog dialog(this, QStringLiteral("Review Log"));
    dialog.setObjectName(QStringLiteral("ReviewLogDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(
        {QStringLiteral("Data logs (*.txt *.csv)"), QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    for (const QString &file : files)
        LogReviewWindow::open(file, true);
}

namespace {

// The local files of a drag, if it carries any.
QStringList localFilesOf(const QMimeData *mime)
{
    QStringList files;
    if (mime == nullptr || !mime->hasUrls())
        return files;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = localFilesOf(event->mimeData());
    for (const QString &file : files)
        LogReviewWindow::open(file, true);
    if (!files.isEmpty())
        event->acceptProposedAction();
}

QFileDialog *MainWindow::saveDialog()
{
    if (m_saveDialog == nullptr) {
        m_saveDialog = new ::SaveDialog(this);
        m_saveDialog->setObjectName(QStringLiteral("CreateDiskFile"));
        m_saveDialog->setDefaultSuffix(QStringLiteral("txt"));
        m_saveDialog->setNameFilter(QStringLiteral("*.txt"));
    }
    return m_saveDialog;
}

void MainWindow::onSampleTick()
{
    m_monitor->onSampleTick();
}

void MainWindow::onWatchdogTick()
{
    m_monitor->onWatchdogTick();
}

void MainWindow::onBytesArrived(const QByteArray &bytes, qint64 atMs)
{
    const auto *first = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    m_monitor->onBytesArrived({first, static_cast<std::size_t>(bytes.size())}, atMs);
}

void MainWindow::onSampleRateChanged(int position)
{
    const int interval = m_monitor->onSampleRateChosen(position);
    if (interval != m_sampleTimer->interval())
        m_sampleTimer->start(interval); // a new interval restarts the period at once
}

void MainWindow::readRegionalSettings()
{
    m_regional = uego::readSystemRegionalSettings();
}

// The window is activated (the port opens) when the focus comes to it from another of the
// program's windows, or from none of them: at its first showing and on coming back from a
// help window. Coming back from another program, or from a dialog box, does not activate it.
void MainWindow::onFocusWindowChanged(QWindow *focusWindow)
{
    if (focusWindow == nullptr)
        return;
    if (focusWindow == windowHandle()) {
        if (m_activatedBefore && !m_returningFromOwnWindow)
            return;
        m_activatedBefore = true;
        m_returningFromOwnWindow = false;
        m_monitor->onActivated();
    } else if (qobject_cast<HelpWindow *>(widgetOf(focusWindow))) {
        m_returningFromOwnWindow = true;
    }
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The status bar shows its simple text only, not the menus' hints.
        return true;
    case QEvent::Show:
        if (!m_placedOnScreen) {
            m_placedOnScreen = true;
            if (const QScreen *shown = screen())
                move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                         shown->availableGeometry())
                         .topLeft());
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

namespace {

// An X11 DestroyNotify event (as xcb delivers it) for the window `window`.
bool isDestroyNotifyOf(const void *message, WId window)
{
    struct DestroyNotify
    {
        std::uint8_t responseType;
        std::uint8_t pad;
        std::uint16_t sequence;
        std::uint32_t event;
        std::uint32_t window;
    };
    constexpr std::uint8_t kDestroyNotify = 17;
    const auto *event = static_cast<const DestroyNotify *>(message);
    return (event->responseType & 0x7f) == kDestroyNotify && event->window == window;
}

} // namespace

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // On X11 another client may destroy the window outright instead of asking it to close.
    // The program then ends as if the window had been closed, so that it does not live on
    // without a window, holding the port and the log.
    if (eventType == "xcb_generic_event_t" && isDestroyNotifyOf(message, winId()))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        readRegionalSettings();
    QMainWindow::changeEvent(event);
}
