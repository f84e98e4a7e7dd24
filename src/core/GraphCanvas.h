#pragma once
// The trend graph's drawing surface, as the graph logic uses it.
// Coordinates are the surface's pixels, origin top-left; drawing outside 400 x 200 is clipped.

#include <string>

namespace uego {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
// A mark's line and label.
inline constexpr Rgb kMarkColour{176, 0, 176};

enum class PenStyle
{
    Solid,
    Dotted,
};

class GraphCanvas
{
public:
    virtual ~GraphCanvas() = default;

    virtual void setPenColour(Rgb colour) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    // A two-point polyline from (x1, y1) to (x2, y2) in the current pen.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // `text` (UTF-8) in the current pen's colour, in a small font, its top left at (x, y).
    virtual void text(int x, int y, const std::string &text) = 0;
    // Clears the area to the window's background, with the frame beneath it.
    virtual void clear() = 0;
};

} // namespace uego
