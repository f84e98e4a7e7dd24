#pragma once
// The main window as laid out: its properties, the controls of its client area (each named by
// its objectName as the layout names it), the status bar and the menus. The window wires them
// to the monitor; the view shows the monitor's states on them.

#include "Fuels.h"
#include "MonitorView.h"
#include "Quantities.h"

#include <QColor>
#include <array>

class GraphSurface;
class LampShape;
class Picture;
class QAction;
class QMainWindow;
class QMenu;
class QPushButton;
class QSlider;
class StatusLine;
class TextLabel;

inline constexpr int kClientWidth = 632;
inline constexpr int kClientHeight = 402; // above the status bar
inline constexpr int kStatusBarHeight = 22;
inline constexpr const char *kMainCaption = "Brolin MIXLINK";
// The green of the lit lamps and of the warm-up message.
inline const QColor kLitGreen{0, 128, 0};

// The controls that change after layout; the others belong to the client area only.
struct MainControls
{
    GraphSurface *graph = nullptr;
    TextLabel *reading = nullptr;
    TextLabel *quantity = nullptr;
    TextLabel *fuelCaption = nullptr;
    TextLabel *warmupMessage = nullptr;
    std::array<TextLabel *, uego::kAfrGraphLabels.size()> afrScale{};
    std::array<TextLabel *, uego::kLambdaGraphLabels.size()> lambdaScale{};
    Picture *lambdaSymbol = nullptr;
    TextLabel *graphAxis = nullptr; // static texts
    TextLabel *volts = nullptr;
    std::array<LampShape *, 4> lamps{}; // by uego::Lamp
    QPushButton *logStart = nullptr;
    QPushButton *logStop = nullptr;
    QSlider *sampleRate = nullptr;
    StatusLine *statusLine = nullptr;

    QMenu *portMenu = nullptr;
    QMenu *fuelMenu = nullptr;
    std::array<QAction *, 8> portActions{};                   // COM1..COM8
    std::array<QAction *, uego::kFuels.size()> fuelActions{}; // by uego::Fuel; Other asks
    std::array<QAction *, 2> displayActions{};                // by uego::DisplayMode
    QAction *reviewLog = nullptr;
    QAction *mark = nullptr;           // M, also while the gauge is shown
    QAction *keepLastMinute = nullptr; // checkable: the records before START
    QAction *logHelp = nullptr;
    QAction *about = nullptr;
    // Window-wide keys, on no menu.
    QAction *logStartStop = nullptr; // Ctrl+L
    QAction *openMenuBar = nullptr;  // F10
};

// Lays out `window`: its properties, client area, status bar and menu bar. The menus' check
// entries toggle no mark of their own: whoever handles them sets the marks.
MainControls layOutMainWindow(QMainWindow &window);
