#pragma once
// Draws a reading's characters cell by cell: each character an opaque cell as wide as its
// advance and as tall as the ink of digits and separators. Large digits drawn from their outlines
// cost milliseconds each; here each character's coverage is drawn once per size into an 8-bit mask,
// and a cell is the mask blended from the background to the colour and copied into place. A reading
// whose last digit changed needs only that one cell drawn again.

#include "gauge/TextFit.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

class QPainter;

class NumberCells
{
public:
    struct Placed
    {
        std::vector<QRect> cells; // one per character, side by side, in whole pixels
        int baseline = 0;         // the text's baseline, in the same coordinates
    };

    // Where the characters of `text` stand when fitted by `fit` into `box`, inside the box.
    static Placed place(const QString &text, const TextFit::Fit &fit, const QRectF &box);

    // Draws the cells of `text` (placed for it) that meet `dirty`, in `colour` on
    // `background`.
    void draw(QPainter &painter, const QString &text, const Placed &placed, const QFont &font,
              const QColor &colour, const QColor &background, const QRegion &dirty);

private:
    const QImage &mask(QChar c, const QFont &font, const QSize &size, int baseline);

    QHash<QChar, QImage> m_masks; // coverage of each character, for m_masksFor
    QString m_masksFor;           // the font size, cell height and baseline of the masks
    QImage m_cell;                // a cell being blended, kept to reuse its memory
};
