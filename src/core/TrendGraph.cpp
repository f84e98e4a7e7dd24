#include "TrendGraph.h"

#include "Fuels.h"
#include "Quantities.h"

#include <cmath>

namespace uego {

namespace {

// 200 rows for the 7 units of ratio from the top row to the bottom edge.
constexpr double kRowsPerRatioUnit = kGraphHeight / (kGraphBottomRatio - kGraphTopRatio);
constexpr int kLastRow = kGraphHeight - 1;

} // namespace

int plotRow(std::uint8_t mixture)
{
    double t = mixture * kMixtureByteScale;
    if (t < kGraphTopRatio)
        t = kGraphTopRatio;
    // Nearest row, an exact half to the even one (the default rounding mode).
    const int row = static_cast<int>(std::nearbyint((t - kGraphTopRatio) * kRowsPerRatioUnit));
    return row > kLastRow ? kLastRow : row;
}

void drawGraphGrid(DisplayMode display, GraphCanvas &canvas)
{
    canvas.setPenStyle(PenStyle::Dotted);
    for (const int y : quantityFacts(display).graphRows)
        canvas.line(0, y, kGraphWidth, y);
    canvas.setPenStyle(PenStyle::Solid);
}

void TrendGraph::step(const Reading &reading, DisplayMode display, GraphCanvas &canvas)
{
    if (m_cursor.x == 1)
        drawGraphGrid(display, canvas);

    m_cursor.y = plotRow(reading.mixture);
    m_cursor.x += kGraphStep;

    canvas.setPenColour(kBlue);
    canvas.line(m_cursor.prevX, m_cursor.prevY, m_cursor.x, m_cursor.y);
    canvas.setPenColour(kBlack);

    m_cursor.prevY = m_cursor.y;
    m_cursor.prevX = m_cursor.x;

    if (m_cursor.x > kGraphWidth) {
        // The next step begins the new sweep at the left edge; the previous row carries over.
        canvas.clear();
        drawGraphGrid(display, canvas);
        m_cursor.x = 1;
        m_cursor.prevX = 1;
    }
}

void TrendGraph::mark(const std::string &label, GraphCanvas &canvas) const
{
    // After a wrap the step's point is gone with the sweep: the mark begins the new one.
    const int x = m_cursor.x;
    canvas.setPenColour(kMarkColour);
    canvas.line(x, 0, x, kLastRow);
    canvas.text(x + 2, 1, label);
    canvas.setPenColour(kBlack);
}

void TrendGraph::restart(DisplayMode display, GraphCanvas &canvas)
{
    canvas.clear();
    drawGraphGrid(display, canvas);
    // Past the right edge: the next step wraps.
    m_cursor.x = kGraphWidth + 1;
}

} // namespace uego
