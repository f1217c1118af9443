// frame.conf, the frame view's settings file: its keys, its size limit, the seeing, binning and
// overlap the view starts with, and its text of a rectangle. For the frame view's own files.
#pragma once

#include "calc/framing.h"
#include "data/keyedsettings.h"

#include <QRect>
#include <QString>

class QWidget;

#include <cstddef>
#include <vector>

namespace skyframe {

// The seeing, binning and overlap the view starts with, and falls back to.
inline const framing::Inputs defaults;

// frame.conf's keys and their defaults, by the names QSettings gave them in earlier versions. A
// new setting of the view is a new row here, read and written by its name. At the first start
// the view opens.
std::vector<KeyedSettings::Key> frameKeys();

// The file is the view's own and small: a longer one is read no further.
constexpr std::size_t frameConfLimit = 1 << 20;

// A geometry in QSettings' form of a rectangle, "@Rect(x y width height)".
QString rectText(const QRect &rect);

// An invalid rectangle for any other text, and for numbers beyond any window's.
QRect rectFromText(const QString &text);

// A window moved and sized to a geometry kept as rectText, when its frame (the window plus
// `frame`) may open there again on today's screens; false, and the window as it was, else.
bool restoreKeptGeometry(QWidget &window, const QString &kept, const QMargins &frame);

} // namespace skyframe
