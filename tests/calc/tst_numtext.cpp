// Tests of the number texts: the parser, the longest valid beginning, the display forms.
#include "calc/decimal.h"
#include "calc/errors.h"
#include "calc/numtext.h"
#include "extendedvalues.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using skyframe::Extended;
using skyframe::operator""_x;
namespace numtext = skyframe::numtext;

// Lets Qt Test carry an extended value in a data column; addColumn and QFETCH need the type
// registered as a metatype, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Extended)
using Values = std::vector<Extended>;
// exactDigits passes a whole list of values as one column, so the list type is registered as well.
Q_DECLARE_METATYPE(Values)

namespace {

constexpr Extended kMax = std::numeric_limits<Extended>::max();
// The smallest positive normal value, not the most negative one. Below it come the subnormals,
// down to kTrueMin.
constexpr Extended kMin = std::numeric_limits<Extended>::min();
constexpr Extended kTrueMin = std::numeric_limits<Extended>::denorm_min();

// The definition the one-pass scan must match: drop characters from the end until the text is
// valid or empty.
std::size_t naiveLongestValidPrefix(std::u16string_view text)
{
    // Each round parses the whole remaining prefix again, so the cost grows with the square of the
    // length. That is affordable for the short and random texts; the million-character texts are
    // checked against fixed lengths instead.
    for (std::size_t length = text.size(); length > 0; --length) {
        if (numtext::isValidNumber(text.substr(0, length)))
            return length;
    }
    return 0;
}

// 2^1024 - 2^970 - 2^959, a tie in the extended type that rounds up to 2^1024 - 2^970, where a
// double overflows: every value below it fits a double, it and every value above do not.
const QString kDoubleLimit = QStringLiteral(
    "17976931348623158078885631439960341553975744151610023278073566555164746452933079771804254363"
    "22039940450974788837518827813339030897362360685389279037389042736586199083525520569665082159"
    "95839475016829080902525043031394967162883233725383018035973777855246200986636631027897928842"
    "158147369319501965882908217442304");
// kDoubleLimit - 1 (it ends in 4).
const QString kBelowDoubleLimit = kDoubleLimit.chopped(1) + u'3';

QString repeated(QChar c, qsizetype count)
{
    return QString(count, c);
}

// The value nearest a decimal text.
Extended decimal(const std::string &text)
{
    // Widens char by char, so the text has to be plain ASCII. strToFloat throws a ConversionError
    // for a text that is not a number, which would end the data function that called it.
    return numtext::strToFloat(std::u16string(text.begin(), text.end()));
}

// The value and the values next to it on either side.
void addWithNeighbours(Values &values, Extended value)
{
    // The neighbours put a value on either side of a rounding boundary, so a digit conversion that
    // is off by one unit shows up even when the boundary itself comes out right.
    for (const Extended v :
         { skyframe::nextExtended(value, false), value, skyframe::nextExtended(value, true) }) {
        // The neighbour beyond the largest finite value is infinite and has no digits to compare,
        // so it is left out.
        if (skyframe::extended::isFinite(v))
            values.push_back(v);
    }
}

// The halfway points (10 i + 5) * 10^exponent for i from `first` to `last`, where a cut of the
// digits rounds up, with their neighbours.
Values halfways(int first, int last, int exponent)
{
    // Both ends are included. With an exponent of -3, i = 0 gives "5E-3", which is 0.005, and i =
    // 999 gives "9995E-3", which is 9.995. Building a text and parsing it rounds once, where
    // multiplying by a power of ten could round again.
    Values values;
    for (int i = first; i <= last; ++i)
        addWithNeighbours(values,
                          decimal(std::to_string(10 * i + 5) + 'E' + std::to_string(exponent)));
    return values;
}

} // namespace

// Qt Test runs each test slot once for every row that its _data slot adds, and fetches the columns
// by name, so the names in QFETCH must match those in addColumn.
class TestNumText : public QObject {
    Q_OBJECT

private slots:
    // Runs after every row. The separator is shared state in numtext, and several tests rely on
    // the point without setting it, so a comma left over from one row would change the results of
    // later ones.
    void cleanup() { numtext::setDecimalSeparator(u'.'); }

    void parse_data();
    void parse();
    void conversionError_data();
    void conversionError();
    void validNumber_data();
    void validNumber();
    void longestValidPrefix_data();
    void longestValidPrefix();
    void longestValidPrefixOfRandomTexts_data();
    void longestValidPrefixOfRandomTexts();
    void longestValidPrefixOfLongTexts_data();
    void longestValidPrefixOfLongTexts();
    void displayForms_data();
    void displayForms();
    void exactDigits_data();
    void exactDigits();
};

void TestNumText::parse_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Extended>("value");

    const auto accept = [](const char *name, QChar separator, const QString &text, Extended value) {
        QTest::newRow(name) << separator << text << true << value;
    };
    const auto reject = [](const char *name, QChar separator, const QString &text) {
        // The zero only fills the column; parse() does not look at the value of a rejected text.
        QTest::newRow(name) << separator << text << false << Extended(0);
    };
    const QChar point = u'.';
    const QChar comma = u',';

    accept("integer", point, "5", 5);
    accept("minus", point, "-5", -5);
    accept("plus", point, "+5", 5);
    accept("leading and trailing spaces", point, "   -5.25  ", -5.25_x);
    accept("no integer digits", point, ".5", 0.5_x);
    accept("no fractional digits", point, "5.", 5);
    accept("point alone is zero", point, ".", 0);
    accept("minus point is zero", point, "-.", 0);
    accept("point with exponent is zero", point, ".E5", 0);
    accept("exponent mark without digits", point, "1E", 1);
    accept("exponent sign without digits", point, "1E-", 1);
    accept("exponent then spaces", point, "1e+  ", 1);
    accept("lower case exponent", point, "1.5e3", 1500);
    accept("negative exponent", point, "-.5E-2", -0.005_x);
    accept("plus exponent", point, "2.5E+3", 2500);
    // 203.2 has no exact binary form, and its double differs from its extended value. The _x
    // literal keeps the extended one, so a parser that went through a double would fail here.
    accept("read at extended precision", point, "203.2", 203.2_x);
    accept("one tenth at extended precision", point, "0.1", 0.1_x);
    // The text is exactly 1 + 2^-64, halfway between 1 and the next extended value 1 + 2^-63. The
    // even neighbour is 1. The next row adds one more digit, and that alone must tip the result
    // upwards, so no digit may be ignored.
    accept("tie rounds to even", point,
           "1.0000000000000000000542101086242752217003726400434970855712890625", 1);
    accept("just above a tie rounds up", point,
           "1.00000000000000000005421010862427522170037264004349708557128906251",
           1 + std::numeric_limits<Extended>::epsilon());
    accept("digits of the largest double", point, "1.7976931348623157E308",
           1.7976931348623157E308_x);
    accept("beyond the double range", point, "1E400", 1e400_x);
    // A further exponent digit is accepted only while the exponent read so far is below 500. Here
    // 4, 40 and 400 all pass, giving 4000; in 1E5000 the exponent is already 500 when the last
    // zero arrives, so that text is rejected.
    accept("four exponent digits while below 500", point, "1E4000", 1e4000_x);
    accept("leading exponent zeros", point, "1E0004000", 1e4000_x);
    // The largest extended value is about 1.189731495357231765021E4932, and the halfway point to
    // the next power of two is about 1.189731495357231765053E4932. A text ending in 505 therefore
    // rounds down to the largest value, while one ending in 506, rejected below, is out of range.
    accept("rounds down to the largest extended", point, "1.18973149535723176505E4932",
           std::numeric_limits<Extended>::max());
    accept("subnormal extended", point, "1E-4950", 1e-4950_x);
    // Underflow is not an error: the text is accepted as zero, whereas a text too large for the
    // type is rejected.
    accept("too small becomes zero", point, "1E-4960", 0);
    accept("zero with a large exponent", point, "0E4999", 0);
    // Up to 19 digits and 27 places of exponent the value is worked out directly.
    accept("19 digits", point, "9999999999999999999", 9999999999999999999.0_x);
    // The text is 2^64 + 1. Above 2^64 the extended values are 2 apart, so it lies halfway between
    // 2^64 and 2^64 + 2, and the even one is 2^64.
    accept("20 digits, a tie to even", point, "18446744073709551617", 18446744073709551616.0_x);
    accept("leading zeros are not digits", point, "000000001234567890123456789.0",
           1234567890123456789.0_x);
    // Both operands are exact: 19 digits stay below 2^64, and 10^27 is 5^27 * 2^27 with 5^27 below
    // 2^63. One multiplication or division thus rounds only once, to the nearest value.
    accept("19 digits times 1e27, rounded", point, "1234567890123456789E27",
           1234567890123456789E27_x);
    // The ten digits after the point and the exponent of -17 add up to 27 places, the last count
    // inside the direct range. The row with 28 places of fraction lies just past it.
    accept("19 digits over 1e27, rounded", point, "123456789.0123456789E-17",
           1234567890123456789E-27_x);
    accept("27 places of fraction", point, "0.000000000000000000000000003", 3E-27_x);
    accept("28 places of fraction", point, "0.0000000000000000000000000003", 3E-28_x);
    accept("beyond 19 digits", point, "2.0000000000000000000000000001", 2);
    reject("empty", point, "");
    reject("spaces alone", point, "   ");
    reject("minus alone", point, "-");
    reject("plus alone", point, "+");
    reject("exponent without mantissa", point, "E5");
    reject("sign and exponent", point, "-E5");
    reject("two signs", point, "+-5");
    reject("space after sign", point, "- 5");
    reject("tab before", point, "\t5");
    reject("tab after", point, "5\t");
    reject("space inside", point, "1 2");
    reject("two points", point, "1.2.3");
    reject("comma under point", point, "1,5");
    reject("trailing sign", point, "5-");
    reject("letter", point, "5x");
    reject("exponent sign twice", point, "1E+-5");
    reject("space after exponent mark", point, "1E 5");
    reject("point in exponent", point, "1E2.5");
    reject("two exponents", point, "1E5E5");
    // U+FF11 is a digit to Unicode, but only the ASCII digits count here.
    reject("full-width digit", point, QString(QChar(0xFF11)));
    reject("exponent digit after 500", point, "1E5000");
    reject("negative exponent digit after 500", point, "1E-5000");
    reject("beyond the extended range", point, "1E4999");
    reject("just above the largest extended", point, "1.18973149535723176506E4932");
    accept("comma: comma as point", comma, "9,9", 9.9_x);
    // Setting a comma adds a second decimal mark and does not replace the point, but a number may
    // hold only one mark of either kind, as the rejected rows below show.
    accept("comma: point still read", comma, "9.9", 9.9_x);
    accept("comma: comma alone", comma, ",", 0);
    accept("comma: leading comma", comma, " ,5E1", 5);
    reject("comma: comma and point", comma, "1,2.3");
    reject("comma: point and comma", comma, "1.2,3");
    reject("comma: two commas", comma, "1,,2");
}

void TestNumText::parse()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(Extended, value);

    numtext::setDecimalSeparator(separator.unicode());
    // No accepted row expects -1, so an accepted text whose value was never stored fails the
    // comparison below.
    Extended parsed = -1;
    QCOMPARE(numtext::tryStrToFloat(text.toStdU16String(), parsed), accepted);
    // Compared with ==, not by digits, so a single wrong bit fails. The comparison treats -0 and 0
    // as equal, so the sign of a zero is not checked for a text such as "-.". The 18 digits serve
    // only the failure message.
    if (accepted)
        QVERIFY2(parsed == value,
                 qPrintable(QString::fromStdU16String(numtext::general(parsed, 18, 0))));
}

void TestNumText::conversionError_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letter") << "2x"
                            << "'2x' is not a valid floating point value";
    QTest::newRow("empty") << ""
                           << "'' is not a valid floating point value";
    QTest::newRow("spaces kept in the message") << "  "
                                                << "'  ' is not a valid floating point value";
    QTest::newRow("non-ASCII as UTF-8") << "5\u00b0"
                                        << "'5\u00b0' is not a valid floating point value";
    QTest::newRow("surrogate pair as UTF-8") << "1\U0001F52D"
                                             << "'1\U0001F52D' is not a valid floating point value";
}

void TestNumText::conversionError()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    try {
        numtext::strToFloat(text.toStdU16String());
        // Reached only if nothing was thrown. QFAIL records the failure and returns from the test.
        QFAIL("no error");
    } catch (const skyframe::ConversionError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void TestNumText::validNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("number") << "2032.0" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("rejected text") << "12a" << false;
    QTest::newRow("largest double") << "1.7976931348623157E308" << true;
    QTest::newRow("negative largest double") << "-1.7976931348623157E308" << true;
    // The largest double is about 1.79769313486231571E308 and the halfway point above it about
    // 1.79769313486231581E308. A text ending in 158 still rounds down to the largest double; one
    // ending in 159 goes past it.
    QTest::newRow("beyond the largest double, still rounds to it")
        << "1.7976931348623158E308" << true;
    QTest::newRow("rounds to infinity as a double") << "1.7976931348623159E308" << false;
    QTest::newRow("just below the limit") << kBelowDoubleLimit << true;
    // The text is rounded twice, first to extended and then to double. The first rounding reaches
    // 2^1024 - 2^970, itself a tie between the largest double and 2^1024, and the second then
    // overflows.
    QTest::newRow("at the limit") << kDoubleLimit << false;
    // tryStrToFloat accepts this text, as parse() checks. A valid number must also fit a double,
    // so the range here is narrower.
    QTest::newRow("extended only") << "1E400" << false;
    QTest::newRow("negative extended only") << "-1E400" << false;
    // Only overflow makes a number invalid; one too small for a double still counts as valid.
    QTest::newRow("too small for a double") << "1E-400" << true;
}

void TestNumText::validNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    QCOMPARE(numtext::isValidNumber(text.toStdU16String()), valid);
}

void TestNumText::longestValidPrefix_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    const QChar point = u'.';
    QTest::newRow("empty") << point << "" << 0;
    QTest::newRow("spaces") << point << "   " << 0;
    QTest::newRow("sign") << point << "-" << 0;
    QTest::newRow("exponent first") << point << "E5" << 0;
    QTest::newRow("space after sign") << point << "- 5" << 0;
    QTest::newRow("whole number") << point << "12.5" << 4;
    QTest::newRow("letter") << point << "12x5" << 2;
    QTest::newRow("trailing spaces kept") << point << "5  5" << 3;
    // Leading space, sign, point, exponent mark, exponent sign and two trailing spaces make seven
    // characters, valid together as a zero without a single digit. Only the x is cut off.
    QTest::newRow("point and spaces") << point << " -.E-  x" << 7;
    QTest::newRow("second point") << point << "1.2.3" << 3;
    QTest::newRow("comma under point") << point << "1,5" << 1;
    // 1E5000 breaks the exponent digit rule and 1E500 overflows a double, so 1E50 remains. With a
    // negative exponent, as in the next row, 1E-500 is merely tiny and stays.
    QTest::newRow("exponent digit after 500") << point << "1E5000" << 4;
    QTest::newRow("tiny exponent digit after 500") << point << "1E-5000" << 6;
    QTest::newRow("exponent beyond the double range") << point << "1E400" << 4;
    QTest::newRow("1E308 fits") << point << "1E308" << 5;
    QTest::newRow("2E308 does not") << point << "2E308" << 4;
    QTest::newRow("largest double") << point << "1.7976931348623157E308" << 22;
    QTest::newRow("rounds to infinity as a double") << point << "1.7976931348623159E308" << 21;
    // The size depends on digits and exponent together: 0.0001E312 is 1E308 and fits, while
    // 00018E307 is 1.8E308 and does not, although its exponent is smaller.
    QTest::newRow("fractional zeros and exponent, fits") << point << "0.0001E312" << 10;
    QTest::newRow("leading zeros and exponent, too large") << point << "00018E307" << 8;
    QTest::newRow("zero with large exponent") << point << "0.000E4999 " << 11;
    // A longer prefix can be valid again after shorter ones were not. From 310 ones on the number
    // overflows a double, and it still does with E-70, but E-700 brings it down to about 1.1E299.
    // A scan must not stop at the first prefix that is too large.
    QTest::newRow("many digits brought back by the exponent")
        << point << repeated(u'1', 1000) + "E-700" << 1005;
    // The 309 digits before the point are one below the limit, and no run of nines after it
    // reaches the limit, so all 309 + 1 + 1000 characters stay. Rounding the digits early would
    // carry up to the limit and cut the text wrongly.
    QTest::newRow("below the limit with many more digits")
        << point << kBelowDoubleLimit + u'.' + repeated(u'9', 1000) << 1310;
    QTest::newRow("the limit, exactly")
        << point << kDoubleLimit + u'.' + repeated(u'0', 1000) << 308;
    QTest::newRow("the limit and a far non-zero digit")
        << point << kDoubleLimit + u'.' + repeated(u'0', 1000) + u'1' << 308;
    QTest::newRow("below the limit and a far non-zero digit")
        << point << kBelowDoubleLimit + u'.' + repeated(u'0', 1000) + u'1' << 1311;
    QTest::newRow("comma: comma as point") << QChar(u',') << "9,9" << 3;
    QTest::newRow("comma: comma and point") << QChar(u',') << "1,2.3" << 3;
    QTest::newRow("comma: point and comma") << QChar(u',') << "1.2,3" << 3;
}

void TestNumText::longestValidPrefix()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(int, length);

    numtext::setDecimalSeparator(separator.unicode());
    const std::u16string u16 = text.toStdU16String();
    // The expected length is checked against the definition first, so a wrong row shows up as such
    // before the scan itself is judged.
    QCOMPARE(naiveLongestValidPrefix(u16), static_cast<std::size_t>(length));
    QCOMPARE(numtext::longestValidPrefix(u16), static_cast<std::size_t>(length));
}

void TestNumText::longestValidPrefixOfRandomTexts_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("head"); // the start of every text
    QTest::addColumn<int>("headDigits"); // random digits after it
    QTest::addColumn<int>("count");

    QTest::newRow("short texts, point") << QChar(u'.') << "" << 0 << 4000;
    QTest::newRow("short texts, comma") << QChar(u',') << "" << 0 << 4000;
    // The first 17 digits of the limit and 292 random ones make 309, as many as the limit has. The
    // limit continues with 0788, so roughly one text in thirteen falls below it and the others
    // above.
    QTest::newRow("near the double limit") << QChar(u'.') << kDoubleLimit.left(17) << 292 << 300;
}

void TestNumText::longestValidPrefixOfRandomTexts()
{
    QFETCH(QChar, separator);
    QFETCH(QString, head);
    QFETCH(int, headDigits);
    QFETCH(int, count);

    numtext::setDecimalSeparator(separator.unicode());
    const std::u16string alphabet = u" +-.,eE0123456789x";
    // The fixed seed repeats the same texts on every run with the same standard library. The
    // distributions may draw differently in another library, so a failing text need not turn up
    // there.
    std::mt19937 random(20240611);
    // The upper bound of the distribution is included, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> tailLength(0, 12);
    for (int i = 0; i < count; ++i) {
        std::u16string text = head.toStdU16String();
        for (int d = 0; d < headDigits; ++d)
            text += static_cast<char16_t>(u'0' + digit(random));
        for (int n = tailLength(random); n > 0; --n)
            text += alphabet[pick(random)];
        QCOMPARE(numtext::longestValidPrefix(text), naiveLongestValidPrefix(text));
    }
}

void TestNumText::longestValidPrefixOfLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    constexpr int million = 1000000;
    QTest::newRow("300 digits then garbage")
        << repeated(u'1', 300) + repeated(u'x', million - 300) << 300;
    // 309 ones are about 1.1E308 and fit a double; with one more digit the value is about 1.1E309.
    // 309 twos, used below, already overflow, which leaves 308.
    QTest::newRow("a million digits") << repeated(u'1', million) << 309;
    QTest::newRow("309 digits that fit, point, zeros")
        << repeated(u'1', 309) + u'.' + repeated(u'0', million - 310) << million;
    QTest::newRow("309 digits that do not fit, point, zeros")
        << repeated(u'2', 309) + u'.' + repeated(u'0', million - 310) << 308;
    QTest::newRow("below the limit, point, nines")
        << kBelowDoubleLimit + u'.' + repeated(u'9', million - 310) << million;
    QTest::newRow("the limit, point, zeros, one")
        << kDoubleLimit + u'.' + repeated(u'0', million - 311) + u'1' << 308;
    // Zero stays zero under any exponent, so the whole text is valid: a million zeros, the E and
    // four digits.
    QTest::newRow("a million zeros with an exponent")
        << repeated(u'0', million) + "E4999" << million + 5;
}

void TestNumText::longestValidPrefixOfLongTexts()
{
    QFETCH(QString, text);
    QFETCH(int, length);

    // Only the fixed length is compared, because naiveLongestValidPrefix could parse up to a
    // million prefixes of up to a million characters here.
    QCOMPARE(numtext::longestValidPrefix(text.toStdU16String()), static_cast<std::size_t>(length));
}

void TestNumText::displayForms_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("general"); // general(P,D), else fixed(P,D)
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QString>("text");

    const QChar point = u'.';
    // A literal without _x is a double that is widened here, and widening does not bring back lost
    // digits. Rows that need the extended value of a decimal must use _x.
    const auto fixed = [point](const char *name, int p, int d, Extended value, const char *text) {
        QTest::newRow(name) << point << false << p << d << value << QString(text);
    };
    const auto general = [point](const char *name, int p, int d, Extended value, const char *text) {
        QTest::newRow(name) << point << true << p << d << value << QString(text);
    };

    fixed("fixed(20,1) of 2032", 20, 1, 2032.0, "2032.0");
    fixed("fixed(20,1) of 1.5e19", 20, 1, 1.5e19, "1.5E19");
    fixed("fixed(20,2) of 0.125", 20, 2, 0.125, "0.13");
    // The double nearest 2.675 is about 2.67499999999999982, so it rounds down to 2.67. The
    // extended value in the next row gives 2.67500000000000000 at 18 digits, and that tie rounds
    // up.
    fixed("fixed(20,2) of 2.675 held as a double", 20, 2, 2.675, "2.67");
    fixed("fixed(20,2) of 2.675 at extended precision", 20, 2, 2.675_x, "2.68");
    fixed("fixed(10,1) of 0.5166", 10, 1, 0.5166, "0.5");
    fixed("fixed(3,2) of 0.5709", 3, 2, 0.5709, "0.57");
    // P limits the significant digits and D sets the places shown: 123.456 is cut to 123 and then
    // padded with zeros to two places.
    fixed("fixed(3,2) of 123.456", 3, 2, 123.456, "123.00");
    // N, the count of digits before the point, is judged after rounding. 999.6 becomes 1000 at
    // three digits, so N is 4, above P, and the scientific form is used.
    fixed("fixed(3,2) of 999.6", 3, 2, 999.6, "1E3");
    fixed("fixed(3,2) of 1234.5", 3, 2, 1234.5, "1.23E3");
    fixed("fixed(3,2) of -0.004", 3, 2, -0.004, "0.00");
    fixed("fixed(5,2) of 1234.567", 5, 2, 1234.567, "1234.60");
    fixed("fixed(5,2) of 123456.7", 5, 2, 123456.7, "1.2346E5");
    fixed("fixed(4,0) of 2035.6", 4, 0, 2035.6, "2036");
    fixed("fixed(4,0) of -12345", 4, 0, -12345.0, "-1.235E4");
    fixed("fixed(3,2) of 12.345", 3, 2, 12.345, "12.30");
    fixed("fixed(5,2) of 12345.67", 5, 2, 12345.67, "12346.00");
    fixed("fixed(3,2) of 37.128", 3, 2, 37.128, "37.10");
    fixed("fixed(3,2) of 2062.65", 3, 2, 2062.65, "2.06E3");
    fixed("fixed(4,0) of 14187.3", 4, 0, 14187.3, "1.419E4");
    fixed("fixed(3,2) of -12.345", 3, 2, -12.345, "-12.30");
    // N is -2 for 0.004, so N + D leaves no digit to keep. The first digit dropped still decides:
    // 4 gives 0.00, while 6 in the next row rounds up to 0.01.
    fixed("fixed(3,2) of 0.004, cut before the first digit", 3, 2, 0.004, "0.00");
    fixed("fixed(3,2) of 0.006, rounded up into the cut place", 3, 2, 0.006, "0.01");
    fixed("fixed(3,2) of 0.0004, cut far before the first digit", 3, 2, 0.0004, "0.00");
    fixed("fixed(5,6) of 0.00012345, zeros then digits", 5, 6, 0.00012345, "0.000123");
    fixed("fixed(2,1) of 9.96, carry raises N", 2, 1, 9.96, "10.0");
    fixed("fixed(4,0) of -0.4, zero without minus", 4, 0, -0.4, "0");
    fixed("fixed(4,0) of -0.6", 4, 0, -0.6, "-1");
    fixed("fixed(18,2) of 0", 18, 2, 0.0, "0.00");
    fixed("fixed(1,2) behaves as fixed(2,2)", 1, 2, 123.456, "1.2E2");
    general("general(3,0) of 300", 3, 0, 300.0, "300");
    general("general(3,0) of 1234", 3, 0, 1234.0, "1.23E3");
    general("general(3,0) of 1.23e-5", 3, 0, 1.23e-5, "1.23E-5");
    general("general(3,0) of -1.23e-5", 3, 0, -1.23e-5, "-1.23E-5");
    general("general(4,0) of 1234, N equal to P", 4, 0, 1234.0, "1234");
    general("general(4,0) of 12345, N above P", 4, 0, 12345.0, "1.235E4");
    // The plain form reaches down to N = -3, that is 0.123 * 10^-3. One place smaller, as in the
    // rows of 1.23e-5 with N = -4, the scientific form takes over.
    general("general(3,0) of 0.000123, N of -3", 3, 0, 0.000123, "0.000123");
    general("general(3,0) of 999.6, carry into scientific", 3, 0, 999.6, "1E3");
    general("general(3,0) of 12.5", 3, 0, 12.5, "12.5");
    general("general(2,5) of 1.25, digits have no effect", 2, 5, 1.25, "1.3");
    general("general(3,0) of 0", 3, 0, 0.0, "0");
    general("general(3,0) of -0", 3, 0, -0.0, "0");
    general("general(3,0) of 1e-300", 3, 0, 1e-300, "1E-300");
    general("general(3,0) of 1e4000", 3, 0, 1e4000_x, "1E4000");
    general("general(18,0) of 0.1 held as a double", 18, 0, 0.1, "0.100000000000000006");
    general("general(20,0) of a third, 18 digits", 20, 0, 1.0 / 3, "0.333333333333333315");
    // The value is rounded twice: to 18 digits, giving 1.23450000000000000, and then to 4, where
    // the tie goes up to 1.235. Rounding straight to 4 digits would give 1.234.
    general("general(4,0), 18 digits first, then the cut", 4, 0, 1.2344999999999999999_x, "1.235");
    fixed("fixed(3,2) of infinity", 3, 2, std::numeric_limits<Extended>::infinity(), "INF");
    general("general(3,0) of minus infinity", 3, 0, -std::numeric_limits<Extended>::infinity(),
            "-INF");
    general("general(3,0) of NaN", 3, 0, std::numeric_limits<Extended>::quiet_NaN(), "NAN");

    const QChar comma = u',';
    QTest::newRow("comma: fixed(3,2) of 12.345")
        << comma << false << 3 << 2 << Extended(12.345) << "12,30";
    QTest::newRow("comma: fixed(5,2) of 123456.7")
        << comma << false << 5 << 2 << Extended(123456.7) << "1,2346E5";
    QTest::newRow("comma: general(3,0) of 0.000123")
        << comma << true << 3 << 0 << Extended(0.000123) << "0,000123";
}

void TestNumText::displayForms()
{
    QFETCH(QChar, separator);
    QFETCH(bool, general);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(Extended, value);
    QFETCH(QString, text);

    numtext::setDecimalSeparator(separator.unicode());
    const std::u16string shown = general ? numtext::general(value, precision, digits)
                                         : numtext::fixed(value, precision, digits);
    QCOMPARE(QString::fromStdU16String(shown), text);
}

void TestNumText::exactDigits_data()
{
    QTest::addColumn<Values>("values");

    // n * 2^-k with n * 5^k of 19 digits: its 19th digit, the last, is a 5.
    Values smallTies;
    // Holds 5^k inside the loop. n / 2^k equals n * 5^k / 10^k, so n * 5^k gives the decimal
    // digits of the value. For k = 1 the lowest n is 200000000000000001, and half of it is
    // 100000000000000000.5, whose 19th digit is the 5.
    std::uint64_t power = 1;
    for (int k = 1; k <= 27; ++k) {
        power *= 5;
        // The smallest n that gives 19 digits, rounded up and then made odd. An odd n times a
        // power of five is an odd multiple of five and so ends in 5; an even n would end in 0 and
        // be no tie.
        const std::uint64_t lowest = (1'000'000'000'000'000'000 + power - 1) / power | 1;
        const std::uint64_t highest = (10'000'000'000'000'000'000u - 1) / power;
        for (const std::uint64_t n : { lowest, lowest + 2, highest | 1, (highest | 1) - 2 }) {
            // Drops what falls outside the range: highest | 1 may be one too large, and for k =
            // 27, where highest is 1, subtracting 2 wraps round to a huge number. The values that
            // stay are below 2^64, so the division by 2^k is exact.
            if (n <= highest)
                addWithNeighbours(smallTies, Extended(n) / Extended(std::uint64_t { 1 } << k));
        }
    }
    QTest::newRow("ties at the 18th digit below 1e18") << smallTies;
    Values largeTies;
    for (int t = 0; t < 10; ++t) {
        addWithNeighbours(largeTies, Extended(1'000'000'000'000'000'005 + 10 * t));
        addWithNeighbours(largeTies, Extended(9'999'999'999'999'999'995u - 10 * t));
        // Above 2^64 every other integer: ...50 is a tie of 20 digits.
        addWithNeighbours(largeTies,
                          2 * Extended(10'000'000'000'000'000'025u + 50 * std::uint64_t(t)));
    }
    QTest::newRow("ties at the 18th digit above 1e18") << largeTies;

    // The value just below a power of ten starts with nothing but nines, so rounding to 18 digits
    // carries through all of them and raises the exponent.
    Values powers;
    for (int k = -60; k <= 60; ++k)
        addWithNeighbours(powers, decimal("1E" + std::to_string(k)));
    QTest::newRow("powers of ten") << powers;

    Values limits;
    // 2^63 and 2^64 lie at the edge of the 64-bit significand, where the spacing of the values
    // passes from below one to above it. The explicit casts give the list a single element type.
    for (const Extended limit :
         { Extended(DBL_MAX), Extended(DBL_MIN), Extended(DBL_TRUE_MIN), Extended(FLT_MAX),
           Extended(FLT_MIN), kMax, kMin, Extended(0), 0x1p63_x, 0x1p64_x, 0x1p-64_x }) {
        addWithNeighbours(limits, limit);
        addWithNeighbours(limits, -limit);
    }
    QTest::newRow("limits of the types") << limits;
    Values subnormals;
    // Covers both ends of the extended subnormals, the largest being kMin - kTrueMin. The last two
    // are subnormal only as doubles and are normal values in the extended type.
    for (const Extended value : { kTrueMin, 3 * kTrueMin, kMin - kTrueMin,
                                  Extended(12345 * DBL_TRUE_MIN), Extended(DBL_MIN / 3) })
        addWithNeighbours(subnormals, value);
    QTest::newRow("subnormals") << subnormals;

    Values fixed32 = halfways(0, 999, -3); // 0.005 ... 9.995
    for (const int exponent : { -2, -1 }) { // 10.05 ... 99.95, 100.5 ... 999.5
        const Values more = halfways(100, 999, exponent);
        fixed32.insert(fixed32.end(), more.begin(), more.end());
    }
    QTest::newRow("steps of fixed(3,2)") << fixed32;

    Values fixed201 = halfways(0, 999, -2); // 0.05 ... 99.95
    for (std::size_t j = 1; j <= 18; ++j) { // 9.95 ... and 10.05 ... up to 18 digits
        addWithNeighbours(fixed201, decimal(std::string(j, '9').append(".95")));
        addWithNeighbours(fixed201, decimal(std::string("1").append(j, '0').append(".05")));
    }
    QTest::newRow("steps of fixed(20,1)") << fixed201;

    Values general30; // 1.005 ... 9.995 times 10^exponent
    for (const int exponent : { -20, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 17, 18, 19, 20, 40 }) {
        // The -3 turns the four-digit numbers 1005 to 9995 into 1.005 to 9.995 before the power of
        // ten applies. Each exponent adds 900 halfway points of three values each, all in one data
        // row.
        const Values more = halfways(100, 999, exponent - 3);
        general30.insert(general30.end(), more.begin(), more.end());
    }
    QTest::newRow("steps of general(3,0)") << general30;
}

void TestNumText::exactDigits()
{
    QFETCH(Values, values);

    for (const Extended value : values) {
        const numtext::Decimal exact = numtext::toDecimal(value);
        const numtext::Decimal library = numtext::toDecimalByLibrary(value);
        // Two independent routes to the digits must agree on digits, exponent and sign. The test
        // stops at the first value where they differ.
        if (!(exact == library)) {
            const auto shown = [](const numtext::Decimal &d) {
                return QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()))
                    + QStringLiteral(" N=%1%2").arg(d.exponent).arg(d.negative ? " -" : "");
            };
            // The raw bits identify the failing value exactly, without relying on the digit
            // conversion that is being tested: four hex digits of sign and exponent, then sixteen
            // of significand.
            const skyframe::ExtendedBits bits = skyframe::extended::bits(value);
            QFAIL(qPrintable(QStringLiteral("%1:%2: %3, the library %4")
                                 .arg(bits.signExponent, 4, 16, QChar(u'0'))
                                 .arg(bits.significand, 16, 16, QChar(u'0'))
                                 .arg(shown(exact), shown(library))));
        }
    }
}

// Supplies main() with a core application only, so the tests run without a display. The class is
// declared in a source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestNumText)
#include "tst_numtext.moc"
