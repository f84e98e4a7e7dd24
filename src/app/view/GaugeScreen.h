#pragma once
// Switches the main window between its laid-out content and the gauge. The gauge covers the
// window below the menu bar, full screen when entered; the laid-out content and the status bar
// are hidden meanwhile (the monitor goes on underneath: nothing of it belongs to them). Leaving
// brings the window back as it was when entered: its state, size and place; entered before the
// window was first shown, as laid out and centred.

#include <QByteArray>
#include <QObject>
#include <QSize>

class GaugeView;
class QMainWindow;

class GaugeScreen : public QObject
{
    Q_OBJECT

public:
    // `gauge` is a child of `window`, hidden until entered.
    GaugeScreen(QMainWindow &window, GaugeView &gauge);

    void enter();
    void leave();
    bool shown() const { return m_shown; }

signals:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeGauge();

    QMainWindow &m_window;
    GaugeView &m_gauge;
    bool m_shown = false;
    QSize m_laidOutSize;    // the window's size as laid out
    QByteArray m_geometry;  // the window's geometry when the gauge was entered
    bool m_wasShown = true; // the window had been shown when the gauge was entered
};
