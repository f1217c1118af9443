// The frame view's sky: the time and place boxes and tonight's figures in words.
#include "frameview/FrameSky.h"

#include "desktop/qnumtext.h"
#include "frameview/FrameTexts.h"
#include "frameview/TextLine.h"
#include "frameview/WrappingRow.h"
#include "sky/timeplace.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

using sky::Body;

// A pause after the last change of the time or the object before the best dates are searched:
// tens of milliseconds of work, never at each key.
constexpr int bestDatesPause = 300;

// The When box: wide enough for a time with its zone within the style's own frame and margins,
// at the box's font; what its line leaves goes to the Place box.
class TimeBox : public QLineEdit {
public:
    explicit TimeBox(QWidget *parent) : QLineEdit(parent)
    {
        // A line edit is Expanding across by default; Preferred lets an expanding neighbour take
        // the spare width.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize minimumSizeHint() const override
    {
        // As a line edit measures its text: 2 pixels a side, the cursor, the text margins.
        const QMargins margins = textMargins();
        const int text = fontMetrics().horizontalAdvance(QStringLiteral("2027-02-19 22:00 +01:00"))
            + 2 * 2 + 1 + margins.left() + margins.right();
        // Only the width is worked out anew; the height stays the line edit's own.
        const int height = QLineEdit::minimumSizeHint().height();
        QStyleOptionFrame option;
        // Fills in the frame width and state of this box, from which the style adds its border and
        // padding to the text's width.
        initStyleOption(&option);
        return {
            style()->sizeFromContents(QStyle::CT_LineEdit, &option, { text, height }, this).width(),
            height
        };
    }
};

} // namespace

// Makes a hidden line; showLine brings it up once it has a text.
QLabel *skyLine(QWidget *parent, const char *name)
{
    auto *label = new TextLine(parent, name);
    // Ignored across, so a long text wraps within the width there is and does not force the view
    // wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->hide();
    return label;
}

// An empty text hides the label, so that it takes no room in the layout. FrameView::planText
// relies on this too, since it picks the lines by their visibility.
void showLine(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

namespace {

using Zone = std::optional<int>;

QDateTime localTime(double jd, Zone zone = {})
{
    // Near today's dates neighbouring doubles of a Julian day lie about 40 microseconds apart, so
    // 22:00 can come back as 21:59:59.99998. Rounding to the millisecond restores it; cutting off
    // would show 21:59.
    const qint64 milliseconds = qint64(std::round(sky::unixOfJulianDay(jd) * 1000));
    return zone ? QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::OffsetFromUTC, *zone * 60)
                : QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}

// "+01:00", "-07:00" for minutes east of UTC.
QString offsetText(int minutes)
{
    // The sign is written apart from the digits, since an offset of -30 minutes has 0 whole hours
    // and would lose it: this gives "-00:30".
    return (minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2")
              .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
              .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

// The machine's offset from UTC at a moment (seconds since 1970), seconds.
int localOffset(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).offsetFromUtc();
}

// A local date and time of the machine's zone as a moment, seconds since 1970, with the words
// that say how a time the zone skips (at the change to summer time) or has twice (back from it)
// was taken: the skipped one at the offset before the change, which puts it past the gap
// ("02:30 CET" is 03:30 CEST); of the two, the first.
std::pair<qint64, QString> fromLocal(const sky::CivilTime &t)
{
    // The clock reading taken as if it were UTC. The true moment is this less the zone's offset,
    // and which offset applies is what the following lines find out.
    const qint64 asUtc = qint64(std::llround(sky::unixOfJulianDay(sky::julianDay(t))));
    // A zone changes its offset no more than once within a day either side.
    const int before = localOffset(asUtc - 86'400);
    const int after = localOffset(asUtc + 86'400);
    // An offset fits if the moment it leads to really has that offset. On an ordinary day one
    // fits, or both when they are equal.
    const bool asBefore = localOffset(asUtc - before) == before;
    const bool asAfter = localOffset(asUtc - after) == after;
    // In Central Europe 02:30 in the spring gap has before = 3600 and after = 7200; neither fits,
    // and before gives 01:30 UTC, shown as 03:30 CEST. In autumn before = 7200 and after = 3600
    // both fit, and before gives 00:30 UTC, the first of the two.
    const qint64 taken = asUtc - (asBefore || !asAfter ? before : after);
    // No change of offset nearby, or exactly one that fits: the time is plain and needs no words.
    if (before == after || asBefore != asAfter)
        return { taken, {} };
    const QDateTime at = QDateTime::fromSecsSinceEpoch(taken, Qt::LocalTime);
    const QString typed = QStringLiteral("%1:%2 ")
                              .arg(t.hour, 2, 10, QLatin1Char('0'))
                              .arg(t.minute, 2, 10, QLatin1Char('0'));
    const QString where = QStringLiteral("on %1-%2-%3 in %4; ")
                              .arg(t.year)
                              .arg(t.month, 2, 10, QLatin1Char('0'))
                              .arg(t.day, 2, 10, QLatin1Char('0'))
                              .arg(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    const QString as = at.toString(QStringLiteral("HH:mm ")) + at.timeZoneAbbreviation();
    // Past the test above both flags are equal, so this one alone tells the skipped time from the
    // doubled one.
    if (!asBefore)
        return {
            taken, typed + QStringLiteral("does not exist ") + where + as + QStringLiteral(" taken")
        };
    // The offset after the change is what picks the second passage, so the words name it as the
    // text to type: in the autumn example "+01:00".
    return { taken,
             typed + QStringLiteral("comes twice ") + where + QStringLiteral("the first, ") + as
                 + QStringLiteral(", taken (write ") + offsetText(after / 60)
                 + QStringLiteral(" for the second)") };
}

QString number(double value, int digits)
{
    return fixed(value, 18, digits);
}

QString degrees(double value, int digits = 1)
{
    return number(value, digits) + QStringLiteral("\u00b0");
}

// "41.6"", "2.29"" for the small discs, the Sun and the Moon to the arc-second: "33'04"".
QString diameterText(double arcSeconds)
{
    if (arcSeconds >= 100)
        return toTheArcSecond(arcSeconds);
    return number(arcSeconds, arcSeconds < 10 ? 2 : 1) + QLatin1Char('"');
}

QString bodyText(Body body)
{
    const std::string_view name = sky::bodyName(body);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString figuresText(const sky::Figures &f)
{
    QString size = diameterText(f.equatorialDiameter);
    // The texts are compared, not the numbers, so a flattening too small for the digits shown does
    // not give the same figure twice.
    if (diameterText(f.polarDiameter) != diameterText(f.equatorialDiameter))
        size += QStringLiteral(" x ") + diameterText(f.polarDiameter);
    QString text = bodyText(f.body) + QStringLiteral(": ") + size;
    // Phase and lit part are left out for the Sun; waxing or waning is said for the Moon alone.
    if (f.body != Body::Sun) {
        text += QStringLiteral(", ") + number(f.illuminated * 100, 1) + QStringLiteral(" % lit");
        if (f.body == Body::Moon)
            text += f.waxing ? QStringLiteral(", waxing") : QStringLiteral(", waning");
        text += QStringLiteral(" (phase angle ") + degrees(f.phaseAngle) + QStringLiteral(")");
    }
    text += QStringLiteral(", magnitude ") + number(f.magnitude, 1);
    // The distance comes in astronomical units. For the Moon it is turned into kilometres: 0.00257
    // becomes about 384 000 km, where three decimals of the unit would show only 0.003.
    if (f.body == Body::Moon)
        text
            += QStringLiteral(", ") + number(f.distance * 149'597'870.7, 0) + QStringLiteral(" km");
    else
        text += QStringLiteral(", ") + number(f.distance, 3) + QStringLiteral(" AU");
    // The tilt is present only for a body with rings. The rings' width is worked out from the
    // disc's equatorial diameter.
    if (f.ringTilt)
        text += QStringLiteral("; rings ") + diameterText(f.equatorialDiameter * sky::ringsAcross)
            + QStringLiteral(" across, tilted ") + degrees(*f.ringTilt);
    return text;
}

QString positionText(const sky::Figures &f, double jd, Zone zone)
{
    // Needs figures worked out for a place, since horizontal is read without a test; work calls
    // this only when m_where is set.
    const sky::Horizontal &h = *f.horizontal;
    const QString at = atTimeText(jd, zone);
    const QString where = QStringLiteral("altitude ") + degrees(h.altitude)
        + QStringLiteral(", azimuth ") + degrees(h.azimuth);
    // Returns before the air mass, whose result is read below without a test.
    if (h.altitude < 0)
        return at + QStringLiteral(": below the horizon (") + where + QStringLiteral(")");
    QString text = at + QStringLiteral(": ") + where + QStringLiteral(", air mass ")
        + number(*sky::airmass(h.altitude), 2);
    if (h.altitude < sky::lowAltitude)
        text += QStringLiteral(" \u2014 low: seeing suffers");
    return text;
}

QString nightText(const sky::Passage &p, Zone zone)
{
    // Worked out ahead of the switch because each kind of night names the transit, also for a body
    // that stays below the horizon.
    const QString transit = localTimeText(p.transit, zone) + QStringLiteral(" (")
        + degrees(p.transitAltitude) + QStringLiteral(" high)");
    switch (p.kind) {
    case sky::Passage::Kind::Circumpolar:
        return QStringLiteral("Never sets here; transits ") + transit;
    case sky::Passage::Kind::NeverRises:
        return QStringLiteral("Never rises here; highest ") + transit;
    // Only this kind goes on to read rise and set below; the other two have returned.
    case sky::Passage::Kind::RisesAndSets:
        break;
    }
    // In the order they come.
    std::pair<double, QString> events[] = {
        { *p.rise, QStringLiteral("rises ") + localTimeText(*p.rise, zone) },
        { p.transit, QStringLiteral("transits ") + transit },
        { *p.set, QStringLiteral("sets ") + localTimeText(*p.set, zone) },
    };
    // Sorted by moment, since a body already up may set before it rises again: then the line reads
    // "Sets ..., rises ..., transits ...".
    std::sort(std::begin(events), std::end(events),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QString text = events[0].second + QStringLiteral(", ") + events[1].second + QStringLiteral(", ")
        + events[2].second;
    // The words are built in lower case and the first letter raised here, because which event
    // leads is known only after sorting.
    text[0] = text[0].toUpper();
    return text;
}

QString darkText(const sky::Darkness &d, Zone zone)
{
    switch (d.kind) {
    case sky::Darkness::Kind::NeverDark:
        return QStringLiteral("Never dark: the Sun stays above -18\u00b0");
    case sky::Darkness::Kind::AlwaysDark:
        return QStringLiteral("Dark all day: the Sun stays below -18\u00b0");
    // begins and ends are read only for this kind, where darkness both starts and stops.
    case sky::Darkness::Kind::Night:
        break;
    }
    return QStringLiteral("Dark (the Sun below -18\u00b0) from ") + localTimeText(d.begins, zone)
        + QStringLiteral(" to ") + localTimeText(d.ends, zone);
}

QString dayText(double jd, Zone zone)
{
    return localTime(jd, zone).toString(QStringLiteral("yyyy-MM-dd"));
}

// Keeps the order in which the dates come. No dates give an empty text, with which showLine hides
// the line.
QString bestDatesText(const std::vector<sky::BestDate> &dates, Zone zone)
{
    QStringList parts;
    for (const sky::BestDate &d : dates) {
        switch (d.kind) {
        case sky::BestDate::Kind::LastOpposition:
            parts << QStringLiteral("Opposition was on ") + dayText(d.jd, zone)
                    + QStringLiteral(": ") + diameterText(d.diameter);
            break;
        case sky::BestDate::Kind::Opposition:
            parts << QStringLiteral("Next opposition ") + dayText(d.jd, zone) + QStringLiteral(": ")
                    + diameterText(d.diameter);
            break;
        // Both elongations share one wording and differ in the word east or west. They also give
        // the lit part, which the oppositions leave out.
        case sky::BestDate::Kind::GreatestEast:
        case sky::BestDate::Kind::GreatestWest:
            parts << QStringLiteral("Greatest elongation ")
                    + (d.kind == sky::BestDate::Kind::GreatestEast ? QStringLiteral("east ")
                                                                   : QStringLiteral("west "))
                    + dayText(d.jd, zone) + QStringLiteral(" (") + degrees(d.elongation)
                    + QStringLiteral("): ") + diameterText(d.diameter) + QStringLiteral(", ")
                    + number(d.illuminated * 100, 0) + QStringLiteral(" % lit");
            break;
        case sky::BestDate::Kind::NewMoon:
            parts << QStringLiteral("New Moon ") + localTimeText(d.jd, zone);
            break;
        case sky::BestDate::Kind::FullMoon:
            parts << QStringLiteral("Full Moon ") + localTimeText(d.jd, zone);
            break;
        }
    }
    return parts.join(QStringLiteral("; "));
}

// The film exposure list's Moon entries, in its order.
const QString moonEntries[]
    = { QStringLiteral("Moon (thin crescent)"), QStringLiteral("Moon (wide crescent)"),
        QStringLiteral("Moon (quarter)"), QStringLiteral("Moon (gibbous)"),
        QStringLiteral("Moon (full)") };

QString exposureText(double illuminated, int listed)
{
    const int entry = moonExposureEntry(illuminated);
    QString text = QStringLiteral("Film exposure: tonight's Moon is \"") + moonEntries[entry]
        + QStringLiteral("\"");
    // The list's entry is named only when it is one of the five Moon entries and differs from
    // tonight's. With half the disc lit the entry is 2, the quarter; if the list stands at 4, the
    // text adds that it shows "Moon (full)". A value outside 0 to 4 adds nothing.
    if (listed >= 0 && listed < 5 && listed != entry)
        text += QStringLiteral("; the list shows \"") + moonEntries[listed] + QStringLiteral("\"");
    return text;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

int moonExposureEntry(double k)
{
    // Gives an index into moonEntries, so the two must stay in step. A limit belongs to the entry
    // above it: 0.15 gives 1 and 0.95 gives 4.
    return k < 0.15 ? 0 : k < 0.40 ? 1 : k < 0.65 ? 2 : k < 0.95 ? 3 : 4;
}

QString localTimeText(double jd, std::optional<int> utcOffsetMinutes)
{
    return localTime(jd, utcOffsetMinutes).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString atTimeText(double jd, std::optional<int> utcOffsetMinutes)
{
    return QStringLiteral("At ")
        + localTime(jd, utcOffsetMinutes).toString(QStringLiteral("HH:mm"));
}

QString localTimeWithOffset(double jd, std::optional<int> utcOffsetMinutes)
{
    const QDateTime t = localTime(jd, utcOffsetMinutes);
    // The offset is asked of the converted time, not taken from the argument, so it is also right
    // for the machine's own zone, with summer time as it is at that moment.
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + offsetText(t.offsetFromUtc() / 60);
}

// Builds the boxes and the hidden lines and connects them. `changed` is called for what the user
// does here; setWhen and setPlace called from elsewhere do not call it.
FrameSky::FrameSky(QWidget *parent, std::function<void()> changed)
    : QWidget(parent), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("sky"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *boxes = new WrappingRow;
    const auto addBox = [&](const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        // The buddy gives the caption's "&" letter its shortcut to the box, and is also the mark
        // by which FrameView::planText leaves captions out.
        label->setBuddy(box);
        boxes->addTogether({ label, box });
    };
    m_when = new TimeBox(this);
    m_when->setObjectName(QStringLiteral("whenBox"));
    m_when->setAccessibleName(QStringLiteral("When: local date and time"));
    m_when->setMaxLength(64);
    addBox(QStringLiteral("&When"), m_when);
    m_now = new QPushButton(QStringLiteral("&Now"), this);
    m_now->setObjectName(QStringLiteral("nowButton"));
    boxes->addWidget(m_now);
    m_place = new QLineEdit(this);
    m_place->setObjectName(QStringLiteral("placeBox"));
    m_place->setAccessibleName(QStringLiteral("Place: latitude, longitude and elevation"));
    m_place->setPlaceholderText(QStringLiteral("52.52 N, 13.40 E, 34 m"));
    m_place->setMaxLength(64);
    addBox(QStringLiteral("&Place"), m_place);
    layout->addLayout(boxes);

    // The lines wrap to the lines they need among the view's texts, which scroll together on a
    // small screen.
    auto *lines = new QWidget(this);
    lines->setObjectName(QStringLiteral("skyLines"));
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(2);
    layout->addWidget(lines);
    const auto addLine = [&](const char *name) {
        QLabel *line = skyLine(lines, name);
        linesLayout->addWidget(line);
        return line;
    };
    m_refusal = addLine("skyRefusal");
    m_figuresLine = addLine("skyFigures");
    m_position = addLine("skyPosition");
    m_night = addLine("skyNight");
    m_dark = addLine("skyDarkness");
    m_best = addLine("skyBestDates");
    m_exposure = addLine("moonExposure");
    m_sunWarning = addLine("sunWarning");
    // Red and bold by its palette and font, not a style sheet, so that it follows the view's face
    // and size as the other lines do.
    QPalette red = m_sunWarning->palette();
    red.setColor(QPalette::WindowText, QColor(0xc6, 0x28, 0x28));
    m_sunWarning->setPalette(red);
    // A font with only its weight set: family and size are still inherited from the parent.
    QFont bold;
    bold.setBold(true);
    m_sunWarning->setFont(bold);

    // Fires once per start, and a start while it runs begins the pause again, so a burst of
    // changes leads to one search.
    m_bestTimer.setSingleShot(true);
    m_bestTimer.setInterval(bestDatesPause);
    connect(&m_bestTimer, &QTimer::timeout, this, [this] { describeBestDates(); });
    connect(m_now, &QPushButton::clicked, this, [this] {
        takeNow();
        m_changed();
    });
    // textEdited comes from typing only, not from setText, so setting the box in code does not
    // lead back here. The callback is called only for a text that reads as a time.
    connect(m_when, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (setWhen(text))
            m_changed();
    });
    // Unlike the time, the callback follows each edit of the place, also one that is refused.
    connect(m_place, &QLineEdit::textEdited, this, [this](const QString &text) {
        setPlace(text);
        m_changed();
    });
}

void FrameSky::takeNow()
{
    const double jd = sky::julianDayOfUnix(double(QDateTime::currentMSecsSinceEpoch()) / 1000);
    // The moment goes through the box's text, so it is the minute shown: at 22:00:42 the figures
    // are for 22:00. The written offset is the machine's own, so setWhen leaves m_zone empty.
    m_when->setText(localTimeWithOffset(jd));
    setWhen(m_when->text());
}

// Reads the text into m_jd, m_zone and m_whenWords and refreshes the lines. Returns whether it is
// a time; if not, m_jd is empty and the lines that depend on it are cleared.
bool FrameSky::setWhen(const QString &text)
{
    // While the user types the text is already in the box, and setting it again would send the
    // cursor to the end.
    if (m_when->text() != text)
        m_when->setText(text);
    const sky::ParsedTime parsed = sky::parseTime(utf8(text));
    std::optional<double> jd;
    m_whenWords = QString::fromStdString(parsed.refusal);
    // Cleared first, so that an offset typed earlier does not outlive its text.
    m_zone.reset();
    if (parsed.time) {
        const sky::CivilTime &t = parsed.time->time;
        if (const auto offset = parsed.time->utcOffsetMinutes) {
            // Clock time less the offset gives UTC: 22:00 +01:00 is 60 / 1440 of a day earlier,
            // 21:00 UTC.
            jd = sky::julianDay(t) - *offset / 1440.0;
            // The machine's own offset then is its zone, which goes on into summer time.
            if (localOffset(qint64(std::llround(sky::unixOfJulianDay(*jd)))) != *offset * 60)
                m_zone = offset;
        } else {
            // Without an offset the machine's zone applies. The words are then no refusal: they
            // tell how a skipped or doubled time was taken, and are shown although the time is
            // used.
            const auto [seconds, words] = fromLocal(t);
            jd = sky::julianDayOfUnix(double(seconds));
            m_whenWords = words;
        }
    }
    m_jd = jd;
    // Comes last, since it reads the words, the zone and the moment set above.
    timeOrPlaceChanged();
    return jd.has_value();
}

// Returns whether the text was accepted. m_where always follows the text, also to no place at all.
bool FrameSky::setPlace(const QString &text)
{
    if (m_place->text() != text)
        m_place->setText(text);
    const sky::ParsedPlace parsed = sky::parsePlace(utf8(text));
    m_placeRefusal = QString::fromStdString(parsed.refusal);
    m_where = parsed.place;
    // Only an accepted text is kept, so a half-typed place does not replace the last good one in
    // the settings file or in the picture's texts.
    if (parsed.refusal.empty())
        m_keptPlace = text.trimmed();
    timeOrPlaceChanged();
    return parsed.refusal.empty();
}

// An empty zone in the result stands for the machine's own.
std::optional<sky::ZonedTime> FrameSky::when() const
{
    if (!m_jd)
        return std::nullopt;
    return sky::ZonedTime { *m_jd, m_zone };
}

void FrameSky::follow(std::optional<sky::Body> body, int exposureEntry)
{
    // Without this a repeated call would clear the lines and put off the search for the best
    // dates.
    if (body == m_body && exposureEntry == m_exposureEntry)
        return;
    const bool newBody = body != m_body;
    m_body = body;
    m_exposureEntry = exposureEntry;
    // A new body changes all lines. A new choice in the exposure list touches only the Moon's
    // exposure line, which is rewritten from the figures already at hand.
    if (newBody)
        work();
    else if (m_figures && m_body == Body::Moon)
        showLine(m_exposure, exposureText(m_figures->illuminated, m_exposureEntry));
}

void FrameSky::timeOrPlaceChanged()
{
    // The remarks on both boxes share one label, each on its own line; with none the label is
    // hidden.
    QStringList words;
    if (!m_whenWords.isEmpty())
        words << QStringLiteral("When: ") + m_whenWords;
    if (!m_placeRefusal.isEmpty())
        words << QStringLiteral("Place: ") + m_placeRefusal;
    showLine(m_refusal, words.join(QLatin1Char('\n')));
    work();
}

// Works out all lines from the body, the moment and the place. It clears first and fills after, so
// an early return leaves no figures from before.
void FrameSky::work()
{
    // A search still waiting would be for the old body or moment.
    m_bestTimer.stop();
    m_figures.reset();
    for (QLabel *line : { m_figuresLine, m_position, m_night, m_dark, m_best, m_exposure })
        showLine(line, {});
    // Set before the return below, because the warning depends on the body alone and must show
    // even when the time cannot be read.
    showLine(m_sunWarning,
             m_body == Body::Sun
                 ? QStringLiteral("Never image or look at the Sun without a certified "
                                  "full-aperture solar filter.")
                 : QString());
    if (!m_body || !m_jd)
        return;
    // The place is optional here; without one the figures are for the Earth's centre.
    m_figures = sky::figures(*m_body, *m_jd, m_where);
    showLine(m_figuresLine, figuresText(*m_figures));
    if (m_where) {
        showLine(m_position, positionText(*m_figures, *m_jd, m_zone));
        // The night's events and the darkness need an observer, hence only with a place.
        showLine(m_night, nightText(sky::passage(*m_body, *m_jd, *m_where), m_zone));
        showLine(m_dark, darkText(sky::darkness(*m_jd, *m_where), m_zone));
    } else {
        showLine(m_position,
                 QStringLiteral("No place: figures from the Earth's centre, no altitudes"));
    }
    if (m_body == Body::Moon)
        showLine(m_exposure, exposureText(m_figures->illuminated, m_exposureEntry));
    // No dates are searched for the Sun. For the others the line stays hidden until the pause is
    // over.
    if (m_body != Body::Sun)
        m_bestTimer.start();
}

// Does a waiting search at once, for a caller that needs the line now. With none waiting the line
// is already up to date and nothing is done.
void FrameSky::finishBestDates()
{
    if (m_bestTimer.isActive()) {
        m_bestTimer.stop();
        describeBestDates();
    }
}

// Run by the timer or by finishBestDates. The place plays no part: the dates follow from the body
// and the moment, and the zone only sets how they are written.
void FrameSky::describeBestDates()
{
    if (m_body && m_jd)
        showLine(m_best, bestDatesText(sky::bestDates(*m_body, *m_jd), m_zone));
}

} // namespace skyframe
