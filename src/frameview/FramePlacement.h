// The frame view's placement rules: where it opens beside the settings window, whether a kept
// place is to be restored and which geometry frame.conf keeps; with the window system's measures
// they take, a window's decoration and the screens' available areas.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace skyframe {

// Where a window's frame of `size` opens beside the settings window's frame, within the available
// screen area: to its right, else to its left, at its size and then as wide as the room on that
// side leaves (down to `minimumWidth`), else below.
// On a screen too small for all of them, in the corner and at the width where it covers the least
// of the settings window's results (`results`, its fields of view, image size and Close), then of
// the rest of it.
QRect besidePlace(const QRect &settingsFrame, const QRect &results, const QSize &size,
                  int minimumWidth, const QRect &available);

// Whether a window's frame saved at `frame` is to open there again on screens with these
// available areas: a stretch of its title bar (the top `titleBar` pixels) wide enough to take
// hold of lies on one of them, and the frame is no larger than that one.
bool placeToRestore(const QRect &frame, int titleBar, const QList<QRect> &available);

// frame.conf's geometry for a view now at `place`, of `size`, that was stored as `stored`: where
// the platform makes places up (`placesKnown` false, as under Wayland) the stored place stays, and
// none stays none; the size is the view's own everywhere.
QString geometryToKeep(const QString &stored, const QPoint &place, const QSize &size,
                       bool placesKnown);

// The frame the window system draws around a window (none before the window is first shown, or
// under no window manager); the view's is taken to be the settings window's.
QMargins decoration(const QWidget &window);

// Every screen's area that windows may take: the screen less the desktop's panels.
QList<QRect> availableAreas();

} // namespace skyframe
