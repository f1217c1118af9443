// The cameras' noise file: records kept with their figures, a gain table, each refusal with its
// record and line while the rest of the file is used, and the data files' line rules.
#include "data/sensornoise.h"
#include "data/textfile.h"

#include <QStringList>
#include <QTest>

using namespace skyframe;

namespace {

// Twelve significant digits in 'g' form drop trailing zeros and an exponent of this size, so an
// expected line shows the value read, not the text of the file: "2E4" comes out as 20000 and "1e0"
// as 1.
QString number(double value)
{
    return QString::number(value, 'g', 12);
}

// A kept record on one line: "ZWO ASI2600MC Pro: 0:3.28 100:1.46, QE 0.8, 50000 e-, 0.0022 e-/s,
// colour"; a single read noise without its gain.
QString described(const sensornoise::Record &record)
{
    // The gain is written just for a record with a gain table, so a table of one entry ("120:1.6")
    // stays distinct from a single read noise ("1.6").
    QStringList noise;
    for (const digitalexposure::GainNoise &entry : record.readNoise)
        noise << (record.hasGainTable ? number(entry.gain) + QLatin1Char(':') : QString())
                + number(entry.readNoise);
    // The arguments go in through one arg() call, which replaces all the markers in a single pass;
    // a '%' and digit inside a camera name is therefore not taken for a marker.
    return QStringLiteral("%1: %2, QE %3, %4 e-, %5 e-/s, %6")
        .arg(QString::fromStdString(record.name), noise.join(QLatin1Char(' ')),
             number(record.quantumEfficiency), number(record.fullWell), number(record.darkCurrent),
             record.colour ? QStringLiteral("colour") : QStringLiteral("mono"));
}

// What the reader made of a file: the kept records, then the refusals.
QStringList described(const sensornoise::File &file)
{
    // Refusals follow the kept records wherever they stood in the file, so an expected list has a
    // later good record before an earlier refused one.
    QStringList lines;
    for (const sensornoise::Record &record : file.records)
        lines << described(record);
    for (const sensornoise::Refusal &refusal : file.refusals)
        lines << QStringLiteral("record %1, line %2: %3")
                     .arg(refusal.record)
                     .arg(refusal.line)
                     .arg(QString::fromStdString(refusal.reason));
    return lines;
}

// A record's six lines, each ended by CR LF.
QByteArray record(const QByteArrayList &lines)
{
    // join() puts the line end between the lines only, so the last one is added by hand. An empty
    // value still takes up its line, which keeps the numbers of the lines after it.
    return lines.join("\r\n") + "\r\n";
}

// In the order of the record's lines: name, read noise, quantum efficiency, full well, dark
// current, type. It must stay defined above `mono`, which is built from it when the program
// starts, in the order of definition.
const QByteArrayList monoLines { "Mono camera", "1.46", "0.9", "50000", "0.002", "mono" };
const QByteArray mono = record(monoLines);
const QByteArray colour = record(
    { "Colour camera", "0:3.28 99:2.88 100:1.46 460:1.03", "0.8", "50000", "0.0022", "colour" });
const QString monoKept = QStringLiteral("Mono camera: 1.46, QE 0.9, 50000 e-, 0.002 e-/s, mono");
const QString colourKept = QStringLiteral(
    "Colour camera: 0:3.28 99:2.88 100:1.46 460:1.03, QE 0.8, 50000 e-, 0.0022 e-/s, colour");

// The mono record with its line `line` (2-6) written as `value`.
QByteArray monoWith(int line, const QByteArray &value)
{
    QByteArrayList lines = monoLines;
    lines[line - 1] = value;
    return record(lines);
}

QStringList readText(const QByteArray &content)
{
    // The size goes along with the pointer, so the content is not measured up to a first NUL. The
    // result is turned into strings of its own before returning.
    return described(
        sensornoise::read({ content.constData(), static_cast<std::size_t>(content.size()) }));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the rows for the
// slot of the same name without it, which then runs once per row.
class SensorNoiseTest : public QObject {
    Q_OBJECT

private slots:
    void files_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("read");

        QTest::newRow("nothing") << QByteArray() << QStringList();
        QTest::newRow("a single read noise") << mono << QStringList { monoKept };
        QTest::newRow("a gain table") << colour << QStringList { colourKept };
        QTest::newRow("two records") << mono + colour << QStringList { monoKept, colourKept };
        // chopped(2) takes off the final CR LF, so the content ends right after the last type.
        QTest::newRow("no end after the last line")
            << mono + colour.chopped(2) << QStringList { monoKept, colourKept };
        // replace() works in place, hence the copy of the constant.
        QTest::newRow("lines ended by CR alone")
            << QByteArray(mono).replace("\r\n", "\r") << QStringList { monoKept };
        QTest::newRow("Ctrl-Z ends the content")
            << mono + "\x1a" + colour << QStringList { monoKept };
        // Spaces and tabs around a value are dropped, and two spaces between gain pairs separate
        // them as one does.
        QTest::newRow("spaces around the values")
            << record({ "Colour camera", " 0:3.28  99:2.88 100:1.46 460:1.03 ", " 0.8", "50000 ",
                        "\t0.0022", "colour " })
            << QStringList { colourKept };
        QTest::newRow("a table of one entry")
            << record({ "One gain", "120:1.6", "0.8", "20000", "0", "mono" })
            << QStringList { QStringLiteral("One gain: 120:1.6, QE 0.8, 20000 e-, 0 e-/s, mono") };
        // The accepted edges: a quantum efficiency of exactly 1 and a dark current of exactly 0.
        QTest::newRow("a QE of 1 and an exponent")
            << record({ "Ideal", "1e0", "1", "2E4", "0", "mono" })
            << QStringList { QStringLiteral("Ideal: 1, QE 1, 20000 e-, 0 e-/s, mono") };

        // The refused record between two kept ones: its lines are 7 to 12.
        QTest::newRow("the rest of the file used")
            << mono + monoWith(3, "1.4") + colour
            << QStringList {
                   monoKept, colourKept,
                   "record 2, line 9: the quantum efficiency 1.4 is not between 0 and 1"
               };
        QTest::newRow("a record missing its last line")
            << mono + colour.left(colour.lastIndexOf("colour"))
            << QStringList { monoKept, "record 2, line 12: the type, mono or colour, is missing" };
        QTest::newRow("a blank line at the end") << mono
                + "\r\n" << QStringList { monoKept, "record 2, line 8: the read noise is missing" };
        // A lone LF is a character of its line, as in the other data files.
        QTest::newRow("lines ended by LF alone")
            << QByteArray(mono).replace("\r\n", "\n")
            << QStringList { "record 1, line 2: the read noise is missing" };
    }
    void files()
    {
        QFETCH(QByteArray, content);
        QTEST(readText(content), "read");
    }

    void refusals_data()
    {
        // `line` and `value` go to monoWith(), and `reason` is the refusal's text after its
        // "record 2, line N: " beginning. A figure that does not read as a number is quoted in the
        // reason, while a single number out of its range is shown bare.
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("reason");

        QTest::newRow("no read noise") << 2 << QByteArray() << "the read noise is missing";
        QTest::newRow("a word for the read noise")
            << 2 << QByteArray("low") << "the read noise 'low' is not a number";
        QTest::newRow("a zero read noise")
            << 2 << QByteArray("0") << "the read noise 0 is not above zero";
        QTest::newRow("a negative read noise")
            << 2 << QByteArray("-1.2") << "the read noise -1.2 is not above zero";
        QTest::newRow("a decimal comma")
            << 2 << QByteArray("1,46") << "the read noise '1,46' is not a number";
        // Infinity would pass a plain "above zero" check, so it has to be turned down as a number
        // first.
        QTest::newRow("an endless read noise")
            << 2 << QByteArray("inf") << "the read noise 'inf' is not a number";
        // The entry named is the first whose gain does not exceed the one before it: 99 after 100.
        QTest::newRow("a gain table out of order")
            << 2 << QByteArray("0:3.28 100:1.46 99:2.88")
            << "the gain table is out of order at '99:2.88': the gains must rise";
        // An equal gain is refused like a falling one, so the gains rise strictly.
        QTest::newRow("a gain twice") << 2 << QByteArray("0:3.28 100:1.46 100:1.40")
                                      << "the gain table is out of order at '100:1.40': the gains "
                                         "must rise";
        QTest::newRow("a pair without its noise")
            << 2 << QByteArray("0:3.28 99:")
            << "the read noise entry '99:' is not a gain:noise pair";
        QTest::newRow("a figure among the pairs")
            << 2 << QByteArray("0:3.28 1.46")
            << "the read noise entry '1.46' is not a gain:noise pair";
        QTest::newRow("a zero noise in the table")
            << 2 << QByteArray("0:3.28 100:0") << "the read noise '100:0' is not above zero";
        // A line of one space counts as empty once trimmed, so it is missing rather than not a
        // number.
        QTest::newRow("no QE") << 3 << QByteArray(" ") << "the quantum efficiency is missing";
        QTest::newRow("a QE above 1")
            << 3 << QByteArray("1.4") << "the quantum efficiency 1.4 is not between 0 and 1";
        QTest::newRow("a QE in per cent")
            << 3 << QByteArray("80") << "the quantum efficiency 80 is not between 0 and 1";
        // Zero is outside the range although 1 is inside it, as a row of files_data() shows.
        QTest::newRow("a zero QE")
            << 3 << QByteArray("0") << "the quantum efficiency 0 is not between 0 and 1";
        QTest::newRow("a negative QE")
            << 3 << QByteArray("-0.1") << "the quantum efficiency -0.1 is not between 0 and 1";
        QTest::newRow("a thousands separator")
            << 4 << QByteArray("50,000") << "the full well '50,000' is not a number";
        QTest::newRow("a zero full well")
            << 4 << QByteArray("0") << "the full well 0 is not above zero";
        QTest::newRow("a negative full well")
            << 4 << QByteArray("-5") << "the full well -5 is not above zero";
        // Zero is allowed here, unlike for the read noise and the full well, so the wording is
        // "below zero" and not "not above zero".
        QTest::newRow("a negative dark current")
            << 5 << QByteArray("-0.001") << "the dark current -0.001 is below zero";
        QTest::newRow("a dark current with its unit")
            << 5 << QByteArray("0.002 e-/s") << "the dark current '0.002 e-/s' is not a number";
        QTest::newRow("another type")
            << 6 << QByteArray("grey") << "the type 'grey' is neither mono nor colour";
        // The type is matched with its case.
        QTest::newRow("a type in capitals")
            << 6 << QByteArray("Mono") << "the type 'Mono' is neither mono nor colour";
        // The escape character comes back in the reason as the visible symbol ␛, so a message
        // shown in a terminal cannot act on it.
        QTest::newRow("a control character")
            << 6 << QByteArray("mono\x1b[2J") << "the type 'mono␛[2J' is neither mono nor colour";
    }
    // Each refusal names the record and the line of its first bad value; the record after it is
    // read from its own first line.
    void refusals()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, value);
        QFETCH(QString, reason);
        QCOMPARE(readText(colour + monoWith(line, value) + mono),
                 QStringList({ colourKept, monoKept,
                               QStringLiteral("record 2, line %1: ").arg(6 + line) + reason }));
    }

    // The shipped file reads whole, and each of its cameras is one of the shipped camera list.
    void shippedFile()
    {
        const QString data = qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/data/";
        const sensornoise::File file
            = sensornoise::read(textfile::readFile((data + "sensornoise.txt").toStdString()));
        // Without this an empty result would pass the loop below, which would have nothing to
        // check.
        QVERIFY(!file.records.empty());
        // With the records left out, described() lists the refusals alone, so a failure shows the
        // record, line and reason.
        QCOMPARE(described(sensornoise::File { {}, file.refusals }), QStringList());
        // A camera takes five lines here, its name and four values; another count would take
        // values for names.
        const textfile::Records cameras(textfile::readFile((data + "sensordata.txt").toStdString()),
                                        5);
        QStringList names;
        for (std::size_t i = 0; i < cameras.count(); ++i)
            names << QString::fromStdString(std::string(cameras.name(i)));
        // The names must match exactly, case included.
        for (const sensornoise::Record &record : file.records)
            QVERIFY2(names.contains(QString::fromStdString(record.name)), record.name.c_str());
    }

    // The first bad value of a record is the one said.
    void firstFaultSaid()
    {
        QCOMPARE(
            readText(record({ "Bad", "0", "2", "-1", "-1", "grey" })),
            QStringList { QStringLiteral("record 1, line 2: the read noise 0 is not above zero") });
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SensorNoiseTest)
#include "tst_sensornoise.moc"
