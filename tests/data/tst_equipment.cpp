// The equipment files as the editor edits them: the entries the lists read, every untouched byte
// kept through an edit, new lines with the file's own line end, the checks of a typed field, a
// taken name, and saves that are whole or nothing: a full disk, a file changed on disk, two files
// of which the second cannot be written.
#include "data/equipment.h"
#include "data/textfile.h"
#include "failingwrites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace skyframe;
using equipment::DataFile;
using equipment::Entry;
using equipment::Field;
using equipment::Kind;
using equipment::SaveStatus;

// The test tables carry these enums through Qt's meta-type system, in addColumn<Kind>,
// addColumn<Field> and QFETCH. The macro specialises a Qt template, so it has to stand at global
// scope, outside the namespace below, and ahead of the first use.
Q_DECLARE_METATYPE(equipment::Field)
Q_DECLARE_METATYPE(equipment::Kind)

namespace {

// A file that cannot be opened reads as "(none)", so a comparison tells a missing file from an
// empty one and the failure message shows which it was.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(none)";
    return file.readAll();
}

// WriteOnly truncates, so a second call replaces the whole content. Without the Text flag the CR
// and LF bytes reach the disk as given. A failure aborts the run, because the checks that follow
// would mean nothing without their starting file.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("%s could not be written", qPrintable(path));
}

// Builds a file from bytes in memory. The path stays empty for the tests that only look at entries
// and bytes() and never save.
DataFile fromBytes(Kind kind, const QByteArray &bytes, const QString &path = QString())
{
    return DataFile(kind, bytes.toStdString(), path);
}

// The texts stand in the order of the record's lines: name, aperture, focal length. The defaults
// are why an appended "New" is expected as New, 80, 500 throughout the tests.
Entry optic(const QString &name, const QString &aperture = "80", const QString &focal = "500")
{
    return { { name, aperture, focal } };
}

// An edit of the table's rows, by its words: "append Name", "rename 0 Name", "aperture 0 90",
// "remove 1", "up 1", "down 0", "duplicate 0", "none".
void edit(DataFile &file, const QString &words)
{
    // Words that match no branch below leave the file as it is.
    const QStringList parts = words.split(' ');
    // value(1) gives an empty string when there is no second word, and toUInt gives 0 for text
    // that is no number, as in "append New", where the index is not used.
    const std::size_t index = parts.value(1).toUInt();
    if (parts[0] == "append") {
        // Joining the remaining words again lets a new name hold spaces. Inserting at size() puts
        // the entry after the last one.
        file.insert(file.size(), optic(parts.mid(1).join(' ')));
    } else if (parts[0] == "rename" || parts[0] == "aperture") {
        // change() takes a whole entry, so the current one is fetched, one text is replaced and
        // all of it is handed back. Text 0 is the name, text 1 the aperture.
        Entry entry = file.entry(index);
        entry.texts[parts[0] == "rename" ? 0 : 1] = parts.mid(2).join(' ');
        file.change(index, entry);
    } else if (parts[0] == "remove") {
        file.remove(index);
    } else if (parts[0] == "up") {
        file.moveUp(index);
    } else if (parts[0] == "down") {
        file.moveDown(index);
    } else if (parts[0] == "duplicate") {
        file.duplicate(index);
    }
}

} // namespace

// Checks the editor's model of the equipment files at two levels. The parsing, editing and field
// checks run on bytes in memory; the saving tests load real files from a temporary folder of their
// own, edit them, save and then compare the bytes on disk. A refused or failed save must leave the
// disk as it was. Each function ending in _data fills the table for the test of the same name,
// which runs once per row.
class EquipmentTest : public QObject {
    Q_OBJECT

private slots:
    // The entries are those the lists read from the same bytes, by the lists' own record reader.
    void sameEntriesAsTheLists_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << Kind::Optics
                               << QByteArray("A\r\n80\r\n500\r\nB\r\n90\r\n600\r\n");
        QTest::newRow("lone CR") << Kind::Optics << QByteArray("A\r80\r500\rB\r90\r600");
        // Only a CR ends a line here, so these bytes hold no line end at all and the whole text is
        // the name of a single entry.
        QTest::newRow("lone LF is a character")
            << Kind::Optics << QByteArray("A\n80\n500\nB\n90\n600\n");
        // The literal is split after \x1a because a hex escape takes in every hex digit that
        // follows, and the B of the next name is one.
        QTest::newRow("Ctrl-Z ends the data") << Kind::Optics
                                              << QByteArray("A\r\n80\r\n500\r\n\x1a"
                                                            "B\r\n90\r\n600\r\n");
        // The record has three of a camera's five lines. Both readers have to treat the missing
        // two alike.
        QTest::newRow("short last record") << Kind::Cameras << QByteArray("Cam\r\n640\r\n480");
        // An object takes two lines, and a heading leaves its second one empty. The spare blank
        // line after M31 stands where a third record would begin, so both readers must agree on
        // whether it counts.
        QTest::newRow("blank line at the end")
            << Kind::Objects << QByteArray("SOLAR SYSTEM\r\n\r\nM31\r\nm190\r\n\r\n");
        QTest::newRow("byte order mark")
            << Kind::Objects << QByteArray("\xEF\xBB\xBFM42\r\nm85\r\n");
        QTest::newRow("empty") << Kind::Cameras << QByteArray();
    }
    void sameEntriesAsTheLists()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, bytes);
        const DataFile file = fromBytes(kind, bytes);
        const textfile::Records records(bytes.toStdString(), equipment::linesPerRecord(kind));
        QByteArrayList listed;
        for (std::size_t i = 0; i < records.count(); ++i) {
            QByteArrayList record { QByteArray::fromStdString(std::string(records.name(i))) };
            // The first line of a record is its name and the others are values, numbered straight
            // through the file. With three lines a record has two values, so the second record's
            // first value is value(1 * 2 + 0), the third of the file.
            const std::size_t values = std::size_t(equipment::linesPerRecord(kind) - 1);
            for (std::size_t k = 0; k < values; ++k)
                record << QByteArray::fromStdString(std::string(records.value(i * values + k)));
            listed << record.join('|');
        }
        // The texts shown, in the bytes of the system's encoding, are the lines the lists read.
        QByteArrayList shown;
        for (std::size_t i = 0; i < file.size(); ++i) {
            QStringList texts = file.entry(i).texts;
            // The editor splits an object's size line into unit and number, "m190" into "m" and
            // "190". They are joined again here to match the single line that the record reader
            // returns.
            if (kind == Kind::Objects)
                texts = QStringList { texts[0], texts[1] + texts[2] };
            shown << texts.join('|').toUtf8();
        }
        QCOMPARE(shown, listed);
        // Reading alone must not normalise anything: an unedited file gives back exactly the bytes
        // it came from.
        QCOMPARE(file.bytes(), bytes.toStdString());
    }

    // An edit writes the entries it touches with the file's line end and keeps every other byte:
    // odd lines, a missing final line end, what follows a Ctrl-Z, a name that is no UTF-8.
    void edits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray crlf = "A\r\n80\r\n500\r\nB\r\n90\r\n600\r\n";
        const QByteArray cr = "A\r80\r500\rB\r90\r600\r";
        QTest::newRow("CR LF kept for a new entry")
            << crlf << "append New" << crlf + "New\r\n80\r\n500\r\n";
        QTest::newRow("lone CR kept for a new entry")
            << cr << "append New" << cr + "New\r80\r500\r";
        QTest::newRow("new entry after a last line without its end")
            << QByteArray("A\r\n80\r\n500") << "append New"
            << QByteArray("A\r\n80\r\n500\r\nNew\r\n80\r\n500\r\n");
        // The unfinished record first gets the end of its 80 line and an empty focal length line.
        // Without them "New" would be read as the first entry's focal length.
        QTest::newRow("short last record completed before a new one")
            << QByteArray("A\r\n80") << "append New"
            << QByteArray("A\r\n80\r\n\r\nNew\r\n80\r\n500\r\n");
        // The data ends at the Ctrl-Z, so the new entry has to go in front of it; behind it the
        // entry would never be read.
        QTest::newRow("after a Ctrl-Z stays at the end")
            << QByteArray("A\r\n80\r\n500\r\n\x1ajunk\r\n") << "append New"
            << QByteArray("A\r\n80\r\n500\r\nNew\r\n80\r\n500\r\n\x1ajunk\r\n");
        // With no CR the old text is one name line. It gets its line end, then two empty value
        // lines to complete the record: three CR LF before "New". The LF bytes inside the name
        // stay.
        QTest::newRow("LF-only file: one entry, new lines CR LF")
            << QByteArray("A\n80\n500\n") << "append New"
            << QByteArray("A\n80\n500\n\r\n\r\n\r\nNew\r\n80\r\n500\r\n");
        // A lone \xe9 is not valid UTF-8 and would not survive a trip through QString, so the name
        // line must be copied from the original bytes. The last entry is untouched and keeps its
        // missing line end.
        QTest::newRow("a changed value keeps its name's bytes")
            << QByteArray("Caf\xe9\r\n80\r\n500\r\nB\r\n90\r\n600") << "aperture 0 85"
            << QByteArray("Caf\xe9\r\n85\r\n500\r\nB\r\n90\r\n600");
        // Each line of the renamed entry keeps its own end: CR LF after the name, CR after 90. Its
        // last line had none and gains a lone CR, since the entry is now written anew.
        QTest::newRow("renamed, with the file's mixed line ends kept")
            << QByteArray("A\r80\r\n500\rB\r\n90\r600") << "rename 1 C"
            << QByteArray("A\r80\r\n500\rC\r\n90\r600\r");
        QTest::newRow("lone LF inside an untouched line")
            << QByteArray("A\nx\r\n80\r\n500\r\nB\r\n90\r\n600\r\n") << "remove 1"
            << QByteArray("A\nx\r\n80\r\n500\r\n");
        // B's last line had no end. Moved to the front without one, its 600 would run into the A
        // that follows.
        QTest::newRow("moved up: the last gets its line end")
            << QByteArray("A\r\n80\r\n500\r\nB\r\n90\r\n600") << "up 1"
            << QByteArray("B\r\n90\r\n600\r\nA\r\n80\r\n500\r\n");
        QTest::newRow("moved down")
            << crlf << "down 0" << QByteArray("B\r\n90\r\n600\r\nA\r\n80\r\n500\r\n");
        // The copy goes directly behind its source, not at the end of the file, and gets " (copy)"
        // so that the names differ.
        QTest::newRow("duplicated") << crlf << "duplicate 0"
                                    << QByteArray("A\r\n80\r\n500\r\nA (copy)\r\n80\r\n500\r\n"
                                                  "B\r\n90\r\n600\r\n");
        QTest::newRow("moved past the ends: nothing") << crlf << "up 0" << crlf;
    }
    void edits()
    {
        QFETCH(QByteArray, bytes);
        // This local variable hides the helper function of the same name, hence the leading :: in
        // the call below.
        QFETCH(QString, edit);
        QFETCH(QByteArray, expected);
        DataFile file = fromBytes(Kind::Optics, bytes);
        ::edit(file, edit);
        QCOMPARE(QByteArray::fromStdString(file.bytes()), expected);
    }

    void objectSizeLine()
    {
        // An object's two lines show as three texts: name, unit and size. Entry 1 is M31, as the
        // heading counts as entry 0.
        DataFile file = fromBytes(Kind::Objects, "HEADING\r\n\r\nM31\r\nm190\r\n");
        QCOMPARE(file.entry(1).texts, QStringList({ "M31", "m", "190" }));
        file.change(1, { { "M31", "d", "3.1" } });
        // Only the name is filled in, so the heading's unit and size are empty and its second line
        // is written empty. That line must still be there, or the next record would start one line
        // early.
        Entry heading = equipment::blankEntry(Kind::Objects);
        heading.texts[0] = "OTHER";
        file.insert(file.size(), heading);
        QCOMPARE(file.bytes(), std::string("HEADING\r\n\r\nM31\r\nd3.1\r\nOTHER\r\n\r\n"));
        QCOMPARE(equipment::fieldLabel(Field::Size, "m"), QStringLiteral("Size (arc-minutes)"));
    }

    // Each field's reason beside it, empty when the text is good.
    void checks_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("reason");
        const QString notANumber = "'%1' is not a valid floating point value";
        QTest::newRow("name") << Field::Name << "ZWO ASI533MC Pro"
                              << ""
                              << "";
        QTest::newRow("empty name") << Field::Name << ""
                                    << ""
                                    << "a name is needed";
        QTest::newRow("name with CR") << Field::Name << "A\rB"
                                      << ""
                                      << "a name cannot hold a carriage return (CR)";
        QTest::newRow("name with LF") << Field::Name << "A\nB"
                                      << ""
                                      << "a name cannot hold a line feed (LF)";
        QTest::newRow("name with Ctrl-Z") << Field::Name << "A\x1a"
                                          << ""
                                          << "a name cannot hold a Ctrl-Z";
        QTest::newRow("leading space") << Field::Name << " A"
                                       << ""
                                       << "a name cannot begin or end with a space";
        QTest::newRow("trailing space") << Field::Name << "A "
                                        << ""
                                        << "a name cannot begin or end with a space";
        QTest::newRow("pixels") << Field::PixelsAcross << "6.4e2"
                                << ""
                                << "";
        QTest::newRow("pixels not whole") << Field::PixelsDown << "480.5"
                                          << ""
                                          << "must be a whole number";
        // 1e9 is a whole number, so it passes the check for wholeness and is stopped by the upper
        // limit.
        QTest::newRow("pixels 10^9") << Field::PixelsAcross << "1e9"
                                     << ""
                                     << "must be at most 1000000";
        QTest::newRow("zero") << Field::PixelWidth << "0"
                              << ""
                              << "must be more than 0";
        QTest::newRow("negative") << Field::Aperture << "-80"
                                  << ""
                                  << "must be more than 0";
        QTest::newRow("1e308") << Field::FocalLength << "1e308"
                               << ""
                               << "must be at most 1000000";
        // The largest double is about 1.8e308. 1e308 above still converts and meets the limit,
        // while 1e309 does not convert and gets the message for text that is no number.
        QTest::newRow("beyond a double") << Field::FocalLength << "1e309"
                                         << "" << notANumber.arg("1e309");
        QTest::newRow("NaN") << Field::PixelHeight << "NaN"
                             << "" << notANumber.arg("NaN");
        QTest::newRow("inf") << Field::Aperture << "inf"
                             << "" << notANumber.arg("inf");
        QTest::newRow("decimal comma") << Field::PixelWidth << "3,76"
                                       << "" << notANumber.arg("3,76");
        QTest::newRow("empty number") << Field::Aperture << ""
                                      << "" << notANumber.arg("");
        // Spaces around a number are accepted, unlike those around a name.
        QTest::newRow("spaces as the boxes take them") << Field::Aperture << " 80 "
                                                       << ""
                                                       << "";
        QTest::newRow("unit") << Field::SizeUnit << "m"
                              << ""
                              << "";
        QTest::newRow("heading unit") << Field::SizeUnit << ""
                                      << ""
                                      << "";
        QTest::newRow("capital unit")
            << Field::SizeUnit << "M"
            << ""
            << "the unit must be d, m or s (degrees, arc-minutes, arc-seconds), or none for a "
               "heading";
        QTest::newRow("size") << Field::Size << "12.5"
                              << "m"
                              << "";
        // An empty unit marks a heading, so a number that would be good with a unit is refused.
        QTest::newRow("size of a heading") << Field::Size << "12"
                                           << ""
                                           << "a heading has no size";
        QTest::newRow("size beyond the sky") << Field::Size << "400"
                                             << "d"
                                             << "must be at most 360";
        // 360 degrees x 3600 = 1296000 arc-seconds: the limit follows the unit, and the limit
        // itself is allowed. The figure also lies above the 1000000 that caps the other numbers.
        QTest::newRow("arc-seconds") << Field::Size << "1296000"
                                     << "s"
                                     << "";
        // The value is simply 1, so the length of the text is the only thing wrong with it.
        QTest::newRow("21 characters") << Field::Size << "1.0000000000000000000"
                                       << "m"
                                       << "at most 20 characters";
        // The noise facts, in the noise file's own words.
        const auto noise
            = [](const char *row, Field field, const QString &text, const QString &reason) {
                  QTest::newRow(row) << field << text << QString() << reason;
              };
        noise("read noise", Field::ReadNoise, " 1.46 ", "");
        // The read noise may be one number or a table of gain:noise pairs parted by spaces, here
        // 3.28 at gain 0 and 1.46 at gain 100.
        noise("gain table", Field::ReadNoise, "0:3.28 100:1.46", "");
        // The message names the first pair whose gain does not rise: 0 after 100.
        noise("gain table falling", Field::ReadNoise, "100:1.46 0:3.28",
              "the gain table is out of order at '0:3.28': the gains must rise");
        noise("read noise zero", Field::ReadNoise, "0", "the read noise 0 is not above zero");
        noise("quantum efficiency in percent", Field::QuantumEfficiency, "80",
              "the quantum efficiency 80 is not between 0 and 1");
        noise("quantum efficiency with a comma", Field::QuantumEfficiency, "0,8",
              "the quantum efficiency '0,8' is not a number");
        noise("full well missing", Field::FullWell, "", "the full well is missing");
        // Zero is allowed for the dark current, though not for the read noise above.
        noise("no dark current", Field::DarkCurrent, "0", "");
        noise("dark current negative", Field::DarkCurrent, "-0.1",
              "the dark current -0.1 is below zero");
        noise("colour", Field::CameraType, "colour", "");
        noise("type in capitals", Field::CameraType, "Mono",
              "the type 'Mono' is neither mono nor colour");
    }
    void checks()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QFETCH(QString, reason);
        // No problem comes back as an empty optional. value_or turns it into a null QString, which
        // compares equal to the empty reason in the table.
        QCOMPARE(equipment::fieldProblem(field, text, unit).value_or(QString()), reason);
    }

    // A name already in the file, case aside, is refused, and nothing is saved while it stands.
    void takenName()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("optidata.txt");
        const QByteArray bytes = "Alpha\r\n80\r\n500\r\n";
        write(path, bytes);
        DataFile file = DataFile::load(Kind::Optics, folder.path());
        // The first argument is the place the name is meant for. size() stands for an entry yet to
        // be added, so the name is compared with those of all the existing entries.
        QCOMPARE(file.nameProblem(file.size(), "ALPHA").value_or(QString()),
                 QStringLiteral("optidata.txt already has an entry named \"Alpha\""));
        // Entry 0 is not compared with itself, so changing only the case of its own name is
        // allowed.
        QVERIFY(!file.nameProblem(0, "alpha"));
        // insert() takes the entry as it is; the taken name is refused only when the file is
        // saved.
        file.insert(file.size(), optic("alpha"));
        const equipment::SaveResult result = file.save();
        QCOMPARE(int(result.status), int(SaveStatus::Refused));
        // The message counts entries from 1, so the one at index 1 is "entry 2".
        QCOMPARE(result.reason,
                 QStringLiteral("optidata.txt, entry 2 \"alpha\": Name: optidata.txt already has "
                                "an entry named \"Alpha\""));
        QCOMPARE(contentOf(path), bytes);
    }

    // An untouched odd entry read from the file does not stop a save; a wrong new one does.
    void onlyTouchedEntriesChecked()
    {
        QTemporaryDir folder;
        // "abc" is no valid aperture, but the entry comes from the disk and is not edited, so the
        // save must write it back unchanged.
        write(folder.filePath("optidata.txt"), "Odd\r\nabc\r\n500\r\n");
        DataFile file = DataFile::load(Kind::Optics, folder.path());
        file.insert(file.size(), optic("New"));
        QCOMPARE(int(file.save().status), int(SaveStatus::Saved));
        QCOMPARE(contentOf(folder.filePath("optidata.txt")),
                 QByteArray("Odd\r\nabc\r\n500\r\nNew\r\n80\r\n500\r\n"));
        QVERIFY(!file.changed());
        file.insert(0, optic("Bad", "0"));
        // The numbers here count from 0, unlike those in the save's message: entry 0 is "Bad" and
        // field 1 its aperture, which must be more than 0. "Odd", now at index 1, is still passed
        // over.
        const std::optional<DataFile::EntryProblem> problem = file.firstProblem();
        QVERIFY(problem);
        QCOMPARE(problem->entry, std::size_t(0));
        QCOMPARE(problem->problem.field, std::size_t(1));
    }

    // A file changed on disk since it was read, or made meanwhile, is not written over.
    void changedOnDisk_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::newRow("changed") << true;
        QTest::newRow("made meanwhile") << false;
    }
    void changedOnDisk()
    {
        QFETCH(bool, existed);
        QTemporaryDir folder;
        const QString path = folder.filePath("sensordata.txt");
        if (existed)
            write(path, "Cam\r\n640\r\n480\r\n9.9\r\n9.9\r\n");
        DataFile file = DataFile::load(Kind::Cameras, folder.path());
        QCOMPARE(file.existed(), existed);
        const QByteArray other = "Other\r\n800\r\n600\r\n5\r\n5\r\n";
        // The order matters: this write comes after the load, so the disk no longer holds what was
        // read, or holds a file where there was none.
        write(path, other);
        file.insert(file.size(), { { "New", "100", "100", "5", "5" } });
        const equipment::SaveResult result = file.save();
        QCOMPARE(int(result.status), int(SaveStatus::ChangedOnDisk));
        QCOMPARE(result.reason,
                 QStringLiteral("sensordata.txt has changed on disk since it was read"));
        QCOMPARE(contentOf(path), other);
    }

    // A missing file is an empty one, made by the save.
    void missingFileMade()
    {
        QTemporaryDir folder;
        DataFile file = DataFile::load(Kind::Objects, folder.path());
        QCOMPARE(file.size(), std::size_t(0));
        file.insert(0, { { "MINE", "", "" } });
        QCOMPARE(int(file.save().status), int(SaveStatus::Saved));
        QCOMPARE(contentOf(folder.filePath("objdata.txt")), QByteArray("MINE\r\n\r\n"));
        // One of several saved together that was not edited is not made, nor one whose edits
        // leave it empty: a camera's noise facts given and taken back.
        DataFile optics = DataFile::load(Kind::Optics, folder.path());
        DataFile noise = DataFile::load(Kind::Noise, folder.path());
        const QStringList facts { "1.46", "0.9", "50000", "0.002", "mono" };
        // Giving facts for a camera that the noise file does not list adds its entry; five empty
        // texts take it away again.
        equipment::setNoiseFacts(noise, "Cam", facts);
        QCOMPARE(equipment::noiseFacts(noise, "Cam"), facts);
        equipment::setNoiseFacts(noise, "Cam", { "", "", "", "", "" });
        // The file counts as edited although it is empty again, so changed() alone does not decide
        // whether a missing file gets made.
        QVERIFY(noise.changed());
        DataFile *const files[] = { &file, &optics, &noise };
        QCOMPARE(int(equipment::saveTogether(files).status), int(SaveStatus::Saved));
        QVERIFY(!QFile::exists(folder.filePath("optidata.txt")));
        QVERIFY(!QFile::exists(folder.filePath("sensornoise.txt")));
    }

    // A folder or a device in the file's place is said, not read.
    void unreadable()
    {
        QTemporaryDir folder;
        // A folder bearing the data file's name is there but cannot be read as a file, which must
        // not be taken for a missing, and so empty, one.
        QDir(folder.path()).mkdir("optidata.txt");
        try {
            DataFile::load(Kind::Optics, folder.path());
            QFAIL("a folder was read as a data file");
        } catch (const std::exception &error) {
            // The text for the user gives the file's name without its folder.
            QCOMPARE(equipment::readFailure(error, Kind::Optics),
                     QStringLiteral("File access denied: \"optidata.txt\""));
        }
    }

    // A full disk at the write or at the sync leaves the file as it was; so does a save of two
    // files whose second write fails: the first is not replaced either.
    void fullDisk_data()
    {
        // The stage travels as an int because the enum is not declared as a meta-type here;
        // fullDisk() casts it back.
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("both");
        QTest::newRow("write") << int(failingwrites::Stage::Write) << 1 << false;
        QTest::newRow("sync") << int(failingwrites::Stage::Sync) << 1 << false;
        QTest::newRow("second file's write") << int(failingwrites::Stage::Write) << 2 << true;
    }
    void fullDisk()
    {
        QFETCH(int, stage);
        QFETCH(int, nth);
        QFETCH(bool, both);
        QTemporaryDir folder;
        const QByteArray cameraBytes = "Cam\r\n640\r\n480\r\n9.9\r\n9.9\r\n";
        const QByteArray opticBytes = "A\r\n80\r\n500\r\n";
        write(folder.filePath("sensordata.txt"), cameraBytes);
        write(folder.filePath("optidata.txt"), opticBytes);
        DataFile cameras = DataFile::load(Kind::Cameras, folder.path());
        DataFile optics = DataFile::load(Kind::Optics, folder.path());
        cameras.insert(cameras.size(), { { "New", "100", "100", "5", "5" } });
        optics.insert(optics.size(), optic("New"));
        // The failure is armed only after the files are written and loaded, so that none of those
        // steps is counted towards nth.
        failingwrites::failIn(QFile::encodeName(folder.path()), failingwrites::Stage(stage), nth);
        // The order decides which write fails: the cameras come first, so the second write is that
        // of optidata.txt, the file named in the expected reason.
        DataFile *const files[] = { &cameras, &optics };
        const equipment::SaveResult result = both ? equipment::saveTogether(files) : optics.save();
        // The failures end here, so that the checks and the repeated save below meet a working
        // disk.
        failingwrites::stop();
        QCOMPARE(int(result.status), int(SaveStatus::Failed));
        QCOMPARE(result.reason, QStringLiteral("optidata.txt: No space left on device"));
        // In the row with both files the cameras' own write succeeded, yet the old content must
        // still stand: no file may be replaced before the writes of all have succeeded.
        QCOMPARE(contentOf(folder.filePath("sensordata.txt")), cameraBytes);
        QCOMPARE(contentOf(folder.filePath("optidata.txt")), opticBytes);
        // A failed save keeps the edits pending, which is what lets the next call save them
        // without entering them again.
        QVERIFY(optics.changed());
        // Once the disk has room, the same edits are saved.
        QCOMPARE(int(equipment::saveTogether(files).status), int(SaveStatus::Saved));
        QCOMPARE(contentOf(folder.filePath("optidata.txt")), opticBytes + "New\r\n80\r\n500\r\n");
    }
};

// The guiless main starts no GUI application, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(EquipmentTest)
#include "tst_equipment.moc"
