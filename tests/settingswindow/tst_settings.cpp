// The settings file: what start-up restores from it, what closing writes into it, a save the
// system refuses, and the Default button with its confirmation.
#include "failingwrites.h"
#include "limitedchild.h"
#include "settingswindow/palette.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace skyframe;

namespace {

// Two cameras, three objects (the last one's size line without a unit letter) and two optics,
// so that a restored choice shows which entry filled the boxes.
DataFiles twoOfEach(std::optional<QByteArray> settings = std::nullopt)
{
    // Start-up chooses entry 0 of each list unless the settings say otherwise, so the second and
    // third entries serve the rows that restore another choice. Without settings no file is
    // written, which is not the same as an empty one.
    DataFiles files;
    // Each camera takes five lines: name, pixels across and down, then pixel size across and down.
    // Width and height differ in both pairs, so a swap shows: Camera A gives "1000 x 800", 9 in
    // Edit13 and 8 in Edit14.
    files.sensors = QByteArray(
        "Camera A\r\n1000\r\n800\r\n9\r\n8\r\nCamera B\r\n2000\r\n1500\r\n5.4\r\n4.5\r\n");
    // The letter before the number sets RadioGroup2: m31 gives item 1 and 31, d3 gives item 0 and
    // 3. The blank in " 80" stands where the letter would be, so that entry fills in 80 and leaves
    // the chosen units alone.
    files.objects = QByteArray("Moon\r\nm31\r\nAndromeda\r\nd3\r\nNo unit\r\n 80\r\n");
    files.optics = QByteArray("Refractor\r\n80\r\n480\r\nNewtonian\r\n127\r\n1500\r\n");
    files.settings = std::move(settings);
    return files;
}

// What a control shows: its text, or its chosen item's index; "position" is the window's.
QString shown(TConfigform &form, const QString &name)
{
    // The place belongs to the form itself, which findChild would not return, so it has a name of
    // its own here.
    if (name == QLatin1String("position"))
        return QStringLiteral("%1,%2").arg(form.x()).arg(form.y());
    // An unknown name gives null, and each cast below passes null on, so a misspelt name ends as
    // "(no such control)" in the comparison instead of a crash.
    QWidget *control = form.findChild<QWidget *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    // With no item chosen this gives "-1", which the rows use for a choice past the end of a list.
    if (auto *list = qobject_cast<QComboBox *>(control))
        return QString::number(list->currentIndex());
    if (auto *group = dynamic_cast<RadioGroup *>(control))
        return QString::number(group->itemIndex());
    return QStringLiteral("(no such control)");
}

// "name=text" of every control that expected names, in its order, to compare with expected.
QStringList shownAs(TConfigform &form, const QStringList &expected)
{
    QStringList result;
    for (const QString &entry : expected) {
        // Only the text before the first equals sign is the name, so an expected text may hold
        // further equals signs.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        result << name + QLatin1Char('=') + shown(form, name);
    }
    return result;
}

// Every named control's text or choice and whether it is hidden.
QStringList everything(TConfigform &form)
{
    // The place comes first because the search below finds only the form's children.
    QStringList result { QStringLiteral("position=") + shown(form, QStringLiteral("position")) };
    // Unnamed widgets are left out because nothing could tell them apart in a failure. A named
    // control of a type that shown does not know adds the same fixed text each time, so for it
    // only the hidden mark can differ between two snapshots.
    for (QWidget *control : form.findChildren<QWidget *>()) {
        if (!control->objectName().isEmpty())
            result << control->objectName() + QLatin1Char('=') + shown(form, control->objectName())
                    + (control->isHidden() ? QStringLiteral(" (hidden)") : QString());
    }
    return result;
}

// The user's pick of an item.
void pick(PickList *list, int index)
{
    list->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand to run what hangs on a real pick. It goes out even when the index was already
    // the current one.
    emit list->activated(index);
}

// An INI text with CR LF line ends. "[Section] key=value key=value" gives the section line and
// one line per entry; any other element is one line as it stands.
QByteArray iniText(const QStringList &elements)
{
    QString text;
    for (const QString &element : elements) {
        // The section name may hold blanks, so the cut is at the bracket: "[Size units] Index=1"
        // gives "[Size units]" and then "Index=1". The entries after it are split at blanks, so a
        // value with a blank in it cannot be written this way.
        const qsizetype end = element.indexOf(QLatin1Char(']')) + 1;
        const QStringList lines = element.startsWith(QLatin1Char('['))
            ? QStringList { element.left(end) }
                + element.mid(end).split(QLatin1Char(' '), Qt::SkipEmptyParts)
            : QStringList { element };
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

// The file a save writes for a window at 100, 100 with the start-up values of twoOfEach, its
// sections in the order of a new file.
const QStringList startUpFile {
    "[Form] Left=100 Top=100",
    "[Configuration] Index=0",
    "[Size units] Index=1",
    "[Object] Index=0 Contents=31",
    "[Film Correction] Index=0",
    "[Diameter] Contents=80",
    "[Focal Length] Contents=480",
    "[Eyepiece] Contents=",
    "[Lens] Contents=",
    "[Barlow] Contents=2",
    "[ISO value] Contents=200",
    "[Filter] Contents=1",
    "[Enlargement] Contents=4.28",
    "[Reducer] Contents=.63",
    "[CCD x] Contents=9",
    "[CCD y] Contents=8",
    "[Target] Index=0",
    "[Camera] Index=0",
    "[Optic] Index=0",
};

// The names and bytes of everything at path, a file or a folder.
QStringList contentsOf(const QString &path)
{
    QStringList result;
    // Hidden entries are included and subfolders are entered, so a temporary file left behind by a
    // failed save would show as a difference.
    QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    // The iterator gives only what lies below path, so path itself is put in first. When path is a
    // plain file it is the only entry, and its bytes are still compared.
    QStringList paths { path };
    while (entries.hasNext())
        paths << entries.next();
    for (const QString &entry : paths) {
        QFile file(entry);
        // A folder, or a file that cannot be read, is marked with a slash in place of its bytes.
        // This tells a folder standing in the settings file's place from a file of the same name.
        result << entry
                + (QFileInfo(entry).isDir() || !file.open(QIODevice::ReadOnly)
                       ? QStringLiteral("/")
                       : QStringLiteral("=") + QString::fromUtf8(file.readAll()));
    }
    return result;
}

// Answers the Default button's confirmation once it shows, and keeps what it showed.
class Confirmation : public QObject {
public:
    // The box does not exist until the button is clicked, so the filter sits on the whole
    // application and must be in place before the click. Qt takes it off again when this object is
    // destroyed.
    explicit Confirmation(std::function<void(QMessageBox *)> answer) : m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }

    // These fields stay at their defaults if the box never shows, so the test's first comparison,
    // of the title, then fails.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPalette palette;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        // The object name keeps the answer from going to some other message box, such as one that
        // reports an error.
        if (event->type() == QEvent::Show && box
            && box->objectName() == QLatin1String("ResetConfirmation")) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            palette = box->palette();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // The answer waits for the next pass of the event loop, so the box is not closed while
            // still handling its own Show event. With box as the context the call is dropped if
            // the box is gone by then.
            QTimer::singleShot(0, box, [this, box] { m_answer(box); });
        }
        // The base class returns false, so the event goes on to its receiver; this object only
        // watches.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QMessageBox *)> m_answer;
};

// The caption must include the ampersand of the shortcut key, as in "&Yes". If no button matches,
// nothing is clicked and the box stays open.
void clickButton(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption)
            button->click();
    }
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once per row. Each run builds its own WindowFixture, so no settings or window state passes from
// one row to the next.
class SettingsTest : public QObject {
    Q_OBJECT

public:
    enum class Breakage {
        ReadOnlyFolder,
        FolderIsAFile,
        FileIsAFolder,
        DiskFullAtFirstWrite,
        DiskFullAtFlush,
        DiskFullAtSync,
        FileSizeLimit
    };
    // Q_ENUM makes the enum known to Qt's meta-object system, so it can be a column of a data
    // table and its values have names there.
    Q_ENUM(Breakage)
    enum class Answer { Yes, Enter, TitleBar, No, Escape };
    Q_ENUM(Answer)
    enum class Stand { NamedPipe, LinkToZero };
    Q_ENUM(Stand)

private slots:
    void startUp_data()
    {
        QTest::addColumn<QByteArray>("settings"); // null: no settings file
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("no settings file") << QByteArray()
                                          << QStringList { "position=100,100",
                                                           "RadioGroup1=0",
                                                           "captionlabel=Prime Focus",
                                                           "RadioGroup2=1",
                                                           "ComboBox1=0",
                                                           "ComboBox2=0",
                                                           "ComboBox3=0",
                                                           "ComboBox4=0",
                                                           "ComboBox5=0",
                                                           "Edit1=80",
                                                           "Edit2=480",
                                                           "Edit3=",
                                                           "Edit4=",
                                                           "Edit5=2",
                                                           "Edit7=200",
                                                           "Edit8=1",
                                                           "Edit10=4.28",
                                                           "Edit11=31",
                                                           "Edit12=.63",
                                                           "Edit13=9",
                                                           "Edit14=8",
                                                           "Label42=Chip Size: 1000 x 800 pixels" };
        QTest::newRow("configuration 3 lays out afocal at creation")
            << iniText({ "[Configuration] Index=3" })
            << QStringList { "RadioGroup1=3", "captionlabel=Afocal",
                             "Label5=Eyepiece focal length (mm) : " };
        // An index past the end takes the last item: 7 becomes 4. In the next row anything below
        // -1 becomes -1, which is no choice.
        QTest::newRow("configuration 7 is the last item")
            << iniText({ "[Configuration] Index=7" })
            << QStringList { "RadioGroup1=4", "captionlabel=Eyepiece Projection" };
        // Without a configuration the system focal length is 0, which the pixel scale of a
        // chosen optic and camera would divide by.
        QTest::newRow("configuration -5 chooses none, no optic")
            << iniText({ "[Configuration] Index=-5", "[Optic] Index=-1" })
            << QStringList { "RadioGroup1=-1", "captionlabel=Prime Focus" };
        // Two rules in one row: units 7 is cut to 2, and the chosen object, having no unit letter,
        // does not change it afterwards. An object with a letter would replace the stored units.
        QTest::newRow("units 7 is the last item, object without unit letter")
            << iniText({ "[Size units] Index=7", "[Target] Index=2" })
            << QStringList { "RadioGroup2=2", "ComboBox3=2", "Edit11=80" };
        // The prefixes 0x, $ and x in this row and the next two all mark a hexadecimal number. The
        // expected top of 100 shows that a missing key takes its default alone, while its
        // neighbour in the section is read.
        QTest::newRow("integer 0x2")
            << iniText({ "[Form] Left=0x2" }) << QStringList { "position=2,100" };
        QTest::newRow("integer $2")
            << iniText({ "[Form] Left=$2" }) << QStringList { "position=2,100" };
        QTest::newRow("integer x2")
            << iniText({ "[Form] Left=x2" }) << QStringList { "position=2,100" };
        // The whole text must be a number. The leading 2 is not used, and Left falls back to its
        // default of 100.
        QTest::newRow("integer 2x gives the default")
            << iniText({ "[Form] Left=2x" }) << QStringList { "position=100,100" };
        QTest::newRow("empty integer gives the default")
            << iniText({ "[Form] Top=" }) << QStringList { "position=100,100" };
        // The offscreen platform's one screen is 800 x 800; the window is 622 x 429.
        QTest::newRow("position off the screen brought onto it, wholly")
            << iniText({ "[Form] Left=-3000 Top=90000" }) << QStringList { "position=0,371" };
        // Once a place has to be corrected, the whole window is brought onto the screen. The top
        // goes from -30 to 0 and the left from -3 to 0 with it, although the next row keeps a left
        // edge much further out.
        QTest::newRow("title bar above the screen, as Wayland reported it")
            << iniText({ "[Form] Left=-3 Top=-30" }) << QStringList { "position=0,0" };
        // At -500 a window 622 wide still shows 122 pixels of its title bar, enough to drag it
        // back. Its lower edge at 400 + 429 = 829 lies below the screen's 800, and that alone does
        // not move it either.
        QTest::newRow("partly off the screen, title bar in reach, kept")
            << iniText({ "[Form] Left=-500 Top=400" }) << QStringList { "position=-500,400" };
        // A default replaces a missing key, not an empty value: the first row, without a file,
        // shows 2 here.
        QTest::newRow("empty Barlow value, not the default")
            << iniText({ "[Barlow] Contents=" }) << QStringList { "Edit5=" };
        // The list has entries 0 and 1, so 2 chooses none. Unlike the radio groups, a list does
        // not fall back to its last item, and the boxes that the camera fills are left empty.
        QTest::newRow("camera past the list")
            << iniText({ "[Camera] Index=2" })
            << QStringList { "ComboBox4=-1",
                             "Edit13=", "Edit14=", "Label42=Chip Size:  x  pixels" };
        // The stored 150 and 1000 lose to entry 1 of the optics, since the chosen entry fills the
        // boxes after the stored texts are read. Typed values therefore do not outlast a restart
        // while an optic is chosen.
        QTest::newRow("aperture and focal length from the chosen optic")
            << iniText(
                   { "[Diameter] Contents=150", "[Focal Length] Contents=1000", "[Optic] Index=1" })
            << QStringList { "ComboBox5=1", "Edit1=127", "Edit2=1500" };
        QTest::newRow("object size, units and pixel sizes from the chosen entries")
            << iniText({ "[Object] Contents=12", "[CCD x] Contents=3", "[CCD y] Contents=3",
                         "[Target] Index=1", "[Camera] Index=1" })
            << QStringList { "Edit11=3", "RadioGroup2=0", "Edit13=5.4", "Edit14=4.5",
                             "Label42=Chip Size: 2000 x 1500 pixels" };
        // No list entry fills these boxes, so the stored text is what stays, in contrast to the
        // rows above.
        QTest::newRow("stored number texts kept")
            << iniText({ "[Eyepiece] Contents=25", "[Lens] Contents=50", "[Barlow] Contents=3",
                         "[ISO value] Contents=400", "[Filter] Contents=2",
                         "[Enlargement] Contents=8", "[Reducer] Contents=0.5" })
            << QStringList { "Edit3=25", "Edit4=50", "Edit5=3",   "Edit7=400",
                             "Edit8=2",  "Edit10=8", "Edit12=0.5" };
        QTest::newRow("stored text cut to its number as if typed")
            << iniText({ "[ISO value] Contents=400abc" }) << QStringList { "Edit7=400" };
        QTest::newRow("object and film choices")
            << iniText({ "[Object] Index=3", "[Film Correction] Index=2" })
            << QStringList { "ComboBox1=3", "ComboBox2=2" };
        QTest::newRow("sections and keys in any case")
            << iniText({ "[CONFIGURATION] index=3", "[eyepiece] CONTENTS=25" })
            << QStringList { "RadioGroup1=3", "Edit3=25" };
    }
    void startUp()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, expected);
        WindowFixture window(
            twoOfEach(settings.isNull() ? std::nullopt : std::optional<QByteArray>(settings)));
        // The window is not shown here. Everything compared is already in place once the form has
        // been created.
        QCOMPARE(shownAs(window.form(), expected), expected);
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void entryErrorShownAndStartUpGoesOn()
    {
        // The reducer factor times the focal length overflows at entry 16; the size guide's
        // object, the camera and their handlers come after it.
        DataFiles files;
        // Configuration 2 is the one in which the reducer factor counts. The largest double is
        // about 1.8E308, so 1E306 times a focal length above about 180 overflows.
        files.settings = iniText(
            { "[Configuration] Index=2", "[Reducer] Contents=1E306", "[Target] Index=1" });
        WindowFixture window(files);
        QCOMPARE(window.takeErrors(), QStringList { "Floating point overflow." });
        // The factor that caused the error stays in its box as stored, and the entries read after
        // it still arrive. One bad value thus costs one message and not the rest of start-up.
        const QStringList expected { "Edit12=1E306", "ComboBox3=1",
                                     "Edit11=31",    "ComboBox4=0",
                                     "Edit13=9",     "Label42=Chip Size: 1000 x 1000 pixels" };
        QCOMPARE(shownAs(window.form(), expected), expected);
    }

    void roundTrip()
    {
        WindowFixture window(twoOfEach());
        QVERIFY(window.show());
        window->move(250, 180);
        // The pick comes before the typing because it fills Edit1 and Edit2. The saved file then
        // holds the typed 150 beside the entry's own 1500; in the other order 127 would replace
        // the 150.
        pick(window->ComboBox5, 1);
        window->Edit1->write("150");
        pick(window->ComboBox4, 1);
        pick(window->ComboBox3, 2);
        // Typed after the pick of entry 2, which put 80 here. The units are set by hand as well,
        // because that entry carries none.
        window->Edit11->write("12.5");
        window->RadioGroup2->setItemIndex(2);
        window->Edit3->write("25");
        window->Edit4->write("50");
        window->RadioGroup1->setItemIndex(3);
        window->Edit5->write("3");
        window->Edit12->write("0.5");
        window->Edit7->write("400");
        window->Edit8->write("2");
        window->Edit10->write("8");
        pick(window->ComboBox1, 2);
        pick(window->ComboBox2, 1);
        QVERIFY(window.takeErrors().isEmpty());

        QVERIFY(window->close());
        QVERIFY(window.takeErrors().isEmpty());
        // The section names do not follow the controls one to one. [Object] takes its Index from
        // ComboBox1 and its Contents from Edit11, while the choice in ComboBox3 is saved under
        // [Target]. The whole text is compared, so the order of the sections counts too.
        QCOMPARE(window.readSettings(),
                 QString::fromUtf8(iniText({
                     "[Form] Left=250 Top=180",
                     "[Configuration] Index=3",
                     "[Size units] Index=2",
                     "[Object] Index=2 Contents=12.5",
                     "[Film Correction] Index=1",
                     "[Diameter] Contents=150",
                     "[Focal Length] Contents=1500",
                     "[Eyepiece] Contents=25",
                     "[Lens] Contents=50",
                     "[Barlow] Contents=3",
                     "[ISO value] Contents=400",
                     "[Filter] Contents=2",
                     "[Enlargement] Contents=8",
                     "[Reducer] Contents=0.5",
                     "[CCD x] Contents=5.4",
                     "[CCD y] Contents=4.5",
                     "[Target] Index=2",
                     "[Camera] Index=1",
                     "[Optic] Index=1",
                 })));

        // The next start, in the same working and settings folders: the typed aperture and
        // object size give way to the chosen entries' values.
        TConfigform again;
        // Edit1 goes from the saved 150 to 127 and Edit11 from 12.5 to 80. RadioGroup2 keeps the
        // saved 2 because the chosen object has no unit letter to override it.
        const QStringList expected { "position=250,180", "RadioGroup1=3", "captionlabel=Afocal",
                                     "RadioGroup2=2",    "ComboBox1=2",   "ComboBox2=1",
                                     "ComboBox3=2",      "ComboBox4=1",   "ComboBox5=1",
                                     "Edit1=127",        "Edit2=1500",    "Edit3=25",
                                     "Edit4=50",         "Edit5=3",       "Edit7=400",
                                     "Edit8=2",          "Edit10=8",      "Edit11=80",
                                     "Edit12=0.5",       "Edit13=5.4",    "Edit14=4.5" };
        QCOMPARE(shownAs(again, expected), expected);
        QVERIFY(window.takeErrors().isEmpty());
    }

    void existingFileKeepsWhatItDoesNotOwn()
    {
        const QStringList foreign { "; written by hand", "[Other program] Colour=blue", "" };
        // [form] and left differ in case from what a save writes, so they must be matched
        // regardless of case. The expected text keeps the section line but has Left in the
        // program's spelling. The file already has the first and last of the 19 sections in
        // startUpFile, and mid(1, 17) gives the ones to be appended.
        WindowFixture window(
            twoOfEach(iniText(foreign
                              + QStringList { "[form]", "; where it was", "left=10", "Extra=1", "",
                                              "[Optic] Index=0" })));
        QVERIFY(window.show());
        QVERIFY(window->close());
        // Left and Index replaced where they stood, Top added after the section's last entry,
        // the other sections appended in the order of writing.
        QCOMPARE(
            window.readSettings(),
            QString::fromUtf8(iniText(foreign
                                      + QStringList { "[form]", "; where it was", "Left=10",
                                                      "Extra=1", "Top=100", "", "[Optic] Index=0" }
                                      + startUpFile.mid(1, startUpFile.size() - 2))));
    }

    // Under Wayland Qt makes up the window's place: the stored one stays for the next start on
    // another platform, and the other entries are saved as ever. settings_wayland runs this
    // under a compositor.
    void placeSavedWhereThePlatformTellsIt()
    {
        WindowFixture window(twoOfEach(iniText({ "[Form] Left=250 Top=180" })));
        window->show();
        // The move waits until the window is on the screen, so that the platform's own placing of
        // it cannot come after the move and undo it.
        QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
        window->move(300, 200);
        QVERIFY(window->close());
        QStringList expected = startUpFile;
        // The test on the start of the name also covers variants such as "wayland-egl". Only the
        // first element, the [Form] section, depends on the platform.
        expected.front() = QGuiApplication::platformName().startsWith("wayland")
            ? "[Form] Left=250 Top=180"
            : "[Form] Left=300 Top=200";
        QCOMPARE(window.readSettings(), QString::fromUtf8(iniText(expected)));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void saveboxDecidesOnlyForClosing()
    {
        WindowFixture window(twoOfEach());
        QVERIFY(window.show());
        // Without the tick, closing succeeds and leaves no file at all. Correction called directly
        // then writes the full file although the box is still unticked and the window already
        // closed.
        window->Savebox->setChecked(false);
        QVERIFY(window->close());
        QVERIFY(!QFile::exists(window.settingsPath()));
        window->Correction();
        QCOMPARE(window.readSettings(), QString::fromUtf8(iniText(startUpFile)));
    }

    void refusedSave_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::newRow("settings folder read-only") << Breakage::ReadOnlyFolder;
        QTest::newRow("settings folder is a file") << Breakage::FolderIsAFile;
        QTest::newRow("settings file is a folder") << Breakage::FileIsAFolder;
        // A full disk shows at the first write of a text larger than the write buffer, at the
        // flush of a smaller one, or only at the sync; a file-size limit stops the write itself.
        QTest::newRow("disk full at the first write") << Breakage::DiskFullAtFirstWrite;
        QTest::newRow("disk full at the flush") << Breakage::DiskFullAtFlush;
        QTest::newRow("disk full at the sync") << Breakage::DiskFullAtSync;
        QTest::newRow("file-size limit") << Breakage::FileSizeLimit;
    }
    void refusedSave()
    {
        QFETCH(Breakage, breakage);
        // In a child process: should the limit's signal end the program, it ends only the child.
        if (breakage == Breakage::FileSizeLimit && !inChildProcess(15))
            return;
        // Some settings must exist beforehand, so that the comparison at the end can show that a
        // refused save left the old bytes as they were.
        QStringList old { "[Form] Left=10" };
        if (breakage == Breakage::DiskFullAtFirstWrite)
            old << "; " + QString(100'000, 'x'); // a line the save writes again
        WindowFixture window(twoOfEach(iniText(old)));
        QVERIFY(window.show());
        const QString folder = QFileInfo(window.settingsPath()).path();
        rlimit fileSize {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &fileSize), 0);
        // The guard is set before anything is broken, because a failing QVERIFY or a QSKIP returns
        // from the function at once. Being declared after window, it also runs before the window's
        // fixture is destroyed, which then finds the folder writable and the limits restored.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            failingwrites::stop();
            setrlimit(RLIMIT_FSIZE, &fileSize);
        });
        switch (breakage) {
        case Breakage::ReadOnlyFolder: {
            QVERIFY(QFile::setPermissions(folder,
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::ExeOther));
            // Some users, root above all, may write despite the permission bits. The save would
            // then succeed, so the row is skipped when a trial file can be created.
            QFile probe(folder + "/probe");
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("folder permissions do not bind this user");
            }
            break;
        }
        case Breakage::FolderIsAFile: {
            QVERIFY(QDir(folder).removeRecursively());
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a folder") == 12);
            break;
        }
        case Breakage::FileIsAFolder:
            // The file has to go first, since mkdir fails where the name is already taken.
            QVERIFY(QFile::remove(window.settingsPath()));
            QVERIFY(QDir().mkdir(window.settingsPath()));
            break;
        case Breakage::DiskFullAtFirstWrite:
        case Breakage::DiskFullAtFlush:
            // Both rows refuse writes in the same way; the length of the old text decides where it
            // shows. The 100,000 characters exceed the write buffer and fail during writing, while
            // the short text fails only when the buffer is flushed.
            failingwrites::failIn(QFile::encodeName(folder), failingwrites::Stage::Write);
            break;
        case Breakage::DiskFullAtSync:
            failingwrites::failIn(QFile::encodeName(folder), failingwrites::Stage::Sync);
            break;
        case Breakage::FileSizeLimit: {
            // The limit is 16 bytes, and "[Form]" and "Left=10" with their line ends already take
            // 17. Only the soft limit is lowered: the hard one stays, so the guard can raise the
            // soft limit again without special rights.
            const rlimit limit { 16, fileSize.rlim_max };
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
            break;
        }
        }
        // Taken after the breakage and before the save, so the last comparison shows both that
        // nothing was changed and that no temporary file was left.
        const QStringList before = contentsOf(folder);

        // A failed save must also stop the close, or the user's settings would be lost with the
        // window. Hence close returns false and the window is still visible below.
        QVERIFY(!window->close());
        QCOMPARE(window.takeErrors(), QStringList { "Unable to write to skycalcs.INI." });
        QVERIFY(window->isVisible());
        QCOMPARE(contentsOf(folder), before);
    }

    // A pipe or a device in the settings file's place: start-up neither waits nor reads on
    // without end, the window takes the defaults, and the save refuses to write over it. Each row
    // runs in a child process with a time and a memory limit.
    void settingsFileNotARegularFile_data()
    {
        QTest::addColumn<Stand>("stand");
        QTest::newRow("named pipe without a writer") << Stand::NamedPipe;
        QTest::newRow("link to /dev/zero") << Stand::LinkToZero;
    }
    void settingsFileNotARegularFile()
    {
        QFETCH(Stand, stand);
        if (!inChildProcess(15))
            return;
        // 256 << 20 is 256 MiB. Reading /dev/zero without end would run into this limit instead of
        // using up the machine's memory. It is set only after the check above, so it binds the
        // child process alone.
        limitAddressSpace(256 << 20);
        DataFiles files = twoOfEach();
        // twoOfEach is called without settings, so no regular file is in the way at this path. A
        // named pipe makes a plain open for reading wait for a writer, which is how a careless
        // start-up would hang.
        files.prepare = [stand](const QString &, const QString &settingsFile) {
            if (stand == Stand::NamedPipe)
                QCOMPARE(::mkfifo(QFile::encodeName(settingsFile).constData(), 0600), 0);
            else
                QVERIFY(QFile::link("/dev/zero", settingsFile));
        };
        WindowFixture window(files);
        QVERIFY(window.show());
        QVERIFY(window.takeErrors().isEmpty());
        QCOMPARE(shown(window.form(), "position"), QString("100,100"));
        QVERIFY(!window->close());
        QCOMPARE(window.takeErrors(), QStringList { "Unable to write to skycalcs.INI." });
        struct stat info { };
        // lstat looks at the link itself, where stat would follow it to /dev/zero. The check thus
        // shows that the refused save did not put a regular file in the link's or pipe's place.
        QCOMPARE(::lstat(QFile::encodeName(window.settingsPath()).constData(), &info), 0);
        QVERIFY(stand == Stand::NamedPipe ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }

    // A run killed while its save moved the new file into place leaves the file's temporary copy
    // beside it. Each save removes such copies that are older than the running program, and
    // nothing else.
    void saveRemovesLeftoversOfEarlierRuns()
    {
        WindowFixture window(twoOfEach());
        QVERIFY(window.show());
        const QDir folder = QFileInfo(window.settingsPath()).dir();
        // No settings file was given, so the folder may not exist yet.
        QVERIFY(folder.mkpath("."));
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
        // A leftover is the settings file's name, a dot and exactly six letters. The names in
        // others each miss this by one point: a digit, seven letters, three, five, another case of
        // the name, or another name.
        const QStringList leftovers { "skycalcs.INI.AbCdEf", "skycalcs.INI.zyXWvu" };
        const QStringList others { "skycalcs.INI.Ab3dEf", "skycalcs.INI.AbCdEfG",
                                   "skycalcs.INI.bak",    "skycalcs.ini.AbCdEf",
                                   "other.INI.AbCdEf",    "skycalcs.INI.AbCdE" };
        for (const QString &name : leftovers + others) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Form]\r\n") == 8);
            // The bytes must reach the file before its time is set. Data written out later would
            // move the modification time back to now, and the file would no longer count as older
            // than the program.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(earlier, QFileDevice::FileModificationTime));
        }
        // Written after this program started: another run may be saving right now.
        QFile recent(folder.filePath("skycalcs.INI.GhIjKl"));
        QVERIFY(recent.open(QIODevice::WriteOnly));
        recent.close();

        QVERIFY(window->close());
        // Besides the near misses, the new settings file and the recent copy must remain. The list
        // is sorted because entryList returns the names in order.
        QStringList expected = others + QStringList { "skycalcs.INI", "skycalcs.INI.GhIjKl" };
        expected.sort();
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), expected);
    }

    // A byte order mark before the first section, as some editors write one: the section is read,
    // and the save keeps the mark and the one section.
    void byteOrderMark()
    {
        // The stored place differs from the default 100,100, so reading 30,40 proves that the mark
        // did not hide the first section.
        WindowFixture window(twoOfEach("\xEF\xBB\xBF" + iniText({ "[Form] Left=30 Top=40" })));
        QVERIFY(window.show());
        QCOMPARE(shown(window.form(), "position"), QString("30,40"));
        QVERIFY(window->close());
        // The raw bytes are read here because the mark itself is part of what is compared.
        QFile file(window.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY(saved.startsWith("\xEF\xBB\xBF[Form]\r\nLeft=30\r\nTop=40\r\n"));
        // If the mark were taken as part of the section's name, the save would not find [Form] and
        // would append a second one.
        QCOMPARE(saved.count("[Form]"), 1);
    }

    void defaultButton_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("resets");
        QTest::newRow("Yes") << Answer::Yes << true;
        QTest::newRow("Enter, the default button") << Answer::Enter << true;
        // Closing by the title bar counts as Yes, whereas Escape counts as No, so the two ways of
        // dismissing the box must not be handled alike.
        QTest::newRow("closed by its title bar") << Answer::TitleBar << true;
        QTest::newRow("No") << Answer::No << false;
        QTest::newRow("Escape") << Answer::Escape << false;
    }
    void defaultButton()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, resets);
        // The stored choices and texts differ from the defaults, so each one has to change for the
        // reset to pass. The place is the exception: 30,40 is expected to stay.
        WindowFixture window(twoOfEach(iniText({
            "[Form] Left=30 Top=40",
            "[Configuration] Index=3",
            "[Size units] Index=0",
            "[Object] Index=2",
            "[Film Correction] Index=1",
            "[Eyepiece] Contents=25",
            "[Lens] Contents=50",
            "[Barlow] Contents=3",
            "[ISO value] Contents=400",
            "[Filter] Contents=2",
            "[Enlargement] Contents=8",
            "[Reducer] Contents=0.5",
            "[Target] Index=2",
            "[Camera] Index=1",
            "[Optic] Index=1",
        })));
        QVERIFY(window.show());
        const QString file = window.readSettings();
        const QStringList before = everything(window.form());

        // Created before the click, since the filter must already be watching when the box shows.
        Confirmation confirmation([answer](QMessageBox *box) {
            switch (answer) {
            case Answer::Yes:
                clickButton(box, "&Yes");
                break;
            case Answer::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Answer::TitleBar:
                box->close();
                break;
            case Answer::No:
                clickButton(box, "&No");
                break;
            case Answer::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            }
        });
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QCOMPARE(confirmation.title, QString("Confirm"));
        QCOMPARE(confirmation.icon, QMessageBox::Question);
        QCOMPARE(confirmation.text,
                 QString("This will clear all settings and reset to the defaults.  Are  you "
                         "sure?"));
        QCOMPARE(confirmation.buttons, QStringList({ "&Yes", "&No" }));
        // The settings window's own colours, whatever the desktop's theme.
        QCOMPARE(confirmation.palette, lightPalette());
        QVERIFY(window.takeErrors().isEmpty());
        // The reset acts on the window alone. Even after Yes the file keeps its old text at this
        // point.
        QCOMPARE(window.readSettings(), file);
        if (!resets) {
            // The snapshot includes the hidden marks, so refusing the reset must leave the layout
            // alone as well as the values.
            QCOMPARE(everything(window.form()), before);
            return;
        }
        // The exposure follows the first subject and film again: f/6, ISO 200, filter 1.
        const QStringList expected { "position=30,40",   "captionlabel=Prime Focus",
                                     "RadioGroup1=0",    "RadioGroup2=1",
                                     "ComboBox1=0",      "ComboBox2=0",
                                     "ComboBox3=0",      "ComboBox4=0",
                                     "ComboBox5=0",      "Edit1=80",
                                     "Edit2=480",        "Edit3=",
                                     "Edit4=",           "Edit5=2",
                                     "Edit7=200",        "Edit8=1",
                                     "Edit10=4.28",      "Edit11=31",
                                     "Edit12=0.63",      "Edit13=9",
                                     "Edit14=8",         "Edit6=6.00",
                                     "Label26=1/30 sec." };
        // Edit6 is 480 / 80 = 6.00. The reset puts "0.63" into Edit12, while a start without a
        // settings file shows ".63", so the two sets of defaults are not the same text.
        QCOMPARE(shownAs(window.form(), expected), expected);
        // Edit3 holds the eyepiece's focal length, which prime focus does not use. Going back to
        // configuration 0 must therefore hide it again, not just empty it.
        QVERIFY(window->Edit3->isHidden());
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
