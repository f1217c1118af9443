// frame.conf read into the frame view and written from it, with each object's Catalogue text.
#include "frameview/FrameSettings.h"

#include "calc/errors.h"
#include "desktop/screenplace.h"
#include "equipmentwindow/EquipmentWindow.h"
#include "frameview/FrameExposure.h"
#include "frameview/FramePlacement.h"
#include "frameview/FrameView.h"
#include "frameview/TargetsWindow.h"
#include "settingswindow/Optic.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace skyframe {

namespace {

// As many choices as the settings file's value holds. A pair too long for the room left is not
// kept, and the shorter ones after it are.
constexpr qsizetype maxChoicesText = 2000;

} // namespace

// Walks the list from its front, where keepChoice puts the latest text, so when room runs out it
// is the older choices that tend to be lost.
QString choicesText(const QList<std::pair<QString, QString>> &choices)
{
    QByteArray text;
    for (const auto &[object, choice] : choices) {
        // Percent-encoding turns any "&" or "=" inside a name or text into %26 or %3D, so the bare
        // signs are separators only. The result is plain ASCII, which makes the Latin-1 conversion
        // lossless.
        const QByteArray pair
            = QUrl::toPercentEncoding(object) + '=' + QUrl::toPercentEncoding(choice);
        // The 1 is for the joining "&" and is counted for the first pair too. With 1500 bytes
        // written, a pair of 600 is passed over (2101), and a following one of 400 still goes in
        // (1901).
        if (text.size() + 1 + pair.size() > maxChoicesText)
            continue;
        text += (text.isEmpty() ? QByteArray() : QByteArray("&")) + pair;
    }
    return QString::fromLatin1(text);
}

// The reverse of choicesText, keeping the order of the pairs, so the latest choice is still first
// after a restart.
QList<std::pair<QString, QString>> choicesFromText(const QString &text)
{
    QList<std::pair<QString, QString>> choices;
    for (const QString &pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        // A pair that does not split into exactly two parts gets an empty text here, and is then
        // dropped by the same test as a blank one.
        const QString choice
            = parts.size() == 2 ? QUrl::fromPercentEncoding(parts[1].toLatin1()) : QString();
        if (!choice.trimmed().isEmpty())
            choices.append({ QUrl::fromPercentEncoding(parts[0].toLatin1()), choice });
    }
    return choices;
}

// The names must match those passed to value() and setValue() here and in the windows that keep
// their own settings in m_conf. An empty geometry reads as an invalid rectangle, so the window is
// not moved to a kept place. The defaults serve for keys that have no value; a value that is
// present but unusable falls back in restoreBox instead.
std::vector<KeyedSettings::Key> frameKeys()
{
    return { { "open", QStringLiteral("true") },
             { "geometry", QString() },
             { "seeing", QStringLiteral("2") },
             { "binning", QStringLiteral("1") },
             { "overlap", QStringLiteral("15") },
             { "place", QString() },
             { "cameraAngle", QStringLiteral("90") },
             { "photo", QStringLiteral("true") },
             { "catalogue", QString() },
             { "targetsGeometry", QString() },
             { "targetsTypes", QString() },
             { "targetsFill", QStringLiteral("20-90") },
             { "targetsPanels", QStringLiteral("1") },
             { "targetsAltitude", QStringLiteral("30") },
             { "targetsHours", QStringLiteral("2") },
             { "targetsSky", QString() },
             { "targetsMoon", QString() },
             { "targetsOpen", QStringLiteral("false") },
             { "equipmentGeometry", QString() },
             // The exposure advice's: closed, a Bortle 4 sky, no filter, a refractor, the
             // shortest sub.
             { "exposureOpen", QStringLiteral("false") },
             { "sqm", QStringLiteral("21") },
             { "filterPassband", QStringLiteral("300") },
             { "filterTransmission", QStringLiteral("100") },
             { "obstruction", QStringLiteral("0") },
             { "gain", QStringLiteral("0") },
             { "noiseIncrease", QStringLiteral("5") },
             { "subLength", QString() },
             { "snr", QStringLiteral("20") },
             { "fps", QString() },
             { "cameraNoise", QString() } };
}

QString rectText(const QRect &rect)
{
    return QStringLiteral("@Rect(%1 %2 %3 %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QRect rectFromText(const QString &text)
{
    // Anchored, so text before or after the rectangle makes it fail. Static, so the pattern is
    // built once and reused.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("@Rect\\((-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\\)")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    // No window is larger or further out than Qt's largest widget, and within that no edge
    // QRect works out leaves int.
    int parts[4];
    for (int i = 0; i < 4; ++i) {
        // toInt reports failure for digits that overflow int, which the pattern alone lets
        // through. A negative width or height passes this loop and gives an invalid rectangle,
        // which callers reject with isValid().
        bool read = false;
        parts[i] = match.captured(i + 1).toInt(&read);
        if (!read || parts[i] < -QWIDGETSIZE_MAX || parts[i] > QWIDGETSIZE_MAX)
            return {};
    }
    return { parts[0], parts[1], parts[2], parts[3] };
}

// The kept text mixes two measures: its position is the frame's corner, as pos() gives it, and its
// size is the window's inside, as size() gives it. So the size is grown by the frame for the test
// against the screens, while move() and resize() take the two values unchanged.
bool restoreKeptGeometry(QWidget &window, const QString &kept, const QMargins &frame)
{
    const QRect geometry = rectFromText(kept);
    if (!geometry.isValid()
        || !placeToRestore(QRect(geometry.topLeft(), geometry.size().grownBy(frame)), frame.top(),
                           availableAreas()))
        return false;
    window.move(geometry.topLeft());
    window.resize(geometry.size());
    return true;
}

// Takes the first match; keepChoice sees to it that a name it has stored occurs once.
QString choiceFor(const QList<std::pair<QString, QString>> &choices, const QString &name)
{
    const auto kept = std::find_if(choices.begin(), choices.end(),
                                   [&](const auto &choice) { return choice.first == name; });
    return kept == choices.end() ? QString() : kept->second;
}

void keepChoice(QList<std::pair<QString, QString>> &choices, const QString &name,
                const QString &text)
{
    // Removed before adding, so a name never has two texts and a changed one moves to the front.
    // With a blank text the removal is all that happens, which is how a choice is forgotten.
    choices.removeIf([&](const auto &choice) { return choice.first == name; });
    if (!text.trimmed().isEmpty())
        choices.prepend({ name, text });
}

void FrameView::showCatalogueChoice(const QString &listName)
{
    // Showing the same list again must not overwrite what is being typed in the box.
    if (m_shownChoiceFor == listName)
        return;
    // From here on the box's text belongs to this list. Text typed for the previous one is lost
    // unless keepCatalogueChoice ran before.
    m_shownChoiceFor = listName;
    m_catalogue->setText(choiceFor(m_catalogueChoices, listName));
}

void FrameView::keepCatalogueChoice()
{
    // Stored under the name the box was filled for, which need not be the object chosen by now.
    keepChoice(m_catalogueChoices, m_shownChoiceFor, m_catalogue->text());
}

// Fills the boxes from the file and returns whether the window was put back at its kept place; on
// false its position and size are unchanged and the caller has to place it.
bool FrameView::restoreSettings()
{
    runUserEvent([this] { m_conf.read(); });
    restoreBox(m_seeing, m_conf.value("seeing"), defaults.seeing);
    restoreBox(m_binning, m_conf.value("binning"), defaults.binning);
    // The box and the file hold percent, the default a fraction, hence the factor of 100.
    restoreBox(m_overlap, m_conf.value("overlap"), defaults.overlap * 100);
    m_sky->setPlace(m_conf.value("place"));
    restoreBox(m_cameraAngle, m_conf.value("cameraAngle"), defaults.cameraAngle);
    m_photo->setChecked(QVariant(m_conf.value("photo")).toBool());
    m_catalogueChoices = choicesFromText(m_conf.value("catalogue"));
    // Forgets which list the box was filled for, so that the next showCatalogueChoice with a
    // list's name fills it from the choices just read.
    m_shownChoiceFor.clear();
    m_catalogue->setText(QString());
    m_exposure->restoreSettings(m_conf);
    // As QSettings read a stored flag: anything but "", "0" or "false" is true.
    m_open = QVariant(m_conf.value("open")).toBool();
    // The settings window's decoration stands in for this one's, which has none until it is first
    // shown.
    return restoreKeptGeometry(*this, m_conf.value("geometry"), decoration(m_settings));
}

bool FrameView::targetsWereOpen() const
{
    return QVariant(m_conf.value("targetsOpen")).toBool();
}

// Copies the view's state into m_conf without writing the file; saveSettings and takeAsSaved both
// build on it.
void FrameView::keepSettings()
{
    m_conf.setValue("open", m_open ? QStringLiteral("true") : QStringLiteral("false"));
    // The value already in m_conf is passed in because its position is kept where the platform
    // does not tell the window's place; only the size is then new.
    m_conf.setValue("geometry",
                    geometryToKeep(m_conf.value("geometry"), pos(), size(), windowPlacesKnown()));
    // The shortest text that reads back as the same double, so saving and restoring does not shift
    // the value.
    m_conf.setValue("seeing",
                    QString::number(m_seeing->value(), 'g', QLocale::FloatingPointShortest));
    m_conf.setValue("binning", QString::number(m_binning->value()));
    m_conf.setValue("overlap", QString::number(m_overlap->value()));
    m_conf.setValue("place", m_sky->keptPlace());
    m_conf.setValue("cameraAngle", QString::number(m_cameraAngle->value()));
    m_conf.setValue("photo",
                    m_photo->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    m_conf.setValue("catalogue", choicesText(m_catalogueChoices));
    // Without the window there is nothing to ask, and its keys keep the values they have. The same
    // holds for the equipment window below.
    if (m_targets)
        m_targets->keepSettings(m_conf);
    if (m_equipment)
        m_conf.setValue("equipmentGeometry",
                        geometryToKeep(m_conf.value("equipmentGeometry"), m_equipment->pos(),
                                       m_equipment->size(), windowPlacesKnown()));
    m_exposure->keepSettings(m_conf);
}

void FrameView::takeAsSaved()
{
    // First, so that the values taken as written are those the view shows now.
    keepSettings();
    m_conf.takeAsWritten();
}

void FrameView::saveSettings()
{
    // Each write of the file costs a flush to disk: only a change is written.
    keepSettings();
    if (!m_conf.changed())
        return;
    // A refused save is said once; each later one tries again without a word.
    runUserEvent([this] {
        // Only a refused write is caught here; other exceptions pass on to runUserEvent.
        try {
            m_conf.write();
        } catch (const SettingsWriteError &) {
            // exchange returns the old flag while setting it: false at the first refusal, which is
            // thrown on, and true at later ones, which end here.
            if (!std::exchange(m_writeRefusalSaid, true))
                throw;
        }
    });
}

} // namespace skyframe
