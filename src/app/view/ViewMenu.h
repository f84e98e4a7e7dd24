#pragma once
// The "View" menu, after "Display Type": the gauge view (F11), the night view, the lean
// alarm's settings and its mute. Its actions are also the window's own, so that their keys
// work whatever the window shows, the menu bar hidden or not.

class QAction;
class QMainWindow;
class QMenu;

struct ViewControls
{
    QMenu *menu = nullptr;
    QAction *gauge = nullptr; // checkable, F11: the gauge view in and out
    QAction *night = nullptr; // checkable: the night view (NightView)
    QAction *alarm = nullptr; // opens the alarm's settings
    QAction *mute = nullptr;  // checkable: no beeps for the rest of the run
    // Escape, not in the menu: leaves the gauge view; enabled only while it is shown.
    QAction *leaveGauge = nullptr;
};

// Adds the menu to `window`'s menu bar, after "Display Type", and its keys to the window.
ViewControls addViewMenu(QMainWindow &window);
