// The settings file's INI text: the reading rules, integers, and writing into existing text.
#include "data/profile.h"

#include <QTest>

#include <limits>

using namespace skyframe;

namespace {

// Given as the default to be returned when nothing is found. No row has it as a value, so an
// absent key can be told from an empty one.
constexpr char absent[] = "(absent)";
// The default for integers. No row holds text that reads as 99, so this result always means that
// the default was taken.
constexpr std::int32_t notAnInteger = 99;
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// The view borrows the bytes without copying, so the array must outlive it. It carries the size
// along and does not look for a terminating zero.
std::string_view view(const QByteArray &bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

// Expected texts are written with "\n" for reading's sake; the file has CR LF.
QByteArray crlf(QByteArray text)
{
    // The text must come with bare line feeds: one that already had CR LF would end up with CR CR
    // LF. The parameter is a copy, so the caller's text stays unchanged.
    return text.replace("\n", "\r\n");
}

} // namespace

// The slots come in pairs: the one ending in _data fills a table, and its partner runs once for
// each row. The last two have no table and run once.
class TestProfile : public QObject {
    Q_OBJECT

private slots:
    void readString_data();
    void readString();
    void parseInteger_data();
    void parseInteger();
    void readInteger_data();
    void readInteger();

    void lineEnds_data();
    void lineEnds();
    void write_data();
    void write();
    void writeInteger_data();
    void writeInteger();
    void newFileSectionsInOrderOfWriting();
    void roundTrip();
};

void TestProfile::readString_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    // Shared by the rows in which the way of asking varies and not the text.
    const QByteArray form = "[Form]\r\nLeft=120\r\n";
    QTest::newRow("exact names") << form << QByteArray("Form") << QByteArray("Left")
                                 << QByteArray("120");
    // The mark sits directly before the bracket. Unless it is skipped, the line does not begin
    // with "[" and the first section of a file saved by such an editor is lost.
    QTest::newRow("UTF-8 byte order mark before the first section")
        << "\xEF\xBB\xBF" + form << QByteArray("Form") << QByteArray("Left") << QByteArray("120");
    // One line further down the same bytes are ordinary text, so that line is no section line and
    // Left=120 belongs to no section.
    QTest::newRow("byte order mark elsewhere is text")
        << "\r\n\xEF\xBB\xBF" + form << QByteArray("Form") << QByteArray("Left")
        << QByteArray(absent);
    QTest::newRow("section without regard to case")
        << form << QByteArray("fORM") << QByteArray("Left") << QByteArray("120");
    QTest::newRow("key without regard to case")
        << form << QByteArray("Form") << QByteArray("LEFT") << QByteArray("120");
    QTest::newRow("blanks around key and value")
        << QByteArray("[Form]\r\n \tLeft\t = \t120 \t\r\n") << QByteArray("Form")
        << QByteArray("Left") << QByteArray("120");
    QTest::newRow("blanks around the section line")
        << QByteArray(" \t[Form] \r\nLeft=120\r\n") << QByteArray("Form") << QByteArray("Left")
        << QByteArray("120");
    // The name is trimmed inside the brackets as well as outside, so "[ Form ]" answers to "Form".
    QTest::newRow("blanks inside the brackets")
        << QByteArray("[ Form ]\r\nLeft=120\r\n") << QByteArray("Form") << QByteArray("Left")
        << QByteArray("120");
    QTest::newRow("blanks inside the value stay")
        << QByteArray("[A]\r\nk= 1 2 \r\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("1 2");
    // The line is split at its first equals sign; later ones belong to the value.
    QTest::newRow("equals sign in the value") << QByteArray("[A]\r\nk=a=b\r\n") << QByteArray("A")
                                              << QByteArray("k") << QByteArray("a=b");
    // The order counts: outer blanks go first, then the quotes, and what was inside is not trimmed
    // again. So ' " 1 " ' becomes '" 1 "' and then ' 1 '.
    QTest::newRow("double quotes dropped, blanks inside kept")
        << QByteArray("[A]\r\nk= \" 1 \" \r\n") << QByteArray("A") << QByteArray("k")
        << QByteArray(" 1 ");
    QTest::newRow("single quotes dropped")
        << QByteArray("[A]\r\nk='1'\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("1");
    // Dropping quotes in a loop would give 1 here, but the inner pair is part of the value.
    QTest::newRow("one pair of quotes only")
        << QByteArray("[A]\r\nk=\"\"1\"\"\r\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("\"1\"");
    QTest::newRow("unmatched quote kept") << QByteArray("[A]\r\nk=\"1\r\n") << QByteArray("A")
                                          << QByteArray("k") << QByteArray("\"1");
    QTest::newRow("different quotes kept") << QByteArray("[A]\r\nk=\"1'\r\n") << QByteArray("A")
                                           << QByteArray("k") << QByteArray("\"1'");
    // A single quote is both the first and the last character of the value, so a check of those
    // two alone would take it for a pair. The value must have at least two characters before
    // quotes are dropped.
    QTest::newRow("a lone quote kept")
        << QByteArray("[A]\r\nk=\"\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("\"");
    // A key with nothing behind its equals sign is present, so the caller gets the empty text and
    // not the default. The two rows below reach the same result by trimming and by dropping
    // quotes.
    QTest::newRow("empty value is no default")
        << QByteArray("[A]\r\nk=\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("");
    QTest::newRow("blank value is empty")
        << QByteArray("[A]\r\nk=  \t\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("");
    QTest::newRow("quoted empty value")
        << QByteArray("[A]\r\nk=''\r\n") << QByteArray("A") << QByteArray("k") << QByteArray("");

    // Longer than the limit of 2047, so both the cut and its place among the other steps can be
    // seen.
    const QByteArray longValue(3000, 'v');
    QTest::newRow("value cut to 2047 characters")
        << "[A]\r\nk=" + longValue + "\r\n"
        << QByteArray("A") << QByteArray("k") << longValue.left(2047);
    // Cutting first would leave the opening quote and 2046 letters, with the closing quote gone
    // and no pair to drop. Expected are 2047 letters without a quote.
    QTest::newRow("quotes dropped before the cut")
        << "[A]\r\nk=\"" + longValue + "\"\r\n"
        << QByteArray("A") << QByteArray("k") << longValue.left(2047);

    QTest::newRow("duplicate key: the first wins")
        << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("1");
    QTest::newRow("duplicate section: the first wins")
        << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("1");
    // Sections of the same name are not merged. The search ends with the first [A], even though k
    // stands in the second.
    QTest::newRow("duplicate section: only the first is searched")
        << QByteArray("[A]\r\nj=1\r\n[A]\r\nk=2\r\n") << QByteArray("A") << QByteArray("k")
        << QByteArray(absent);

    QTest::newRow("absent key") << form << QByteArray("Form") << QByteArray("Top")
                                << QByteArray(absent);
    QTest::newRow("absent section")
        << form << QByteArray("Camera") << QByteArray("Left") << QByteArray(absent);
    QTest::newRow("empty file") << QByteArray() << QByteArray("Form") << QByteArray("Left")
                                << QByteArray(absent);
    // A section's entries end at the next section line, so asking [B] must not find the k above
    // it.
    QTest::newRow("key of another section")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\n") << QByteArray("B") << QByteArray("k")
        << QByteArray(absent);
    QTest::newRow("text before the first section is no entry")
        << QByteArray("k=1\r\n[A]\r\n") << QByteArray("A") << QByteArray("k") << QByteArray(absent);
    QTest::newRow("comment is no entry") << QByteArray("[A]\r\n;k=1\r\n") << QByteArray("A")
                                         << QByteArray("k") << QByteArray(absent);
    QTest::newRow("line without equals sign is no entry")
        << QByteArray("[A]\r\nk\r\n") << QByteArray("A") << QByteArray("k") << QByteArray(absent);
    // Comments, empty lines and lines without an equals sign are stepped over. They do not end the
    // section, so the entry behind them is still found.
    QTest::newRow("entries of a section read past foreign lines")
        << QByteArray("[A]\r\n; note\r\n\r\nnonsense\r\nk=1\r\n") << QByteArray("A")
        << QByteArray("k") << QByteArray("1");
}

void TestProfile::readString()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);

    const profile::IniText text(view(ini));
    // Both sides are compared as QByteArray, which Qt Test prints when they differ; it has no such
    // output for std::string.
    QCOMPARE(QByteArray::fromStdString(text.readString(view(section), view(key), absent)),
             expected);
}

void TestProfile::parseInteger_data()
{
    // An integer is either leading blanks, an optional sign and decimal digits, or leading blanks,
    // a prefix and hex digits. Whatever else stands in the text gives the default, and no part of
    // the number is kept.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QByteArray("203") << 203;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("minus") << QByteArray("-5") << -5;
    QTest::newRow("plus") << QByteArray("+5") << 5;
    QTest::newRow("leading blanks") << QByteArray(" \t7") << 7;
    QTest::newRow("largest") << QByteArray("2147483647") << int32Max;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int32Min;
    // One beyond either end is refused and not wrapped or held at the limit. The row with twenty
    // digits exceeds 64 bits too, so a reader that checks the range only at the end would already
    // have overflowed.
    QTest::newRow("above the range") << QByteArray("2147483648") << notAnInteger;
    QTest::newRow("below the range") << QByteArray("-2147483649") << notAnInteger;
    QTest::newRow("far above the range") << QByteArray("99999999999999999999") << notAnInteger;

    QTest::newRow("0x") << QByteArray("0x2") << 2;
    QTest::newRow("0X") << QByteArray("0X2") << 2;
    QTest::newRow("$") << QByteArray("$2") << 2;
    QTest::newRow("x") << QByteArray("x2") << 2;
    QTest::newRow("X") << QByteArray("X2") << 2;
    // Worked out, a is 10 and F is 15, so 10 * 16 + 15 = 175.
    QTest::newRow("hex digits of both cases") << QByteArray("$aF") << 0xAF;
    QTest::newRow("hex after blanks") << QByteArray(" $10") << 16;
    QTest::newRow("hex largest positive") << QByteArray("$7FFFFFFF") << int32Max;
    // Hex digits give the 32 bits themselves, not a magnitude. $80000000 is 2147483648 as a
    // magnitude, which decimal refuses, but as a bit pattern it is -2147483648, and $FFFFFFFF is
    // -1.
    QTest::newRow("hex wraps to negative") << QByteArray("$80000000") << int32Min;
    QTest::newRow("hex all ones is -1") << QByteArray("$FFFFFFFF") << -1;
    // The value sets the limit and not the number of digits: nine digits worth 1 are accepted,
    // while the nine digits of the next row are 2 to the power of 32 and need a 33rd bit.
    QTest::newRow("hex leading zeros beyond 8 digits") << QByteArray("$000000001") << 1;
    QTest::newRow("hex beyond 32 bits") << QByteArray("$100000000") << notAnInteger;

    QTest::newRow("empty") << QByteArray("") << notAnInteger;
    QTest::newRow("blanks only") << QByteArray("  ") << notAnInteger;
    QTest::newRow("sign only") << QByteArray("-") << notAnInteger;
    QTest::newRow("blank after the sign") << QByteArray("- 5") << notAnInteger;
    QTest::newRow("trailing letter") << QByteArray("2x") << notAnInteger;
    // Blanks are allowed in front but not behind. For a value from a file this does not matter,
    // since reading the string has already trimmed it.
    QTest::newRow("trailing blank") << QByteArray("5 ") << notAnInteger;
    QTest::newRow("decimal point") << QByteArray("1.5") << notAnInteger;
    QTest::newRow("prefix only") << QByteArray("$") << notAnInteger;
    // The leading 0 must not be taken as a finished decimal zero; a prefix without digits is no
    // integer.
    QTest::newRow("0x only") << QByteArray("0x") << notAnInteger;
    // A sign goes with decimal digits only, whether it stands before the hex prefix or behind it.
    QTest::newRow("signed hex") << QByteArray("-$5") << notAnInteger;
    QTest::newRow("sign after the prefix") << QByteArray("x-1") << notAnInteger;
    QTest::newRow("not a hex digit") << QByteArray("$1G") << notAnInteger;
}

void TestProfile::parseInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);

    QCOMPARE(profile::parseInteger(view(text), notAnInteger), expected);
}

void TestProfile::readInteger_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("expected");

    QTest::newRow("integer") << QByteArray("[A]\r\nk=-12\r\n") << -12;
    // The text goes through the string rules before it is parsed: blanks and quotes come off,
    // leaving $1F, which is 16 + 15 = 31. parseInteger() itself would refuse the quotes.
    QTest::newRow("blanks and quotes dropped first") << QByteArray("[A]\r\nk= \"$1F\" \r\n") << 31;
    // readString() returns an empty text for such a key, but an empty text is no integer, so here
    // the default comes back just as for an absent key.
    QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\n") << notAnInteger;
    QTest::newRow("not an integer") << QByteArray("[A]\r\nk=12a\r\n") << notAnInteger;
    QTest::newRow("absent key") << QByteArray("[A]\r\n") << notAnInteger;
}

void TestProfile::readInteger()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, expected);

    QCOMPARE(profile::IniText(view(ini)).readInteger("A", "k", notAnInteger), expected);
}

void TestProfile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("text");

    // Every row below must come out as this text, three lines ending in CR LF, the last of them
    // empty; in the final row the empty line is missing.
    const QByteArray text = "[A]\r\nk=1\r\n\r\n";
    QTest::newRow("CR LF") << QByteArray("[A]\r\nk=1\r\n\r\n") << text;
    QTest::newRow("LF") << QByteArray("[A]\nk=1\n\n") << text;
    QTest::newRow("CR") << QByteArray("[A]\rk=1\r\r") << text;
    // A CR directly followed by LF is one line end, and a CR without it is an end of its own. Here
    // LF ends [A], the first CR ends k=1, and the CR LF behind it ends the empty line.
    QTest::newRow("mixed") << QByteArray("[A]\nk=1\r\r\n") << text;
    // The last line gains its missing end, so a line added later cannot run into it.
    QTest::newRow("no final line end") << QByteArray("[A]\r\nk=1") << QByteArray("[A]\r\nk=1\r\n");
}

void TestProfile::lineEnds()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, text);

    const profile::IniText ini(view(content));
    QCOMPARE(QByteArray::fromStdString(ini.text()), text);
    // Asking with the case reversed shows that the lines were split properly and not just printed
    // properly: a CR left on a line would spoil the name or the value.
    QCOMPARE(QByteArray::fromStdString(ini.readString("a", "K", absent)), "1");
}

void TestProfile::write_data()
{
    // Both texts are written with bare line feeds here, and the test converts the expected one.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("existing key replaced in place")
        << QByteArray("[A]\nj=1\nk=2\nl=3\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("9") << QByteArray("[A]\nj=1\nk=9\nl=3\n");
    // The entry's line is rebuilt as key=value, so its indent, its blanks and its old spelling go.
    // The section line is not touched and stays [form].
    QTest::newRow("replacement takes the key as given")
        << QByteArray("[form]\n  LEFT = 1\n") << QByteArray("Form") << QByteArray("Left")
        << QByteArray("2") << QByteArray("[form]\nLeft=2\n");
    // Reading takes the first of two equal keys, so the first has to be replaced; a change to the
    // second would not be seen by the next read.
    QTest::newRow("duplicate key: the first replaced")
        << QByteArray("[A]\nk=1\nk=2\n") << QByteArray("A") << QByteArray("k") << QByteArray("9")
        << QByteArray("[A]\nk=9\nk=2\n");
    QTest::newRow("foreign lines kept")
        << QByteArray("intro\n; comment\n[Other]\nx = 'y'\nnonsense\n[A]\n; note\nk=1\n\n")
        << QByteArray("A") << QByteArray("k") << QByteArray("2")
        << QByteArray("intro\n; comment\n[Other]\nx = 'y'\nnonsense\n[A]\n; note\nk=2\n\n");
    // No quotes are added and none removed. Reading this value back gives "a b" without its quotes
    // and outer blanks, so a caller who needs those has to add another pair of quotes.
    QTest::newRow("value written unchanged")
        << QByteArray("[A]\nk=1\n") << QByteArray("A") << QByteArray("k") << QByteArray(" \"a b\" ")
        << QByteArray("[A]\nk= \"a b\" \n");
    QTest::newRow("empty value") << QByteArray("[A]\nk=1\n") << QByteArray("A") << QByteArray("k")
                                 << QByteArray() << QByteArray("[A]\nk=\n");

    // The new line goes directly behind j=1 and not before [B]. Otherwise it would come after the
    // empty line and the comment, which belong to the section that follows.
    QTest::newRow("new key after the section's last entry")
        << QByteArray("[A]\nj=1\n\n; about B\n[B]\nk=2\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("3") << QByteArray("[A]\nj=1\nk=3\n\n; about B\n[B]\nk=2\n");
    // With no entry to follow, the line goes right below the section line and above the empty one.
    QTest::newRow("new key in a section without entries")
        << QByteArray("[A]\n\n[B]\n") << QByteArray("A") << QByteArray("k") << QByteArray("3")
        << QByteArray("[A]\nk=3\n\n[B]\n");
    // The text ends without a line end, so the new key would join j=1 on one line if the missing
    // end were not supplied first.
    QTest::newRow("new key in the last section")
        << QByteArray("[A]\nj=1") << QByteArray("A") << QByteArray("k") << QByteArray("3")
        << QByteArray("[A]\nj=1\nk=3\n");
    // A key put into the second [A] could not be read back, since the search stays in the first.
    QTest::newRow("new key goes to the first of duplicate sections")
        << QByteArray("[A]\nj=1\n[A]\nl=2\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("3") << QByteArray("[A]\nj=1\nk=3\n[A]\nl=2\n");
    // The section is appended behind whatever the file ends with. The empty line is kept, and none
    // is added of the writer's own.
    QTest::newRow("new section at the end of the file")
        << QByteArray("; settings\n[A]\nj=1\n\n") << QByteArray("B") << QByteArray("k")
        << QByteArray("3") << QByteArray("; settings\n[A]\nj=1\n\n[B]\nk=3\n");
    QTest::newRow("new section in an empty file")
        << QByteArray() << QByteArray("B") << QByteArray("k") << QByteArray("3")
        << QByteArray("[B]\nk=3\n");
    // The first section is found behind the mark, and the mark stays where the editor put it.
    QTest::newRow("byte order mark kept, its section found")
        << QByteArray("\xEF\xBB\xBF[A]\nk=1\n") << QByteArray("A") << QByteArray("k")
        << QByteArray("2") << QByteArray("\xEF\xBB\xBF[A]\nk=2\n");
}

void TestProfile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);

    profile::IniText ini(view(before));
    ini.writeString(view(section), view(key), view(value));
    // Untouched lines are checked as well, since the whole text is compared. The text from before
    // had bare line feeds, so its kept lines have changed to CR LF too.
    QCOMPARE(QByteArray::fromStdString(ini.text()), crlf(after));
}

void TestProfile::writeInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("negative") << -1 << QByteArray("-1");
    // This value has no positive counterpart in 32 bits, so a writer that drops the sign by
    // negating would overflow.
    QTest::newRow("smallest") << int32Min << QByteArray("-2147483648");
    QTest::newRow("largest") << int32Max << QByteArray("2147483647");
}

void TestProfile::writeInteger()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);

    // Starting from no text at all, the first write has to create the section as well as the key.
    profile::IniText ini;
    ini.writeInteger("A", "k", value);
    QCOMPARE(QByteArray::fromStdString(ini.text()), "[A]\r\nk=" + text + "\r\n");
}

void TestProfile::newFileSectionsInOrderOfWriting()
{
    profile::IniText ini;
    ini.writeInteger("Form", "Left", 100);
    ini.writeInteger("Form", "Top", 80);
    ini.writeInteger("Object", "Index", 0);
    ini.writeString("Diameter", "Contents", "203.2");
    // [Object] exists by now but is no longer the last section. The line must go behind Index=0
    // and before [Diameter], and not open a second [Object] at the end, where a read would miss
    // it.
    ini.writeString("Object", "Contents", "");
    QCOMPARE(QByteArray::fromStdString(ini.text()),
             crlf("[Form]\nLeft=100\nTop=80\n[Object]\nIndex=0\nContents=\n[Diameter]\n"
                  "Contents=203.2\n"));
}

void TestProfile::roundTrip()
{
    // These values survive a round trip because none has outer blanks or a matching pair of
    // quotes, which reading would strip. "Odd" holds the characters that have a meaning elsewhere
    // in a line, with a quote that has no partner, and "Long" is exactly as long as a value may be
    // without being cut.
    const std::vector<std::pair<std::string, std::string>> texts {
        { "Diameter", "203.2" },
        { "Reducer", ".63" },
        { "Eyepiece", "" },
        { "Odd", "a=b ; [c] 'd" },
        { "Long", std::string(2047, 'z') },
    };
    // Written as decimal text, the two ends of the range must be accepted again by the parser's
    // range check.
    const std::vector<std::pair<std::string, std::int32_t>> integers {
        { "Form", 100 },
        { "Camera", -1 },
        { "Lowest", int32Min },
        { "Highest", int32Max },
    };

    profile::IniText written;
    for (const auto &[section, value] : texts)
        written.writeString(section, "Contents", value);
    for (const auto &[section, value] : integers)
        written.writeInteger(section, "Index", value);

    // The second object is built from the first one's text, so what it returns has passed through
    // the form that a file would hold.
    const profile::IniText read(written.text());
    for (const auto &[section, value] : texts)
        QCOMPARE(QByteArray::fromStdString(read.readString(section, "Contents", absent)),
                 QByteArray::fromStdString(value));
    for (const auto &[section, value] : integers)
        QCOMPARE(read.readInteger(section, "Index", notAnInteger), value);
}

// As no window is needed, the test gets a main function without GUI support and can run where
// there is no display.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
