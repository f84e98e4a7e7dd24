#pragma once
// Fits a line of text into a box as large as it will go: the text's ink (its outline's
// bounding box, not its line height and advance) is scaled to the box's width or height,
// whichever it meets first, and centred in it. A fit is measured once at a reference size
// and kept per box size and text shape (the text with every digit as "0": the digits of a
// proportional font with tabular figures share one width), so a reading that changes its
// digits but not its length costs no measuring.

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>

class TextFit
{
public:
    struct Fit
    {
        QFont font;     // the base font at the fitted pixel size
        QPointF origin; // the text's baseline start, from the box's top-left corner
    };

    // `base` is the font whose size the fit chooses (family, weight, hinting).
    explicit TextFit(const QFont &base);

    const Fit &fit(const QString &text, const QRectF &box);

private:
    // The gauge's widget tests count the fits measured (GaugeView's test seam).
    friend struct GaugeViewTestSeam;

    QFont m_base;
    QHash<QString, Fit> m_fits; // by box and shape
    int m_measured = 0;         // the cache's misses since the fit was made
};
