#pragma once
// The trend graph's surface: a 400 x 200 drawing surface that holds its pixels (at the
// screen's resolution: 800 x 400 device pixels on a screen scaled 2x). Drawing goes onto the
// surface at once and shows at the next paint; a paint, whoever asks for it, only shows the
// surface. Clearing fills it with the window's background and redraws the frame beneath it
// (an etched frame exactly around the box).
// Pressing the left button on the box starts a drag that nothing accepts: the no-drop
// cursor shows until the button is released.

#include "GraphCanvas.h"

#include <QImage>
#include <QPen>
#include <QPointer>
#include <QWidget>

class Bevel;
class QPainter;

class GraphSurface : public QWidget, public uego::GraphCanvas
{
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    explicit GraphSurface(QWidget *parent = nullptr);

    // The control beneath the box (a sibling) whose part under the box a clear redraws.
    void setFrameBeneath(const Bevel *bevel);

    // GraphCanvas
    void setPenColour(uego::Rgb colour) override;
    void setPenStyle(uego::PenStyle style) override;
    void line(int x1, int y1, int x2, int y2) override;
    void text(int x, int y, const std::string &text) override;
    void clear() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void matchDeviceResolution();
    void alignToPixels(QPainter &painter) const;

    QImage m_surface;
    QPen m_pen;
    QPointer<const Bevel> m_frameBeneath;
    bool m_dragging = false;
};
