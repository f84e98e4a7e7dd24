#include "controls/GraphSurface.h"

#include "CoreText.h"
#include "controls/Controls.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

GraphSurface::GraphSurface(QWidget *parent) : QWidget(parent), m_pen(Qt::black, 1, Qt::SolidLine)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    matchDeviceResolution();
}

void GraphSurface::matchDeviceResolution()
{
    // On a scaled screen the surface has the screen's pixels (800 x 400 at 2x); drawing on
    // it stays in the box's own coordinates, so the trace is sharp rather than stretched.
    // Moved to a screen of another scale, the surface keeps what it shows, scaled over pixel
    // by pixel (at twice the scale exactly as if drawn there).
    const qreal ratio = devicePixelRatioF();
    if (!m_surface.isNull() && m_surface.devicePixelRatio() == ratio)
        return;
    QImage surface(QSizeF(kWidth * ratio, kHeight * ratio).toSize(), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(palette().color(QPalette::Window));
    if (!m_surface.isNull()) {
        QPainter painter(&surface);
        painter.drawImage(QRectF(0, 0, kWidth, kHeight), m_surface);
    }
    m_surface = surface;
}

void GraphSurface::alignToPixels(QPainter &painter) const
{
    // A 1-pixel line at whole coordinates fills the pixel right of and below the point. On a
    // scaled surface the pen is wider than a device pixel and centred on the point, so it
    // would straddle two of the box's pixels; moved by half a pixel it fills exactly the
    // device pixels of the box's pixel.
    if (m_surface.devicePixelRatio() != 1.0)
        painter.translate(0.5, 0.5);
}

void GraphSurface::setFrameBeneath(const Bevel *bevel)
{
    m_frameBeneath = bevel;
}

void GraphSurface::setPenColour(uego::Rgb colour)
{
    m_pen.setColor(QColor(colour.r, colour.g, colour.b));
}

void GraphSurface::setPenStyle(uego::PenStyle style)
{
    m_pen.setStyle(style == uego::PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
}

void GraphSurface::line(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(&m_surface);
        alignToPixels(painter);
        painter.setPen(m_pen);
        painter.drawLine(x1, y1, x2, y2);
    }
    // The pixels that may have changed, kept within the surface (the painter clips the
    // drawing itself; this keeps the arithmetic clear of far-off coordinates).
    const auto clampX = [](int x) { return std::clamp(x, -1, kWidth); };
    const auto clampY = [](int y) { return std::clamp(y, -1, kHeight); };
    const QRect changed = QRect(QPoint(clampX(std::min(x1, x2)), clampY(std::min(y1, y2))),
                                QPoint(clampX(std::max(x1, x2)), clampY(std::max(y1, y2))))
                              .adjusted(-1, -1, 1, 1) &
                          rect();
    if (!changed.isEmpty())
        update(changed);
}

void GraphSurface::text(int x, int y, const std::string &text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    const QString shown = fromCore(text);
    QRect box;
    {
        QPainter painter(&m_surface);
        painter.setFont(font);
        painter.setPen(m_pen.color());
        box =
            painter.boundingRect(QRect(x, y, kWidth, kHeight), Qt::AlignLeft | Qt::AlignTop, shown);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, shown);
    }
    update(box.adjusted(-1, -1, 1, 1) & rect());
}

void GraphSurface::clear()
{
    m_surface.fill(palette().color(QPalette::Window));
    if (m_frameBeneath) {
        QPainter painter(&m_surface); // Qt's frame drawing aligns to device pixels itself
        m_frameBeneath->draw(painter, m_frameBeneath->geometry().translated(-pos()));
    }
    update();
}

void GraphSurface::paintEvent(QPaintEvent *)
{
    matchDeviceResolution();
    // The surface pixel for pixel on the device; the painter clips it to the region.
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_surface);
}

void GraphSurface::mousePressEvent(QMouseEvent *event)
{
    // A drag that no control accepts: the no-drop cursor while the button is held.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        setCursor(Qt::ForbiddenCursor);
    }
    event->accept();
}

void GraphSurface::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    event->accept();
}
