#pragma once
// The gauge's trend strip: the samples of the last minute and more, each the mixture byte
// received or a gap where nothing was, kept in a ring of fixed size; and what the strip
// draws of them in the units shown: a scale with labelled ticks, and each sample's place on
// it, pinned to the edge it lies beyond when off the scale.

#include "LiveReading.h"
#include "Units.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace uego {

// The time across the strip.
inline constexpr std::int64_t kTrendSpanMs = 60000;

struct TrendTick
{
    double value = 0.0; // in the units shown
    double y = 0.0;     // 0 at the scale's low end, 1 at its high end
    std::string label;

    friend bool operator==(const TrendTick &, const TrendTick &) = default;
};

struct TrendScale
{
    double low = 0.0; // the values at the bottom and the top edge
    double high = 0.0;
    std::vector<TrendTick> ticks; // from the low end up

    friend bool operator==(const TrendScale &, const TrendScale &) = default;
};

// The scale of the units shown (stripSpan() in Quantities.h): lambda 0.7 to 1.2 (ticks every
// 0.1, labelled with `decimalSymbol`); an air/fuel ratio over the same mixtures at the fuel's
// ratio, in whole numbers: petrol 10 to 18 and propane 11 to 19 by 2, methanol 4 to 8 and E85
// 7 to 12 by 1.
TrendScale trendScale(Units units, const std::string &decimalSymbol);

enum class ScaleSide
{
    Within,
    Above, // drawn on the top edge
    Below, // drawn on the bottom edge
};

struct TrendPoint
{
    double x = 0.0; // 0 at the left edge (kTrendSpanMs ago), 1 at the right (now); may be < 0
    double y = 0.0; // 0 at the bottom edge, 1 at the top; an off-scale sample's edge
    ScaleSide side = ScaleSide::Within;
    bool breakBefore = false; // not joined to the point before: a gap or a pause lies between

    friend bool operator==(const TrendPoint &, const TrendPoint &) = default;
};

// A mark's line across the strip.
struct TrendMark
{
    double x = 0.0; // as TrendPoint's
    std::string label;

    friend bool operator==(const TrendMark &, const TrendMark &) = default;
};

struct TrendPlot
{
    TrendScale scale;
    std::vector<TrendPoint> points; // oldest first
    std::vector<TrendMark> marks;   // oldest first, those within the span

    friend bool operator==(const TrendPlot &, const TrendPlot &) = default;
};

class TrendStrip
{
public:
    // A minute and a few seconds at the fast sample rate (20 a second), longer at the normal.
    static constexpr std::size_t kCapacity = 1280;
    // Samples further apart than this are not joined: the sample clock did not run between.
    static constexpr std::int64_t kLongestStepMs = 500;
    static constexpr std::size_t kMarkCapacity = 32;

    // One sample at `atMs` (a monotonic clock, not going back): the mixture when the reading
    // counts as received, a gap otherwise. The oldest sample gives way once the ring is full.
    void add(const LiveReading &live, std::int64_t atMs);
    // A mark, labelled `label`, on the sample at `atMs`. The latest kMarkCapacity are kept.
    void addMark(std::int64_t atMs, const std::string &label);
    void clear();

    std::size_t size() const { return m_size; }

    // What the strip shows at `nowMs` in `units`: the samples of the last kTrendSpanMs, and
    // the one before them, so that the line reaches the left edge.
    TrendPlot plot(Units units, const std::string &decimalSymbol, std::int64_t nowMs) const;

private:
    struct Sample
    {
        std::int64_t atMs = 0;
        std::uint8_t mixture = 0;
        bool gap = true;
    };

    const Sample &at(std::size_t index) const; // 0 = the oldest kept

    struct Mark
    {
        std::int64_t atMs = 0;
        std::string label;
    };

    std::vector<Sample> m_ring;
    std::size_t m_first = 0;
    std::size_t m_size = 0;
    std::vector<Mark> m_marks; // oldest first
};

} // namespace uego
