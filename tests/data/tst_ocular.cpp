// The planetarium plugin's ocular.ini: both of its layouts read into optics and cameras with
// Qt's quoting and escapes undone, every absurd number refused with its reason, a file that is
// no INI or no regular file refused whole, the entries already in the lists marked, and the
// export read back by Qt's own settings reader as the plugin reads it.
#include "data/ocular.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace skyframe;
using equipment::DataFile;
using equipment::Kind;

namespace {

// A candidate on one line: "optic C8: 203 | 2032", "camera Huge: ... - refused: why",
// "... - known".
QStringList described(const std::vector<ocular::Candidate> &candidates)
{
    // The three-argument arg() fills its places in one pass, so a name that itself holds "%1" is
    // not substituted again, and value(0) gives an empty string for an entry without texts. The
    // texts behind the name keep the entry's order: diameter and focal length for a telescope;
    // pixels across, pixels down, pixel width and pixel height for a camera.
    QStringList lines;
    for (const ocular::Candidate &candidate : candidates) {
        QString line
            = QStringLiteral("%1 %2: %3")
                  .arg(candidate.kind == Kind::Cameras ? "camera" : "optic",
                       candidate.entry.texts.value(0), candidate.entry.texts.mid(1).join(" | "));
        // Both endings can stand on one line, the refusal first. Callers compare whole lines, so
        // an unexpected refusal or mark fails a test as surely as a wrong number does.
        if (!candidate.refusal.isEmpty())
            line += " - refused: " + candidate.refusal;
        if (candidate.known)
            line += " - known";
        lines << line;
    }
    return lines;
}

// Numbered keys inside one group per kind. The second telescope's name needs its quotes for the
// comma, and holds an escaped quote and a hex code; its diameter has a comment behind it that must
// be dropped. The first camera gives its chip in millimetres instead of a pixel size, so the size
// is derived: 22.2 / 4272 * 1000 = 5.19663 µm. The [ocular] group and the size key yield no
// candidate.
const QByteArray arrays = "[General]\n"
                          "oculars_version=3.1\n"
                          "telescope_count=2\n"
                          "ccd_count=2\n"
                          "\n"
                          "[ocular]\n"
                          "0\\name=Plossl 40mm\n"
                          "0\\efl=40\n"
                          "\n"
                          "[telescope]\n"
                          "0\\name=Celestron C8 f/10\n"
                          "0\\focalLength=2032\n"
                          "0\\diameter=203\n"
                          "0\\hFlip=false\n"
                          "1\\name=\"Edge HD, 11\\\" \\x263a\"\n"
                          "1\\focalLength=2800\n"
                          "1\\diameter=280 ; measured\n"
                          "size=2\n"
                          "\n"
                          "[ccd]\n"
                          "0\\name=EOS 450D (APS-C)\n"
                          "0\\resolutionX=4272\n"
                          "0\\resolutionY=2848\n"
                          "0\\chip_width=22.2\n"
                          "0\\chip_height=14.8\n"
                          "1\\name=ASI533\n"
                          "1\\resolutionX=3008\n"
                          "1\\resolutionY=3008\n"
                          "1\\pixel_width=3.76\n"
                          "1\\pixel_height=3.76\n";

// Here the number is part of the group's name, the lines end in CR LF and blanks surround the
// equals signs. The height's key is spelled pixel_heght, and the camera must still come out
// complete. In the last group %U263A decodes to a character before "telescope1", so the decoded
// name does not begin with "telescope" and the group must give no candidate.
const QByteArray oldGroups = "[general]\r\n"
                             "oculars_version = 0.12\r\n"
                             "[telescope0]\r\n"
                             "name = C1400\r\n"
                             "focalLength = 3190\r\n"
                             "diameter = 355.6\r\n"
                             "[ccd0]\r\n"
                             "name = EOS 450D\r\n"
                             "resolutionX = 4272\r\n"
                             "resolutionY = 2848\r\n"
                             "pixel_width = 5.2\r\n"
                             "pixel_heght = 5.2\r\n"
                             "[%U263Atelescope1]\r\n"
                             "name = not a telescope group\r\n";

} // namespace

// Qt Test finds the private slots by name through the meta-object and runs a slot once for each
// row that the slot of the same name ending in _data has added. QFETCH gets a column by its name
// and type, so the two slots must agree on both.
class OcularTest : public QObject {
    Q_OBJECT

private slots:
    void layouts_data()
    {
        // The expected lines have the form that described() builds. In the first two rows the
        // telescopes stand before the cameras, in the order of their numbers.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("arrays") << arrays
                                << QStringList {
                                       "optic Celestron C8 f/10: 203 | 2032",
                                       "optic Edge HD, 11\" \u263a: 280 | 2800",
                                       "camera EOS 450D (APS-C): 4272 | 2848 | 5.19663 | 5.19663",
                                       "camera ASI533: 3008 | 3008 | 3.76 | 3.76",
                                   };
        QTest::newRow("one group an entry")
            << oldGroups
            << QStringList { "optic C1400: 355.6 | 3190",
                             "camera EOS 450D: 4272 | 2848 | 5.2 | 5.2" };
        // The backslash at the line's end joins the next line to the name, with one blank left
        // between the words. %66 is an f, so that key is focalLength. The key with %5C holds an
        // escaped backslash, not the separator, and must not replace the diameter 80 with 1. The
        // second name differs from the first in case alone, which is enough to refuse it, though
        // its texts are kept.
        QTest::newRow("continued line, escaped key, two names alike")
            << QByteArray("[telescope]\n0\\name=Long \\\n name\n0\\diameter=80\n0%5Cdiameter=1\n"
                          "0\\%66ocalLength=400\n1\\name=LONG NAME\n1\\diameter=90\n"
                          "1\\focalLength=500\n")
            << QStringList {
                   "optic Long name: 80 | 400",
                   "optic LONG NAME: 90 | 500 - refused: the same name as a telescope above"
               };
    }
    void layouts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        // The failure is compared before the candidates, so a file refused as a whole is reported
        // with its message and not as a puzzling difference between two lists.
        const ocular::Import import = ocular::parse(bytes.toStdString());
        QCOMPARE(import.failure, QString());
        QCOMPARE(described(import.candidates), expected);
    }

    // A name as Qt's own settings writer writes it reads back whole.
    void readsWhatQtWrites_data()
    {
        // These names hold characters that mean something to the format: a comma outside quotes
        // makes a list, a semicolon starts a comment, a backslash starts an escape, and outer
        // blanks are lost unless quoted. The reader has to undo what the writer did about them,
        // and no more than that.
        QTest::addColumn<QString>("name");
        QTest::newRow("quotes and a comma") << "Edge HD, 11\" f/10";
        QTest::newRow("backslash") << "C:\\scopes\\C8";
        QTest::newRow("semicolon and equals") << "a;b=c";
        // The last character lies outside the 16-bit range and takes two units in a QString, so a
        // reader that treats units one by one must still keep the pair together.
        QTest::newRow("not ASCII") << "Zeiß Ü ☺ 𝄞";
        QTest::newRow("spaces around") << "  spaced  ";
        QTest::newRow("tab and line feed") << "a\tb\nc";
        // Qt's INI format marks typed values with a leading @, and its writer doubles the sign in
        // plain text that begins with one. The reader must take the extra sign off again.
        QTest::newRow("at sign") << "@Variant(x)";
        // Percent codes belong to keys, so %41 in a value must stay as it is and not become an A.
        // The letters f and e are hex digits right behind a control character's code and must not
        // be drawn into it. The literal is split for the same reason: in one piece the C++
        // compiler would read \x01fe as a single escape.
        QTest::newRow("percent and hex after a code") << "%41\x01"
                                                         "fe";
    }
    void readsWhatQtWrites()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath("ocular.ini");
        {
            // The part of a key before the first slash becomes the group and the rest the key
            // within it, so "telescope/0/name" lands in [telescope] and "ccd0/name" in [ccd0]. The
            // file thus mixes both layouts. The inner block ends the writer's life before the file
            // is read.
            QSettings plugin(path, QSettings::IniFormat);
            plugin.setValue("telescope/0/name", name);
            plugin.setValue("telescope/0/focalLength", 2032.5);
            plugin.setValue("telescope/0/diameter", 203);
            plugin.setValue("ccd0/name", name);
            // Without sync() the values could still be in memory only, and status() could not yet
            // tell of a failed write.
            plugin.sync();
            QCOMPARE(plugin.status(), QSettings::NoError);
        }
        const ocular::Import import = ocular::readFile(path);
        QCOMPARE(import.failure, QString());
        QCOMPARE(import.candidates.size(), std::size_t(2));
        // The texts come in the entry's order, diameter before focal length, although the focal
        // length was set first. Numbers arrive as the text in the file, 2032.5 with its fraction
        // and 203 without one.
        QCOMPARE(import.candidates[0].entry.texts, QStringList({ name, "203", "2032.5" }));
        // This camera was given a name and no numbers, so the name is the one text compared.
        QCOMPARE(import.candidates[1].entry.texts.value(0), name);
    }

    // An absurd number refuses its entry with the reason; the others stay.
    void absurdNumbers_data()
    {
        // The message starts with the field's label and repeats the text from the file, so the
        // user can find the line. The key "unknown" is no key of the file but a signal to the test
        // to take a line away.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("zero") << QByteArray("resolutionX") << QByteArray("0")
                              << "Pixels across 0: must be more than 0";
        QTest::newRow("negative") << QByteArray("pixel_width") << QByteArray("-3.76")
                                  << "Pixel width (µm) -3.76: must be more than 0";
        // Both nan and inf are turned down as text, before a range is looked at. That matters for
        // nan, which compares false with whatever bound it is held against.
        QTest::newRow("NaN") << QByteArray("pixel_height") << QByteArray("nan")
                             << "Pixel height (µm) nan: 'nan' is not a valid floating point value";
        QTest::newRow("inf") << QByteArray("pixel_height") << QByteArray("inf")
                             << "Pixel height (µm) inf: 'inf' is not a valid floating point value";
        // 1e308 is still a finite double, so it passes as a number and has to be caught by the
        // upper bound of 1000 µm.
        QTest::newRow("1e308") << QByteArray("pixel_width") << QByteArray("1e308")
                               << "Pixel width (µm) 1e308: must be at most 1000";
        QTest::newRow("10^9 pixels") << QByteArray("resolutionY") << QByteArray("1000000000")
                                     << "Pixels down 1000000000: must be at most 1000000";
        QTest::newRow("half a pixel") << QByteArray("resolutionX") << QByteArray("3008.5")
                                      << "Pixels across 3008.5: must be a whole number";
        QTest::newRow("missing") << QByteArray("unknown") << QByteArray("1")
                                 << "Pixels across: not in the file";
        // The file holds a backslash and an n here, not a line break. The line feed appears once
        // the escape is undone, so names must be checked after decoding.
        QTest::newRow("name with a line feed") << QByteArray("name") << QByteArray("A\\nB")
                                               << "Name: a name cannot hold a line feed (LF)";
    }
    void absurdNumbers()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, refusal);
        QByteArray bytes = "[ccd]\n0\\name=Cam\n0\\resolutionX=3008\n0\\resolutionY=3008\n"
                           "0\\pixel_width=3.76\n0\\pixel_height=3.76\n"
                           "1\\name=Good\n1\\resolutionX=640\n1\\resolutionY=480\n"
                           "1\\pixel_width=9.9\n1\\pixel_height=9.9\n";
        // A changed value is appended instead of replaced. [ccd] is the last group, so the line
        // still belongs to it, and the row works because the later of two equal keys wins:
        // "0\resolutionX=0" at the end overrides the 3008 above. For "unknown" the line is removed
        // and the value column plays no part.
        if (key == "unknown")
            bytes.replace("0\\resolutionX=3008\n", "");
        else
            bytes += "0\\" + key + "=" + value + "\n";
        const ocular::Import import = ocular::parse(bytes.toStdString());
        // The refused camera stays in the list with its reason, so the size is 2 and not 1. A
        // refusal must also make isNew() false, while the second camera is untouched by its
        // neighbour.
        QCOMPARE(import.candidates.size(), std::size_t(2));
        QCOMPARE(import.candidates[0].refusal, refusal);
        QVERIFY(!import.candidates[0].isNew());
        QVERIFY(import.candidates[1].isNew());
    }

    // A file that is no INI, or holds no telescope or CCD, gives one message and nothing.
    void notOcularIni_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        QTest::newRow("text")
            << QByteArray("[telescope]\n0\\name=A\nhello world\n")
            << "ocular.ini is no INI file: line 3 is neither a [group] nor a key=value";
        // The length 11 is given because the bytes include zeros, at which a plain C string would
        // end. The equals sign is there on purpose: control characters must refuse the line even
        // though it has the shape of an entry.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0=",
                                              11)
                                << "ocular.ini is no INI file: line 1 is neither a [group] nor a "
                                   "key=value";
        QTest::newRow("not UTF-8") << QByteArray("[ccd]\n0\\name=Caf\xe9\n")
                                   << "ocular.ini is no INI file: line 2 is neither a [group] nor "
                                      "a key=value";
        QTest::newRow("unclosed group")
            << QByteArray("[telescope\n")
            << "ocular.ini is no INI file: line 1 is neither a [group] nor a key=value";
        // Well-formed text without a telescope or CCD gets a different message from broken text,
        // and an empty file falls under the same case.
        QTest::newRow("other settings")
            << QByteArray("[Target]\r\nIndex=3\r\n") << "ocular.ini holds no telescope and no CCD";
        QTest::newRow("empty") << QByteArray() << "ocular.ini holds no telescope and no CCD";
    }
    void notOcularIni()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        const ocular::Import import = ocular::parse(bytes.toStdString());
        QCOMPARE(import.failure, failure);
        QCOMPARE(import.candidates.size(), std::size_t(0));
    }

    // Nothing but a regular file within the limit is read, and nothing waits on a pipe.
    void hostileFiles_data()
    {
        // Each %1 stands for the path, which is known only once the temporary folder exists and is
        // filled in at the comparison. A name with a leading slash is used as it is.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::newRow("FIFO") << "fifo"
                              << "%1 is no regular file (a pipe or a device)";
        QTest::newRow("folder") << "folder"
                                << "%1 is a folder";
        QTest::newRow("device") << "/dev/zero"
                                << "%1 is no regular file (a pipe or a device)";
        QTest::newRow("over the limit") << "big"
                                        << "%1 is larger than 1 MB, which no ocular.ini is";
        QTest::newRow("missing") << "missing"
                                 << "%1: File not found";
    }
    void hostileFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, failure);
        QTemporaryDir folder;
        const QString path = name.startsWith('/') ? name : folder.filePath(name);
        // Opening a pipe for reading waits until someone opens it for writing, and nobody does
        // here. A reader that opened it the plain way before looking at its type would hang this
        // test instead of failing it.
        if (name == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (name == "folder")
            QVERIFY(QDir(folder.path()).mkdir(name));
        // Whole copies of a good file are written, so size is the sole ground for refusal. The
        // division rounds down and the added copy passes the limit: with 300 bytes and a limit of
        // 1000 it would be 3 + 1 copies, 1200 bytes. The block closes the file, which flushes it
        // before it is read.
        if (name == "big") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(arrays.repeated(int(ocular::readLimit / arrays.size()) + 1)) > 0);
        }
        const ocular::Import import = ocular::readFile(path);
        QCOMPARE(import.failure, failure.arg(path));
        QCOMPARE(import.candidates.size(), std::size_t(0));
    }

    // The entries already in the lists, case aside, are marked; the others are added to the end
    // of their files.
    void knownAndAdded()
    {
        ocular::Import import = ocular::parse(arrays.toStdString());
        // The name alone decides. This camera is known in spite of its lower case and its pixel
        // size of 5.2 against 5.19663, while the telescope below has the numbers of the imported
        // C8 under another name and does not count as known.
        DataFile cameras(Kind::Cameras, "eos 450d (aps-c)\r\n4272\r\n2848\r\n5.2\r\n5.2\r\n", "");
        DataFile optics(Kind::Optics, "C8\r\n203\r\n2032\r\n", "");
        ocular::markKnown(import.candidates, cameras, optics);
        QCOMPARE(described(import.candidates),
                 QStringList({ "optic Celestron C8 f/10: 203 | 2032",
                               "optic Edge HD, 11\" \u263a: 280 | 2800",
                               "camera EOS 450D (APS-C): 4272 | 2848 | 5.19663 | 5.19663 - known",
                               "camera ASI533: 3008 | 3008 | 3.76 | 3.76" }));
    }

    // The export is read by Qt's settings reader, as the plugin reads it, and by the import.
    void exportReadBack()
    {
        const std::vector<equipment::Entry> optics { { { "C8 \"Edge\", f/10", "203", "2032" } } };
        // The third name ends in a line feed, which the export must carry through and the import
        // must then refuse. Its literal is split so that the 5 is not read as part of the hex
        // escape.
        const std::vector<equipment::Entry> cameras {
            { { "ASI533", "3008", "3008", "3.76", "3.76" } },
            { { "Cam\\2", "640", "480", "9.9", "9.8" } },
            { { "Odd\x1a"
                "5\n",
                "640", "480", "9.9", "9.8" } },
        };
        QTemporaryDir folder;
        const QString path = folder.filePath("ocular.ini");
        // writeFile() returns an optional message, so nullopt means the file was written.
        QCOMPARE(ocular::writeFile(path, ocular::exportText(optics, cameras)), std::nullopt);
        const QSettings plugin(path, QSettings::IniFormat);
        // Qt maps the [General] group to keys without a group, hence no prefix for the version and
        // the counts.
        QCOMPARE(plugin.value("oculars_version").toString(), QStringLiteral("3.1"));
        QCOMPARE(plugin.value("telescope_count").toInt(), 1);
        QCOMPARE(plugin.value("ccd_count").toInt(), 3);
        QCOMPARE(plugin.value("ccd/2/name").toString(),
                 QStringLiteral("Odd\x1a"
                                "5\n"));
        // Were the name written without quotes, Qt would split it at the comma into a list, and
        // toString() would give an empty string.
        QCOMPARE(plugin.value("telescope/0/name").toString(), QStringLiteral("C8 \"Edge\", f/10"));
        QCOMPARE(plugin.value("telescope/0/focalLength").toString(), QStringLiteral("2032"));
        QCOMPARE(plugin.value("telescope/0/diameter").toString(), QStringLiteral("203"));
        QCOMPARE(plugin.value("ccd/1/name").toString(), QStringLiteral("Cam\\2"));
        // Chip sizes are derived in millimetres: 3008 * 3.76 / 1000 = 11.31008, and for the second
        // camera's height 480 * 9.8 / 1000 = 4.704. Its pixels are not square, so width and height
        // mixed up would show. Comparing text also catches stray digits from floating point.
        QCOMPARE(plugin.value("ccd/0/chip_width").toString(), QStringLiteral("11.31008"));
        QCOMPARE(plugin.value("ccd/1/chip_height").toString(), QStringLiteral("4.704"));
        QCOMPARE(plugin.value("ccd/1/binningX").toString(), QStringLiteral("1"));
        QCOMPARE(plugin.value("ccd/1/chip_rot_angle").toString(), QStringLiteral("0"));
        QCOMPARE(described(ocular::readFile(path).candidates),
                 QStringList({ "optic C8 \"Edge\", f/10: 203 | 2032",
                               "camera ASI533: 3008 | 3008 | 3.76 | 3.76",
                               "camera Cam\\2: 640 | 480 | 9.9 | 9.8",
                               "camera Odd\x1a"
                               "5\n: 640 | 480 | 9.9 | 9.8 - refused: Name: a name "
                               "cannot hold a line feed (LF)" }));
    }
};

// The main function made here starts no GUI, so the test runs without a display. The moc file has
// to be included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(OcularTest)
#include "tst_ocular.moc"
