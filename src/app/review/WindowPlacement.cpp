#include "review/WindowPlacement.h"

#include <algorithm>
#include <array>

namespace {

// `value` moved into [low, high - length]; to `low` where the length does not fit.
int within(int value, int length, int low, int high)
{
    return std::max(low, std::min(value, high - length));
}

// `corner` moved so that the whole frame lies on the screen where it can.
QPoint ontoScreen(QPoint corner, const QSize &frame, const QRect &screen)
{
    return {within(corner.x(), frame.width(), screen.left(), screen.right() + 1),
            within(corner.y(), frame.height(), screen.top(), screen.bottom() + 1)};
}

} // namespace

QPoint placeBeside(const QRect &screen, const QSize &frame, const std::optional<QRect> &monitor)
{
    if (!monitor) {
        const QPoint centred(screen.left() + (screen.width() - frame.width()) / 2,
                             screen.top() + (screen.height() - frame.height()) / 2);
        return ontoScreen(centred, frame, screen);
    }
    const QRect &m = *monitor;
    struct Side
    {
        QPoint corner; // the window's corner on this side, before it is kept on the screen
        int room;      // the screen's room on this side, across the window's direction
        int needed;
    };
    const std::array<Side, 4> sides = {{
        {{m.right() + 1, m.top()}, screen.right() - m.right(), frame.width()},
        {{m.left() - frame.width(), m.top()}, m.left() - screen.left(), frame.width()},
        {{m.left(), m.bottom() + 1}, screen.bottom() - m.bottom(), frame.height()},
        {{m.left(), m.top() - frame.height()}, m.top() - screen.top(), frame.height()},
    }};
    const Side *roomiest = &sides[0];
    for (const Side &side : sides) {
        if (side.room >= side.needed)
            return ontoScreen(side.corner, frame, screen);
        if (side.room - side.needed > roomiest->room - roomiest->needed)
            roomiest = &side;
    }
    return ontoScreen(roomiest->corner, frame, screen);
}
