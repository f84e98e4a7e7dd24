#pragma once
// View > Night (--night): while it is on the whole program draws in one dark palette: the gauge
// (its digits in the palette's text colour, which nothing on it outshines), the menu bar and the
// status bar, and every window the program opens (the alarm's settings, the file dialogs, the
// message boxes, the review and the help windows), which all take the application's palette.
// The main window's own controls keep the colours they are laid out in (navy captions, lit
// lamps on the button face), which the dark palette would make unreadable. Turned off, the
// palettes as they were come back.

#include <QPalette>

class QMainWindow;

// The night palette: near-black faces and a black base, text in the grey of the gauge's digits
// at night, dim selections and links.
QPalette nightPalette();

class NightView
{
public:
    // The night view of `window`, off.
    explicit NightView(QMainWindow &window);
    // Night ends with the window: the application's palette is given back.
    ~NightView();
    NightView(const NightView &) = delete;
    NightView &operator=(const NightView &) = delete;

    void setOn(bool on);
    bool isOn() const { return m_on; }

private:
    QMainWindow &m_window;
    bool m_on = false;
    QPalette m_application; // the application's palette before night
    QPalette m_toolTips;    // the tooltips' palette before night
    QPalette m_laidOut;     // the window's own palette, as laid out
};
