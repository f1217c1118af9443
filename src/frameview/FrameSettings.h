// frame.conf, the frame view's settings file: its keys, its size limit, the seeing, binning and
// overlap the view starts with, its text of a rectangle, of the choices kept for each object or
// camera, and a kept box's reading. For the frame view's own files.
#pragma once

#include "calc/framing.h"
#include "data/keyedsettings.h"
#include "desktop/qnumtext.h"

#include <QDoubleSpinBox>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

#include <cstddef>
#include <type_traits>
#include <utility>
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

// Texts kept for each object or camera (the Catalogue box's, a camera's typed noise facts), the
// latest first, in one key as "name=text" pairs (both percent-encoded) joined by "&", as many as
// the settings file's value holds. Reading them back skips a pair without a text.
QString choicesText(const QList<std::pair<QString, QString>> &choices);
QList<std::pair<QString, QString>> choicesFromText(const QString &text);
// The text kept for a name, empty when none.
QString choiceFor(const QList<std::pair<QString, QString>> &choices, const QString &name);
// Keeps a text for a name, the latest first; a blank text keeps none.
void keepChoice(QList<std::pair<QString, QString>> &choices, const QString &name,
                const QString &text);

// A kept value that the box can take: a number within its range, whole for a whole-number box.
// Anything else (a file edited by hand: "abc", "nan", "-1") gives the view's default, not one
// of the box's limits.
template<typename Box> void restoreBox(Box *box, const QString &kept, double fallback)
{
    Extended value = 0;
    const bool usable = numtext::tryStrToFloat(utf16(kept), value) && value >= box->minimum()
        && value <= box->maximum()
        && (std::is_base_of_v<QDoubleSpinBox, Box> || value == extended::trunc(value));
    box->setValue(decltype(box->value())(usable ? double(value) : fallback));
}

} // namespace skyframe
