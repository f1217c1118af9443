// The camera, object and optic lists: loading the data files, the three list handlers, and
// start-up when a data file cannot be read.
#include "limitedchild.h"
#include "windowfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace skyframe;

namespace {

// The user's pick: the list has the focus and the down arrow moves onto index.
void pick(PickList *list, int index)
{
    // For index 1 the list is first set to 0 and the key then moves it to 1. The write by itself
    // is no user pick; the key press is what runs the list's handler.
    list->setFocus();
    list->setItemIndex(index - 1);
    QTest::keyClick(list, Qt::Key_Down);
}

QStringList items(const PickList *list)
{
    // Reads the names back through itemText, so a very long one comes out in the shortened form
    // the list holds.
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

QStringList lines(const RecordStore *store)
{
    QStringList all;
    for (qsizetype i = 0; i < store->lineCount(); ++i)
        all << store->line(i);
    return all;
}

// One whole camera record: a name, two pixel counts and two pixel sizes. 1000 pixels of 9
// micrometres are 9.0 mm, and 9 mm at 2032 mm focal length is 0.00443 radians or 15.2 arc-minutes,
// which the two texts below expect.
const QByteArray firstCamera("Test camera\r\n1000\r\n1000\r\n9\r\n9\r\n");
const QString firstCameraSize("Approximately 9.0 x 9.0 mm");
const QString firstCameraField("15.2 x 15.2 arc-minutes");

// The error box's text for a pixel count that is not a number.
QString notANumber(const QString &quoted)
{
    return "'" + quoted + "' is not a valid floating point value.";
}

// What stands in place of a data file.
enum class Stand { NamedPipe, LinkToZero, LinkToRandom, Cameras, LineBreaks, OneName };

// Cameras as they come, about 40 bytes each, to `size` bytes.
QByteArray cameras(qint64 size)
{
    QByteArray bytes;
    // The loop ends after the record that reaches the size, so the result can run past it by part
    // of a record. A record stays under the spare 64 bytes, so the array need not grow again.
    bytes.reserve(size + 64);
    // The size is tested before a record is added, so the bytes end with a complete record. The
    // counts run from 1000 to 5999 and from 800 to 3799.
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "Camera " + QByteArray::number(i) + "\r\n" + QByteArray::number(1000 + i % 5000)
            + "\r\n" + QByteArray::number(800 + i % 3000) + "\r\n5.7\r\n4.3\r\n";
    return bytes;
}

constexpr qint64 megabyte = 1 << 20;

} // namespace

Q_DECLARE_METATYPE(Stand)

class DataFilesTest : public QObject {
    Q_OBJECT

private slots:
    void camera_data()
    {
        QTest::addColumn<QByteArray>("record"); // the four value lines of the second camera
        QTest::addColumn<QString>("chip"); // Label42
        QTest::addColumn<QString>("pixelWidth"); // Edit13
        QTest::addColumn<QString>("pixelHeight"); // Edit14
        QTest::addColumn<QString>("size"); // Label46
        QTest::addColumn<QString>("sensorField"); // Label43, at 2032 mm
        QTest::addColumn<QStringList>("errors");

        // 640 x 9.9 micrometres is 6.336 mm and 480 x 9.9 is 4.752 mm, shown as 6.3 and 4.8. Over
        // 2032 mm these are 10.7 and 8.0 arc-minutes.
        QTest::newRow("640 x 480 of 9.9")
            << QByteArray("640\r\n480\r\n9.9\r\n9.9\r\n") << "Chip Size: 640 x 480 pixels"
            << "9.9"
            << "9.9"
            << "Approximately 6.3 x 4.8 mm"
            << "10.7 x 8.0 arc-minutes" << QStringList();
        // The label repeats the record's text, while the size in mm is the same as for plain 640
        // and 480: the text is read as a number just for the reckoning.
        QTest::newRow("counts shown as written")
            << QByteArray("6.4e2\r\n4.8e2\r\n9.9\r\n9.9\r\n") << "Chip Size: 6.4e2 x 4.8e2 pixels"
            << "9.9"
            << "9.9"
            << "Approximately 6.3 x 4.8 mm"
            << "10.7 x 8.0 arc-minutes" << QStringList();
        // The size in mm comes from the boxes after their check, not from the record.
        QTest::newRow("pixel size cut back by the box")
            << QByteArray("640\r\n480\r\n9.9um\r\n9.9\r\n") << "Chip Size: 640 x 480 pixels"
            << "9.9"
            << "9.9"
            << "Approximately 6.3 x 4.8 mm"
            << "10.7 x 8.0 arc-minutes" << QStringList();
        // The count and the size multiply as read: 750 x 4.6 is held as 3450 exactly, and
        // 3.45 mm as the double just above it.
        QTest::newRow("count times size as read")
            << QByteArray("750\r\n480\r\n4.6\r\n4.6\r\n") << "Chip Size: 750 x 480 pixels"
            << "4.6"
            << "4.6"
            << "Approximately 3.5 x 2.2 mm"
            << "5.8 x 3.7 arc-minutes" << QStringList();
        // A count beyond the double range is no error until a value is held: the products are.
        QTest::newRow("count beyond the double range")
            << QByteArray("1E400\r\n480\r\n1E-100\r\n9.9\r\n") << "Chip Size: 1E400 x 480 pixels"
            << "1E-100"
            << "9.9"
            << "Approximately 1E297 x 4.8 mm"
            << "180.0 x 0.1 degrees" << QStringList();
        // The fields that run after the swallowed error raise it again.
        QTest::newRow("counts not numbers")
            << QByteArray("abc\r\ndef\r\n9.9\r\n9.9\r\n") << "Chip Size: abc x def pixels"
            << "9.9"
            << "9.9" << firstCameraSize << firstCameraField
            << QStringList { "'abc' is not a valid floating point value." };
        // The missing pixel sizes leave their boxes empty. Size and field then keep the first
        // camera's texts, and no error is shown.
        QTest::newRow("file ends after the height")
            << QByteArray("640\r\n480") << "Chip Size: 640 x 480 pixels"
            << ""
            << "" << firstCameraSize << firstCameraField << QStringList();
        // The error box shows where a character the user cannot see stands.
        QTest::newRow("count holding a NUL")
            << QByteArray("6\x00"
                          "40\r\n480\r\n9.9\r\n9.9\r\n",
                          20)
            << QString("Chip Size: 6") + QChar(0) + "40 x 480 pixels"
            << "9.9"
            << "9.9" << firstCameraSize << firstCameraField
            << QStringList { notANumber("6\u240040") };
        // A lone line feed does not end a line, so all of this is one count. The label takes it as
        // it is; the error box shows the symbols for tab, line feed and delete.
        QTest::newRow("count holding a tab, a line feed and a delete")
            << QByteArray("6\t4\n0\x7f\r\n480\r\n9.9\r\n9.9\r\n")
            << QString("Chip Size: 6\t4\n0\x7f x 480 pixels") << "9.9"
            << "9.9" << firstCameraSize << firstCameraField
            << QStringList { notANumber("6\u24094\u240a0\u2421") };
        // A long text is quoted by its first 200 characters; the cut comes before the symbols.
        const QByteArray count200 = "x" + QByteArray(199, '5');
        // One "x" and 199 digits make exactly 200 characters, the longest text that is quoted
        // without an ellipsis.
        QTest::newRow("count of 200 characters quoted whole")
            << count200 + "\r\n480\r\n9.9\r\n9.9\r\n"
            << QString("Chip Size: ") + count200 + " x 480 pixels"
            << "9.9"
            << "9.9" << firstCameraSize << firstCameraField << QStringList { notANumber(count200) };
        // The label receives all 100,001 characters; the error text alone is shortened.
        const QByteArray count100k = "x" + QByteArray(100'000, '5');
        QTest::newRow("count of 100,000 characters cut to 200")
            << count100k + "\r\n480\r\n9.9\r\n9.9\r\n"
            << QString("Chip Size: ") + count100k + " x 480 pixels"
            << "9.9"
            << "9.9" << firstCameraSize << firstCameraField
            << QStringList { notANumber(count200 + "\u2026") };
        const QByteArray tabs = QByteArray(199, 'x') + "\t\t";
        // The count has 201 characters. The cut keeps 199 letters and one tab, then the tab
        // becomes its symbol and the ellipsis follows. The second tab is gone before symbols are
        // put in.
        QTest::newRow("cut first, then the symbols")
            << tabs + "\r\n480\r\n9.9\r\n9.9\r\n"
            << QString("Chip Size: ") + tabs + " x 480 pixels"
            << "9.9"
            << "9.9" << firstCameraSize << firstCameraField
            << QStringList { notANumber(QByteArray(199, 'x') + "\u2409\u2026") };
        // Each of these characters takes two bytes in UTF-8, so the line is 500 bytes long. The
        // quote keeps 200 characters, where a cut by bytes would keep 100.
        QTest::newRow("count beyond ASCII cut by characters")
            << QString(250, QChar(0x00e9)).toUtf8() + "\r\n480\r\n9.9\r\n9.9\r\n"
            << "Chip Size: " + QString(250, QChar(0x00e9)) + " x 480 pixels"
            << "9.9"
            << "9.9" << firstCameraSize << firstCameraField
            << QStringList { notANumber(QString(200, QChar(0x00e9)) + "\u2026") };
    }
    void camera()
    {
        QFETCH(QByteArray, record);
        DataFiles files;
        // The sound camera comes first and is the one chosen at start, so its size and field stand
        // in the labels before the pick.
        files.sensors = firstCamera + "Second camera\r\n" + record;
        WindowFixture window(files);
        QVERIFY(window.show());
        // Rows with unreadable counts expect these texts to stay, which proves something only if
        // they were there before the pick.
        QCOMPARE(window->Label46->text(), firstCameraSize);
        QCOMPARE(window->Label43->text(), firstCameraField);
        pick(window->ComboBox4, 1);
        QTEST(window->Label42->text(), "chip");
        QTEST(window->Edit13->text(), "pixelWidth");
        QTEST(window->Edit14->text(), "pixelHeight");
        QTEST(window->Label46->text(), "size");
        QTEST(window->Label43->text(), "sensorField");
        QTEST(window.takeErrors(), "errors");
    }

    void cameraWithoutNumbersRunsTheFieldsTwice_data()
    {
        QTest::addColumn<QByteArray>("counts");
        QTest::addColumn<QString>("fRatioLine"); // Label8
        // One run of the fields empties the f-ratio box, whose handler writes the twelve-blank
        // line; only a second run finds the box empty and leaves the ten-blank "ERR" line.
        QTest::newRow("numbers: once")
            << QByteArray("1000\r\n1000\r\n") << "System f-ratio            = ";
        QTest::newRow("not numbers: twice")
            << QByteArray("abc\r\ndef\r\n") << "System f-ratio          = ERR";
    }
    void cameraWithoutNumbersRunsTheFieldsTwice()
    {
        QFETCH(QByteArray, counts);
        DataFiles files;
        // The row supplies just the two counts; the pixel sizes are good in both rows, so the
        // counts alone make the difference.
        files.sensors = firstCamera + "Second camera\r\n" + counts + "9\r\n9\r\n";
        WindowFixture window(files);
        QVERIFY(window.show());
        // Eyepiece projection with the lens too close: the fields blank the focal results.
        window->RadioGroup1->setItemIndex(4);
        window->Edit3->write("25");
        window->Edit4->write("10");
        // Makes sure the state that blanks the focal results has been reached before the test
        // relies on it.
        QCOMPARE(window->Label9->text(), QString("Too close"));
        window->Edit6->setFocus();
        // Typed as by a user, so the box's handler runs and writes the 8 into the line below. The
        // box now holds something that a first run of the fields can empty.
        QTest::keyClicks(window->Edit6, "8");
        QCOMPARE(window->Label8->text(), QString("System f-ratio            = 8"));
        pick(window->ComboBox4, 1);
        QTEST(window->Label8->text(), "fRatioLine");
        // The box ends empty in both rows, so it cannot tell one run from two; the blanks in
        // Label8 can.
        QCOMPARE(window->Edit6->text(), QString());
        // No error is expected even for the counts that are not numbers, unlike in the camera
        // test, where the same counts give one.
        QVERIFY(window.takeErrors().isEmpty());
    }

    void sizeGuide_data()
    {
        QTest::addColumn<QByteArray>("sizeLine");
        QTest::addColumn<QString>("size"); // Label38
        QTest::addColumn<QString>("objectSize"); // Edit11
        QTest::addColumn<int>("units"); // RadioGroup2, -1 before the pick

        // The first character is the unit and the rest is the size: "m12.5" gives 12.5 and
        // arc-minutes, which is button 1.
        QTest::newRow("arc-minutes") << QByteArray("m12.5") << "12.5 Arc Minutes"
                                     << "12.5" << 1;
        QTest::newRow("arc-seconds") << QByteArray("s30") << "30 Arc Seconds"
                                     << "30" << 2;
        // The letters are told apart by case. "M" is no known unit, so it is shown as written and
        // the unit buttons are left alone.
        QTest::newRow("capital letter stands for itself") << QByteArray("M8") << "8 M"
                                                          << "8" << -1;
        QTest::newRow("unit letter alone") << QByteArray("d") << " Degrees"
                                           << "" << 0;
        // The label is the size, a blank and the unit; with both parts empty the blank is what
        // remains.
        QTest::newRow("empty") << QByteArray() << " "
                               << "" << -1;
        // The first character is taken for the unit even when it is a digit: "12" becomes size "2"
        // with unit "1".
        QTest::newRow("no unit letter") << QByteArray("12") << "2 1"
                                        << "2" << -1;
        // The unit letter does not count towards the 20: "1." and the 18 digits after it are kept,
        // and the last three are dropped.
        QTest::newRow("size cut to 20 characters")
            << QByteArray("d1.234567890123456789012") << "1.234567890123456789 Degrees"
            << "1.234567890123456789" << 0;
    }
    void sizeGuide()
    {
        QFETCH(QByteArray, sizeLine);
        DataFiles files;
        // An object takes two lines, name and size. The heading with its empty size line is a
        // record too, so the test object is item 1.
        files.objects = "SOLAR SYSTEM\r\n\r\nTest object\r\n" + sizeLine + "\r\n";
        WindowFixture window(files);
        QVERIFY(window.show());
        // The object list has to be made visible first, as a hidden list cannot take the focus
        // that the pick needs.
        QTest::mouseClick(window->Button3, Qt::LeftButton);
        QVERIFY(window->ComboBox3->isVisible());
        // Clears the units, so that a row whose letter sets none can be seen by the -1 that
        // remains.
        window->RadioGroup2->setItemIndex(-1);
        pick(window->ComboBox3, 1);
        QTEST(window->Label38->text(), "size");
        QTEST(window->Edit11->text(), "objectSize");
        QTEST(window->RadioGroup2->itemIndex(), "units");
        QVERIFY(window.takeErrors().isEmpty());
    }

    void opticFillsTheOpticsBoxes()
    {
        DataFiles files;
        // An optic takes three lines: its name and the two values that go to Edit1 and Edit2.
        files.optics = "Test scope\r\n203.2\r\n2032\r\nSecond scope\r\n150\r\n750\r\n";
        WindowFixture window(files);
        QVERIFY(window.show());
        pick(window->ComboBox5, 1);
        QCOMPARE(window->Edit1->text(), QString("150"));
        QCOMPARE(window->Edit2->text(), QString("750"));
        QCOMPARE(window->Label7->text(), QString("System focal length = 750.0"));
        // 750 divided by 150 is 5.00, so the f-ratio follows from both new values and not from one
        // old and one new.
        QCOMPARE(window->Edit6->text(), QString("5.00"));
        QVERIFY(window.takeErrors().isEmpty());
    }

    void recordsStayInStep_data()
    {
        QTest::addColumn<QByteArray>("optics");
        QTest::addColumn<QStringList>("names"); // ComboBox5
        QTest::addColumn<QStringList>("values"); // Memo3

        QTest::newRow("two records")
            << QByteArray("A\r\n1\r\n2\r\nB\r\n3\r\n4\r\n") << QStringList { "A", "B" }
            << QStringList { "1", "2", "3", "4" };
        QTest::newRow("ends inside a record")
            << QByteArray("A\r\n1\r\n2\r\nB\r\n3") << QStringList { "A", "B" }
            << QStringList { "1", "2", "3", "" };
        // The blank line starts one more record, with an empty name and two empty values.
        QTest::newRow("blank line after the last record")
            << QByteArray("A\r\n1\r\n2\r\n\r\n") << QStringList { "A", "" }
            << QStringList { "1", "2", "", "" };
        // A line feed without a carriage return does not end a line, so the whole file becomes one
        // name whose values are missing.
        QTest::newRow("lone line feeds")
            << QByteArray("A\n1\n2\n") << QStringList { "A\n1\n2\n" } << QStringList { "", "" };
        // The byte 0x1A ends the file wherever it stands, so the second record is not read.
        QTest::newRow("Ctrl-Z between records") << QByteArray("A\r\n1\r\n2\r\n\x1a"
                                                              "B\r\n3\r\n4\r\n")
                                                << QStringList { "A" } << QStringList { "1", "2" };
        // What stands before the byte in its line is kept: "1" remains, the "5" and the line after
        // it are lost, and the second value is filled up as empty.
        QTest::newRow("Ctrl-Z inside a record") << QByteArray("A\r\n1\x1a"
                                                              "5\r\n2\r\n")
                                                << QStringList { "A" } << QStringList { "1", "" };
        // The mark is not removed but becomes the first character of the name, so the lines after
        // it are not shifted.
        QTest::newRow("byte order mark starts the first name")
            << QByteArray("\xEF\xBB\xBF"
                          "A\r\n1\r\n2\r\n")
            << QStringList { QChar(0xFEFF) + QString("A") } << QStringList { "1", "2" };
        // An empty file holds no record at all, whereas a lone blank line would make one with an
        // empty name.
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    }
    void recordsStayInStep()
    {
        DataFiles files;
        QFETCH(QByteArray, optics);
        files.optics = optics;
        WindowFixture window(files);
        // The window is not shown here: the lists are loaded by the time the fixture has been
        // built.
        QTEST(items(window->ComboBox5), "names");
        QTEST(lines(window->Memo3), "values");
        QFETCH(QStringList, values);
        // The first optic is chosen at start, so the boxes hold its values. For the empty file
        // value() gives an empty string instead of reading past the end.
        QCOMPARE(window->Edit1->text(), values.value(0));
        QCOMPARE(window->Edit2->text(), values.value(1));
    }

    void exampleData()
    {
        DataFiles files;
        files.sensors = WindowFixture::exampleFile("sensordata.txt");
        files.objects = WindowFixture::exampleFile("objdata.txt");
        files.optics = WindowFixture::exampleFile("optidata.txt");
        WindowFixture window(files);
        QVERIFY(window.show());
        QCOMPARE(window->ComboBox4->count(), 123);
        // Names go to the list and the other lines to the store: four a camera, one an object and
        // two an optic.
        QCOMPARE(window->Memo2->lineCount(), 4 * 123);
        QCOMPARE(window->ComboBox3->count(), 193);
        QCOMPARE(window->Memo1->lineCount(), 193);
        QCOMPARE(window->ComboBox5->count(), 65);
        QCOMPARE(window->Memo3->lineCount(), 2 * 65);

        // The second optic: 60 mm, 1000 mm focal length.
        pick(window->ComboBox5, 1);
        QCOMPARE(window->Edit1->text(), QString("60"));
        // The optic is picked before the camera and the object, because the figures checked below
        // are reckoned with this focal length of 1000 mm. 1000 / 60 gives the f-ratio 16.67.
        QCOMPARE(window->Label7->text(), QString("System focal length = 1000.0"));
        QCOMPARE(window->Edit6->text(), QString("16.67"));
        // The second camera: 3888 x 2592 pixels of 5.7 micrometres.
        pick(window->ComboBox4, 1);
        QCOMPARE(window->Label42->text(), QString("Chip Size: 3888 x 2592 pixels"));
        // 3888 x 5.7 micrometres is 22.16 mm and 2592 x 5.7 is 14.77 mm.
        QCOMPARE(window->Label46->text(), QString("Approximately 22.2 x 14.8 mm"));
        // One pixel of 5.7 micrometres at 1000 mm is 0.0000057 radians, or 1.18 arc-seconds.
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          1.18 x 1.18"));
        // The third object: the Moon, 31.08 arc-minutes.
        QTest::mouseClick(window->Button3, Qt::LeftButton);
        pick(window->ComboBox3, 2);
        QCOMPARE(window->Label38->text(), QString("31.08 Arc Minutes"));
        // 31.08 arc-minutes is 0.00904 radians, which at 1000 mm makes 9.04 mm. Divided by pixels
        // of 5.7 micrometres, that is the 1586 checked below.
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       9.04 mm"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement       38.7 mm"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         1586 x 1586"));
        QVERIFY(window.takeErrors().isEmpty());
    }

    void startUpGoesOnWithoutAFile_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("cameras");
        QTest::addColumn<int>("objects");
        QTest::addColumn<int>("optics");
        QTest::addColumn<QString>("chip"); // Label42, from the camera handler
        QTest::addColumn<QString>("aperture"); // Edit1, from the optic handler

        // With no camera the handler still runs at start and reads empty lines, which leaves the
        // label with nothing on either side of the "x".
        QTest::newRow("sensordata.txt")
            << "sensordata.txt" << 0 << 2 << 1 << "Chip Size:  x  pixels"
            << "203.2";
        QTest::newRow("objdata.txt")
            << "objdata.txt" << 1 << 0 << 1 << "Chip Size: 1000 x 1000 pixels"
            << "203.2";
        // With no optic the aperture box ends up empty, though the settings written below hold a
        // value of 100.
        QTest::newRow("optidata.txt")
            << "optidata.txt" << 1 << 2 << 0 << "Chip Size: 1000 x 1000 pixels"
            << "";
    }
    void startUpGoesOnWithoutAFile()
    {
        QFETCH(QString, missing);
        DataFiles files;
        // A member that has been reset stands for a file that is not there, which is different
        // from an empty file.
        if (missing == "sensordata.txt")
            files.sensors.reset();
        else if (missing == "objdata.txt")
            files.objects.reset();
        else
            files.optics.reset();
        files.settings = "[Diameter]\r\nContents=100\r\n[ISO value]\r\nContents=400\r\n";
        WindowFixture window(files);
        // The message names the folder with links resolved, so the expected path has to be
        // resolved in the same way.
        const QString folder = QFileInfo(window.workPath()).canonicalFilePath();
        // One text is expected and no more: the missing file must not bring on further errors from
        // the handlers that run without its records.
        QCOMPARE(window.takeErrors(),
                 QStringList { QString("File not found: \"%1\" in %2.").arg(missing, folder) });
        QTEST(window->ComboBox4->count(), "cameras");
        QTEST(window->ComboBox3->count(), "objects");
        QTEST(window->ComboBox5->count(), "optics");
        QCOMPARE(window->ComboBox1->itemIndex(), 0);
        // The setting comes back although a data file failed before it, so the rest of start-up
        // was not skipped.
        QCOMPARE(window->Edit7->text(), QString("400"));
        QTEST(window->Label42->text(), "chip");
        QCOMPARE(window->Label38->text(), QString(" "));
        QTEST(window->Edit1->text(), "aperture");
        QVERIFY(window.show());
        // The errors were taken above, so this shows that the first display of the window raises
        // none of its own.
        QVERIFY(window.takeErrors().isEmpty());
    }

    // A data file that is no regular file, or too large for the memory, is that file's error:
    // its list stays empty, the other lists load, the settings are restored (so that the next
    // save keeps them). A file the memory holds costs little more than its bytes. Each row runs
    // in a child process with a time limit and its address space limited to the window's and
    // `budget` more.
    void loadUnderLimits_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Stand>("stand");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("failure"); // the message's start, empty when it loads
        QTest::addColumn<int>("records");

        // Opening a pipe for reading waits until somebody writes to it, so a loader that simply
        // opened the file would hang until the time limit.
        QTest::newRow("sensordata.txt a named pipe without a writer")
            << "sensordata.txt" << Stand::NamedPipe << 0LL << 16 * megabyte << "File access denied"
            << 0;
        QTest::newRow("objdata.txt a named pipe without a writer")
            << "objdata.txt" << Stand::NamedPipe << 0LL << 16 * megabyte << "File access denied"
            << 0;
        // The device never reports an end, so reading it to the end would use up the memory; the
        // loader has to refuse it by its kind.
        QTest::newRow("sensordata.txt a link to /dev/zero")
            << "sensordata.txt" << Stand::LinkToZero << 0LL << 16 * megabyte << "File access denied"
            << 0;
        QTest::newRow("optidata.txt a link to /dev/urandom")
            << "optidata.txt" << Stand::LinkToRandom << 0LL << 16 * megabyte << "File access denied"
            << 0;
        QTest::newRow("8 MB of cameras within 3 times their size")
            << "sensordata.txt" << Stand::Cameras << 8 * megabyte << 24 * megabyte << "" << 230'139;
        // Every carriage return ends a line, so 8,388,608 bytes are as many empty lines. Five make
        // a camera: 1,677,721 whole records and one begun with the three lines left over.
        QTest::newRow("8 MB of line breaks within 12 times their size")
            << "sensordata.txt" << Stand::LineBreaks << 8 * megabyte << 96 * megabyte << ""
            << int(8 * megabyte / 5 + 1);
        // Chosen at start: the closed list draws it at the first paint.
        QTest::newRow("a 16 MB camera name within 3 times its size")
            << "sensordata.txt" << Stand::OneName << 16 * megabyte << 48 * megabyte << "" << 1;
        // Four times the bytes of the earlier row with a smaller budget: the lines cannot be held,
        // and the failure has to be reported as this file's error.
        QTest::newRow("32 MB of line breaks within twice their size")
            << "sensordata.txt" << Stand::LineBreaks << 32 * megabyte << 64 * megabyte
            << "Out of memory" << 0;
    }
    void loadUnderLimits()
    {
        QFETCH(QString, file);
        QFETCH(Stand, stand);
        QFETCH(qint64, size);
        QFETCH(qint64, budget);
        QFETCH(QString, failure);
        QFETCH(int, records);
        // Where this gives false the row ends here, so the limit on the address space set further
        // down does not bind the process that runs the other rows.
        if (!inChildProcess(15))
            return;

        DataFiles files;
        files.settings = "[ISO value]\r\nContents=400\r\n[Camera]\r\nIndex=0\r\n";
        // The pipe and the links need no content of their own, so for them the array stays empty.
        const QByteArray content = stand == Stand::Cameras ? cameras(size)
            : stand == Stand::LineBreaks                   ? QByteArray(size, '\r')
            : stand == Stand::OneName                      ? QByteArray(size, 'x')
                                                           : QByteArray();
        // The check macros in here return from this lambda alone. A failure is recorded, but the
        // test function goes on.
        files.prepare = [&](const QString &work, const QString &) {
            const QString path = work + "/" + file;
            // A pipe or a link cannot be made at a path that is taken, so the file already there
            // is removed first.
            QFile::remove(path);
            switch (stand) {
            case Stand::NamedPipe:
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                break;
            case Stand::LinkToZero:
                QVERIFY(QFile::link("/dev/zero", path));
                break;
            case Stand::LinkToRandom:
                QVERIFY(QFile::link("/dev/urandom", path));
                break;
            case Stand::Cameras:
            case Stand::LineBreaks:
            case Stand::OneName: {
                // The file is closed when this block ends, so its bytes are written out before the
                // window reads them.
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
                break;
            }
            }
        };
        // The window's own needs first, so that the limit leaves the budget for the file.
        {
            WindowFixture warmUp;
        }
        constexpr qint64 slack = 32 * megabyte;
        // Without a limit the 32 MB row would load instead of failing, so it is skipped. The
        // smaller rows go on, as what they expect does not depend on the limit being there.
        if (!limitAddressSpace(slack + budget) && size > 16 * megabyte)
            QSKIP("no address-space limit here: the file would fit the memory");
        WindowFixture window(files);
        const QString folder = QFileInfo(window.workPath()).canonicalFilePath();
        const QStringList expected = failure.isEmpty()
            ? QStringList()
            : QStringList { QString("%1: \"%2\" in %3.").arg(failure, file, folder) };
        QCOMPARE(window.takeErrors(), expected);
        const QList<PickList *> lists { window->ComboBox4, window->ComboBox3, window->ComboBox5 };
        const QStringList names { "sensordata.txt", "objdata.txt", "optidata.txt" };
        // The two lists above run in step, so the file's place among the names picks the control
        // it fills.
        QCOMPARE(lists[names.indexOf(file)]->count(), records);
        // The object file is left as the fixture supplies it in the other rows, and its two
        // records must load despite the failure beside them.
        if (file != "objdata.txt")
            QCOMPARE(window->ComboBox3->count(), 2);
        QCOMPARE(window->Edit7->text(), QString("400"));
        QVERIFY(window.show());
        QVERIFY(window->close());
        // Closing the window saves the settings. Had the failed file kept them from being
        // restored, this save would have overwritten the 400.
        QVERIFY(window.readSettings().contains("[ISO value]\r\nContents=400\r\n"));
    }

    // A name longer than any list can show is held as its beginning and "…", decoded from no
    // more bytes than that takes, whatever its characters' lengths in UTF-8.
    void longNameShowsItsBeginning_data()
    {
        QTest::addColumn<QByteArray>("character");
        QTest::addColumn<int>("kept"); // UTF-16 units before the "…"
        // The "a" and 4095 more characters make up the 4096 units that are kept.
        QTest::newRow("one byte") << QByteArray("x") << 4096;
        QTest::newRow("two bytes") << QByteArray("\xC3\xA9") << 4096;
        QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << 4096;
        // "a" and pairs of surrogates: the cut falls inside a pair, which goes whole.
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << 4095;
        // The byte 0xFF can never occur in UTF-8, and each one is decoded to a single replacement
        // character, so the count is as for one-byte characters.
        QTest::newRow("not UTF-8") << QByteArray("\xFF") << 4096;
    }
    void longNameShowsItsBeginning()
    {
        QFETCH(QByteArray, character);
        QFETCH(int, kept);
        // The leading "a" shifts what follows by one unit, which is what puts the cut inside a
        // surrogate pair in the row of four bytes.
        const QByteArray name = "a" + character.repeated(20000);
        DataFiles files;
        files.sensors = name + "\r\n1000\r\n1000\r\n9\r\n9\r\n";
        WindowFixture window(files);
        QVERIFY(window.show());
        // The expected text is decoded from the whole name and cut afterwards, so a decoder that
        // stopped within a character's bytes would show a different ending.
        QCOMPARE(window->ComboBox4->itemText(0),
                 QString::fromUtf8(name).left(kept) + QChar(0x2026));
        // The last line of the record arrives in its box, so the part of the name that was not
        // decoded was still stepped over to the right place.
        QCOMPARE(window->Edit13->text(), QString("9"));
    }

    void longList()
    {
        QByteArray optics;
        // Each optic has its own number as focal length, so a list and a store out of step by even
        // one record would show a wrong figure below.
        for (int i = 1; i <= 100000; ++i)
            optics += "Optic " + QByteArray::number(i) + "\r\n100\r\n" + QByteArray::number(i)
                + "\r\n";
        DataFiles files;
        files.optics = optics;
        WindowFixture window(files);
        QVERIFY(window.show());
        QCOMPARE(window->ComboBox5->count(), 100000);
        QCOMPARE(window->ComboBox5->itemText(99999), QString("Optic 100000"));
        // Items count from 0, so 99999 is the last one, "Optic 100000".
        pick(window->ComboBox5, 99999);
        QCOMPARE(window->Edit2->text(), QString("100000"));
        QCOMPARE(window->Label7->text(), QString("System focal length = 100000.0"));
    }
};

// This source is a program of its own, with its own main function and application, so nothing set
// by the tests of the controls reaches it.
QTEST_MAIN(DataFilesTest)
#include "tst_datafiles.moc"
