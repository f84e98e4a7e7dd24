/*
 * Paints the shares last given to setShares as three strips side by side over a grey ground.
 * setShares stores them and asks for a repaint, and paintEvent reads them back.
 */
#include "BandBar.h"

#include <QPainter>
#include <cmath>

namespace {

// As the gauge colours its reading.
const QColor kRich(0, 70, 200);
const QColor kNormal(0, 140, 0);
const QColor kLean(200, 0, 0);
const QColor kEmpty(225, 225, 225);

} // namespace

BandBar::BandBar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BandBar::setShares(const uego::BandShares &shares, const QString &text)
{
    m_shares = shares;
    m_text = text;
    setToolTip(text);
    setAccessibleDescription(text);
    update();
}

void BandBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bar = rect();
    painter.fillRect(bar, kEmpty);
    // Each band from where the one before it ended, so that rounding leaves no seam.
    double from = 0.0;
    const std::pair<double, QColor> bands[] = {
        {m_shares.rich, kRich}, {m_shares.normal, kNormal}, {m_shares.lean, kLean}};
    for (const auto &[share, colour] : bands) {
        // Both edges are rounded from the running sum, not from a width: at 160 pixels, shares of
        // 0.125, 0.7 and 0.175 give edges at 0, 20, 132 and 160.
        const int left = bar.left() + static_cast<int>(std::lround(from * bar.width()));
        from += share;
        const int right = bar.left() + static_cast<int>(std::lround(from * bar.width()));
        painter.fillRect(QRect(left, bar.top(), right - left, bar.height()), colour);
    }
}
