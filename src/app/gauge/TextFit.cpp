#include "gauge/TextFit.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kReferencePx = 256;
// The ink of other digits may stand out of the zeros' by a few hundredths of their size
// ("4" reaches further left): the fit leaves that much to spare.
constexpr qreal kSpare = 0.96;
// Fits kept at most; a window dragged through many sizes starts the cache afresh.
constexpr int kMostFits = 64;

QString shapeOf(const QString &text)
{
    QString shape = text;
    for (QChar &c : shape) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    return shape;
}

} // namespace

TextFit::TextFit(const QFont &base) : m_base(base)
{
    m_base.setHintingPreference(QFont::PreferNoHinting);
}

const TextFit::Fit &TextFit::fit(const QString &text, const QRectF &box)
{
    const QString shape = shapeOf(text);
    const QString key = QStringLiteral("%1x%2|%3")
                            .arg(box.width(), 0, 'f', 1)
                            .arg(box.height(), 0, 'f', 1)
                            .arg(shape);
    const auto found = m_fits.constFind(key);
    if (found != m_fits.constEnd())
        return *found;

    if (m_fits.size() >= kMostFits)
        m_fits.clear();
    ++m_measured;

    QFont reference = m_base;
    reference.setPixelSize(kReferencePx);
    QPainterPath path;
    path.addText(QPointF(0.0, 0.0), reference, shape);
    const QRectF ink = path.boundingRect();

    Fit fit;
    fit.font = m_base;
    if (ink.width() <= 0.0 || ink.height() <= 0.0) {
        fit.font.setPixelSize(std::max(1, static_cast<int>(box.height())));
        return m_fits[key] = fit;
    }
    const qreal scale = std::min(box.width() / ink.width(), box.height() / ink.height()) * kSpare;
    const int pixelSize = std::max(1, static_cast<int>(std::floor(kReferencePx * scale)));
    fit.font.setPixelSize(pixelSize);
    const qreal actual = static_cast<qreal>(pixelSize) / kReferencePx;
    fit.origin = QPointF(box.width() / 2.0 - ink.center().x() * actual,
                         box.height() / 2.0 - ink.center().y() * actual);
    return m_fits[key] = fit;
}
