// The typed time and place, and the Julian Day calendar.
#include "sky/timeplace.h"

#include <QTest>

using namespace skyframe::sky;

// Qt Test runs each slot once for each row that the slot of the same name with _data has set up.
// Time, place and calendar share no state, so the rows can be changed or reordered freely.
class tst_TimePlace : public QObject {
    Q_OBJECT

private slots:
    void julianDays_data();
    void julianDays();
    void times_data();
    void times();
    void places_data();
    void places();
};

void tst_TimePlace::julianDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    // Julian Days begin at noon, so a date at 0 h ends in .5 and one at 12 h is whole.
    QTest::addColumn<double>("jd");
    // Meeus' example 7.a (1957 October 4.81), J2000 and his table of chapter 7.
    QTest::newRow("Sputnik") << 1957 << 10 << 4 << 19 << 26 << 2436116.30972;
    QTest::newRow("J2000") << 2000 << 1 << 1 << 12 << 0 << 2451545.0;
    QTest::newRow("1987 June") << 1987 << 6 << 19 << 12 << 0 << 2446966.0;
    // 1900 divides by 100 but not by 400, so 1 March follows 28 February: 2415020.5 for 1 January
    // plus 31 + 28 days is 2415079.5.
    QTest::newRow("1900 no leap day") << 1900 << 3 << 1 << 0 << 0 << 2415079.5;
    QTest::newRow("first year") << 1800 << 1 << 1 << 0 << 0 << 2378496.5;
    // 23:59 is 0.99931 of a day. This row and the one before are the two ends of the years
    // parseTime() accepts.
    QTest::newRow("last year") << 2200 << 12 << 31 << 23 << 59 << 2524958.49931;
}

void tst_TimePlace::julianDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(double, jd);
    const CivilTime t { year, month, day, hour, minute, 0 };
    // 0.0001 day is 8.6 s: wide enough for the five decimals of the table, narrow enough to catch
    // a minute's error, 0.0007 day.
    QVERIFY(std::abs(julianDay(t) - jd) < 0.0001);
    // The way back must give the very same fields. A double of this size steps by about 0.00004 s,
    // so a minute must not come back as 59.99 seconds of the one before.
    QCOMPARE(civilTime(julianDay(t)), t);
    // Starts from the table's number, not from julianDay(). QCOMPARE grants doubles a relative
    // difference of about 1e-12, here some 0.2 s.
    QCOMPARE(julianDayOfUnix(unixOfJulianDay(jd)), jd);
}

// Each row fills either the time or the refusal and leaves the other empty; times() relies on
// this.
void tst_TimePlace::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time"); // as parsed, with the offset in minutes or "local"
    QTest::addColumn<QString>("refusal");
    QTest::newRow("UTC") << "2027-02-19T21:00Z"
                         << "2027-02-19 21:00:00 0"
                         << "";
    QTest::newRow("seconds, lower-case t") << "2027-02-19t21:00:30z"
                                           << "2027-02-19 21:00:30 0"
                                           << "";
    // The clock time stays as typed and the offset is kept beside it: 22:00 with 60, not 21:00
    // UTC.
    QTest::newRow("offset") << "2027-02-19T22:00+01:00"
                            << "2027-02-19 22:00:00 60"
                            << "";
    // 11 x 60 = 660 minutes. Spaces around the text and before the offset do no harm.
    QTest::newRow("offset without colon, spaced") << " 2027-03-10 13:00 +1100 "
                                                  << "2027-03-10 13:00:00 660"
                                                  << "";
    // The sign holds for the whole offset, and hours alone are enough: -7 x 60 = -420.
    QTest::newRow("negative offset") << "2028-06-30 21:30 -07"
                                     << "2028-06-30 21:30:00 -420"
                                     << "";
    QTest::newRow("UTC word") << "2027-02-19 21:00 UTC"
                              << "2027-02-19 21:00:00 0"
                              << "";
    QTest::newRow("local") << "2027-02-19 21:00"
                           << "2027-02-19 21:00:00 local"
                           << "";
    // A missing clock time means midnight, and a missing zone means local time, just as with a
    // time given.
    QTest::newRow("date only") << "2027-02-19"
                               << "2027-02-19 00:00:00 local"
                               << "";
    QTest::newRow("leap day") << "2028-02-29 12:00"
                              << "2028-02-29 12:00:00 local"
                              << "";
    // One minute before the first accepted year; the next row is the first minute after the last.
    QTest::newRow("before 1800") << "1799-12-31 23:59"
                                 << ""
                                 << "times from 1800 to 2200 only";
    QTest::newRow("after 2200") << "2201-01-01 00:00Z"
                                << ""
                                << "times from 1800 to 2200 only";
    // Well formed but not in the calendar, so the refusal differs from the one for text that
    // cannot be read at all.
    QTest::newRow("no leap day") << "2027-02-29 12:00"
                                 << ""
                                 << "no such date or time";
    // Refused and not carried over to 00:00 of the next day.
    QTest::newRow("hour 24") << "2027-02-19 24:00"
                             << ""
                             << "no such date or time";
    QTest::newRow("month 13") << "2027-13-01"
                              << ""
                              << "no such date or time";
    // Compared word for word in times(), so a change to the parser's message has to be made here
    // too.
    const QString notATime = "not a time: write it as 2027-02-19 21:00 (local), with Z or an "
                             "offset such as +01:00 for another zone";
    QTest::newRow("empty") << ""
                           << "" << notATime;
    QTest::newRow("words") << "tonight"
                           << "" << notATime;
    QTest::newRow("two-digit year") << "27-02-19 21:00"
                                    << "" << notATime;
    // The whole text must be used up: a valid time with something left over is refused.
    QTest::newRow("junk after") << "2027-02-19 21:00Zx"
                                << "" << notATime;
    // An offset out of range counts as unreadable text, not as a time that does not exist.
    QTest::newRow("offset too far") << "2027-02-19 21:00+15:00"
                                    << "" << notATime;
    QTest::newRow("no space before the time") << "2027-02-1921:00"
                                              << "" << notATime;
}

void tst_TimePlace::times()
{
    QFETCH(QString, text);
    QFETCH(QString, time);
    QFETCH(QString, refusal);
    // Kept in a variable because the string_view only points at the bytes, which must outlive the
    // call.
    const QByteArray bytes = text.toUtf8();
    const ParsedTime parsed = parseTime(std::string_view(bytes.constData(), bytes.size()));
    QCOMPARE(QString::fromStdString(parsed.refusal), refusal);
    // A time exactly when there is no refusal: never both, never neither.
    QCOMPARE(parsed.time.has_value(), refusal.isEmpty());
    if (!parsed.time)
        return;
    const CivilTime &t = parsed.time->time;
    // Asks whether there is an offset, not whether it is nonzero, so UTC prints as 0 and stays
    // apart from local.
    const QString zone = parsed.time->utcOffsetMinutes
        ? QString::number(*parsed.time->utcOffsetMinutes)
        : QStringLiteral("local");
    // The cast drops any fraction of a second, so only whole seconds are compared.
    QCOMPARE(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour,
                               t.minute, int(t.second))
                 + zone,
             time);
}

void tst_TimePlace::places_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("place"); // latitude longitude elevation, or empty
    QTest::addColumn<QString>("refusal");
    QTest::newRow("signs") << "52.52, 13.40, 34"
                           << "52.52 13.4 34"
                           << "";
    QTest::newRow("no spaces") << "52.52,13.40"
                               << "52.52 13.4 0"
                               << "";
    // S turns 33.87 into -33.87, and a unit after the elevation is skipped.
    QTest::newRow("letters") << "33.87 S 151.21 E 20 m"
                             << "-33.87 151.21 20"
                             << "";
    // The letters, not the order, say which number is the latitude. W makes the longitude
    // negative.
    QTest::newRow("letters, longitude first") << "118.24W 34.05N"
                                              << "34.05 -118.24 0"
                                              << "";
    // The degree sign is two bytes in UTF-8, so the parser must pass over both.
    QTest::newRow("degree signs") << "64.15\u00b0 N, 21.94\u00b0 W, 10m"
                                  << "64.15 -21.94 10"
                                  << "";
    // Semicolons between the numbers leave the commas free to be decimal signs.
    QTest::newRow("decimal commas") << "52,52; 13,40; 34"
                                    << "52.52 13.4 34"
                                    << "";
    // A comma before a space separates and one between digits is decimal. With decimal points, as
    // in "52.52,13.40", a comma between digits separates as well.
    QTest::newRow("decimal commas, comma between") << "52,52, 13,40"
                                                   << "52.52 13.4 0"
                                                   << "";
    // Read as 52 and 13, not as 52.13, which would be one number and no place.
    QTest::newRow("whole degrees with a comma") << "52,13"
                                                << "52 13 0"
                                                << "";
    QTest::newRow("east of the date line") << "-13.83 -171.76"
                                           << "-13.83 -171.76 0"
                                           << "";
    QTest::newRow("pole") << "90 N 0 E"
                          << "90 0 0"
                          << "";
    // Blank text is neither a place nor a mistake: both columns are empty, unlike in times_data(),
    // where empty text is refused.
    QTest::newRow("empty: no place") << "  "
                                     << ""
                                     << "";
    const QString notAPlace = "not a place: latitude and longitude in degrees, e.g. 52.52 N, "
                              "13.40 E, and the elevation in metres if you like";
    QTest::newRow("one number") << "52.52"
                                << "" << notAPlace;
    QTest::newRow("four numbers") << "1 2 3 4"
                                  << "" << notAPlace;
    // A sign and a letter both name the hemisphere, so together they are refused even where they
    // agree.
    QTest::newRow("sign and letter") << "-33.87 S, 151.21 E"
                                     << "" << notAPlace;
    QTest::newRow("east for a latitude") << "52 E, 13 E"
                                         << "" << notAPlace;
    QTest::newRow("words") << "Berlin"
                           << "" << notAPlace;
    QTest::newRow("letter on the elevation") << "52 13 34 N"
                                             << "" << notAPlace;
    // Readable numbers beyond their range get a message that names the value at fault. 90 itself
    // is accepted, as the pole row shows.
    QTest::newRow("latitude too far") << "91, 13"
                                      << ""
                                      << "the latitude is beyond 90 degrees";
    QTest::newRow("longitude too far") << "52, 181"
                                       << ""
                                       << "the longitude is beyond 180 degrees";
    QTest::newRow("elevation too far") << "52, 13, 10000"
                                       << ""
                                       << "the elevation is beyond -500 to 9000 m";
}

void tst_TimePlace::places()
{
    QFETCH(QString, text);
    QFETCH(QString, place);
    QFETCH(QString, refusal);
    const QByteArray bytes = text.toUtf8();
    const ParsedPlace parsed = parsePlace(std::string_view(bytes.constData(), bytes.size()));
    QCOMPARE(QString::fromStdString(parsed.refusal), refusal);
    // Judged by the place column and not by the refusal, since blank text has neither.
    QCOMPARE(parsed.place.has_value(), !place.isEmpty());
    if (parsed.place) {
        // arg() writes a double with up to six significant digits and no trailing zeros, so 13.40
        // must stand as 13.4 in the column.
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(parsed.place->latitude)
                     .arg(parsed.place->longitude)
                     .arg(parsed.place->elevation),
                 place);
    }
}

QTEST_GUILESS_MAIN(tst_TimePlace)
#include "tst_timeplace.moc"
