#pragma once
// A paint box: a 400 x 200 drawing surface that stands in for its screen pixels. Drawing
// goes onto the surface and is shown at the next paint. A paint that the window system asks
// for (first showing, a sibling beneath it repainting) and an explicit Repaint clear the
// surface to the window's background, redraw the frame beneath it (Bevel2, an etched frame
// exactly around the box) and run OnPaint synchronously.

#include "view/GraphCanvas.h"

#include <QImage>
#include <QPen>
#include <QRegion>
#include <QWidget>

#include <functional>

class TPaintBox : public QWidget, public uego::GraphCanvas
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);

    // The paint handler (OnPaint), run inside every clearing paint.
    std::function<void()> OnPaint;

    // GraphCanvas
    void SetPenColour(uego::Rgb colour) override;
    void SetPenStyle(uego::PenStyle style) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Repaint() override;

    const QImage &Surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ClearAndPaint();

    QImage m_surface;
    QPen m_pen;
    QRegion m_ownDirty; // regions this widget asked to update after drawing on the surface
    bool m_dragging = false;
};
