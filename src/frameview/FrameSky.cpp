// The frame view's sky: the time and place boxes and tonight's figures in words.
#include "frameview/FrameSky.h"

#include "desktop/qnumtext.h"
#include "sky/timeplace.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

using sky::Body;

// A pause after the last change of the time or the object before the best dates are searched:
// tens of milliseconds of work, never at each key.
constexpr int bestDatesPause = 300;

} // namespace

QLabel *skyLine(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->hide();
    return label;
}

void showLine(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

namespace {

QDateTime localTime(double jd)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::round(sky::unixOfJulianDay(jd) * 1000)),
                                          Qt::LocalTime);
}

QString number(double value, int digits)
{
    return fixed(value, 18, digits);
}

QString degrees(double value, int digits = 1)
{
    return number(value, digits) + QStringLiteral("\u00b0");
}

// "41.6"", "33.0'": to a tenth in the unit that suits, "2.29"" for the small discs.
QString diameterText(double arcSeconds)
{
    if (arcSeconds >= 60)
        return number(arcSeconds / 60, 1) + QLatin1Char('\'');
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
    if (diameterText(f.polarDiameter) != diameterText(f.equatorialDiameter))
        size += QStringLiteral(" x ") + diameterText(f.polarDiameter);
    QString text = bodyText(f.body) + QStringLiteral(": ") + size;
    if (f.body != Body::Sun) {
        text += QStringLiteral(", ") + number(f.illuminated * 100, 1) + QStringLiteral(" % lit");
        if (f.body == Body::Moon)
            text += f.waxing ? QStringLiteral(", waxing") : QStringLiteral(", waning");
        text += QStringLiteral(" (phase angle ") + degrees(f.phaseAngle) + QStringLiteral(")");
    }
    text += QStringLiteral(", magnitude ") + number(f.magnitude, 1);
    if (f.body == Body::Moon)
        text
            += QStringLiteral(", ") + number(f.distance * 149'597'870.7, 0) + QStringLiteral(" km");
    else
        text += QStringLiteral(", ") + number(f.distance, 3) + QStringLiteral(" AU");
    if (f.ringTilt)
        text += QStringLiteral("; rings ") + diameterText(f.equatorialDiameter * sky::ringsAcross)
            + QStringLiteral(" across, tilted ") + degrees(*f.ringTilt);
    return text;
}

QString positionText(const sky::Figures &f, double jd)
{
    const sky::Horizontal &h = *f.horizontal;
    const QString at = QStringLiteral("At ") + localTime(jd).toString(QStringLiteral("HH:mm"));
    const QString where = QStringLiteral("altitude ") + degrees(h.altitude)
        + QStringLiteral(", azimuth ") + degrees(h.azimuth);
    if (h.altitude < 0)
        return at + QStringLiteral(": below the horizon (") + where + QStringLiteral(")");
    QString text = at + QStringLiteral(": ") + where + QStringLiteral(", air mass ")
        + number(*sky::airmass(h.altitude), 2);
    if (h.altitude < sky::lowAltitude)
        text += QStringLiteral(" \u2014 low: seeing suffers");
    return text;
}

QString nightText(const sky::Passage &p)
{
    const QString transit = localTimeText(p.transit) + QStringLiteral(" (")
        + degrees(p.transitAltitude) + QStringLiteral(" high)");
    switch (p.kind) {
    case sky::Passage::Kind::Circumpolar:
        return QStringLiteral("Never sets here; transits ") + transit;
    case sky::Passage::Kind::NeverRises:
        return QStringLiteral("Never rises here; highest ") + transit;
    case sky::Passage::Kind::RisesAndSets:
        break;
    }
    // In the order they come.
    std::pair<double, QString> events[] = {
        { *p.rise, QStringLiteral("rises ") + localTimeText(*p.rise) },
        { p.transit, QStringLiteral("transits ") + transit },
        { *p.set, QStringLiteral("sets ") + localTimeText(*p.set) },
    };
    std::sort(std::begin(events), std::end(events),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QString text = events[0].second + QStringLiteral(", ") + events[1].second + QStringLiteral(", ")
        + events[2].second;
    text[0] = text[0].toUpper();
    return text;
}

QString darkText(const sky::Darkness &d)
{
    switch (d.kind) {
    case sky::Darkness::Kind::NeverDark:
        return QStringLiteral("Never dark: the Sun stays above -18\u00b0");
    case sky::Darkness::Kind::AlwaysDark:
        return QStringLiteral("Dark all day: the Sun stays below -18\u00b0");
    case sky::Darkness::Kind::Night:
        break;
    }
    return QStringLiteral("Dark (the Sun below -18\u00b0) from ") + localTimeText(d.begins)
        + QStringLiteral(" to ") + localTimeText(d.ends);
}

QString dayText(double jd)
{
    return localTime(jd).toString(QStringLiteral("yyyy-MM-dd"));
}

QString bestDatesText(Body body, const std::vector<sky::BestDate> &dates)
{
    QStringList parts;
    for (const sky::BestDate &d : dates) {
        switch (d.kind) {
        case sky::BestDate::Kind::Opposition:
            parts << QStringLiteral("Next opposition ") + dayText(d.jd) + QStringLiteral(": ")
                    + diameterText(d.diameter);
            break;
        case sky::BestDate::Kind::GreatestEast:
        case sky::BestDate::Kind::GreatestWest:
            parts << QStringLiteral("Greatest elongation ")
                    + (d.kind == sky::BestDate::Kind::GreatestEast ? QStringLiteral("east ")
                                                                   : QStringLiteral("west "))
                    + dayText(d.jd) + QStringLiteral(" (") + degrees(d.elongation)
                    + QStringLiteral("): ") + diameterText(d.diameter) + QStringLiteral(", ")
                    + number(d.illuminated * 100, 0) + QStringLiteral(" % lit");
            break;
        case sky::BestDate::Kind::NewMoon:
            parts << QStringLiteral("New Moon ") + localTimeText(d.jd);
            break;
        case sky::BestDate::Kind::FullMoon:
            parts << QStringLiteral("Full Moon ") + localTimeText(d.jd);
            break;
        }
    }
    if (parts.isEmpty() && body != Body::Sun)
        return sky::isPlanet(body) && body != Body::Mercury && body != Body::Venus
            ? QStringLiteral("No opposition within two years")
            : QStringLiteral("No greatest elongation within two years");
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
    return k < 0.15 ? 0 : k < 0.40 ? 1 : k < 0.65 ? 2 : k < 0.95 ? 3 : 4;
}

QString localTimeText(double jd)
{
    return localTime(jd).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString localTimeWithOffset(double jd)
{
    const QDateTime t = localTime(jd);
    const int minutes = t.offsetFromUtc() / 60;
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm "))
        + (minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2")
              .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
              .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

FrameSky::FrameSky(QWidget *parent, std::function<void()> changed)
    : QWidget(parent), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("sky"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *boxes = new QHBoxLayout;
    const auto addBox = [&](const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        boxes->addWidget(label);
        boxes->addWidget(box, box == m_place ? 1 : 0);
    };
    m_when = new QLineEdit(this);
    m_when->setObjectName(QStringLiteral("whenBox"));
    m_when->setAccessibleName(QStringLiteral("When: local date and time"));
    m_when->setMaxLength(64);
    // Wide enough for the time with its zone.
    m_when->setMinimumWidth(
        m_when->fontMetrics().horizontalAdvance(QStringLiteral("2027-02-19 22:00 +01:00")) + 12);
    addBox(QStringLiteral("&When"), m_when);
    m_now = new QPushButton(QStringLiteral("&Now"), this);
    m_now->setObjectName(QStringLiteral("nowButton"));
    boxes->addWidget(m_now);
    boxes->addSpacing(10);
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
    m_sunWarning->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold"));

    m_bestTimer.setSingleShot(true);
    m_bestTimer.setInterval(bestDatesPause);
    connect(&m_bestTimer, &QTimer::timeout, this, [this] { describeBestDates(); });
    connect(m_now, &QPushButton::clicked, this, [this] {
        takeNow();
        m_changed();
    });
    connect(m_when, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (setWhen(text))
            m_changed();
    });
    connect(m_place, &QLineEdit::textEdited, this, [this](const QString &text) {
        setPlace(text);
        m_changed();
    });
}

void FrameSky::takeNow()
{
    const double jd = sky::julianDayOfUnix(double(QDateTime::currentMSecsSinceEpoch()) / 1000);
    m_when->setText(localTimeWithOffset(jd));
    setWhen(m_when->text());
}

bool FrameSky::setWhen(const QString &text)
{
    if (m_when->text() != text)
        m_when->setText(text);
    const sky::ParsedTime parsed = sky::parseTime(utf8(text));
    std::optional<double> jd;
    if (parsed.time) {
        const sky::CivilTime &t = parsed.time->time;
        if (parsed.time->utcOffsetMinutes) {
            jd = sky::julianDay(t) - *parsed.time->utcOffsetMinutes / 1440.0;
        } else {
            const QDateTime local(QDate(t.year, t.month, t.day),
                                  QTime(t.hour, t.minute, int(t.second)), Qt::LocalTime);
            jd = sky::julianDayOfUnix(double(local.toMSecsSinceEpoch()) / 1000);
        }
    }
    m_whenRefusal = QString::fromStdString(parsed.refusal);
    m_jd = jd;
    timeOrPlaceChanged();
    return jd.has_value();
}

bool FrameSky::setPlace(const QString &text)
{
    if (m_place->text() != text)
        m_place->setText(text);
    const sky::ParsedPlace parsed = sky::parsePlace(utf8(text));
    m_placeRefusal = QString::fromStdString(parsed.refusal);
    m_where = parsed.place;
    if (parsed.refusal.empty())
        m_keptPlace = text.trimmed();
    timeOrPlaceChanged();
    return parsed.refusal.empty();
}

void FrameSky::follow(std::optional<sky::Body> body, int exposureEntry)
{
    if (body == m_body && exposureEntry == m_exposureEntry)
        return;
    const bool newBody = body != m_body;
    m_body = body;
    m_exposureEntry = exposureEntry;
    if (newBody)
        work();
    else if (m_figures && m_body == Body::Moon)
        showLine(m_exposure, exposureText(m_figures->illuminated, m_exposureEntry));
}

void FrameSky::timeOrPlaceChanged()
{
    QStringList words;
    if (!m_whenRefusal.isEmpty())
        words << QStringLiteral("When: ") + m_whenRefusal;
    if (!m_placeRefusal.isEmpty())
        words << QStringLiteral("Place: ") + m_placeRefusal;
    showLine(m_refusal, words.join(QLatin1Char('\n')));
    work();
}

void FrameSky::work()
{
    m_bestTimer.stop();
    m_figures.reset();
    for (QLabel *line : { m_figuresLine, m_position, m_night, m_dark, m_best, m_exposure })
        showLine(line, {});
    showLine(m_sunWarning,
             m_body == Body::Sun
                 ? QStringLiteral("Never image or look at the Sun without a certified "
                                  "full-aperture solar filter.")
                 : QString());
    if (!m_body || !m_jd)
        return;
    m_figures = sky::figures(*m_body, *m_jd, m_where);
    showLine(m_figuresLine, figuresText(*m_figures));
    if (m_where) {
        showLine(m_position, positionText(*m_figures, *m_jd));
        showLine(m_night, nightText(sky::passage(*m_body, *m_jd, *m_where)));
        showLine(m_dark, darkText(sky::darkness(*m_jd, *m_where)));
    } else {
        showLine(m_position,
                 QStringLiteral("No place: figures from the Earth's centre, no altitudes"));
    }
    if (m_body == Body::Moon)
        showLine(m_exposure, exposureText(m_figures->illuminated, m_exposureEntry));
    if (m_body != Body::Sun)
        m_bestTimer.start();
}

void FrameSky::finishBestDates()
{
    if (m_bestTimer.isActive()) {
        m_bestTimer.stop();
        describeBestDates();
    }
}

void FrameSky::describeBestDates()
{
    if (m_body && m_jd)
        showLine(m_best, bestDatesText(*m_body, sky::bestDates(*m_body, *m_jd)));
}

} // namespace skyframe
