/*
 * Keeps recent samples in a ring and turns them into drawable points, marks and a scale. Samples
 * are stored as raw mixture bytes and converted only when plotted, so a change of units redraws
 * the whole history in the new ones. Plotting changes nothing stored; it relies on samples having
 * been added in time order.
 */
#include "TrendStrip.h"

#include "Mixture.h"
#include "Quantities.h"

#include <algorithm>
#include <string>

namespace uego {

namespace {

// A value within this of an edge lies on it, not beyond.
constexpr double kTolerance = 1e-9;

} // namespace

TrendScale trendScale(Units units, const std::string &decimalSymbol)
{
    const StripSpan span = stripSpan(units);
    TrendScale scale;
    scale.low = span.low;
    scale.high = span.high;
    // The added 0.5 rounds to the nearest count, so a quotient just under 5 from inexact decimals
    // still gives 5 steps and 6 ticks.
    const int steps = static_cast<int>((span.high - span.low) / span.step + 0.5);
    for (int i = 0; i <= steps; ++i) {
        const double value = span.low + i * span.step;
        const std::string label = span.decimals == 0
                                      ? std::to_string(static_cast<int>(value + 0.5))
                                      : fixedPoint(value, span.decimals, decimalSymbol);
        scale.ticks.push_back({value, static_cast<double>(i) / steps, label});
    }
    return scale;
}

void TrendStrip::add(const LiveReading &live, std::int64_t atMs)
{
    Sample sample;
    sample.atMs = atMs;
    sample.gap = !live.counts();
    sample.mixture = sample.gap ? 0 : live.reading.mixture;
    if (m_ring.empty())
        m_ring.resize(kCapacity); // at the first sample: a monitor never fed needs none
    if (m_size < kCapacity) {
        m_ring[(m_first + m_size) % kCapacity] = sample;
        ++m_size;
    } else {
        // In a full ring the oldest sample's slot takes the newest, and the start moves on to the
        // next oldest.
        m_ring[m_first] = sample;
        m_first = (m_first + 1) % kCapacity;
    }
}

void TrendStrip::addMark(std::int64_t atMs, const std::string &label)
{
    if (m_marks.size() == kMarkCapacity)
        m_marks.erase(m_marks.begin());
    m_marks.push_back({atMs, label});
}

void TrendStrip::clear()
{
    // The ring keeps its storage; with the size at 0 the old samples are out of reach.
    m_first = 0;
    m_size = 0;
    m_marks.clear();
}

const TrendStrip::Sample &TrendStrip::at(std::size_t index) const
{
    // Valid only for an index below m_size, as the ring has no slots before the first sample.
    return m_ring[(m_first + index) % kCapacity];
}

TrendPlot TrendStrip::plot(Units units, const std::string &decimalSymbol, std::int64_t nowMs) const
{
    TrendPlot plot;
    plot.scale = trendScale(units, decimalSymbol);
    const double low = plot.scale.low;
    const double range = plot.scale.high - low;

    // The first sample shown: the newest one older than the span (the line runs in from the
    // left edge), or the oldest kept.
    std::size_t first = 0;
    // Searches from the newest back, so the first hit is the latest sample at or beyond the left
    // edge; with no hit, first stays 0.
    for (std::size_t i = m_size; i-- > 0;) {
        if (nowMs - at(i).atMs >= kTrendSpanMs) {
            first = i;
            break;
        }
    }

    plot.points.reserve(m_size - first);
    bool joined = false; // the next point joins the one before
    std::int64_t previousMs = 0;
    for (std::size_t i = first; i < m_size; ++i) {
        const Sample &sample = at(i);
        if (sample.gap) {
            joined = false;
            continue;
        }
        TrendPoint point;
        // A sample 15000 ms old lies at 1 - 15000 / 60000 = 0.75; the one before the span falls at
        // 0 or below.
        point.x = 1.0 - static_cast<double>(nowMs - sample.atMs) / kTrendSpanMs;
        // The first point and the first after a gap always break; previousMs counts only when
        // joined.
        point.breakBefore = !joined || sample.atMs - previousMs > kLongestStepMs;
        const double value = mixtureValue(sample.mixture, units);
        if (value > plot.scale.high + kTolerance) {
            point.side = ScaleSide::Above;
            point.y = 1.0;
        } else if (value < low - kTolerance) {
            point.side = ScaleSide::Below;
            point.y = 0.0;
        } else {
            point.y = std::clamp((value - low) / range, 0.0, 1.0);
        }
        plot.points.push_back(point);
        joined = true;
        previousMs = sample.atMs;
    }
    for (const Mark &mark : m_marks) {
        if (nowMs - mark.atMs > kTrendSpanMs)
            continue;
        plot.marks.push_back(
            {1.0 - static_cast<double>(nowMs - mark.atMs) / kTrendSpanMs, mark.label});
    }
    return plot;
}

} // namespace uego
