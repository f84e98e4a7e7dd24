/*
 * Builds a window of fixed-position controls and routes menu, button, slider, timer and port
 * signals to its handlers. Construction makes the controls and menus, then the timers, port driver
 * and log, and only then connects them, because the connections need the finished objects;
 * FormCreate runs last. The log receives the window as a MonitorView, the interface through which
 * logic can reach the controls without knowing the widgets. Destruction runs the other way: focus
 * tracking and timers stop before FormDestroy.
 */
#pragma once
// The main window. It lays out the controls, implements MonitorView over them, and binds
// each event to its handler; the handlers delegate to the logic in link/, measure/, view/
// and log/.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "app/RegionalSettings.h"
#include "log/DataLog.h"
#include "log/TimeOfDay.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QFileDialog;
class QMenu;
class QPushButton;
class QSlider;
class QStatusBar;
class QTimer;
class QWindow;
class TAboutDiskLog;
class TAboutTarnview;
class TBevel;
class TCommPortDriver;
class TImage;
class TLabel;
class TPaintBox;
class TPanel;
class TShape;
class TStaticText;

// QMainWindow has to stay the first base, since Qt's meta-object compiler expects the QObject side
// first.
class TForm1 : public QMainWindow, public uego::MonitorView
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 402; // above the status bar
    static constexpr int kStatusBarHeight = 22;
    static constexpr const char *kCaption = "Brolin MIXLINK"; // as laid out

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The help windows, created after the main window.
    void SetHelpWindows(TAboutTarnview *about, TAboutDiskLog *diskLog);

    // Gives out the window's own state for changing, the same object the log was built with.
    uego::MonitorState &State() { return m_state; }
    const uego::RegionalSettings &Regional() const { return m_regional; }
    // Re-reads the regional settings (at start and on a locale change).
    void ReadRegionalSettings();
    // The save dialog CreateDiskFile, made when it is first needed: a file dialog costs
    // start-up time and memory that most runs never use.
    QFileDialog *SaveDialog();

    // Handlers, named after the control and event they serve.
    void FormCreate();
    // Called from the destructor's body, while the controls still exist: Qt deletes child widgets
    // later, in the base class destructor.
    void FormDestroy();
    // No button is bound to this; TrackActivation calls it when the window counts as activated, so
    // it can run many times in one session.
    void OpenCommsClick();
    void COM11Click();
    void Com21Click();
    void Com31Click();
    void Com41Click();
    void Com51Click();
    void Com61Click();
    void Com71Click();
    void Com81Click();
    void Petrol2Click();
    void Methanol1Click();
    void Propane1Click();
    void AirFuelRatio1Click();
    void Lambda1Click();
    void L1Click();
    void About1Click();
    void LogStartClick();
    void LogStopClick();
    // The slider gets its starting value of 2 before BindEvents connects it, so that first setting
    // does not run this handler.
    void TrackBar1Change();
    void CommPortDriverReceiveData3();
    void onPortLost();
    // Driven by Timer1 every 100 ms, about ten times a second, not by a click.
    void GetByteClick();
    // Driven by OnlineTimer every 250 ms, about four times a second.
    void OnlineTimerTimer();
    // Reached through the paint box's OnPaint callback, not through a signal connection.
    void PaintBox1Paint();
    double CalcUego() const;
    void DrawGraph();
    void DrawGraphGrid();

    // MonitorView
    void SetLamp(uego::Lamp lamp, uego::LampColour colour) override;
    void SetDigitalDisplayText(const std::string &text) override;
    void SetDigitalDisplayEnabled(bool enabled) override;
    bool DigitalDisplayEnabled() const override;
    void SetVoltsDisplayText(const std::string &text) override;
    void SetVoltsDisplayEnabled(bool enabled) override;
    void SetWarmupMessageVisible(bool visible) override;
    void SetApplicationTitle(const std::string &title) override;
    bool ApplicationActive() const override;
    void SetStatusText(const std::string &text) override;
    void Beep() override;
    // The menu handlers listen to triggered, which QAction::setChecked does not emit, so setting a
    // mark in code does not run a handler again.
    void SetChecked(uego::MenuItem item, bool checked) override;
    bool Checked(uego::MenuItem item) const override;
    void SetFuelMenuEnabled(bool enabled) override;
    void SetFuelTypeLabelText(const std::string &text) override;
    void SetFuelTypeLabelVisible(bool visible) override;
    void SetQuantityLabelText(const std::string &text) override;
    void SetGraphYLabelText(const std::string &text) override;
    void SetAfrScaleVisible(bool visible) override;
    void SetLambdaScaleVisible(bool visible) override;
    void SetLambdaPicVisible(bool visible) override;
    void SetLogStartEnabled(bool enabled) override;
    void SetLogStopEnabled(bool enabled) override;
    std::optional<std::string> ChooseLogFile(const std::string &proposed) override;
    void ShowErrorReport(const std::string &message) override;

    // Controls, by their layout names.
    TBevel *Bevel1 = nullptr;
    // Has the same rectangle as PaintBox1 and is handed to it as the frame beneath, so the two
    // must be moved or resized together.
    TBevel *Bevel2 = nullptr;
    TBevel *Bevel3 = nullptr;
    TBevel *Bevel4 = nullptr;
    TBevel *Bevel5 = nullptr;
    TBevel *Bevel6 = nullptr;
    TBevel *Bevel7 = nullptr;
    TPaintBox *PaintBox1 = nullptr;
    // Two scales share the graph's left edge: Label1, 4, 5, 6 and 10 to 13 read 10 to 17, while
    // Label7, 8, 9, 14 and 15 read 0.70 to 1.1. Their areas overlap, so one set has to be hidden
    // while the other shows. Label1 is centred at 37 + 18 / 2 = 46, the top of the graph.
    TLabel *Label1 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label6 = nullptr;
    TLabel *Label7 = nullptr;
    TLabel *Label8 = nullptr;
    TLabel *Label9 = nullptr;
    TLabel *Label10 = nullptr;
    TLabel *Label11 = nullptr;
    TLabel *Label12 = nullptr;
    TLabel *Label13 = nullptr;
    TLabel *Label14 = nullptr;
    TLabel *Label15 = nullptr;
    TLabel *DigitalDisplay = nullptr;
    TLabel *WarmupMessage = nullptr;
    TLabel *FuelTypeLabel = nullptr;
    TImage *LambdaPIC = nullptr;
    TImage *Image1 = nullptr;
    TStaticText *GraphYLabel = nullptr;
    TStaticText *StaticText1 = nullptr;
    TStaticText *StaticText2 = nullptr;
    TStaticText *StaticText3 = nullptr;
    TStaticText *StaticText4 = nullptr;
    TStaticText *StaticText5 = nullptr;
    TStaticText *StaticText6 = nullptr;
    TStaticText *StaticText7 = nullptr;
    TStaticText *StaticText8 = nullptr;
    TStaticText *StaticText9 = nullptr;
    TStaticText *VoltsDisplay = nullptr;
    TShape *LowVoltsLED = nullptr;
    TShape *WarmupLED = nullptr;
    TShape *OnlineLED = nullptr;
    TShape *LogToDiskLED = nullptr;
    TPanel *Panel1 = nullptr;
    TPanel *Panel2 = nullptr;
    QPushButton *LogStart = nullptr;
    QPushButton *LogStop = nullptr;
    QSlider *TrackBar1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    QMenu *Setup1 = nullptr;       // "Select Port"
    QMenu *Petrol1 = nullptr;      // "Fuel Type"
    QMenu *DisplayType1 = nullptr; // "Display Type"
    QMenu *Help1 = nullptr;        // "Help"
    QAction *COM11 = nullptr;
    QAction *Com21 = nullptr;
    QAction *Com31 = nullptr;
    QAction *Com41 = nullptr;
    QAction *Com51 = nullptr;
    QAction *Com61 = nullptr;
    QAction *Com71 = nullptr;
    QAction *Com81 = nullptr;
    QAction *Petrol2 = nullptr;
    QAction *Methanol1 = nullptr;
    QAction *Propane1 = nullptr;
    QAction *AirFuelRatio1 = nullptr;
    QAction *Lambda1 = nullptr;
    QAction *L1 = nullptr;
    QAction *About1 = nullptr;

    // Both timers start before BindEvents connects them; timeouts arrive through the event loop,
    // so none is lost in between.
    QTimer *Timer1 = nullptr;
    QTimer *OnlineTimer = nullptr;
    QFileDialog *CreateDiskFile = nullptr; // see SaveDialog()
    TCommPortDriver *CommPortDriver1 = nullptr;

protected:
    // Centring happens at the first Show only, so hiding and showing the window again leaves it
    // where the user put it.
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The top bit of the response type is masked off before comparing, so 145 & 127 = 17 still
    // counts as a destroy event. The close is queued, to run after this event has been handled.
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void CreateControls(); // the layout
    // Has to run before the constructor's resize, which reads the menu bar's height: a bar of 24
    // gives 24 + 402 + 22 = 448.
    void CreateMenus();
    void CreateComponents(); // timers, dialog, serial component
    void BindEvents();
    void TrackActivation(QWindow *focusWindow);
    QAction *MenuAction(uego::MenuItem item) const;

    uego::MonitorState m_state;
    uego::RegionalSettings m_regional;
    uego::SystemTimeSource m_clock;
    // Built from the state, settings and clock above. Members are destroyed in reverse order, so
    // keeping it below them makes the log go first.
    std::unique_ptr<uego::DataLog> m_log;
    // Both help pointers stay null until SetHelpWindows is called.
    TAboutTarnview *m_about = nullptr;
    TAboutDiskLog *m_diskLogHelp = nullptr;
    std::string m_applicationTitle;
    bool m_activatedBefore = false;
    // Set when a help window takes the focus and cleared when this window regains it. A null focus
    // window changes nothing, so going from help to another program and then back here still
    // activates.
    bool m_returningFromOwnWindow = false;
    bool m_placedOnScreen = false; // centred at the first showing
};
