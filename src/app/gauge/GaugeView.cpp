/*
 * Turns each new gauge state into the smallest region that has to be redrawn, and paints the
 * reading, the row under it, the scale labels and the trend strip. setState() compares the new
 * state with the old one and collects the changed areas in m_pending; repaintPending() passes them
 * to update(), at once or when the timer finds them due. paintEvent() then fills the background
 * and calls the painters whose area the dirty region touches. Both halves take their rectangles
 * from layout() and place the digits through the same fit, so what is marked as changed is also
 * what is drawn there.
 */
#include "gauge/GaugeView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <algorithm>
#include <cmath>

using uego::GaugeState;
using uego::MixtureBand;
using uego::ScaleSide;
using uego::TrendPoint;
using uego::TrendTick;

namespace {

// QFont takes only pixel sizes above zero, so a tiny layout is held at 1.
QFont arial(qreal pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setBold(bold);
    return font;
}

// `from` moved towards `to` by `share` (0..1).
QColor blend(const QColor &from, const QColor &to, qreal share)
{
    // Each channel moves on its own: from 0 to 255 by a share of 0.75 gives 191.
    auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// Room around the strip that its pen and marks may reach into.
constexpr int kTrendOverhang = 4;

QRect trendBounds(const GaugeLayout &layout)
{
    // Rounded outwards to whole pixels before the overhang is added. setState() and paintEvent()
    // both use these bounds, so a repaint of the strip also covers what was drawn just outside it.
    return layout.trend.toAlignedRect().adjusted(-kTrendOverhang, -kTrendOverhang, kTrendOverhang,
                                                 kTrendOverhang);
}

} // namespace

GaugeView::GaugeView(QWidget *parent) : QWidget(parent), m_fit(arial(100, true))
{
    // Every paint fills what it repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The colours have to be chosen before the first paint; afterwards changeEvent() keeps them in
    // step with the palette.
    chooseColours();
    m_repaintTimer.setSingleShot(true);
    connect(&m_repaintTimer, &QTimer::timeout, this, &GaugeView::repaintPending);
}

const GaugeLayout &GaugeView::layout() const
{
    // The cached size starts at -1 x -1, which no widget has, so the first call computes the
    // layout. The result refers to the cached member and changes with the next call after a
    // resize.
    if (size() != m_layoutSize) {
        m_layoutSize = size();
        m_layout = GaugeLayout::forSize(m_layoutSize);
    }
    return m_layout;
}

void GaugeView::setState(const GaugeState &state)
{
    // These change the colour or the kind of the whole reading, so comparing single characters is
    // not enough for them.
    const bool looks = state.face != m_state.face || state.band != m_state.band ||
                       state.alarm != m_state.alarm || state.flashLit != m_state.flashLit;
    const bool row = state.unitCaption != m_state.unitCaption ||
                     state.voltsText != m_state.voltsText || state.portText != m_state.portText ||
                     state.supplyWarning != m_state.supplyWarning ||
                     state.alarmNote != m_state.alarmNote;
    const bool scale = state.trend.scale != m_state.trend.scale;
    // A new scale moves the grid lines, so it repaints the strip as well as the labels. The mark's
    // notice counts here because it is drawn over the strip.
    const bool trend = scale || state.trend.points != m_state.trend.points ||
                       state.trend.marks != m_state.trend.marks ||
                       state.markNotice != m_state.markNotice;
    // The old text has to be taken before m_state is overwritten, as addChangedCells() compares
    // the two.
    const QString before = qs(m_state.readingText);
    m_state = state;
    const GaugeLayout &at = layout();

    const QString text = qs(m_state.readingText);
    // Words have no cells to compare, so without a number the whole box is marked at every new
    // state.
    if (looks || !m_state.showsNumber())
        m_pending += at.reading.toAlignedRect();
    else if (text != before)
        addChangedCells(before, text);
    if (row)
        m_pending += at.caption.united(at.side).toAlignedRect();
    if (scale)
        m_pending += at.labels.toAlignedRect();
    if (trend)
        m_pending += trendBounds(at);
    repaintPending();
}

// Places the old and the new number as paintEvent() would and marks only the cells whose character
// differs. From "14.7" to "14.8", with the cells unmoved, only the last one is marked.
void GaugeView::addChangedCells(const QString &before, const QString &text)
{
    const QRectF &box = layout().reading;
    const NumberCells::Placed old = NumberCells::place(before, m_fit.fit(before, box), box);
    const NumberCells::Placed now = NumberCells::place(text, m_fit.fit(text, box), box);
    if (old.cells != now.cells) {
        // Another length or shape: the number moves.
        m_pending += box.toAlignedRect();
        return;
    }
    // The cell lists are equal here, so one index serves both texts.
    for (std::size_t i = 0; i < now.cells.size(); ++i) {
        if (before[static_cast<qsizetype>(i)] != text[static_cast<qsizetype>(i)])
            m_pending += now.cells[i];
    }
}

// Called by setState() and by the timer. Before the first repaint m_repainted is not valid, so the
// first state goes through without waiting.
void GaugeView::repaintPending()
{
    if (m_pending.isEmpty())
        return;
    // At most every kRepaintMs, and always within that time of the latest state.
    if (m_repainted.isValid() && m_repainted.elapsed() < kRepaintMs) {
        // A timer already running is due at the right moment and is left alone. It is started for
        // the rest of the interval only: 100 ms after the last repaint it waits 150 ms. If it
        // fires a little early, this branch starts it again for what is left.
        if (!m_repaintTimer.isActive())
            m_repaintTimer.start(static_cast<int>(kRepaintMs - m_repainted.elapsed()));
        return;
    }
    // What the timer was waiting to repaint goes out now.
    m_repaintTimer.stop();
    m_repainted.start();
    update(m_pending);
    // Qt keeps the region passed to update() until the paint event, so collecting can start over
    // here.
    m_pending = QRegion();
}

void GaugeView::chooseColours()
{
    // Everything but the fixed warning, band and mark colours derives from the palette's base and
    // text colours.
    m_colours.background = palette().color(QPalette::Base);
    m_colours.text = palette().color(QPalette::Text);
    // Deep colours on a light base, bright ones on a dark one.
    const bool light = m_colours.background.lightness() >= 128;
    m_colours.lean = light ? QColor(200, 0, 0) : QColor(255, 80, 80);
    m_colours.rich = light ? QColor(0, 70, 200) : QColor(90, 160, 255);
    m_colours.mark = light ? QColor(150, 0, 150) : QColor(230, 130, 255);
    // The secondary texts keep most of their contrast; the grid, three quarters of the way to the
    // background, stays behind the line.
    m_colours.secondary = blend(m_colours.text, m_colours.background, 0.3);
    m_colours.grid = blend(m_colours.text, m_colours.background, 0.75);
}

QColor GaugeView::readingColour() const
{
    // The alarm outranks the band. While the flash is lit the number takes the background colour,
    // because paintReading() fills the box with the lean colour; unlit, it is the other way round.
    if (m_state.alarm)
        return m_state.flashLit ? m_colours.background : m_colours.lean;
    // Without a number the band is ignored, so the words are not coloured by it.
    if (!m_state.showsNumber())
        return m_colours.text;
    switch (m_state.band) {
    case MixtureBand::Lean:
        return m_colours.lean;
    case MixtureBand::Rich:
        return m_colours.rich;
    case MixtureBand::Normal:
        break;
    }
    return m_colours.text;
}

void GaugeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        // The derived colours are replaced first, then the whole widget is repainted without
        // regard to the kRepaintMs limit.
        chooseColours();
        update();
    }
    QWidget::changeEvent(event);
}

// Qt clips the painter to the event's region, so a part that is drawn whole still changes only the
// pixels asked for.
void GaugeView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const GaugeLayout &at = layout();
    const QRegion &dirty = event->region();

    // The number's cells are opaque: what they cover needs no filling first, which halves the
    // cost of a digit's change.
    const bool flash = m_state.alarm && m_state.flashLit;
    const QString text = qs(m_state.readingText);
    const TextFit::Fit &fit = m_fit.fit(text, at.reading);
    // Stays empty while words are shown; then nothing is taken out of the fill below.
    NumberCells::Placed placed;
    QRegion fill = event->region();
    if (m_state.showsNumber()) {
        placed = NumberCells::place(text, fit, at.reading);
        // During a lit flash the cells are not taken out: paintReading() lays its own fill over
        // the box.
        if (!flash) {
            for (const QRect &cell : placed.cells)
                fill -= cell;
        }
    }
    for (const QRect &rect : fill)
        painter.fillRect(rect, m_colours.background);

    // The painters run after the fill, which would otherwise wipe out what they drew.
    if (dirty.intersects(at.reading.toAlignedRect()))
        paintReading(painter, text, fit, placed, dirty);
    if (dirty.intersects(at.caption.united(at.side).toAlignedRect()))
        paintRow(painter);
    if (dirty.intersects(at.labels.toAlignedRect()))
        paintLabels(painter);
    if (dirty.intersects(trendBounds(at)))
        paintTrend(painter);
}

void GaugeView::paintReading(QPainter &painter, const QString &text, const TextFit::Fit &fit,
                             const NumberCells::Placed &placed, const QRegion &dirty)
{
    const QRectF &box = layout().reading;
    const bool flash = m_state.alarm && m_state.flashLit;
    const QColor &background = flash ? m_colours.lean : m_colours.background;
    // Has to come before the number or the word, which is drawn on top of it.
    if (flash)
        painter.fillRect(box, background);

    if (m_state.showsNumber()) {
        // The cells paint their own background, so they need the same colour as the fill around
        // them.
        m_cells.draw(painter, text, placed, fit.font, readingColour(), background, dirty);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(fit.font);
    painter.setPen(readingColour());
    // The fit's origin is relative to the box's corner and is the left end of the text's baseline,
    // as drawText() expects for a point.
    painter.drawText(box.topLeft() + fit.origin, text);
}

void GaugeView::paintRow(QPainter &painter)
{
    painter.setPen(m_colours.secondary);
    const GaugeLayout &at = layout();
    painter.setFont(arial(at.captionPx, true));
    painter.drawText(at.caption, Qt::AlignLeft | Qt::AlignVCenter, qs(m_state.unitCaption));

    // "MUTED" at the left of the row's right part, bold in the warning colour.
    qreal left = at.side.left();
    if (!m_state.alarmNote.empty()) {
        const QFont font = arial(at.sidePx, true);
        const QString note = qs(m_state.alarmNote);
        painter.setFont(font);
        painter.setPen(m_colours.lean);
        painter.drawText(at.side, Qt::AlignLeft | Qt::AlignVCenter, note);
        // Leaves a gap of one text size after the note: with the right part starting at 250, a
        // note 60 wide and a text size of 20, the side text may begin at 330.
        left += QFontMetricsF(font).horizontalAdvance(note) + at.sidePx;
    }
    paintSide(painter, left);
}

void GaugeView::paintSide(QPainter &painter, qreal left)
{
    // The voltage, or without a signal the port's state, which may be long; a low supply bold
    // in the warning colour, after "LOW VOLTS".
    const GaugeLayout &at = layout();
    const bool low = !m_state.supplyWarning.empty();
    // The port's state shows only when there is no number and it has a text; otherwise the voltage
    // does.
    QString side = qs(m_state.showsNumber() || m_state.portText.empty() ? m_state.voltsText
                                                                        : m_state.portText);
    if (low)
        side = qs(m_state.supplyWarning) + QStringLiteral("  ") + side;
    const QFont font = arial(at.sidePx, low);
    // A note wider than the right part would give a negative width; the limit makes the room empty
    // instead.
    const QRectF room(QPointF(std::min(left, at.side.right()), at.side.top()),
                      at.side.bottomRight());
    painter.setFont(font);
    painter.setPen(low ? m_colours.lean : m_colours.secondary);
    painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(side, Qt::ElideRight, room.width()));
}

void GaugeView::paintLabels(QPainter &painter)
{
    const QRectF &trend = layout().trend;
    const QRectF &labels = layout().labels;
    const qreal px = layout().labelPx;
    painter.setPen(m_colours.secondary);
    painter.setFont(arial(px, false));
    for (const TrendTick &tick : m_state.trend.scale.ticks) {
        // Tick heights are shares of the strip from its bottom, while y grows downwards. With the
        // strip from 300 to 400, a tick at 0.25 lies at 375, and a label size of 10 gives a box
        // from 369 to 381. The 0.6 matches the half label that GaugeLayout keeps free above and
        // below the strip.
        const qreal y = trend.bottom() - tick.y * trend.height();
        painter.drawText(QRectF(labels.left(), y - px * 0.6, labels.width(), px * 1.2),
                         Qt::AlignRight | Qt::AlignVCenter, qs(tick.label));
    }
}

void GaugeView::paintTrend(QPainter &painter)
{
    const QRectF &trend = layout().trend;
    // paintReading() may have left antialiasing on; the grid's straight lines are drawn without
    // it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_colours.grid, 1));
    painter.setBrush(Qt::NoBrush);
    for (const TrendTick &tick : m_state.trend.scale.ticks) {
        const qreal y = trend.bottom() - tick.y * trend.height();
        painter.drawLine(QPointF(trend.left(), y), QPointF(trend.right(), y));
    }
    painter.drawLine(trend.topLeft(), trend.bottomLeft());
    painter.drawLine(trend.topRight(), trend.bottomRight());

    // Maps shares of the strip to widget coordinates. A negative x falls left of the strip, which
    // lets the line enter from the edge.
    auto place = [&trend](const TrendPoint &p) {
        return QPointF(trend.left() + p.x * trend.width(), trend.bottom() - p.y * trend.height());
    };

    // The line, broken at every gap; it runs in from beyond the left edge. A one-pixel
    // antialiased line is the cheapest to draw by far (a wide pen's outline costs several
    // times more): on a tall strip it is drawn again one and two pixels lower for weight.
    painter.save();
    // Cuts exactly at the left and right edges but leaves the overhang above and below for the
    // lowered passes.
    painter.setClipRect(trend.adjusted(0, -kTrendOverhang, 0, kTrendOverhang));
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_line.clear();
    m_runs.clear();
    for (const TrendPoint &point : m_state.trend.points) {
        // m_runs holds the index at which each run begins. A run opens only at a point with
        // breakBefore, so the line starts at the first point that has it.
        if (point.breakBefore)
            m_runs.push_back(m_line.size());
        m_line.push_back(place(point));
    }
    // The end index closes the last run. Five points with breaks at 0 and 3 give 0, 3, 5: runs of
    // three and two points. Without points the list is just 0 and nothing is drawn.
    m_runs.push_back(m_line.size());
    // A strip 150 high gets one pass, 300 two, and 450 or more three.
    const int passes = std::clamp(qRound(trend.height() / 150.0), 1, 3);
    QPen pen(m_colours.text, 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (int pass = 0; pass < passes; ++pass) {
        // Saved for each pass so that the shifts do not add up: the third pass lies two pixels
        // lower, not three.
        painter.save();
        painter.translate(0.0, pass);
        for (std::size_t r = 0; r + 1 < m_runs.size(); ++r) {
            const std::size_t first = m_runs[r];
            const int count = static_cast<int>(m_runs[r + 1] - first);
            if (count == 1) // a sample alone between two gaps: a dot
                painter.drawRect(QRectF(m_line[first] - QPointF(1.0, 1.0), QSizeF(2.0, 2.0)));
            else
                painter.drawPolyline(m_line.data() + first, count);
        }
        painter.restore();
    }

    // Off the scale: a mark on the edge the sample lies beyond, pointing out of the strip, in
    // the colour of that side (leaner above, richer below). Marks closer than half their
    // width to the last one drawn on their edge add nothing and are left out.
    const qreal mark = std::max<qreal>(6.0, trend.height() * 0.12);
    painter.setPen(Qt::NoPen);
    // Far enough left that the first mark on either edge is drawn.
    qreal lastAbove = -1e9;
    qreal lastBelow = -1e9;
    for (const TrendPoint &point : m_state.trend.points) {
        // Samples still left of the strip belong to the line only and get no mark.
        if (point.side == ScaleSide::Within || point.x < 0.0)
            continue;
        const QPointF at = place(point);
        const bool above = point.side == ScaleSide::Above;
        // A reference, so the update below reaches the right edge's own variable; marks on one
        // edge do not crowd out those on the other. The distance test relies on the points coming
        // in order of x.
        qreal &last = above ? lastAbove : lastBelow;
        if (at.x() - last < mark / 2.0)
            continue;
        last = at.x();
        // The tip sits at the sample's place and the base lies inside the strip: below the tip at
        // the top edge, above it at the bottom one.
        const qreal base = above ? at.y() + mark : at.y() - mark;
        const QPolygonF triangle{at, QPointF(at.x() - mark / 2.0, base),
                                 QPointF(at.x() + mark / 2.0, base)};
        painter.setBrush(above ? m_colours.lean : m_colours.rich);
        painter.drawPolygon(triangle);
    }
    // Ends the clip, the antialiasing and the empty pen before the marks are drawn over the line.
    painter.restore();
    paintMarks(painter);
}

void GaugeView::paintMarks(QPainter &painter)
{
    const QRectF &trend = layout().trend;
    const qreal px = layout().labelPx;
    painter.save();
    painter.setClipRect(trend.adjusted(0, -kTrendOverhang, 0, kTrendOverhang));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(arial(px * 0.8, true));
    const QFontMetricsF metrics(painter.font());
    for (const uego::TrendMark &mark : m_state.trend.marks) {
        // Rounded to a whole pixel so that the upright line stays sharp without antialiasing.
        const qreal x = std::round(trend.left() + mark.x * trend.width());
        painter.setPen(QPen(m_colours.mark, 2));
        painter.drawLine(QPointF(x, trend.top()), QPointF(x, trend.bottom()));
        // The label left of the line, where the strip has run already.
        const QString label = qs(mark.label);
        const qreal width = metrics.horizontalAdvance(label);
        // The box ends two pixels left of the line's position: at x = 200 a label 30 wide gets 166
        // to 198.
        painter.drawText(QRectF(x - width - 4, trend.top() + 2, width + 2, metrics.height()),
                         Qt::AlignRight | Qt::AlignTop, label);
    }
    if (!m_state.markNotice.empty()) {
        // The confirmation over the strip's top left, on the background.
        const QString notice = qs(m_state.markNotice);
        const QRectF box(trend.left() + 4, trend.top() + 2,
                         std::min(metrics.horizontalAdvance(notice) + 8, trend.width() - 8),
                         metrics.height() + 4);
        // Drawn after the mark lines, so the fill covers any that pass under the notice.
        painter.fillRect(box, m_colours.background);
        painter.setPen(m_colours.mark);
        // In a strip 300 wide the box is at most 292, and a longer notice is elided to 284,
        // leaving four pixels at each side.
        painter.drawText(box, Qt::AlignCenter,
                         metrics.elidedText(notice, Qt::ElideRight, box.width() - 8));
    }
    painter.restore();
}
