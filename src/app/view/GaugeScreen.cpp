/*
 * Swaps a main window's central widget and status bar for a gauge laid over it in full screen, and
 * back again. enter() records how the window stood and leave() uses that record; m_shown makes a
 * repeated call to either do nothing. While the gauge is shown, an event filter on the window
 * keeps it fitted.
 */
#include "view/GaugeScreen.h"

#include "gauge/GaugeView.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

GaugeScreen::GaugeScreen(QMainWindow &window, GaugeView &gauge)
    : QObject(&window), m_window(window), m_gauge(gauge), m_laidOutSize(window.size())
{
    m_gauge.hide();
    m_window.installEventFilter(this);
}

void GaugeScreen::enter()
{
    if (m_shown)
        return;
    // Set before showFullScreen(), so that the filter already answers the resize this causes.
    m_shown = true;
    m_wasShown = m_window.isVisible();
    if (m_wasShown)
        m_geometry = m_window.saveGeometry();
    m_window.centralWidget()->hide();
    m_window.statusBar()->hide();
    placeGauge();
    m_gauge.show();
    m_gauge.raise();
    m_gauge.setFocus();
    m_window.showFullScreen();
    emit shownChanged(true);
}

void GaugeScreen::leave()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_gauge.hide();
    m_window.centralWidget()->show();
    m_window.statusBar()->show();
    // Full screen is left first, so that the size and place set below apply to a normal window.
    m_window.showNormal();
    if (m_wasShown) {
        m_window.restoreGeometry(m_geometry);
    } else {
        m_window.resize(m_laidOutSize);
        if (const QScreen *screen = m_window.screen())
            m_window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                              m_window.frameGeometry().size(),
                                              screen->availableGeometry())
                              .topLeft());
    }
    emit shownChanged(false);
}

void GaugeScreen::placeGauge()
{
    const QMenuBar *bar = m_window.menuBar();
    // QRect's bottom() is the last row inside, hence the 1: a bar 22 high at the top has bottom
    // 21, and the gauge starts at 22.
    const int top = bar->isVisible() ? bar->geometry().bottom() + 1 : 0;
    m_gauge.setGeometry(0, top, m_window.width(), m_window.height() - top);
}

bool GaugeScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_shown && watched == &m_window &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeGauge();
    // The event is passed on, so the window still handles it itself.
    return QObject::eventFilter(watched, event);
}
