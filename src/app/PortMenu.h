#pragma once
// The "Select Port" entries' captions: what stands behind each of COM1..COM8 right now (a
// device's name, or that nothing is there), surveyed each time the menu opens so that a
// cable just plugged in shows. Each keeps its keyboard letter, the port's digit.

#include <span>

class QAction;

void showPortEntries(std::span<QAction *const> entries);
