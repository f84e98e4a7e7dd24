#pragma once
// Where the gauge's parts lie at a size: the reading on top, as wide as the gauge and well
// over half its height; the units and the supply voltage in a row under it; the trend strip
// at the bottom, with its scale's labels at its left. The text sizes follow the height.

#include <QRectF>
#include <QSizeF>

struct GaugeLayout
{
    QRectF reading;        // the number, or the word in its place
    QRectF caption;        // the units, at the left of the row under the reading
    QRectF side;           // the supply voltage, or the port's state, at the right of that row
    QRectF labels;         // the scale's labels, right-aligned against the strip
    QRectF trend;          // the strip itself
    qreal captionPx = 0.0; // pixel sizes of the row's texts and the labels
    qreal sidePx = 0.0;
    qreal labelPx = 0.0;

    static GaugeLayout forSize(const QSizeF &size);
};
