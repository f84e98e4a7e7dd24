// The main window: its layout, menus, timers, dialog and serial component, the binding of
// every event to its handler, and the window's own events (first showing, activation,
// locale change).
#include "app/TForm1.h"

#include "app/HelpWindows.h"
#include "app/controls/Artwork.h"
#include "app/controls/Controls.h"
#include "app/controls/PaintBox.h"
#include "link/CommPortDriver.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <cstdint>
#include <optional>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);

QFont Arial(int pixelSize, bool bold)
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

    void SetFill(QWidget *fill) { m_fill = fill; }
    QSize sizeHint() const override { return {TForm1::kClientWidth, TForm1::kClientHeight}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (m_fill)
            m_fill->resize(size());
    }

private:
    QWidget *m_fill = nullptr;
};

template <class Control> Control *Place(Control *control, const char *name, const QRect &area)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(area);
    return control;
}

// A control with text: its font (none: the window font) and colour (none: window text).
// The layout's size stands until the text changes.
template <class Control>
Control *PlaceText(Control *control, const char *name, const QRect &area, const QString &text,
                   std::optional<QFont> font = std::nullopt,
                   std::optional<QColor> colour = std::nullopt)
{
    if (font)
        control->setFont(*font);
    if (colour)
        SetFontColour(control, *colour);
    control->QLabel::setText(text);
    return Place(control, name, area);
}

TLabel *AxisLabel(QWidget *parent, const char *name, const QRect &area, const char *text)
{
    TLabel *label = PlaceText(new TLabel(parent), name, area, QLatin1String(text), Arial(15, true));
    // On a scaled screen glyph advances are not rounded to whole pixels, and two digits can be
    // a fraction wider than the layout's width: the label then widens to the right rather than
    // cut off the last digit.
    const int needed = qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
    if (needed > area.width())
        label->resize(needed, area.height());
    return label;
}

// The top-level widget a window of the application belongs to.
QWidget *WidgetOf(const QWindow *window)
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setFont(Arial(14, false));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    CreateControls();
    CreateMenus();
    resize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight + kStatusBarHeight);
    CreateComponents();
    BindEvents();
    ReadRegionalSettings();
    FormCreate();
}

TForm1::~TForm1()
{
    // No activation handling while the window and its help windows go away, and no more
    // ticks: an error report from the log's close must not let records pile up behind it.
    disconnect(qGuiApp, &QGuiApplication::focusWindowChanged, this, nullptr);
    Timer1->stop();
    OnlineTimer->stop();
    FormDestroy();
}

void TForm1::SetHelpWindows(TAboutTarnview *about, TAboutDiskLog *diskLog)
{
    m_about = about;
    m_diskLogHelp = diskLog;
}

void TForm1::CreateControls()
{
    auto *client = new ClientArea(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    using Shape = TBevel::Shape;
    using Style = TBevel::Style;

    // Controls without a window of their own, from the bottom up.
    Bevel5 = Place(new TBevel(Shape::Box, Style::Lowered, client), "Bevel5", {0, 0, 632, 402});
    client->SetFill(Bevel5);

    // Graph area.
    Bevel2 = Place(new TBevel(Shape::Frame, Style::Lowered, client), "Bevel2", {104, 46, 400, 200});
    PaintBox1 = Place(new TPaintBox(client), "PaintBox1", {104, 46, 400, 200});
    PaintBox1->SetFrameBeneath(Bevel2);
    Label1 = AxisLabel(client, "Label1", {82, 37, 16, 18}, "10");
    Label4 = AxisLabel(client, "Label4", {82, 66, 16, 18}, "11");
    Label5 = AxisLabel(client, "Label5", {82, 95, 16, 18}, "12");
    Label6 = AxisLabel(client, "Label6", {82, 124, 16, 18}, "13");
    Label10 = AxisLabel(client, "Label10", {82, 153, 16, 18}, "14");
    Label11 = AxisLabel(client, "Label11", {82, 182, 16, 18}, "15");
    Label12 = AxisLabel(client, "Label12", {82, 211, 16, 18}, "16");
    Label13 = AxisLabel(client, "Label13", {82, 239, 16, 18}, "17");
    Label7 = AxisLabel(client, "Label7", {72, 48, 28, 18}, "0.70");
    Label8 = AxisLabel(client, "Label8", {72, 88, 28, 18}, "0.80");
    Label9 = AxisLabel(client, "Label9", {72, 128, 28, 18}, "0.90");
    Label14 = AxisLabel(client, "Label14", {80, 168, 20, 18}, "1.0");
    Label15 = AxisLabel(client, "Label15", {80, 216, 20, 18}, "1.1");
    LambdaPIC =
        Place(new TImage(artwork::LambdaGlyph(), false, client), "LambdaPIC", {32, 120, 25, 33});
    LambdaPIC->hide();

    // Warm-up message.
    WarmupMessage = PlaceText(new TLabel(client), "WarmupMessage", {179, 17, 216, 21},
                              QStringLiteral("PLEASE WAIT WARMUP "), Arial(18, true), kGreen);
    WarmupMessage->hide();

    // Readout area.
    Bevel1 = Place(new TBevel(Shape::Box, Style::Lowered, client), "Bevel1", {233, 261, 184, 110});
    DigitalDisplay = new TLabel(client);
    DigitalDisplay->SetRightJustified(true);
    PlaceText(DigitalDisplay, "DigitalDisplay", {374, 270, 20, 81}, QStringLiteral(" "),
              Arial(72, false));
    Label3 = PlaceText(new TLabel(client), "Label3", {266, 347, 118, 21},
                       QStringLiteral("Air Fuel Ratio"), Arial(18, true));
    FuelTypeLabel = PlaceText(new TLabel(client), "FuelTypeLabel", {273, 375, 4, 16}, QString());

    // Power area.
    Bevel4 = Place(new TBevel(Shape::Box, Style::Raised, client), "Bevel4", {78, 261, 138, 110});
    Bevel6 = Place(new TBevel(Shape::Box, Style::Lowered, client), "Bevel6", {105, 270, 84, 26});
    LowVoltsLED = Place(new TShape(client), "LowVoltsLED", {177, 344, 38, 17});

    // Status area.
    Bevel3 = Place(new TBevel(Shape::Box, Style::Raised, client), "Bevel3", {434, 261, 140, 110});
    Bevel7 = Place(new TBevel(Shape::Box, Style::Lowered, client), "Bevel7", {462, 270, 83, 26});
    WarmupLED = Place(new TShape(client), "WarmupLED", {542, 302, 37, 17});
    OnlineLED = Place(new TShape(client), "OnlineLED", {542, 322, 37, 17});
    LogToDiskLED = Place(new TShape(client), "LogToDiskLED", {542, 342, 37, 17});
    for (TShape *lamp : {LowVoltsLED, WarmupLED, OnlineLED, LogToDiskLED})
        lamp->SetBrushColour(palette().color(QPalette::Button));

    // Right column.
    Image1 = Place(new TImage(artwork::Logo(), true, client), "Image1", {515, 8, 111, 56});
    Image1->setToolTip(artwork::kWebAddress);

    // Controls with a window of their own, above all the others, from the bottom up.
    GraphYLabel = PlaceText(new TStaticText(client), "GraphYLabel", {32, 152, 30, 20},
                            QStringLiteral("AFR"), Arial(13, true));
    GraphYLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    StaticText6 = PlaceText(new TStaticText(client), "StaticText6", {123, 274, 53, 20},
                            QStringLiteral("POWER"), Arial(13, true), kNavy);
    VoltsDisplay = new TStaticText(client);
    VoltsDisplay->SetSunkenBorder(true);
    PlaceText(VoltsDisplay, "VoltsDisplay", {121, 311, 4, 4}, QString(), Arial(17, false));
    StaticText3 = PlaceText(new TStaticText(client), "StaticText3", {94, 344, 80, 20},
                            QStringLiteral("LOW VOLTS"), Arial(13, false), kNavy);

    StaticText4 = PlaceText(new TStaticText(client), "StaticText4", {480, 274, 56, 20},
                            QStringLiteral("STATUS"), Arial(13, true), kNavy);
    StaticText5 = PlaceText(new TStaticText(client), "StaticText5", {472, 302, 64, 20},
                            QStringLiteral("WARMUP"), Arial(13, false), kNavy);
    StaticText2 = PlaceText(new TStaticText(client), "StaticText2", {448, 322, 93, 20},
                            QStringLiteral("UEGO ONLINE"), Arial(13, false), kNavy);
    StaticText8 = PlaceText(new TStaticText(client), "StaticText8", {448, 342, 86, 20},
                            QStringLiteral("LOG TO DISK"), Arial(13, false), kNavy);
    for (TStaticText *text : {StaticText3, StaticText5, StaticText2, StaticText8})
        text->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Panel2 = Place(new TPanel(Style::Raised, client), "Panel2", {520, 72, 97, 113});
    Panel1 = PlaceText(new TPanel(Style::Lowered, client), "Panel1", {528, 80, 81, 25},
                       QStringLiteral("DATA LOG"), Arial(13, true), kNavy);
    LogStart =
        Place(new QPushButton(QStringLiteral("START"), client), "LogStart", {528, 111, 81, 28});
    LogStop = Place(new QPushButton(QStringLiteral("STOP"), client), "LogStop", {528, 149, 81, 28});
    LogStop->setEnabled(false);
    StaticText9 = PlaceText(new TStaticText(client), "StaticText9", {528, 190, 85, 19},
                            QStringLiteral("SAMPLE RATE"), Arial(12, true), kNavy);

    TrackBar1 = Place(new TTrackBar(client), "TrackBar1", {520, 210, 25, 41});
    TrackBar1->setRange(1, 2);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setValue(2);
    TrackBar1->setTickPosition(QSlider::TicksRight);
    TrackBar1->setTickInterval(1);
    TrackBar1->setCursor(Qt::PointingHandCursor);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);

    StaticText1 = PlaceText(new TStaticText(client), "StaticText1", {552, 212, 33, 19},
                            QStringLiteral("FAST"), Arial(12, true), kNavy);
    StaticText7 = PlaceText(new TStaticText(client), "StaticText7", {552, 234, 54, 19},
                            QStringLiteral("NORMAL"), Arial(12, true), kNavy);

    // Keyboard order; nothing else takes the focus.
    for (QPushButton *button : {LogStart, LogStop})
        button->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(LogStart, LogStop);
    setTabOrder(LogStop, TrackBar1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    setStatusBar(StatusBar1);
}

namespace {

// A plain check item: choosing it runs its handler but does not toggle its mark; only the
// handlers set and clear marks.
QAction *AddCheckItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    // Connected before any handler, so the handlers see the mark as it was.
    QObject::connect(action, &QAction::triggered, action,
                     [action](bool checked) { action->setChecked(!checked); });
    return action;
}

QAction *AddItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu *AddMenu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *menu = bar->addMenu(QLatin1String(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void TForm1::CreateMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(QApplication::font(bar)); // the system's menu font, not the window font

    Setup1 = AddMenu(bar, "Setup1", "Select Port");
    COM11 = AddCheckItem(Setup1, "COM11", "COM1");
    Com21 = AddCheckItem(Setup1, "Com21", "COM2");
    Com31 = AddCheckItem(Setup1, "Com31", "COM3");
    Com41 = AddCheckItem(Setup1, "Com41", "COM4");
    Com51 = AddCheckItem(Setup1, "Com51", "COM5");
    Com61 = AddCheckItem(Setup1, "Com61", "COM6");
    Com71 = AddCheckItem(Setup1, "Com71", "COM7");
    Com81 = AddCheckItem(Setup1, "Com81", "COM8");

    Petrol1 = AddMenu(bar, "Petrol1", "Fuel Type");
    Petrol2 = AddCheckItem(Petrol1, "Petrol2", "Petrol (Gasoline)");
    Methanol1 = AddCheckItem(Petrol1, "Methanol1", "Methanol/Alcohol");
    Propane1 = AddCheckItem(Petrol1, "Propane1", "Propane (LPG)");

    DisplayType1 = AddMenu(bar, "DisplayType1", "Display Type");
    AirFuelRatio1 = AddCheckItem(DisplayType1, "AirFuelRatio1", "Air Fuel Ratio");
    Lambda1 = AddCheckItem(DisplayType1, "Lambda1", "Lambda");

    Help1 = AddMenu(bar, "Help1", "Help");
    L1 = AddItem(Help1, "L1", "About Log to Disk");
    About1 = AddItem(Help1, "About1", "About Tarnview");
}

void TForm1::CreateComponents()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->start(100);

    OnlineTimer = new QTimer(this);
    OnlineTimer->setObjectName(QStringLiteral("OnlineTimer"));
    OnlineTimer->setTimerType(Qt::PreciseTimer);
    OnlineTimer->start(250);

    CommPortDriver1 = new TCommPortDriver(this);
    CommPortDriver1->setObjectName(QStringLiteral("CommPortDriver1"));

    m_log = std::make_unique<uego::DataLog>(m_state, *this, m_clock, m_regional);
}

QFileDialog *TForm1::SaveDialog()
{
    if (CreateDiskFile == nullptr) {
        CreateDiskFile = new TSaveDialog(this);
        CreateDiskFile->setObjectName(QStringLiteral("CreateDiskFile"));
        CreateDiskFile->setDefaultSuffix(QStringLiteral("txt"));
        CreateDiskFile->setNameFilter(QStringLiteral("*.txt"));
    }
    return CreateDiskFile;
}

void TForm1::BindEvents()
{
    connect(COM11, &QAction::triggered, this, &TForm1::COM11Click);
    connect(Com21, &QAction::triggered, this, &TForm1::Com21Click);
    connect(Com31, &QAction::triggered, this, &TForm1::Com31Click);
    connect(Com41, &QAction::triggered, this, &TForm1::Com41Click);
    connect(Com51, &QAction::triggered, this, &TForm1::Com51Click);
    connect(Com61, &QAction::triggered, this, &TForm1::Com61Click);
    connect(Com71, &QAction::triggered, this, &TForm1::Com71Click);
    connect(Com81, &QAction::triggered, this, &TForm1::Com81Click);
    connect(Petrol2, &QAction::triggered, this, &TForm1::Petrol2Click);
    connect(Methanol1, &QAction::triggered, this, &TForm1::Methanol1Click);
    connect(Propane1, &QAction::triggered, this, &TForm1::Propane1Click);
    connect(AirFuelRatio1, &QAction::triggered, this, &TForm1::AirFuelRatio1Click);
    connect(Lambda1, &QAction::triggered, this, &TForm1::Lambda1Click);
    connect(L1, &QAction::triggered, this, &TForm1::L1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);

    connect(LogStart, &QPushButton::clicked, this, &TForm1::LogStartClick);
    connect(LogStop, &QPushButton::clicked, this, &TForm1::LogStopClick);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);

    connect(Timer1, &QTimer::timeout, this, &TForm1::GetByteClick);
    connect(OnlineTimer, &QTimer::timeout, this, &TForm1::OnlineTimerTimer);
    connect(CommPortDriver1, &TCommPortDriver::ReceiveData, this,
            &TForm1::CommPortDriverReceiveData3);
    connect(CommPortDriver1, &TCommPortDriver::PortLost, this, &TForm1::onPortLost);
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TForm1::TrackActivation);
}

// The window is activated (OpenCommsClick) when the focus comes to it from another of the
// program's forms, or from none of them: at its first showing and on coming back from a
// help window. Coming back from another program, or from a dialog box, which is not a form,
// does not activate it.
void TForm1::TrackActivation(QWindow *focusWindow)
{
    if (focusWindow == nullptr)
        return;
    if (focusWindow == windowHandle()) {
        if (m_activatedBefore && !m_returningFromOwnWindow)
            return;
        m_activatedBefore = true;
        m_returningFromOwnWindow = false;
        OpenCommsClick();
    } else if (qobject_cast<THelpWindow *>(WidgetOf(focusWindow))) {
        m_returningFromOwnWindow = true;
    }
}

bool TForm1::event(QEvent *event)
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
bool IsDestroyNotifyOf(const void *message, WId window)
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

bool TForm1::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // On X11 another client may destroy the window outright instead of asking it to close.
    // The program then ends as if the window had been closed, so that it does not live on
    // without a window, holding the port and the log.
    if (eventType == "xcb_generic_event_t" && IsDestroyNotifyOf(message, winId()))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return QMainWindow::nativeEvent(eventType, message, result);
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadRegionalSettings();
    QMainWindow::changeEvent(event);
}
