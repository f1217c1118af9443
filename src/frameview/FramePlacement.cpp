// The frame view's placement rules, and its place beside the settings window.
#include "frameview/FramePlacement.h"

#include "desktop/screenplace.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameView.h"
#include "settingswindow/Optic.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace skyframe {

namespace {

constexpr int besideGap = 8;
// Of a saved place's title bar, at least this much must lie on a screen to take hold of it; its
// height where the window system draws a lower one or none.
constexpr QSize titleBarHold(100, 24);

// The settings window's results in its right column, on the screen: the fields of view, the chip
// and image sizes, and Close.
QRect resultsArea(const TConfigform &w)
{
    QRect area;
    for (const QWidget *control : std::initializer_list<const QWidget *> {
             w.BitBtn1, w.Label4, w.Label24, w.Label9, w.Label25, w.Label43, w.Label21, w.Label22,
             w.Label23, w.Label29, w.Label30, w.Label47 })
        area |= control->geometry();
    return area.translated(w.mapToGlobal(QPoint(0, 0)));
}

} // namespace

QMargins decoration(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
             frame.bottom() - inner.bottom() };
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

QRect besidePlace(const QRect &settings, const QRect &results, const QSize &size, int minimumWidth,
                  const QRect &available)
{
    const QSize narrow(std::min(size.width(), minimumWidth), size.height());
    // As wide as the room on that side leaves, between the least width and the wanted one.
    const auto within = [&](int room) {
        return QSize(std::clamp(room, narrow.width(), size.width()), size.height());
    };
    const auto right = [&](QSize s) {
        return QRect(QPoint(settings.right() + 1 + besideGap, settings.top()), s);
    };
    const auto left = [&](QSize s) {
        return QRect(QPoint(settings.left() - besideGap - s.width(), settings.top()), s);
    };
    const QRect candidates[]
        = { right(size),
            left(size),
            right(within(available.right() - settings.right() - besideGap)),
            left(within(settings.left() - besideGap - available.left())),
            { QPoint(settings.left(), settings.bottom() + 1 + besideGap), size } };
    for (const QRect &place : candidates) {
        if (available.contains(place))
            return place;
    }
    // No room: where the least of the results is covered, then of the rest of the settings
    // window. Across and down, the length covered is least at one end of the screen, so one of
    // its four corners covers least. The view keeps its width unless the narrower covers less.
    const auto covered = [](const QRect &area, const QRect &place) {
        const QRect overlap = area.intersected(place);
        return qint64(overlap.width()) * overlap.height();
    };
    QRect best;
    std::pair<qint64, qint64> least;
    for (const QSize &wanted : { size, narrow }) {
        const QSize fitted = wanted.boundedTo(available.size());
        for (int x : { available.left(), available.right() + 1 - fitted.width() }) {
            for (int y : { available.top(), available.bottom() + 1 - fitted.height() }) {
                const QRect place(QPoint(x, y), fitted);
                const std::pair cover(covered(results, place), covered(settings, place));
                if (best.isNull() || cover < least) {
                    best = place;
                    least = cover;
                }
            }
        }
    }
    return best;
}

QString geometryToKeep(const QString &stored, const QPoint &place, const QSize &size,
                       bool placesKnown)
{
    if (placesKnown)
        return rectText(QRect(place, size));
    const QRect kept = rectFromText(stored);
    return kept.isValid() ? rectText(QRect(kept.topLeft(), size)) : QString();
}

bool placeToRestore(const QRect &frame, int titleBar, const QList<QRect> &available)
{
    const QRect bar(frame.topLeft(),
                    QSize(frame.width(), std::max(titleBar, titleBarHold.height())));
    const int hold = std::min(frame.width(), titleBarHold.width());
    return std::any_of(available.begin(), available.end(), [&](const QRect &area) {
        const QRect held = bar.intersected(area);
        return held.height() == bar.height() && held.width() >= hold
            && frame.width() <= area.width() && frame.height() <= area.height();
    });
}

void FrameView::placeBeside()
{
    const QMargins frame = decoration(m_settings);
    const QRect available = m_settings.screen()->availableGeometry();
    QRect settings = m_settings.frameGeometry();
    QRect results = resultsArea(m_settings);
    if (!windowPlacesKnown()) {
        // The window system places both windows and tells neither place: the view takes a size
        // that leaves it room to stand them side by side, as from the screen's left edge.
        const QPoint shift = available.topLeft() - settings.topLeft();
        settings.translate(shift);
        results.translate(shift);
    }
    const auto placeFor = [&](const QSize &wanted) {
        return besidePlace(settings, results, wanted.grownBy(frame),
                           minimumSizeHint().width() + frame.left() + frame.right(), available);
    };
    const auto takePlace = [&](const QRect &place) {
        move(place.topLeft());
        resize(place.size().shrunkBy(frame));
    };
    // With the texts it opens with, for its least width and the height they take.
    showSnapshot();
    const QRect first = placeFor(size());
    takePlace(first);
    // Beside the settings window, taller where its texts need it at the width it has there, as
    // far as the screen reaches below the place's top.
    const int reach = available.bottom() + 1 - first.top() - frame.top() - frame.bottom();
    const int wanted = std::min(heightForAllTexts(), reach);
    if (wanted > height()) {
        const QRect taller = placeFor(QSize(width(), wanted));
        if (!taller.intersects(settings))
            takePlace(taller);
    }
}

} // namespace skyframe
