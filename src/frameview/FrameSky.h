// The frame view's sky: the time and place boxes, and tonight's figures of the Sun, the Moon or a
// planet when the settings window's object is one of them: its size, phase and brightness, where
// it stands, its night, the dark of the night and the next dates it is at its best.
#pragma once

#include "sky/timeplace.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace skyframe {

// The film exposure's Moon entry that suits an illuminated fraction: below 0.15 the thin
// crescent (0), below 0.40 the wide one (1), below 0.65 the quarter (2), below 0.95 the gibbous
// (3), else the full Moon (4).
int moonExposureEntry(double illuminated);

// A line of the view's texts: plain, wrapped at the view's width, hidden until it has a text.
QLabel *skyLine(QWidget *parent, const char *name);
// Its text, and shown only with one.
void showLine(QLabel *label, const QString &text);

// A time as the view writes it, in the zone its When box is in (minutes east of UTC, or the
// machine's own): "2027-02-19 22:00", and "At 22:00" for where the sky stands then; and the
// time with its offset, "2027-02-19 22:00 +01:00", in the same zone (the machine's for the box).
QString localTimeText(double jd, std::optional<int> utcOffsetMinutes);
QString atTimeText(double jd, std::optional<int> utcOffsetMinutes);
QString localTimeWithOffset(double jd, std::optional<int> utcOffsetMinutes = {});

class FrameSky : public QWidget {
public:
    // `changed` runs when tonight's figures change by the view's own boxes.
    FrameSky(QWidget *parent, std::function<void()> changed);

    // The body the settings window's object names (if any) and its film exposure's choice. The
    // figures are worked out again only when the body changes.
    void follow(std::optional<sky::Body> body, int exposureEntry);
    const std::optional<sky::Figures> &figures() const { return m_figures; }

    // The time is now's: taken when the view opens and at "Now".
    void takeNow();
    // A time or a place typed (or given on the command line); false and words when refused. A
    // local time that the machine's zone skips or repeats is taken with words that say how.
    bool setWhen(const QString &text);
    bool setPlace(const QString &text);
    // The time and the place the figures are for, when the boxes give them; the time with the
    // zone the view tells its times in: the box's offset, or the machine's zone when the box has
    // none or the machine's offset then.
    std::optional<sky::ZonedTime> when() const;
    const std::optional<sky::Place> &where() const { return m_where; }
    // The place as kept in frame.conf: the box's text when it reads as a place or is empty.
    QString keptPlace() const { return m_keptPlace; }
    // The best dates at once rather than after the pause that keeps them off the typing.
    void finishBestDates();

private:
    void timeOrPlaceChanged();
    void work();
    void describeBestDates();

    std::function<void()> m_changed;
    QLineEdit *m_when;
    QPushButton *m_now;
    QLineEdit *m_place;
    QLabel *m_refusal;
    QLabel *m_figuresLine;
    QLabel *m_position;
    QLabel *m_night;
    QLabel *m_dark;
    QLabel *m_best;
    QLabel *m_exposure;
    QLabel *m_sunWarning;
    QTimer m_bestTimer;

    std::optional<sky::Body> m_body;
    int m_exposureEntry = -1;
    std::optional<double> m_jd;
    std::optional<sky::Place> m_where;
    QString m_keptPlace;
    std::optional<int> m_zone;
    // Why the time is refused, or how a local time was taken.
    QString m_whenWords;
    QString m_placeRefusal;
    std::optional<sky::Figures> m_figures;
};

} // namespace skyframe
