#pragma once
// The main window: it lays out the controls, renders the states the monitor's logic publishes
// through MonitorView, answers its questions (UserDialogs), and forwards every event (menus,
// buttons, the sample-rate control, timers, the serial link) to the logic, Monitor.

#include "DataLog.h"
#include "Monitor.h"
#include "MonitorView.h"
#include "RegionalSettings.h"
#include "TimeOfDay.h"

#include <QMainWindow>
#include <array>
#include <memory>

class AboutWindow;
class GraphSurface;
class LampShape;
class LogHelpWindow;
class Picture;
class QAction;
class QFileDialog;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;
class QWindow;
class SerialLinkObject;
class StaticText;
class StatusLine;
class TextLabel;

class MainWindow : public QMainWindow, public uego::MonitorView, public uego::UserDialogs
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 402; // above the status bar
    static constexpr int kStatusBarHeight = 22;
    static constexpr const char *kCaption = "Brolin MIXLINK"; // as laid out
    // The green of the lit lamps and of the warm-up message.
    static inline const QColor kGreen{0, 128, 0};

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The help windows, made after the main window.
    void setHelpWindows(AboutWindow *about, LogHelpWindow *logHelp);

    // The monitor's logic, for a look at its state.
    const uego::Monitor &logic() const { return *m_monitor; }
    // The save dialog for the log file, made when it is first needed: a file dialog costs
    // start-up time and memory that most runs never use.
    QFileDialog *saveDialog();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A data log dropped on the window opens in a review window.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private slots:
    void onSampleTick();
    void onWatchdogTick();
    void onBytesArrived(const QByteArray &bytes, qint64 atMs);
    void onSampleRateChanged(int position);
    void onFocusWindowChanged(QWindow *focusWindow);

private:
    void createControls();
    void createMenus();
    void refreshPortCaptions();
    void createTimers();
    void readRegionalSettings();
    void chooseLogToReview();

    // MonitorView
    void showReadout(const uego::ReadoutState &state) override;
    void showUnits(const uego::UnitsState &state) override;
    void showPort(const uego::PortState &state) override;
    void showLog(const uego::LogState &state) override;
    // UserDialogs
    bool applicationActive() const override;
    void beep() override;
    std::optional<std::string> chooseLogFile(const std::string &proposed) override;
    void showErrorReport(const std::string &message) override;

    void setLamp(uego::Lamp lamp, bool lit);
    void setApplicationTitle(const std::string &title);

    // Controls the logic changes after layout; the others belong to the client area only.
    GraphSurface *m_graph = nullptr;
    TextLabel *m_reading = nullptr;
    TextLabel *m_quantity = nullptr;
    TextLabel *m_fuelCaption = nullptr;
    TextLabel *m_warmupMessage = nullptr;
    std::array<TextLabel *, 8> m_afrScale{};
    std::array<TextLabel *, 5> m_lambdaScale{};
    Picture *m_lambdaSymbol = nullptr;
    StaticText *m_graphAxis = nullptr;
    StaticText *m_volts = nullptr;
    std::array<LampShape *, 4> m_lamps{}; // by uego::Lamp
    QPushButton *m_logStart = nullptr;
    QPushButton *m_logStop = nullptr;
    QSlider *m_sampleRate = nullptr;
    StatusLine *m_statusLine = nullptr;

    QMenu *m_fuelMenu = nullptr;
    std::array<QAction *, 8> m_portActions{};    // COM1..COM8
    std::array<QAction *, 3> m_fuelActions{};    // by uego::Fuel
    std::array<QAction *, 2> m_displayActions{}; // by uego::DisplayMode

    QTimer *m_sampleTimer = nullptr;
    QTimer *m_watchdogTimer = nullptr;
    QFileDialog *m_saveDialog = nullptr; // see saveDialog()
    SerialLinkObject *m_serialLink = nullptr;

    uego::RegionalSettings m_regional;
    uego::SystemTimeSource m_clock;
    std::unique_ptr<uego::DataLog> m_log;
    std::unique_ptr<uego::Monitor> m_monitor;
    AboutWindow *m_about = nullptr;
    LogHelpWindow *m_logHelp = nullptr;
    std::string m_applicationTitle;
    bool m_activatedBefore = false;
    bool m_returningFromOwnWindow = false;
    bool m_placedOnScreen = false; // centred at the first showing
};
