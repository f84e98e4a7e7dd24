#pragma once
// Where a review window goes on the screen: beside the monitor's window where there is room,
// never over the screen's edge.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The top-left corner of a window whose frame (decorations included) is `frame` large, on a
// screen whose free area is `screen`:
// - beside the monitor's frame `monitor`, on its right, else on its left, else below, else
//   above it: the first side where the whole window fits on the screen without covering the
//   monitor, level with the monitor's top (or left) edge as far as the screen allows;
// - where no side has room, on the side with the most, moved onto the screen (it then covers
//   part of the monitor);
// - without a monitor, in the middle of the screen.
// A window larger than the screen keeps its top-left corner on it.
QPoint placeBeside(const QRect &screen, const QSize &frame, const std::optional<QRect> &monitor);
