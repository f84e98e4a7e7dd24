/*
 * Builds a view of one or two logged runs, paints it, and lets the user zoom, pan and read values
 * in it. wholeRunView chooses the panels and axis ranges from the data, and LogPlotPainter draws
 * any such view at a given size, so the widget and picture() share one drawing path. LogPlot keeps
 * the whole run's spans beside the view on show; its handlers change the view and go back to the
 * whole from that copy. A change of span is followed by viewChanged, which also renews the
 * cursor's reading. The view's panels and valueSpans share one index and must match in length.
 */
#include "LogPlot.h"

#include "CoreText.h"
#include "Mixture.h"
#include "Quantities.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using uego::DisplayMode;
using uego::TimeSpan;

namespace {

const QColor kBackground(255, 255, 255);
const QColor kFrame(0, 0, 0);
const QColor kGrid(225, 225, 225);
const QColor kLine(0, 0, 160);
const QColor kComparedLine(220, 100, 0);
const QColor kStoichiometric(0, 140, 0);
// Mostly transparent, because the band is filled over the grid lines and they have to show
// through.
const QColor kMarginBand(0, 140, 0, 28);
const QColor kText(40, 40, 40);
const QColor kCursor(200, 0, 0);

constexpr int kMinimumGridSpacing = 22; // pixels between value lines
// Raised to the number of notches: 1 gives 0.8, 2 gives 0.64 and -1 gives 1.25, so a notch forward
// and a notch back cancel out.
constexpr double kZoomPerNotch = 0.8;

const char *quantityName(DisplayMode quantity)
{
    return quantity == DisplayMode::Lambda ? "Lambda" : "AFR";
}

// The step of the value lines: the smallest of 1, 2, 5 times a power of ten that leaves
// `minimumPixels` between lines.
double valueStep(double valuesPerPixel, int minimumPixels)
{
    const double wanted = valuesPerPixel * minimumPixels;
    // The lower limit keeps log10 away from zero. At 0.02 per pixel and 22 pixels, 0.44 is wanted:
    // the power starts at 0.1, the steps 0.1 and 0.2 are too small, and 0.5 is returned.
    double power = std::pow(10.0, std::floor(std::log10(std::max(wanted, 1e-6))));
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (factor * power >= wanted)
                return factor * power;
        }
        // Reached when five times the power still falls short: for 0.7 wanted, 0.5 fails and the
        // next round returns 1.0.
        power *= 10.0;
    }
}

} // namespace

// Marks and legend take their colours from here; paintPanel draws the curves with the same two
// constants, so a change has to keep them in step.
QColor runColour(int run)
{
    return run == 0 ? kLine : kComparedLine;
}

// The pointer leads into `data` itself and is good only while that data lives. Null stands both
// for no data and for a run without the quantity, so callers can pass an absent second run
// straight in.
const uego::PlotSeries *seriesOf(const uego::LogReviewData *data, DisplayMode quantity)
{
    if (data == nullptr)
        return nullptr;
    for (const uego::PlotSeries &series : data->series) {
        if (series.quantity == quantity)
            return &series;
    }
    return nullptr;
}

LogPlotView wholeRunView(std::shared_ptr<const uego::LogReviewData> data,
                         std::shared_ptr<const uego::LogReviewData> compared, double offset)
{
    LogPlotView view;
    view.data = std::move(data);
    // Tests view.data, since the parameter was emptied by the move above. A second run is dropped
    // when there is no first, because the painting takes its number and time formats from the
    // first.
    view.compared = view.data ? std::move(compared) : nullptr;
    view.comparedOffset = offset;
    if (!view.data)
        return view;
    view.span = view.data->whole;
    // A second run without records leaves the span alone. If only the second has records, its own
    // span is used, moved by the offset: 0 to 60 s with an offset of 5 becomes 5 to 65 s.
    if (view.compared && view.compared->contents.recordCount > 0) {
        const uego::TimeSpan second = view.compared->whole;
        view.span = view.data->contents.recordCount == 0
                        ? uego::TimeSpan{second.from + offset, second.to + offset}
                        : uego::comparedSpan(view.span, second, offset);
    }
    // The order here is the order of the panels from top to bottom.
    for (const DisplayMode quantity : {DisplayMode::AirFuelRatio, DisplayMode::Lambda}) {
        // Stays empty until a run has the quantity, so one that neither run has gets no panel.
        // Readings of 12 to 15 in one run and 11 to 14 in the other join to 11 to 15.
        std::optional<std::pair<double, double>> range;
        for (const uego::PlotSeries *series :
             {seriesOf(view.data.get(), quantity), seriesOf(view.compared.get(), quantity)}) {
            if (series == nullptr)
                continue;
            range = range ? std::pair{std::min(range->first, series->minimum),
                                      std::max(range->second, series->maximum)}
                          : std::pair{series->minimum, series->maximum};
        }
        if (!range)
            continue;
        // Pushed as a pair: paintPanel looks up both lists with the same index.
        view.panels.push_back(quantity);
        view.valueSpans.push_back(uego::valueAxisSpan(quantity, range->first, range->second));
    }
    return view;
}

// Times are on the first run's axis. The second run's follow the first's, so the list as a whole
// need not be in time order.
std::vector<double> markTimes(const LogPlotView &view)
{
    std::vector<double> times;
    if (view.data) {
        for (const uego::RunMark &mark : view.data->marks)
            times.push_back(mark.time);
    }
    if (view.compared) {
        for (const uego::RunMark &mark : view.compared->marks)
            times.push_back(mark.time + view.comparedOffset);
    }
    return times;
}

QString pictureTitle(const LogPlotView &view)
{
    if (!view.data)
        return {};
    const std::string &symbol = view.data->contents.format.decimalSymbol;
    if (view.compared)
        return fromCore(uego::plotTitle(view.data->fileName, view.compared->fileName, view.fuel,
                                        view.marginPercent, symbol));
    return fromCore(uego::plotTitle(view.data->fileName, view.fuel, view.marginPercent, symbol));
}

// --- LogPlotPainter ---

QRect LogPlotPainter::panelRect(const QSize &size, int index, int count, bool titled)
{
    // No panels count as one, which keeps the division below valid.
    count = std::max(count, 1);
    const int top = kTopMargin + (titled ? kTitleHeight : 0);
    const int bottom = size.height() - kBottomMargin;
    // The spacing lies between panels only, hence count - 1. If 410 pixels were left between the
    // margins and the spacing were 10, two panels would get 200 each. At least one pixel remains
    // in a tiny window, as frame sizes are used as divisors elsewhere.
    const int height = std::max(1, (bottom - top - kPanelSpacing * (count - 1)) / count);
    return {kLeftMargin, top + index * (height + kPanelSpacing),
            std::max(1, size.width() - kLeftMargin - kRightMargin), height};
}

void LogPlotPainter::paint(QPainter &painter, const QSize &size) const
{
    painter.fillRect(QRect(QPoint(0, 0), size), kBackground);
    const bool titled = !m_title.isEmpty();
    if (titled)
        paintTitle(painter, size);
    const auto &data = m_view.data;
    // Without data the picture is left blank; data that yields no panel gets the message.
    // Everything after this point may rely on a first run and at least one panel.
    if (!data || m_view.panels.empty()) {
        painter.setPen(kText);
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter,
                         data ? QStringLiteral("No records") : QString());
        return;
    }
    const int count = static_cast<int>(m_view.panels.size());
    for (int i = 0; i < count; ++i) {
        const QRect frame = panelRect(size, i, count, titled);
        paintPanel(painter, frame, static_cast<std::size_t>(i));
        // Mark labels go into the top panel alone, while the lines cross every panel.
        paintMarks(painter, frame, i == 0);
    }
    // Panels share their left edge and width, so the first one's frame serves for the horizontal
    // scale and only the bottom comes from the last.
    paintTimeAxis(painter, size, panelRect(size, 0, count, titled),
                  panelRect(size, count - 1, count, titled).bottom() + 1);
    // Painted last, so that its filled box covers the curves instead of being crossed by them.
    if (m_view.compared)
        paintLegend(painter, panelRect(size, 0, count, titled));
}

void LogPlotPainter::paintTitle(QPainter &painter, const QSize &size) const
{
    // The bold font must not outlast the title: the panels and the axis take their metrics from
    // the painter's font.
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kText);
    const QRect band(kLeftMargin, kTopMargin / 2, size.width() - kLeftMargin - kRightMargin,
                     kTitleHeight);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideMiddle, band.width()));
    painter.restore();
}

void LogPlotPainter::paintPanel(QPainter &painter, const QRect &frame, std::size_t index) const
{
    const DisplayMode quantity = m_view.panels[index];
    // Plain copies: a lambda below uses them, and clang-tidy's parser (clang 14) cannot
    // capture a structured binding.
    const double low = m_view.valueSpans[index].first;
    const double high = m_view.valueSpans[index].second;
    const TimeSpan &span = m_view.span;
    const double width = frame.width();
    // One less than the frame's height, so that the lowest value falls on the last pixel row: in a
    // frame of 201 rows, the high end is at row 0 and the low end at row 200.
    const double height = frame.height() - 1;
    // The full width is used here, so each pixel column covers an equal slice of time: with 0 to
    // 100 s over 500 pixels, 50 s lies 250 pixels from the left edge.
    const auto xOf = [&](double t) {
        return frame.left() + (t - span.from) / (span.to - span.from) * width;
    };
    const auto yOf = [&](double v) { return frame.top() + (high - v) / (high - low) * height; };
    const std::string &symbol = m_view.data->contents.format.decimalSymbol;

    painter.save();
    // Value lines and their labels.
    const double step = valueStep((high - low) / std::max(height, 1.0), kMinimumGridSpacing);
    const int decimals = uego::valueLabelDecimals(quantity, step);
    painter.setPen(kText);
    const QFontMetrics metrics = painter.fontMetrics();
    // Counted in steps, so that the labels do not drift with a sum of rounding errors.
    const double firstStep = std::ceil(low / step - 1e-9);
    // With low 10.2, high 12.0 and a step of 0.5, k runs from 21 to 24: lines at 10.5, 11.0, 11.5
    // and 12.0. The small tolerances keep a line that sits exactly on an end of the range but is
    // rounded just past it.
    for (double k = firstStep; k * step <= high + step * 1e-6; ++k) {
        const double v = k * step;
        const int y = static_cast<int>(std::lround(yOf(v)));
        painter.setPen(kGrid);
        painter.drawLine(frame.left(), y, frame.right(), y);
        painter.setPen(kText);
        const QString label = fromCore(uego::fixedPoint(v, decimals, symbol));
        painter.drawText(QRect(0, y - metrics.height() / 2, frame.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // Time lines.
    const double secondsPerPixel = (span.to - span.from) / width;
    const int labelWidth = metrics.horizontalAdvance(
        fromCore(uego::timeOnAxisText(span.from, m_view.data->contents.format)));
    // Has to stay the same calculation as in paintTimeAxis, or the vertical lines would no longer
    // stand over the axis marks.
    const double timeStep = uego::timeMarkStep((labelWidth + 24) * secondsPerPixel);
    painter.setPen(kGrid);
    for (double t : uego::timeMarks(span, timeStep)) {
        const int x = static_cast<int>(std::lround(xOf(t)));
        painter.drawLine(x, frame.top(), x, frame.bottom());
    }

    // Stoichiometric, and the margin either side of it.
    painter.setClipRect(frame);
    const double stoichiometric =
        quantity == DisplayMode::Lambda ? 1.0 : uego::stoichiometricRatio(m_view.fuel);
    // At 2 %, lambda's band runs from 0.98 to 1.02; for a fuel with a ratio of 14.7 the AFR band
    // runs from 14.406 to 14.994.
    const double margin = stoichiometric * m_view.marginPercent / 100.0;
    // The larger value has the smaller y, so the upper margin gives the top. After a zoom either
    // edge may lie outside the frame, where the clip cuts it off.
    const double bandTop = yOf(stoichiometric + margin);
    painter.fillRect(QRectF(frame.left(), bandTop, width, yOf(stoichiometric - margin) - bandTop),
                     kMarginBand);
    painter.setPen(QPen(kStoichiometric, 1, Qt::DashLine));
    const int stoichiometricY = static_cast<int>(std::lround(yOf(stoichiometric)));
    painter.drawLine(frame.left(), stoichiometricY, frame.right(), stoichiometricY);

    // Each run's line: per pixel column a stroke from its lowest to its highest reading,
    // joined to the next column's first reading unless a gap or the other quantity lies
    // between. The second run's times are moved by its offset.
    const int columns = frame.width();
    const auto drawRun = [&](const uego::PlotSeries *series, double offset, const QColor &colour) {
        if (series == nullptr)
            return;
        // The envelope works in the run's own time, so the offset is taken off the span here and
        // added again when drawing: a view of 10 to 20 s with an offset of 5 asks for 5 to 15 s.
        const uego::PlotEnvelope envelope(*series, span.from - offset, span.to - offset, columns);
        std::vector<QLineF> lines;
        lines.reserve(static_cast<std::size_t>(columns) * 2);
        const uego::EnvelopeColumn *previous = nullptr;
        // The columns -1 and `columns` lie just outside the frame. They take part in the joining
        // but get no stroke, so a line runs on to the frame's edge instead of stopping at the last
        // reading inside.
        for (int c = -1; c <= columns; ++c) {
            const uego::EnvelopeColumn &cell = envelope.column(c);
            // `previous` is kept across an empty column, so sparse readings are still joined; the
            // break comes from startsLine alone.
            if (!cell.any)
                continue;
            if (previous && !cell.startsLine)
                lines.emplace_back(xOf(previous->lastTime + offset), yOf(previous->last),
                                   xOf(cell.firstTime + offset), yOf(cell.first));
            if (c >= 0 && c < columns) {
                // The middle of the pixel column.
                const double x = frame.left() + c + 0.5;
                lines.emplace_back(x, yOf(cell.high), x, yOf(cell.low));
            }
            previous = &cell;
        }
        // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling of the painter.
        painter.setPen(QPen(colour, 0));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    };
    // The second run goes first, so that the first run's line lies on top where they cross.
    drawRun(seriesOf(m_view.compared.get(), quantity), m_view.comparedOffset, kComparedLine);
    drawRun(seriesOf(m_view.data.get(), quantity), 0.0, kLine);
    painter.setClipping(false);

    painter.setPen(kFrame);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size; the
    // adjustment keeps it within the frame.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(kText);
    painter.drawText(frame.adjusted(6, 2, -6, -2), Qt::AlignLeft | Qt::AlignTop,
                     QLatin1String(quantityName(quantity)));
    painter.restore();
}

void LogPlotPainter::paintMarks(QPainter &painter, const QRect &frame, bool labelled) const
{
    const TimeSpan &span = m_view.span;
    painter.save();
    painter.setClipRect(frame.adjusted(0, 0, 1, 1));
    const QFontMetrics metrics = painter.fontMetrics();
    const auto draw = [&](const uego::LogReviewData *data, double offset, int run) {
        if (data == nullptr)
            return;
        for (const uego::RunMark &mark : data->marks) {
            const double x = frame.left() + (mark.time + offset - span.from) /
                                                (span.to - span.from) * frame.width();
            // Skipped here and not left to the clip, because the label of a mark just outside
            // could otherwise reach into the frame.
            if (x < frame.left() || x > frame.right())
                continue;
            const int column = static_cast<int>(std::lround(x));
            // Set anew for each mark, as drawing a label switches the painter to a solid pen.
            painter.setPen(QPen(runColour(run), 1, Qt::DashLine));
            painter.drawLine(column, frame.top(), column, frame.bottom());
            if (!labelled)
                continue;
            // The label beside its line, the second run's a line lower.
            const QString label = fromCore(uego::markLabel(mark.number));
            const int width = metrics.horizontalAdvance(label);
            // To the right of the line if it fits, else to the left. With the frame's right edge
            // at 700 and a label 30 wide, a mark at 650 has its label start at 653, and one at 690
            // at 657.
            const int left = column + 3 + width <= frame.right() ? column + 3 : column - 3 - width;
            const int top = frame.top() + 2 + run * metrics.height();
            painter.fillRect(QRect(left - 1, top, width + 2, metrics.height()), kBackground);
            painter.setPen(runColour(run));
            painter.drawText(QRect(left, top, width, metrics.height()), Qt::AlignCenter, label);
        }
    };
    draw(m_view.data.get(), 0.0, 0);
    draw(m_view.compared.get(), m_view.comparedOffset, 1);
    painter.restore();
}

// Reads both runs without a check, so it may be called only when the view has a second one, as
// paint() does.
void LogPlotPainter::paintLegend(QPainter &painter, const QRect &frame) const
{
    // Both files' names in their lines' colours, at the top right of the first panel.
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    const QString names[2] = {fromCore(m_view.data->fileName), fromCore(m_view.compared->fileName)};
    const int swatch = 18;
    // About half the frame less the swatch and padding: a frame of 600 allows names of 266 pixels.
    // Below that the limit stops at 40, so that something of the name stays readable.
    const int most = std::max(40, frame.width() / 2 - swatch - 16);
    int width = 0;
    QString shown[2];
    for (int run = 0; run < 2; ++run) {
        shown[run] = metrics.elidedText(names[run], Qt::ElideMiddle, most);
        width = std::max(width, metrics.horizontalAdvance(shown[run]));
    }
    // Sized for the wider of the two names and held a few pixels off the frame's right edge: the
    // start is 16 pixels plus the contents back, the padding only 12.
    const QRect box(frame.right() - width - swatch - 16, frame.top() + 4, width + swatch + 12,
                    metrics.height() * 2 + 6);
    painter.fillRect(box, kBackground);
    painter.setPen(kGrid);
    painter.drawRect(box);
    for (int run = 0; run < 2; ++run) {
        const int y = box.top() + 3 + run * metrics.height();
        painter.setPen(QPen(runColour(run), 2));
        painter.drawLine(box.left() + 4, y + metrics.height() / 2, box.left() + swatch,
                         y + metrics.height() / 2);
        painter.setPen(kText);
        painter.drawText(QRect(box.left() + swatch + 6, y, width, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, shown[run]);
    }
    painter.restore();
}

void LogPlotPainter::paintTimeAxis(QPainter &painter, const QSize &size, const QRect &frame,
                                   int bottom) const
{
    const TimeSpan &span = m_view.span;
    const uego::RegionalSettings &format = m_view.data->contents.format;
    const QFontMetrics metrics = painter.fontMetrics();
    const int labelWidth =
        metrics.horizontalAdvance(fromCore(uego::timeOnAxisText(span.from, format)));
    const double secondsPerPixel = (span.to - span.from) / frame.width();
    const double step = uego::timeMarkStep((labelWidth + 24) * secondsPerPixel);
    painter.setPen(kText);
    // The three lists and `placed` below share one index, so each time mark must add exactly one
    // entry to each list.
    std::vector<int> marks;
    std::vector<QString> labels;
    std::vector<uego::AxisLabel> wanted;
    for (double t : uego::timeMarks(span, step)) {
        const int x =
            frame.left() +
            static_cast<int>(std::lround((t - span.from) / (span.to - span.from) * frame.width()));
        marks.push_back(x);
        labels.push_back(fromCore(uego::timeOnAxisText(t, format)));
        // A little room either side of the text.
        wanted.push_back({static_cast<double>(x),
                          static_cast<double>(metrics.horizontalAdvance(labels.back()) + 4)});
    }
    // Each label under its mark, or moved in to stay whole within the picture; one that would
    // then crowd its neighbour is left out, its mark kept.
    const std::vector<std::optional<double>> placed =
        uego::placeAxisLabels(wanted, 0.0, size.width(), 8.0);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        painter.drawLine(marks[i], bottom, marks[i], bottom + 4);
        // The placed value is the label's left edge. Its width includes the 4 spare pixels, and
        // centring puts 2 on either side of the text.
        if (placed[i])
            painter.drawText(QRect(static_cast<int>(std::lround(*placed[i])), bottom + 5,
                                   static_cast<int>(wanted[i].width), metrics.height()),
                             Qt::AlignCenter, labels[i]);
    }
}

// --- LogPlot ---

LogPlot::LogPlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LogPlot"));
    // Without tracking, Qt sends mouse moves only while a button is held, and the reading under a
    // resting button would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to clear the widget before painting. This holds because the painter fills the
    // whole area first; a paint that left part of it out would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A zoom or a pan moves the plot under a still pointer: its reading follows at once.
    connect(this, &LogPlot::viewChanged, this, [this] {
        if (m_cursor)
            reportCursor(*m_cursor);
    });
}

void LogPlot::setData(std::shared_ptr<const uego::LogReviewData> review)
{
    // Keeps the second run and its offset. They are lost if `review` is null, and a second run set
    // while there is no first is dropped too, so the first run has to be set before it.
    setWholeView(wholeRunView(std::move(review), m_view.compared, m_view.comparedOffset));
}

void LogPlot::setCompared(std::shared_ptr<const uego::LogReviewData> compared, double offset)
{
    setWholeView(wholeRunView(m_view.data, std::move(compared), offset));
}

// Copies field by field, because m_view also holds the fuel and margin from setFuel, which `whole`
// does not carry.
void LogPlot::setWholeView(const LogPlotView &whole)
{
    m_view.data = whole.data;
    m_view.compared = whole.compared;
    m_view.comparedOffset = whole.comparedOffset;
    m_view.panels = whole.panels;
    m_whole = whole.span;
    m_wholeValueSpans = whole.valueSpans;
    // Fills in the spans that belong to the new panels; until then valueSpans still matches the
    // old ones.
    showWholeRun();
}

// Moves the stoichiometric line and its band but no axis, so viewChanged is not sent.
void LogPlot::setFuel(uego::FuelChoice fuel, double marginPercent)
{
    m_view.fuel = fuel;
    m_view.marginPercent = marginPercent;
    update();
}

// Exact comparison works because showWholeRun copies these very values. A zoom in value alone also
// counts as not showing the whole run.
bool LogPlot::showsWholeRun() const
{
    return m_view.span == m_whole && m_view.valueSpans == m_wholeValueSpans;
}

void LogPlot::showWholeRun()
{
    m_view.span = m_whole;
    m_view.valueSpans = m_wholeValueSpans;
    update();
    emit viewChanged();
}

void LogPlot::showSpan(const TimeSpan &span)
{
    // Changes the time axis only; a panel zoomed in value keeps its range.
    m_view.span = uego::chosenSpan(span.from, span.to, m_whole);
    update();
    emit viewChanged();
}

void LogPlot::zoomAt(int x, double notches)
{
    if (!m_view.data || m_view.panels.empty())
        return;
    // The time under the pointer is handed over as the point to zoom about, and m_whole as the
    // limit.
    m_view.span =
        uego::zoomedSpan(m_view.span, timeAt(x), std::pow(kZoomPerNotch, notches), m_whole);
    update();
    emit viewChanged();
}

bool LogPlot::showNextMark(bool forward)
{
    const std::vector<double> times = markTimes(m_view);
    // The search starts at the middle of the view, not at its edges: with 20 to 40 s on show it
    // starts from 30 s, whatever marks are already visible.
    const double centre = (m_view.span.from + m_view.span.to) / 2;
    const std::optional<double> mark =
        forward ? uego::nextMarkTime(times, centre) : uego::previousMarkTime(times, centre);
    // The view is left as it was and no signal is sent.
    if (!mark)
        return false;
    m_view.span = uego::spanCentredOn(m_view.span, *mark, m_whole);
    update();
    emit viewChanged();
    return true;
}

QImage LogPlot::picture(QSize size, const QString &title) const
{
    // A size with either side zero or less means the widget's own size.
    if (size.isEmpty())
        size = this->size();
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // A painter on an image does not take up the widget's font, and the label widths, and with
    // them the grid steps, depend on it.
    painter.setFont(font());
    LogPlotPainter(m_view, title).paint(painter, size);
    return image;
}

double LogPlot::timeAt(int x) const
{
    // The inverse of the painter's time scale. One untitled panel will do, since the left edge and
    // width depend on neither the title nor the number of panels. The result is not limited: an x
    // outside the frame gives a time outside the view.
    const QRect frame = LogPlotPainter::panelRect(size(), 0, 1);
    return m_view.span.from + (x - frame.left()) / static_cast<double>(frame.width()) *
                                  (m_view.span.to - m_view.span.from);
}

int LogPlot::panelAt(int y) const
{
    const int count = static_cast<int>(m_view.panels.size());
    for (int i = 0; i < count; ++i) {
        const QRect frame = LogPlotPainter::panelRect(size(), i, count);
        // The upper half of the gap beneath a panel belongs to that panel. A y that no panel
        // claims goes to the last one, and -1 means there are no panels.
        if (y >= frame.top() && y <= frame.bottom() + LogPlotPainter::kPanelSpacing / 2)
            return i;
    }
    return count > 0 ? count - 1 : -1;
}

void LogPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    LogPlotPainter(m_view).paint(painter, size());
    // Drawn here and not in the painter, so that picture() comes out without the cursor line.
    if (m_cursor && m_view.data && !m_view.panels.empty()) {
        const int count = static_cast<int>(m_view.panels.size());
        const QRect top = LogPlotPainter::panelRect(size(), 0, count);
        const QRect bottom = LogPlotPainter::panelRect(size(), count - 1, count);
        if (m_cursor->x() >= top.left() && m_cursor->x() <= top.right()) {
            painter.setPen(QPen(kCursor, 0, Qt::DotLine));
            painter.drawLine(m_cursor->x(), top.top(), m_cursor->x(), bottom.bottom());
        }
    }
}

void LogPlot::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 for one notch of an ordinary wheel. Finer devices send less, and a delta of
    // 30 counts as a quarter of a notch.
    zoomAt(static_cast<int>(event->position().x()), event->angleDelta().y() / 120.0);
    event->accept();
}

void LogPlot::mousePressEvent(QMouseEvent *event)
{
    const bool band =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
    if (band) {
        m_bandFrom = event->position().toPoint();
        // Made at the first use and then reused; as a child of this widget it is deleted with it.
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, this);
        m_band->setGeometry(QRect(*m_bandFrom, QSize()));
        m_band->show();
    } else if (event->button() == Qt::LeftButton) {
        m_panFrom = event->position().toPoint();
        // The span at the press is kept so that each move is worked out from it, and rounding does
        // not add up during a long drag.
        m_panSpan = m_view.span;
        setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void LogPlot::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    m_cursor = position;
    if (m_panFrom) {
        const QRect frame = LogPlotPainter::panelRect(size(), 0, 1);
        const double secondsPerPixel = (m_panSpan.to - m_panSpan.from) / frame.width();
        // The view moves against the drag: with 100 s over 500 pixels, a drag of 50 pixels to the
        // right shifts the span by -10 s.
        m_view.span = uego::pannedSpan(m_panSpan,
                                       -(position.x() - m_panFrom->x()) * secondsPerPixel, m_whole);
        emit viewChanged(); // which reports the cursor
    } else {
        reportCursor(position);
    }
    // The drag may go up or left of its start, which normalized() turns into a rectangle with
    // positive sides.
    if (m_bandFrom && m_band)
        m_band->setGeometry(QRect(*m_bandFrom, position).normalized());
    update();
}

void LogPlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_panFrom) {
        m_panFrom.reset();
        unsetCursor();
    }
    if (m_bandFrom) {
        const QRect band = QRect(*m_bandFrom, event->position().toPoint()).normalized();
        m_bandFrom.reset();
        if (m_band)
            m_band->hide();
        // Less than 4 pixels across is taken as a click, not a selection.
        if (band.width() >= 4 && m_view.data && !m_view.panels.empty()) {
            // Both times are worked out before the span is replaced, so they refer to the view in
            // which the band was drawn.
            m_view.span = uego::chosenSpan(timeAt(band.left()), timeAt(band.right()), m_whole);
            const int panel = panelAt(band.center().y());
            const int count = static_cast<int>(m_view.panels.size());
            const QRect frame = LogPlotPainter::panelRect(size(), panel, count);
            // A flat band chooses a time span only. A taller one also sets the value range of the
            // panel under its middle, and the other panel keeps its own.
            if (band.height() >= 4 && panel >= 0) {
                auto &[low, high] = m_view.valueSpans[static_cast<std::size_t>(panel)];
                const double perPixel = (high - low) / std::max(1, frame.height() - 1);
                // With 10 to 20 over a frame of 201 rows a pixel is worth 0.05, so a band from 40
                // to 120 pixels below the top gives 18 and 14. Both ends are found before either
                // is stored, as low and high refer to the panel's range itself.
                const double top = high - (band.top() - frame.top()) * perPixel;
                const double bottom = high - (band.bottom() - frame.top()) * perPixel;
                low = bottom;
                high = top;
            }
            emit viewChanged();
        }
        update();
    }
    event->accept();
}

void LogPlot::leaveEvent(QEvent *)
{
    // Also stops the reports sent on viewChanged until the pointer returns; the empty text tells
    // listeners that there is no reading.
    m_cursor.reset();
    emit cursorMoved(QString());
    update();
}

void LogPlot::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_Escape) {
        showWholeRun();
        return;
    }
    if (event->key() == Qt::Key_BracketLeft || event->key() == Qt::Key_BracketRight) {
        // The result is not needed: with no further mark the key has no effect.
        showNextMark(event->key() == Qt::Key_BracketRight);
        return;
    }
    // Other keys go to the base class, which lets the parent widget have them.
    QWidget::keyPressEvent(event);
}

void LogPlot::reportCursor(const QPoint &position)
{
    if (!m_view.data || m_view.panels.empty())
        return;
    // Not negative here, since the check above made sure of at least one panel.
    const int panel = panelAt(position.y());
    const DisplayMode quantity = m_view.panels[static_cast<std::size_t>(panel)];
    const double t = timeAt(position.x());
    // The first run's reading nearest in time; the second's where the first has none of the
    // quantity.
    const uego::PlotSeries *series = seriesOf(m_view.data.get(), quantity);
    double offset = 0.0;
    if (series == nullptr) {
        series = seriesOf(m_view.compared.get(), quantity);
        offset = m_view.comparedOffset;
    }
    if (series == nullptr || series->points.empty())
        return;
    const auto &points = series->points;
    const double at = t - offset;
    // The binary search relies on the points being in order of time.
    auto it =
        std::lower_bound(points.begin(), points.end(), at,
                         [](const uego::PlotPoint &p, double time) { return p.time() < time; });
    // The search gives the first point at or after the time; step back if there is none or the one
    // before is nearer. With points at 1.0 and 2.0, a time of 1.3 takes the first and 1.5, a tie,
    // the second. Stepping back from the end is valid because the list is not empty.
    if (it == points.end() ||
        (it != points.begin() && at - std::prev(it)->time() < it->time() - at))
        --it;
    const uego::RegionalSettings &format = m_view.data->contents.format;
    const int decimals = uego::decimalsOf(quantity);
    // The time shown is the pointer's, not that of the reading found.
    emit cursorMoved(QStringLiteral("%1   %2 %3")
                         .arg(fromCore(uego::timeOnAxisText(t, format)),
                              fromCore(uego::fixedPoint(it->value, decimals, format.decimalSymbol)),
                              QLatin1String(quantityName(quantity))));
}
