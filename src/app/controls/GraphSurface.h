#pragma once
// The trend graph's surface: a 400 x 200 drawing surface that stands in for its screen pixels
// (at the screen's resolution: 800 x 400 device pixels on a screen scaled 2x). Drawing goes
// onto the surface at once and is shown at the next paint. A paint that the window
// system asks for (first showing, a sibling beneath it repainting) and an explicit Repaint
// of a box on the screen clear the surface to the window's background, redraw the frame
// beneath it (an etched frame exactly around the box) and run the paint handler synchronously.
// Pressing the left button on the box starts a drag that nothing accepts: the no-drop
// cursor shows until the button is released.

#include "GraphCanvas.h"

#include <QImage>
#include <QPen>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

class Bevel;
class QPainter;

class GraphSurface : public QWidget, public uego::GraphCanvas
{
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    explicit GraphSurface(QWidget *parent = nullptr);

    // The paint handler, run inside every clearing paint.
    void setPaintHandler(std::function<void()> handler) { m_paintHandler = std::move(handler); }

    // The control beneath the box (a sibling) whose part under the box every clearing
    // paint redraws.
    void setFrameBeneath(const Bevel *bevel);

    // GraphCanvas
    void setPenColour(uego::Rgb colour) override;
    void setPenStyle(uego::PenStyle style) override;
    void line(int x1, int y1, int x2, int y2) override;
    void clearAndRedraw() override;

    const QImage &surface() const { return m_surface; }
    const QPen &pen() const { return m_pen; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void clearAndPaint();
    bool matchDeviceResolution(); // true when the surface was made anew
    void alignToPixels(QPainter &painter) const;

    std::function<void()> m_paintHandler;
    QImage m_surface;
    QPen m_pen;
    QRegion m_ownDirty; // regions this widget asked to update after drawing on the surface
    QPointer<const Bevel> m_frameBeneath;
    bool m_inPaintHandler = false;
    bool m_dragging = false;
};
