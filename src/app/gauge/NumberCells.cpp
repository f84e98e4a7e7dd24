#include "gauge/NumberCells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>

NumberCells::Placed NumberCells::place(const QString &text, const TextFit::Fit &fit,
                                       const QRectF &box)
{
    const QFontMetricsF metrics(fit.font);
    Placed placed;
    placed.baseline = qRound(box.top() + fit.origin.y());
    // As tall as the ink of the digits and the separators, not the font's whole line: the
    // cells are copied at every change, and the line's room for accents is a quarter of it.
    const QRectF ink = metrics.tightBoundingRect(QStringLiteral("0123456789.,"));
    const int top = std::max(qCeil(box.top()), placed.baseline + qFloor(ink.top()) - 1);
    const int bottom =
        std::min(qFloor(box.bottom()) - 1, placed.baseline + qCeil(ink.bottom()) + 1);

    // Whole-pixel advances: every cell of a character is as wide as every other, so one image
    // of it serves wherever it stands.
    placed.cells.reserve(static_cast<std::size_t>(text.size()));
    int left = qRound(box.left() + fit.origin.x());
    for (const QChar c : text) {
        const int right = left + qRound(metrics.horizontalAdvance(c));
        placed.cells.emplace_back(QPoint(left, top), QPoint(right - 1, bottom));
        left = right;
    }
    return placed;
}

void NumberCells::draw(QPainter &painter, const QString &text, const Placed &placed,
                       const QFont &font, const QColor &colour, const QColor &background,
                       const QRegion &dirty)
{
    // Each coverage value's colour, from the background (0) to the colour (255).
    QRgb shade[256];
    for (int k = 0; k < 256; ++k) {
        auto mix = [k](int from, int to) { return from + ((to - from) * k + 127) / 255; };
        shade[k] =
            qRgb(mix(background.red(), colour.red()), mix(background.green(), colour.green()),
                 mix(background.blue(), colour.blue()));
    }
    const std::size_t count = std::min(static_cast<std::size_t>(text.size()), placed.cells.size());
    for (std::size_t i = 0; i < count; ++i) {
        const QRect &rect = placed.cells[i];
        if (!dirty.intersects(rect))
            continue;
        const QImage &coverage =
            mask(text[static_cast<qsizetype>(i)], font, rect.size(), placed.baseline - rect.top());
        if (m_cell.width() < rect.width() || m_cell.height() < rect.height())
            m_cell = QImage(rect.size().expandedTo(m_cell.size()), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y) {
            const uchar *a = coverage.constScanLine(y);
            auto *out = reinterpret_cast<QRgb *>(m_cell.scanLine(y));
            for (int x = 0; x < rect.width(); ++x)
                out[x] = shade[a[x]];
        }
        painter.drawImage(rect.topLeft(), m_cell, QRect(QPoint(0, 0), rect.size()));
    }
}

const QImage &NumberCells::mask(QChar c, const QFont &font, const QSize &size, int baseline)
{
    const QString masksFor =
        QStringLiteral("%1|%2|%3").arg(font.pixelSize()).arg(size.height()).arg(baseline);
    if (masksFor != m_masksFor) {
        m_masks.clear();
        m_masksFor = masksFor;
    }
    const auto found = m_masks.constFind(c);
    if (found != m_masks.constEnd() && found->size() == size)
        return *found;

    // The character in opaque white on transparent: its alpha is its coverage.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(0.0, baseline), QString(c));
    painter.end();
    return m_masks[c] = image.convertToFormat(QImage::Format_Alpha8);
}
