#pragma once
// The trend graph: a strip chart of the petrol-scale air/fuel ratio across the 400 x 200
// surface, one 3-pixel step per sample tick, with the grid of the chosen display type. It
// owns its cursor.

#include "GraphCanvas.h"
#include "Reading.h"
#include "Units.h"

#include <cstdint>
#include <string>

namespace uego {

inline constexpr int kGraphWidth = 400;
inline constexpr int kGraphHeight = 200;
inline constexpr int kGraphStep = 3;

// The row a mixture byte plots on (0 = air/fuel ratio 10, 199 = 17 and above).
int plotRow(std::uint8_t mixture);

// The dotted grid of a display type.
void drawGraphGrid(DisplayMode display, GraphCanvas &canvas);

class TrendGraph
{
public:
    struct Cursor
    {
        int x = 1; // the sweep starts at the left edge
        int y = 0;
        int prevX = 0;
        int prevY = 0;
    };

    // One step: the segment from the previous point to the reading's row, the grid at the
    // start of a sweep; past the right edge the surface is cleared to its grid and the next
    // step starts a sweep at the left edge, from the row of this one.
    void step(const Reading &reading, DisplayMode display, GraphCanvas &canvas);
    // The surface cleared to the grid of `display`, the trace gone: the next step wraps, and
    // the sweep after it starts at the left edge.
    void restart(DisplayMode display, GraphCanvas &canvas);
    // A mark on the last step: a line across the graph where the trace stands, labelled at
    // its top. It goes with the sweep, as the trace does.
    void mark(const std::string &label, GraphCanvas &canvas) const;

    const Cursor &position() const { return m_cursor; }

private:
    Cursor m_cursor;
};

} // namespace uego
