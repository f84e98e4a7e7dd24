#include "gauge/GaugeLayout.h"

#include <algorithm>

namespace {

// Shares of the height, from the top.
constexpr qreal kReadingBottom = 0.62;
constexpr qreal kRowBottom = 0.72;
constexpr qreal kTrendTop = 0.74;

constexpr qreal kMargin = 0.02;        // of the smaller side
constexpr qreal kLabelColumn = 2.6;    // label widths, in label pixel sizes ("0.7", "18")
constexpr qreal kLabelsPerStrip = 6.5; // label pixel size: the strip's height over this

} // namespace

GaugeLayout GaugeLayout::forSize(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal margin = std::max<qreal>(2.0, kMargin * std::min(w, h));

    GaugeLayout layout;
    layout.reading = QRectF(QPointF(margin, margin), QPointF(w - margin, kReadingBottom * h));

    const QRectF row(QPointF(margin, kReadingBottom * h), QPointF(w - margin, kRowBottom * h));
    layout.captionPx = std::max<qreal>(8.0, row.height() * 0.75);
    layout.sidePx = std::max<qreal>(8.0, row.height() * 0.55);
    layout.caption = QRectF(row.topLeft(), QSizeF(row.width() * 0.4, row.height()));
    layout.side = QRectF(QPointF(row.left() + row.width() * 0.4, row.top()), row.bottomRight());

    const QRectF strip(QPointF(margin, kTrendTop * h), QPointF(w - margin, h - margin));
    layout.labelPx = std::max<qreal>(8.0, strip.height() / kLabelsPerStrip);
    const qreal labelWidth = layout.labelPx * kLabelColumn;
    layout.labels = QRectF(strip.topLeft(), QSizeF(labelWidth, strip.height()));
    // The labels stand centred on the ticks at the strip's top and bottom edges: the strip
    // leaves room for their halves.
    const qreal halfLabel = layout.labelPx * 0.6;
    layout.trend = QRectF(QPointF(strip.left() + labelWidth + margin, strip.top() + halfLabel),
                          QPointF(strip.right(), strip.bottom() - halfLabel));
    return layout;
}
