// The window places: whether the platform knows them, and a stored place brought within reach.
#include "desktop/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace skyframe {

namespace {

// How far apart two rectangles are, squared; 0 when they meet.
qint64 distanceSquared(const QRect &a, const QRect &b)
{
    // QRect's right() is the last column inside, so a gap from column 799 to column 900 counts as
    // 101. The 64-bit type gives the squares room beyond int.
    const qint64 dx = std::max({ 0, b.left() - a.right(), a.left() - b.right() });
    const qint64 dy = std::max({ 0, b.top() - a.bottom(), a.top() - b.bottom() });
    return dx * dx + dy * dy;
}

} // namespace

bool windowPlacesKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QPoint reachablePosition(const QRect &frame, int titleBarHeight, const QList<QRect> &areas)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), titleBarHeight));
    // A frame narrower than its title bar is high can never show a full square, so its own width
    // is then enough.
    const int grip = std::min(titleBarHeight, frame.width());
    const auto reachable = [&](const QRect &area) {
        const QRect part = area.intersected(titleBar);
        return part.height() == titleBar.height() && part.width() >= grip;
    };
    // The empty list must be caught here: min_element below would return end(), which cannot be
    // dereferenced.
    if (areas.isEmpty() || std::any_of(areas.begin(), areas.end(), reachable))
        return frame.topLeft();
    const QRect &nearest = *std::min_element(areas.begin(), areas.end(), [&](auto &a, auto &b) {
        return distanceSquared(a, titleBar) < distanceSquared(b, titleBar);
    });
    // For an 800 by 600 area at the origin and a 600 by 400 frame, left is held to 0..200 and top
    // to 0..200. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires, when the frame is larger than the area.
    return { std::clamp(frame.left(), nearest.left(),
                        std::max(nearest.left(), nearest.right() + 1 - frame.width())),
             std::clamp(frame.top(), nearest.top(),
                        std::max(nearest.top(), nearest.bottom() + 1 - frame.height())) };
}

void bringWithinReach(QWidget &window)
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    window.move(reachablePosition(
        window.frameGeometry(),
        window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), areas));
}

} // namespace skyframe
