// Where a window may stand: whether the platform tells a window's place at all, and a stored place
// brought back within reach of the screens there are now.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace skyframe {

// False under Wayland, whose compositor places the windows itself: Qt then reports a made-up
// place for each (-3, -30 and the like), which must not be stored for the next start.
bool windowPlacesKnown();

// The frame's top left corner, unchanged while a grip of the title bar (a square of its height)
// lies wholly on one of the screens' available areas; else the frame moved onto the nearest area,
// wholly where it fits and by its top left corner where it does not. With no areas, unchanged.
// reachablePosition({-3000, 90000, 600, 400}, 20, {{0, 0, 800, 600}}) -> (0, 200).
QPoint reachablePosition(const QRect &frame, int titleBarHeight, const QList<QRect> &areas);

// Moves a top-level window, placed where it stood before, to the reachable position on the
// screens of this session.
void bringWithinReach(QWidget &window);

} // namespace skyframe
