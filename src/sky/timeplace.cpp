// The typed time and place, and the Julian Day calendar.
#include "sky/timeplace.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace skyframe::sky {

namespace {

// Turns typed times and places into checked values, and converts between calendar dates, Julian
// Days and Unix seconds. parseTime walks a Cursor over the trimmed text, taking fixed numbers of
// digits, and checks the ranges only once the whole text has been used up. parsePlace lets
// readings collect up to three numbers with their letters, then decides which is which and applies
// the signs. Both parsers report bad input as words in the result. A typed offset is handed back
// beside the time and is not applied to it, and no state is kept between calls.
constexpr double unixEpoch = 2'440'587.5;

bool isLeap(int year)
{
    // Centuries are leap years only when 400 divides them: 1900 is not, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked; parseTime tests the month before
// it calls this.
int daysIn(int year, int month)
{
    constexpr std::array<int, 12> days { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// A reader over the text that takes what it expects or nothing.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) { }

    bool atEnd() const { return m_at == m_text.size(); }
    // The end reads as '\0', which is no digit, letter, space or sign, so the methods that test
    // peek() before moving need no bounds check of their own.
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }
    bool takeLetter(char lower)
    {
        if (std::tolower(static_cast<unsigned char>(peek())) != lower)
            return false;
        ++m_at;
        return true;
    }
    void skipSpaces()
    {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(peek())))
            ++m_at;
    }
    // Exactly `digits` decimal digits.
    std::optional<int> number(int digits)
    {
        // A failure part of the way leaves the digits before it consumed, so a caller gives up
        // then and does not try another reading. The widths asked for are 2 and 4, far from
        // overflowing an int.
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(peek())))
                return std::nullopt;
            value = value * 10 + (m_text[m_at++] - '0');
        }
        return value;
    }
    std::string_view rest() const { return m_text.substr(m_at); }
    // Moves without a bounds check: the caller must have seen that many characters in rest()
    // first.
    void skip(std::size_t count) { m_at += count; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

std::string_view trimmed(std::string_view text)
{
    // The cast matters: a byte above 127 may be a negative char, for which std::isspace is
    // undefined. The result is a view of the caller's text and owns nothing.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

const char *const notATime
    = "not a time: write it as 2027-02-19 21:00 (local), with Z or an offset such as +01:00 "
      "for another zone";

} // namespace

double julianDay(const CivilTime &utc)
{
    // Meeus 7.1, Gregorian calendar.
    int year = utc.year;
    int month = utc.month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 2000-01-01 becomes month 13 of 1999.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    // Integer division rounds towards zero, so a negative year that is no full century needs one
    // less: -50 gives -1.
    const int century = year / 100 - (year < 0 && year % 100 != 0 ? 1 : 0);
    // The days by which the Gregorian calendar differs from one with a leap day every fourth year:
    // for 1999 it is 2 - 19 + 4 = -13.
    const int gregorian = 2 - century + century / 4;
    // The second is a double, so the divisions keep their fractions; 12:00 gives 0.5. For
    // 2000-01-01 12:00 the sum below is 2452653 + 428 + 1 + 0.5 - 13 - 1524.5 = 2451545.
    const double dayFraction = (utc.hour + (utc.minute + utc.second / 60) / 60) / 24;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + utc.day
        + dayFraction + gregorian - 1524.5;
}

CivilTime civilTime(double jd)
{
    // Meeus ch. 7, to the nearest millisecond so that 21:00 does not come back as 20:59:59.999.
    const double shifted = std::round((jd + 0.5) * 86'400'000) / 86'400'000;
    // Julian Days begin at noon; with the half day added, the whole part changes at midnight. As
    // the rounding came first, a time within half a millisecond of midnight carries into the next
    // date instead of showing hour 24.
    const double z = std::floor(shifted);
    const double fraction = shifted - z;
    // Puts back the century leap days the Gregorian calendar drops, so that the steps after it can
    // count in years of 365.25 days. For 2451545, alpha is 15 and a is 2451558.
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    const double a = z + 1 + alpha - std::floor(alpha / 4);
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    CivilTime t;
    // For 2451545, b - d is 429 and e is 14, which gives day 429 - 428 = 1.
    t.day = static_cast<int>(b - d - std::floor(30.6001 * e));
    // e runs from March as 4 to February as 15, so 14 and 15 are January and February of the next
    // year: e = 14 and c = 6715 give January 2000.
    t.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    t.year = static_cast<int>(t.month > 2 ? c - 4716 : c - 4715);
    // Rounded again because a double of this size holds a day only to some tens of microseconds;
    // without it 21:00 could be cut down to 20:59.
    const double milliseconds = std::round(fraction * 86'400'000);
    t.hour = static_cast<int>(milliseconds / 3'600'000);
    t.minute = static_cast<int>(std::fmod(milliseconds, 3'600'000) / 60'000);
    t.second = std::fmod(milliseconds, 60'000) / 1000;
    return t;
}

double julianDayOfUnix(double seconds)
{
    return unixEpoch + seconds / 86'400;
}

double unixOfJulianDay(double jd)
{
    // The epoch is taken off before scaling: 2451545 gives 10957.5 days, or 946728000 seconds.
    return (jd - unixEpoch) * 86'400;
}

ParsedTime parseTime(std::string_view text)
{
    Cursor in(trimmed(text));
    TimeText result;
    CivilTime &t = result.time;
    const auto year = in.number(4);
    if (!year || !in.take('-'))
        return { std::nullopt, notATime };
    const auto month = in.number(2);
    if (!month || !in.take('-'))
        return { std::nullopt, notATime };
    const auto day = in.number(2);
    if (!day)
        return { std::nullopt, notATime };
    t.year = *year;
    t.month = *month;
    t.day = *day;
    // A date alone is accepted and keeps the default time, 00:00.
    if (!in.atEnd()) {
        if (!in.take('T') && !in.take('t')) {
            // Looked at before skipSpaces moves the cursor: without a T, at least one space must
            // part the date from the hour.
            const bool spaced = std::isspace(static_cast<unsigned char>(in.peek())) != 0;
            in.skipSpaces();
            if (!spaced)
                return { std::nullopt, notATime };
        }
        const auto hour = in.number(2);
        if (!hour || !in.take(':'))
            return { std::nullopt, notATime };
        const auto minute = in.number(2);
        if (!minute)
            return { std::nullopt, notATime };
        t.hour = *hour;
        t.minute = *minute;
        // Seconds are optional and whole: in 21:00:30.5 the ".5" is left over and the text is
        // refused at the end.
        if (in.take(':')) {
            const auto second = in.number(2);
            if (!second)
                return { std::nullopt, notATime };
            t.second = *second;
        }
        in.skipSpaces();
        if (in.takeLetter('z')) {
            result.utcOffsetMinutes = 0;
        } else if (in.rest() == "UTC" || in.rest() == "utc") {
            in.skip(3);
            result.utcOffsetMinutes = 0;
        } else if (in.peek() == '+' || in.peek() == '-') {
            // The branch has already seen a sign, so one of the two takes succeeds and moves past
            // it.
            const int sign = in.take('-') ? -1 : (in.take('+'), 1);
            const auto hours = in.number(2);
            if (!hours)
                return { std::nullopt, notATime };
            // The colon may be missing, and so may the minutes: +01:00, +0100 and +01 all give 60.
            in.take(':');
            const auto minutes = in.atEnd() ? std::optional<int>(0) : in.number(2);
            if (!minutes || *hours > 14 || *minutes > 59)
                return { std::nullopt, notATime };
            // The sign covers the minutes too: -03:30 is -210, not -150.
            result.utcOffsetMinutes = sign * (*hours * 60 + *minutes);
        }
    }
    if (!in.atEnd())
        return { std::nullopt, notATime };
    if (t.year < firstYear || t.year > lastYear)
        return { std::nullopt, "times from 1800 to 2200 only" };
    // The order matters: the month is tested before daysIn uses it as an index. A leap second,
    // 23:59:60, is refused.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year, t.month) || t.hour > 23
        || t.minute > 59 || t.second > 59)
        return { std::nullopt, "no such date or time" };
    return { result, {} };
}

namespace {

struct Reading {
    double value = 0;
    char letter = '\0'; // n, s, e or w when the number carries one
};

// The numbers of a place text with their hemisphere letters; a comma between digits is a
// decimal comma when `commaDecimal` (and the number has no point yet). Empty when the text holds
// anything else.
std::optional<std::vector<Reading>> readings(std::string_view text, bool commaDecimal)
{
    std::vector<Reading> found;
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
    };
    while (i < text.size()) {
        const char c = text[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '/') {
            ++i;
        } else if (text.substr(i, 2) == "\xc2\xb0") { // the degree sign in UTF-8
            i += 2;
        } else if (lower == 'n' || lower == 's' || lower == 'e' || lower == 'w') {
            // A letter belongs to the number before it, one letter each, so "N 52" is refused.
            if (found.empty() || found.back().letter != '\0')
                return std::nullopt;
            found.back().letter = lower;
            ++i;
        } else if (lower == 'm') {
            // The elevation's unit, after the third number only.
            if (found.size() != 3 || found.back().letter != '\0')
                return std::nullopt;
            found.back().letter = 'm';
            ++i;
        } else if (isDigit(i) || ((c == '-' || c == '+') && isDigit(i + 1))) {
            std::string number;
            if (c == '-' || c == '+')
                number += text[i++];
            while (isDigit(i))
                number += text[i++];
            if (i + 1 < text.size() && (text[i] == '.' || (commaDecimal && text[i] == ','))
                && isDigit(i + 1)) {
                // Written as a point whichever mark was typed, because std::from_chars reads no
                // comma. A mark counts as decimal only with a digit right behind it, so the comma
                // in "52, 13" separates.
                number += '.';
                ++i;
                while (isDigit(i) && number.size() < 40)
                    number += text[i++];
                // Digits beyond what a double holds change nothing.
                while (isDigit(i))
                    ++i;
            }
            // Refuses an overlong whole part and a fourth number; long fractions were already cut
            // to fit.
            if (number.size() > 40 || found.size() == 3)
                return std::nullopt;
            Reading r;
            // std::from_chars accepts a minus but not a plus, so a plus is stepped over.
            const char *begin = number.data() + (number[0] == '+' ? 1 : 0);
            std::from_chars(begin, number.data() + number.size(), r.value);
            found.push_back(r);
        } else {
            return std::nullopt;
        }
    }
    return found;
}

const char *const notAPlace = "not a place: latitude and longitude in degrees, e.g. 52.52 N, "
                              "13.40 E, and the elevation in metres if you like";

} // namespace

ParsedPlace parsePlace(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return {};
    // The decimal comma is tried first and stands if it yields two numbers: "52,13,34" is 52.13
    // and 34.
    auto found = readings(text, true);
    // "52,13" is a latitude and a longitude when a comma is no decimal comma.
    if (!found || found->size() < 2)
        found = readings(text, false);
    if (!found || found->size() < 2)
        return { std::nullopt, notAPlace };
    Reading latitude = (*found)[0];
    Reading longitude = (*found)[1];
    // Swaps only when both letters show the reverse order, as in "13.4 E, 52.5 N". With a letter
    // on one number alone, "13.4 E, 52.5" keeps its order and is refused below.
    if ((latitude.letter == 'e' || latitude.letter == 'w')
        && (longitude.letter == 'n' || longitude.letter == 's'))
        std::swap(latitude, longitude);
    const auto signed_ = [](const Reading &r, char negative, char positive) {
        if (r.letter != '\0' && r.letter != negative && r.letter != positive)
            return std::optional<double>();
        // A letter says the side: a sign beside it would say it twice.
        if (r.letter != '\0' && r.value < 0)
            return std::optional<double>();
        // South and west become negative: 33.87 S is -33.87. Without a letter the typed sign
        // stands.
        return std::optional<double>(r.letter == negative ? -r.value : r.value);
    };
    const auto lat = signed_(latitude, 's', 'n');
    const auto lon = signed_(longitude, 'w', 'e');
    if (!lat || !lon)
        return { std::nullopt, notAPlace };
    if (std::abs(*lat) > 90)
        return { std::nullopt, "the latitude is beyond 90 degrees" };
    if (std::abs(*lon) > 180)
        return { std::nullopt, "the longitude is beyond 180 degrees" };
    Place place { *lat, *lon, 0 };
    if (found->size() == 3) {
        const Reading &elevation = (*found)[2];
        // readings lets the third number carry a hemisphere letter, which makes no sense for an
        // elevation.
        if (elevation.letter != '\0' && elevation.letter != 'm')
            return { std::nullopt, notAPlace };
        if (elevation.value < -500 || elevation.value > 9000)
            return { std::nullopt, "the elevation is beyond -500 to 9000 m" };
        place.elevation = elevation.value;
    }
    return { place, {} };
}

} // namespace skyframe::sky
