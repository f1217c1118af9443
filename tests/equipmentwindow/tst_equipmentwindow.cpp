// The equipment editor: the checks shown beside the fields, the edits written with the untouched
// bytes kept, a name already there refused, a file changed on disk never overwritten, the import
// dialog's ticks, the export, and the settings window's lists following a save.
#include "data/sensornoise.h"
#include "equipmentwindow/EquipmentPage.h"
#include "equipmentwindow/EquipmentWindow.h"
#include "equipmentwindow/ImportDialog.h"
#include "failingwrites.h"
#include "frameview/FrameView.h"
#include "frameview/FrameViewHost.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace skyframe;
namespace eq = skyframe::equipment;

namespace {

// Cam A's pixel width "09" is kept as written as long as nobody touches Cam A.
const QByteArray
    twoCameras("Cam A\r\n1000\r\n1000\r\n09\r\n9\r\nCam B\r\n640\r\n480\r\n9.9\r\n9.9\r\n");
const QByteArray twoOptics("Scope A\r\n100\r\n1000\r\nScope B\r\n150\r\n750\r\n");

DataFiles equipmentFiles(const QByteArray &cameras = twoCameras)
{
    DataFiles files;
    files.sensors = cameras;
    files.optics = twoOptics;
    return files;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

QLineEdit *box(EquipmentWindow &w, eq::Kind kind, int field)
{
    return w.page(kind).box(std::size_t(field));
}

QString reasonBeside(EquipmentWindow &w, eq::Kind kind, int field)
{
    return w.page(kind).reason(std::size_t(field))->text();
}

// Typed as the user types: the box's text chosen and replaced, key by key.
void type(QLineEdit *b, const QString &text)
{
    b->setFocus();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClicks(b, text);
}

QPushButton *button(EquipmentWindow &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

// Answers the next dialog of that name once it shows, with what `answer` does to it.
class Answer : public QObject {
public:
    Answer(const char *name, std::function<void(QWidget *)> answer)
        : m_name(QLatin1String(name)), m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }
    bool shown = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->objectName() == m_name && !shown) {
            shown = true;
            QTimer::singleShot(0, dialog, [this, dialog] { m_answer(dialog); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_name;
    std::function<void(QWidget *)> m_answer;
};

void clickButton(QWidget *box, QMessageBox::StandardButton which)
{
    auto *message = qobject_cast<QMessageBox *>(box);
    QVERIFY(message);
    message->button(which)->click();
}

enum class Edit { DuplicateFirst, DeleteFirst, SecondUp, AddAfterSecond, ChangeSecond };

// Cam A's noise facts, " 1.60" and "0.80" kept as written while nobody touches them, and the
// record of a camera the list no longer has, last and without a final line end.
const QByteArray noiseOfA("Cam A\r\n 1.60\r\n0.80\r\n50000\r\n0.0022\r\ncolour\r\n");
const QByteArray noiseOfOld("Old cam\r\n2\r\n0.5\r\n20000\r\n0.01\r\nmono");
const QByteArray twoNoiseRecords = noiseOfA + noiseOfOld;
const QStringList factsOfB { "1.1", "0.91", "51000", "0.0005", "mono" };

// The page's row of a noise fact (0 read noise ... 4 mono or colour), under the camera's fields.
std::size_t noiseRow(int fact)
{
    return eq::fields(eq::Kind::Cameras).size() + std::size_t(fact);
}

QString factShown(EquipmentWindow &w, int fact)
{
    const EquipmentPage &page = w.page(eq::Kind::Cameras);
    const QLineEdit *b = page.box(noiseRow(fact));
    return b ? b->text() : page.choice(noiseRow(fact))->currentData().toString();
}

// A fact entered as the user enters it: typed, or chosen ("mono", "colour", "" not given).
void enterFact(EquipmentWindow &w, int fact, const QString &text)
{
    EquipmentPage &page = w.page(eq::Kind::Cameras);
    if (QLineEdit *b = page.box(noiseRow(fact))) {
        type(b, text);
        return;
    }
    QComboBox *choice = page.choice(noiseRow(fact));
    const int index = choice->findData(text);
    QVERIFY(index >= 0);
    choice->setCurrentIndex(index);
    emit choice->activated(index);
}

void enterFacts(EquipmentWindow &w, const QStringList &facts)
{
    for (int fact = 0; fact < facts.size(); ++fact)
        enterFact(w, fact, facts[fact]);
}

// The settings window and its frame view, both shown, with Cam B picked; null when they do not
// show.
FrameView *frameViewOnCamB(std::unique_ptr<WindowFixture> &window)
{
    qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
    window = std::make_unique<WindowFixture>(equipmentFiles());
    qunsetenv("SKYFRAME_TEST_FRAME_VIEW");
    FrameView *view = window->show() ? frameView(*window) : nullptr;
    if (view) {
        view->show();
        pick((*window)->ComboBox4, "Cam B");
    }
    return view;
}

enum class NoiseEdit { GiveB, ChangeQeOfA, ClearA, RenameA, DeleteA, DuplicateA, PixelsOfB };

} // namespace

Q_DECLARE_METATYPE(eq::Kind)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(NoiseEdit)

class EquipmentWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each field is checked as typed: the core's reason beside it, and Save only while none is.
    void checksBesideTheFields_data()
    {
        QTest::addColumn<eq::Kind>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wrong");

        QTest::newRow("pixels across") << eq::Kind::Cameras << 1 << "4144" << false;
        QTest::newRow("pixels across zero") << eq::Kind::Cameras << 1 << "0" << true;
        QTest::newRow("pixels across not whole") << eq::Kind::Cameras << 1 << "1.5" << true;
        QTest::newRow("pixels down not a number") << eq::Kind::Cameras << 2 << "abc" << true;
        QTest::newRow("pixels down empty") << eq::Kind::Cameras << 2 << "" << true;
        QTest::newRow("pixel width") << eq::Kind::Cameras << 3 << "3.76" << false;
        QTest::newRow("pixel height negative") << eq::Kind::Cameras << 4 << "-1" << true;
        QTest::newRow("camera name with a leading space")
            << eq::Kind::Cameras << 0 << " Cam" << true;
        QTest::newRow("camera name taken") << eq::Kind::Cameras << 0 << "Cam B" << true;
        QTest::newRow("camera name taken but for case")
            << eq::Kind::Cameras << 0 << "cam b" << true;
        QTest::newRow("camera name new") << eq::Kind::Cameras << 0 << "Cam Z" << false;
        QTest::newRow("aperture") << eq::Kind::Optics << 1 << "203.2" << false;
        QTest::newRow("aperture NaN") << eq::Kind::Optics << 1 << "nan" << true;
        QTest::newRow("focal length with a unit") << eq::Kind::Optics << 2 << "2032mm" << true;
        QTest::newRow("object size") << eq::Kind::Objects << 2 << "12.5" << false;
        QTest::newRow("object size beyond what the list reads")
            << eq::Kind::Objects << 2 << "123456789012345678901" << true;
    }
    void checksBesideTheFields()
    {
        QFETCH(eq::Kind, kind);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, wrong);
        DataFiles files = equipmentFiles();
        files.objects = QByteArray("SOLAR SYSTEM\r\n\r\nM31\r\nm190\r\n");
        WindowFixture window(files);
        EquipmentWindow w;
        w.show();
        EquipmentPage &page = w.page(kind);
        page.choose(kind == eq::Kind::Objects ? 1 : 0);
        QLineEdit *b = box(w, kind, field);
        QVERIFY(b);
        type(b, typed);
        const std::optional<QString> reason = field == 0
            ? page.file().nameProblem(std::size_t(page.current()), typed)
            : eq::fieldProblem(eq::fields(kind)[std::size_t(field)], typed, QStringLiteral("m"));
        QCOMPARE(reason.has_value(), wrong);
        QCOMPARE(reasonBeside(w, kind, field), reason.value_or(QString()));
        QCOMPARE(button(w, "equipmentSave")->isEnabled(), !wrong);
        // The entry's name in the list follows the name box.
        QCOMPARE(page.list()->currentItem()->text(),
                 page.file().entry(std::size_t(page.current())).texts[0]);
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The editing buttons then Save: the file holds the edit, with every byte of the entries not
    // touched kept (Cam A's "09"), and in the file's own line ends.
    void editsThenSave_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QByteArray>("after");

        const QByteArray a("Cam A\r\n1000\r\n1000\r\n09\r\n9\r\n");
        const QByteArray b("Cam B\r\n640\r\n480\r\n9.9\r\n9.9\r\n");
        QTest::newRow("duplicate") << a + b << Edit::DuplicateFirst
                                   << a + "Cam A (copy)\r\n1000\r\n1000\r\n09\r\n9\r\n" + b;
        QTest::newRow("delete") << a + b << Edit::DeleteFirst << b;
        QTest::newRow("move up") << a + b << Edit::SecondUp << b + a;
        QTest::newRow("add, typed")
            << a + b << Edit::AddAfterSecond << a + b + "Cam N\r\n4144\r\n2822\r\n4.63\r\n4.63\r\n";
        QTest::newRow("change") << a + b << Edit::ChangeSecond
                                << a + "Cam B\r\n640\r\n480\r\n5.6\r\n9.9\r\n";
        QByteArray crA = a, crB = b;
        crA.replace("\r\n", "\r");
        crB.replace("\r\n", "\r");
        QTest::newRow("carriage returns alone kept")
            << crA + crB << Edit::AddAfterSecond << crA + crB + "Cam N\r4144\r2822\r4.63\r4.63\r";
    }
    void editsThenSave()
    {
        QFETCH(QByteArray, before);
        QFETCH(Edit, edit);
        WindowFixture window(equipmentFiles(before));
        EquipmentWindow w;
        QSignalSpy saved(&w, &EquipmentWindow::saved);
        w.show();
        EquipmentPage &cameras = w.page(eq::Kind::Cameras);
        QVERIFY(!button(w, "equipmentSave")->isEnabled());
        switch (edit) {
        case Edit::DuplicateFirst:
            cameras.choose(0);
            button(w, "equipmentDuplicate")->click();
            break;
        case Edit::DeleteFirst:
            cameras.choose(0);
            button(w, "equipmentDelete")->click();
            break;
        case Edit::SecondUp:
            cameras.choose(1);
            button(w, "equipmentMoveUp")->click();
            break;
        case Edit::AddAfterSecond: {
            cameras.choose(1);
            button(w, "equipmentAdd")->click();
            QCOMPARE(cameras.current(), 2);
            QVERIFY(!button(w, "equipmentSave")->isEnabled());
            // A new entry has no name yet: the line under the tabs names it by its place.
            QCOMPARE(w.problem().value_or(QString()),
                     "sensordata.txt: entry 3, Name: a name is needed");
            const QStringList texts { "Cam N", "4144", "2822", "4.63", "4.63" };
            for (int field = 0; field < texts.size(); ++field)
                type(box(w, eq::Kind::Cameras, field), texts[field]);
            break;
        }
        case Edit::ChangeSecond:
            cameras.choose(1);
            type(box(w, eq::Kind::Cameras, 3), "5.6");
            break;
        }
        QVERIFY2(button(w, "equipmentSave")->isEnabled(), qPrintable(w.problem().value_or("")));
        button(w, "equipmentSave")->click();
        QCOMPARE(saved.count(), 1);
        QTEST(readFile(window.workPath() + "/sensordata.txt"), "after");
        QCOMPARE(readFile(window.workPath() + "/optidata.txt"), twoOptics);
        QVERIFY(!w.unsaved());
        QVERIFY(window.takeErrors().isEmpty());
    }

    // A name that is already there keeps Save from writing, with the reason; Save asked anyway
    // says why and writes nothing.
    void takenNameIsRefused()
    {
        WindowFixture window(equipmentFiles());
        EquipmentWindow w;
        QSignalSpy saved(&w, &EquipmentWindow::saved);
        w.show();
        w.page(eq::Kind::Cameras).choose(1);
        type(box(w, eq::Kind::Cameras, 0), "CAM A");
        const QString reason = reasonBeside(w, eq::Kind::Cameras, 0);
        QVERIFY(!reason.isEmpty());
        QVERIFY(!button(w, "equipmentSave")->isEnabled());
        QVERIFY(!w.save());
        const QStringList errors = window.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(reason), qPrintable(errors[0]));
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"), twoCameras);
        QCOMPARE(saved.count(), 0);
    }

    // Two entries of one name that the file already held are written back as they were: shown
    // with the reason, they do not keep another entry's change from being saved.
    void untouchedClashDoesNotBlockSaving()
    {
        const QByteArray clash = "Cam A\r\n1000\r\n1000\r\n9\r\n9\r\n" + twoCameras;
        WindowFixture window(equipmentFiles(clash));
        EquipmentWindow w;
        w.show();
        w.page(eq::Kind::Cameras).choose(2);
        type(box(w, eq::Kind::Cameras, 3), "5.6");
        w.page(eq::Kind::Cameras).choose(0);
        QVERIFY(!reasonBeside(w, eq::Kind::Cameras, 0).isEmpty());
        QVERIFY(button(w, "equipmentSave")->isEnabled());
        QVERIFY(w.save());
        QByteArray expected = clash;
        expected.replace("Cam B\r\n640\r\n480\r\n9.9", "Cam B\r\n640\r\n480\r\n5.6");
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"), expected);
    }

    // A full disk: said in the error box, the files as they were, the edit still there to save.
    void fullDiskIsSaid()
    {
        WindowFixture window(equipmentFiles());
        EquipmentWindow w;
        QSignalSpy saved(&w, &EquipmentWindow::saved);
        w.page(eq::Kind::Cameras).choose(1);
        type(box(w, eq::Kind::Cameras, 3), "5.6");
        failingwrites::failIn(QFile::encodeName(window.workPath()), failingwrites::Stage::Write);
        const bool written = w.save();
        failingwrites::stop();
        QVERIFY(!written);
        QCOMPARE(window.takeErrors(), QStringList { "sensordata.txt: No space left on device." });
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"), twoCameras);
        QCOMPARE(saved.count(), 0);
        QVERIFY(w.unsaved());
        QVERIFY(w.save());
    }

    // A data file that cannot be read is said, and its tab holds nothing to edit or save.
    void unreadableFileIsSaid()
    {
        DataFiles files = equipmentFiles();
        files.prepare = [](const QString &work, const QString &) {
            QFile::remove(work + "/optidata.txt");
            QDir().mkdir(work + "/optidata.txt");
        };
        WindowFixture window(files);
        window.takeErrors();
        EquipmentWindow w;
        const QStringList errors = window.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith("File access denied") && errors[0].contains("optidata.txt"),
                 qPrintable(errors[0]));
        QVERIFY(!w.page(eq::Kind::Optics).hasFile());
        QVERIFY(!w.page(eq::Kind::Optics).isEnabled());
        QCOMPARE(w.page(eq::Kind::Cameras).file().size(), 2u);
    }

    // A file changed on disk since it was read is not overwritten: the user is asked, and a
    // "No" keeps the edit unsaved, a "Yes" reads the files again.
    void changedOnDiskAsks_data()
    {
        QTest::addColumn<bool>("reread");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void changedOnDiskAsks()
    {
        QFETCH(bool, reread);
        WindowFixture window(equipmentFiles());
        EquipmentWindow w;
        QSignalSpy saved(&w, &EquipmentWindow::saved);
        w.show();
        w.page(eq::Kind::Cameras).choose(1);
        type(box(w, eq::Kind::Cameras, 3), "5.6");
        const QByteArray theirs = twoCameras + "Cam C\r\n3000\r\n2000\r\n3.8\r\n3.8\r\n";
        writeFile(window.workPath() + "/sensordata.txt", theirs);
        Answer answer("equipmentChangedOnDisk", [reread](QWidget *box) {
            clickButton(box, reread ? QMessageBox::Yes : QMessageBox::No);
        });
        QVERIFY(!w.save());
        QVERIFY(answer.shown);
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"), theirs);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(w.unsaved(), !reread);
        QCOMPARE(w.page(eq::Kind::Cameras).file().size(), reread ? 3u : 2u);
        QVERIFY(window.takeErrors().isEmpty());
    }

    // What an ocular.ini holds: new ones ticked, one already in the lists (by name, case aside)
    // and a refused one not, the refusal's reason shown; the ticked ones added, saved as any
    // other change.
    void importTicksWhatIsNew()
    {
        WindowFixture window(equipmentFiles());
        const QString ini = window.workPath() + "/ocular.ini";
        writeFile(ini,
                  "[telescope]\nsize=3\n"
                  "1\\name=Big Dob\n1\\focalLength=1500\n1\\diameter=300\n"
                  "2\\name=scope a\n2\\focalLength=1000\n2\\diameter=100\n"
                  "3\\name=Broken\n3\\focalLength=0\n3\\diameter=80\n"
                  "[ccd]\nsize=1\n"
                  "1\\name=ASI294\n1\\resolutionX=4144\n1\\resolutionY=2822\n"
                  "1\\pixel_width=4.63\n1\\pixel_height=4.63\n");
        EquipmentWindow w;
        w.show();
        QStringList rows;
        Answer answer("importDialog", [&rows](QWidget *dialog) {
            auto *tree = dialog->findChild<QTreeWidget *>("importRows");
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *row = tree->topLevelItem(i);
                // A row that cannot be added cannot be ticked, and says why.
                QCOMPARE(row->flags().testFlag(Qt::ItemIsEnabled), row->text(3).isEmpty());
                rows << row->text(1) + (row->checkState(0) == Qt::Checked ? " ticked" : "")
                        + (row->text(3).isEmpty() ? "" : " not added");
            }
            dialog->findChild<QPushButton *>("importAdd")->click();
        });
        w.importFrom(ini);
        QVERIFY(answer.shown);
        QCOMPARE(rows,
                 QStringList({ "Big Dob ticked", "scope a not added", "Broken not added",
                               "ASI294 ticked" }));
        QCOMPARE(w.page(eq::Kind::Optics).file().names(),
                 QStringList({ "Scope A", "Scope B", "Big Dob" }));
        QCOMPARE(w.page(eq::Kind::Cameras).file().names(),
                 QStringList({ "Cam A", "Cam B", "ASI294" }));
        QVERIFY(w.unsaved());
        QVERIFY(w.save());
        QCOMPARE(readFile(window.workPath() + "/optidata.txt"),
                 twoOptics + "Big Dob\r\n300\r\n1500\r\n");
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"),
                 twoCameras + "ASI294\r\n4144\r\n2822\r\n4.63\r\n4.63\r\n");
        QVERIFY(window.takeErrors().isEmpty());
    }

    // A file that is no ocular.ini: said, and nothing added.
    void importOfNoIniIsSaid()
    {
        WindowFixture window(equipmentFiles());
        const QString ini = window.workPath() + "/ocular.ini";
        writeFile(ini, "%%% not an INI file\n");
        EquipmentWindow w;
        w.importFrom(ini);
        QCOMPARE(window.takeErrors().size(), 1);
        QVERIFY(!w.unsaved());
    }

    // Export: the chosen optic and camera, or all, as the core writes them.
    void exportChosenOrAll_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("chosen") << false;
        QTest::newRow("all") << true;
    }
    void exportChosenOrAll()
    {
        QFETCH(bool, all);
        WindowFixture window(equipmentFiles());
        EquipmentWindow w;
        w.page(eq::Kind::Cameras).choose(1);
        w.page(eq::Kind::Optics).choose(0);
        const QString path = window.workPath() + "/out.ini";
        QVERIFY(!w.exportTo(path, all));
        const auto entries = [&](eq::Kind kind, std::size_t chosen) {
            std::vector<eq::Entry> list;
            for (std::size_t i = 0; i < w.page(kind).file().size(); ++i)
                if (all || i == chosen)
                    list.push_back(w.page(kind).file().entry(i));
            return list;
        };
        const std::string text
            = ocular::exportText(entries(eq::Kind::Optics, 0), entries(eq::Kind::Cameras, 1));
        QCOMPARE(readFile(path), QByteArray::fromStdString(text));
        QVERIFY(readFile(path).contains("Cam B"));
        QCOMPARE(readFile(path).contains("Cam A"), all);
    }

    // Reached from the frame view by its button and F7, and by F7 from the settings window; a
    // save reads the settings window's lists again, its camera kept by name though it moved, and
    // the frame view keeps the editor's place in frame.conf.
    void fromTheFrameViewAndFollowedByTheSettings()
    {
        std::unique_ptr<WindowFixture> fixture;
        FrameView *view = frameViewOnCamB(fixture);
        QVERIFY(view);
        WindowFixture &window = *fixture;
        const QString chipOfB = window->Label42->text();
        view->findChild<QPushButton *>("equipmentButton")->click();
        EquipmentWindow *w = view->equipment();
        QVERIFY(w && w->isVisible());
        w->close();
        QTest::keyClick(view, Qt::Key_F7);
        QVERIFY(w->isVisible());
        w->close();
        QTest::keyClick(&window.form(), Qt::Key_F7);
        QVERIFY(w->isVisible());
        w->page(eq::Kind::Cameras).choose(1);
        button(*w, "equipmentMoveUp")->click();
        QVERIFY(w->save());
        QCOMPARE(window->ComboBox4->itemIndex(), 0);
        QCOMPARE(window->ComboBox4->currentText(), QString("Cam B"));
        QCOMPARE(window->Label42->text(), chipOfB);
        QVERIFY(window.takeErrors().isEmpty());
        view->saveSettings();
        QVERIFY(readFile(window.configPath() + "/skyframe/frame.conf")
                    .contains("equipmentGeometry=@Rect("));
    }

    // The chosen camera's noise facts in their fields under its own: the record of its name, or
    // all empty; with no noise file they can be given all the same. A file that cannot be read
    // is said in their place and they cannot be edited.
    void noiseFactsOfTheChosenCamera_data()
    {
        QTest::addColumn<QByteArray>("noise"); // sensornoise.txt, null: none
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("shown"); // the five facts
        QTest::addColumn<bool>("editable");

        QTest::newRow("the camera's facts")
            << twoNoiseRecords << 0 << " 1.60|0.80|50000|0.0022|colour" << true;
        QTest::newRow("none for this camera") << twoNoiseRecords << 1 << "||||" << true;
        QTest::newRow("no file") << QByteArray() << 0 << "||||" << true;
        QTest::newRow("a folder in its place") << QByteArray("(folder)") << 0 << "||||" << false;
    }
    void noiseFactsOfTheChosenCamera()
    {
        QFETCH(QByteArray, noise);
        QFETCH(int, camera);
        QFETCH(bool, editable);
        WindowFixture window(equipmentFiles());
        if (noise == "(folder)")
            QDir().mkdir(window.workPath() + "/sensornoise.txt");
        else if (!noise.isNull())
            writeFile(window.workPath() + "/sensornoise.txt", noise);
        EquipmentWindow w;
        w.show();
        w.page(eq::Kind::Cameras).choose(camera);
        QStringList shown;
        for (int fact = 0; fact < 5; ++fact) {
            shown << factShown(w, fact);
            QCOMPARE(w.page(eq::Kind::Cameras).reason(noiseRow(fact))->text(), QString());
            QCOMPARE(w.page(eq::Kind::Cameras).box(noiseRow(0))->isEnabled(), editable);
        }
        QTEST(shown.join('|'), "shown");
        const QString note = w.findChild<QLabel *>("cameraNoiseFacts")->text();
        QVERIFY2(note.contains("sensornoise.txt"), qPrintable(note));
        QCOMPARE(note.contains("File access denied"), !editable);
        QVERIFY(!w.unsaved());
    }

    // Each noise fact is checked as typed by the noise file's own reader: beside it, the reason
    // the reader refuses a record for that line, and Save only while there is none.
    void noiseChecksBesideTheFields_data()
    {
        QTest::addColumn<int>("fact");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("wrong");

        QTest::newRow("read noise") << 0 << "1.2" << false;
        QTest::newRow("gain table") << 0 << "0:3.28 100:1.46" << false;
        QTest::newRow("gain table falling") << 0 << "100:1.46 0:3.28" << true;
        QTest::newRow("gain without noise") << 0 << "0:3.28 100" << true;
        QTest::newRow("read noise zero") << 0 << "0" << true;
        QTest::newRow("read noise empty") << 0 << "" << true;
        QTest::newRow("quantum efficiency") << 1 << "0.91" << false;
        QTest::newRow("quantum efficiency in percent") << 1 << "91" << true;
        QTest::newRow("quantum efficiency with a comma") << 1 << "0,9" << true;
        QTest::newRow("full well empty") << 2 << "" << true;
        QTest::newRow("full well 1e309") << 2 << "1e309" << true;
        QTest::newRow("no dark current") << 3 << "0" << false;
        QTest::newRow("dark current negative") << 3 << "-0.1" << true;
        QTest::newRow("mono") << 4 << "mono" << false;
        QTest::newRow("type not given") << 4 << "" << true;
    }
    void noiseChecksBesideTheFields()
    {
        QFETCH(int, fact);
        QFETCH(QString, entered);
        QFETCH(bool, wrong);
        WindowFixture window(equipmentFiles());
        writeFile(window.workPath() + "/sensornoise.txt", twoNoiseRecords);
        EquipmentWindow w;
        w.show();
        w.page(eq::Kind::Cameras).choose(0);
        enterFact(w, fact, entered);
        // The record as the page holds it, read by the noise file's reader.
        QStringList lines { "Cam A" };
        for (int i = 0; i < 5; ++i)
            lines << factShown(w, i);
        const sensornoise::File read = sensornoise::read(lines.join("\r\n").toStdString());
        QCOMPARE(read.refusals.empty(), !wrong);
        const QString refusal = wrong ? QString::fromStdString(read.refusals[0].reason) : QString();
        QCOMPARE(w.page(eq::Kind::Cameras).reason(noiseRow(fact))->text(), refusal);
        QCOMPARE(button(w, "equipmentSave")->isEnabled(), !wrong);
        if (wrong)
            QCOMPARE(w.problem().value_or(QString()),
                     "sensornoise.txt: Cam A, "
                         + eq::fieldLabel(eq::fields(eq::Kind::Noise)[std::size_t(fact) + 1]) + ": "
                         + refusal);
    }

    // Facts given in part: each one missing says so beside it and Save waits; emptied again,
    // the camera has no record and nothing is wrong.
    void partlyGivenFactsSayWhatIsMissing()
    {
        WindowFixture window(equipmentFiles());
        EquipmentWindow w;
        w.show();
        EquipmentPage &page = w.page(eq::Kind::Cameras);
        page.choose(1);
        enterFact(w, 1, "0.8");
        QStringList reasons;
        for (int fact = 0; fact < 5; ++fact)
            reasons << page.reason(noiseRow(fact))->text();
        QCOMPARE(
            reasons,
            QStringList({ "the read noise is missing", "", "the full well is missing",
                          "the dark current is missing", "the type, mono or colour, is missing" }));
        QVERIFY(!button(w, "equipmentSave")->isEnabled());
        enterFact(w, 1, "");
        for (int fact = 0; fact < 5; ++fact)
            QCOMPARE(page.reason(noiseRow(fact))->text(), QString());
        QVERIFY(!w.problem());
        QVERIFY(w.save());
        QVERIFY(!QFileInfo::exists(window.workPath() + "/sensornoise.txt"));
    }

    // The facts saved with the cameras: the noise file holds the edit with every byte of the
    // records not touched kept and in its own line ends; a camera's record follows its rename,
    // delete and duplicate; all facts emptied remove the record; a missing file is made only
    // for a record.
    void noiseEditsThenSave_data()
    {
        QTest::addColumn<QByteArray>("before"); // sensornoise.txt, null: none
        QTest::addColumn<NoiseEdit>("edit");
        QTest::addColumn<QByteArray>("cameras"); // sensordata.txt after
        QTest::addColumn<QByteArray>("after"); // sensornoise.txt after, null: none

        const QByteArray a("Cam A\r\n1000\r\n1000\r\n09\r\n9\r\n");
        const QByteArray b("Cam B\r\n640\r\n480\r\n9.9\r\n9.9\r\n");
        const QByteArray recordOfB("Cam B\r\n1.1\r\n0.91\r\n51000\r\n0.0005\r\nmono\r\n");
        QTest::newRow("facts given")
            << twoNoiseRecords << NoiseEdit::GiveB << a + b << twoNoiseRecords + "\r\n" + recordOfB;
        QTest::newRow("facts given, no file yet")
            << QByteArray() << NoiseEdit::GiveB << a + b << recordOfB;
        QByteArray crRecords = twoNoiseRecords, crOfB = recordOfB;
        crRecords.replace("\r\n", "\r");
        crOfB.replace("\r\n", "\r");
        QTest::newRow("carriage returns alone kept")
            << crRecords << NoiseEdit::GiveB << a + b << crRecords + "\r" + crOfB;
        QTest::newRow("a fact changed")
            << twoNoiseRecords << NoiseEdit::ChangeQeOfA << a + b
            << "Cam A\r\n 1.60\r\n0.9\r\n50000\r\n0.0022\r\ncolour\r\n" + noiseOfOld;
        QTest::newRow("all facts emptied")
            << twoNoiseRecords << NoiseEdit::ClearA << a + b << noiseOfOld;
        QTest::newRow("camera renamed")
            << twoNoiseRecords << NoiseEdit::RenameA << "Cam Z" + a.mid(5) + b
            << "Cam Z" + twoNoiseRecords.mid(5);
        QTest::newRow("camera deleted") << twoNoiseRecords << NoiseEdit::DeleteA << b << noiseOfOld;
        QTest::newRow("camera duplicated")
            << twoNoiseRecords << NoiseEdit::DuplicateA << a + "Cam A (copy)" + a.mid(5) + b
            << noiseOfA + "Cam A (copy)" + noiseOfA.mid(5) + noiseOfOld;
        QTest::newRow("no file, no facts")
            << QByteArray() << NoiseEdit::PixelsOfB << a + "Cam B\r\n640\r\n480\r\n5.6\r\n9.9\r\n"
            << QByteArray();
    }
    void noiseEditsThenSave()
    {
        QFETCH(QByteArray, before);
        QFETCH(NoiseEdit, edit);
        WindowFixture window(equipmentFiles());
        const QString noisePath = window.workPath() + "/sensornoise.txt";
        if (!before.isNull())
            writeFile(noisePath, before);
        EquipmentWindow w;
        w.show();
        EquipmentPage &cameras = w.page(eq::Kind::Cameras);
        cameras.choose(edit == NoiseEdit::GiveB || edit == NoiseEdit::PixelsOfB ? 1 : 0);
        switch (edit) {
        case NoiseEdit::GiveB:
            enterFacts(w, factsOfB);
            break;
        case NoiseEdit::ChangeQeOfA:
            enterFact(w, 1, "0.9");
            break;
        case NoiseEdit::ClearA:
            enterFacts(w, { "", "", "", "", "" });
            break;
        case NoiseEdit::RenameA:
            type(box(w, eq::Kind::Cameras, 0), "Cam Z");
            break;
        case NoiseEdit::DeleteA:
            button(w, "equipmentDelete")->click();
            break;
        case NoiseEdit::DuplicateA:
            button(w, "equipmentDuplicate")->click();
            QCOMPARE(factShown(w, 0), " 1.60");
            break;
        case NoiseEdit::PixelsOfB:
            type(box(w, eq::Kind::Cameras, 3), "5.6");
            break;
        }
        QVERIFY2(button(w, "equipmentSave")->isEnabled(), qPrintable(w.problem().value_or("")));
        QVERIFY(w.save());
        QTEST(readFile(window.workPath() + "/sensordata.txt"), "cameras");
        QFETCH(QByteArray, after);
        QCOMPARE(QFileInfo::exists(noisePath), !after.isNull());
        if (!after.isNull())
            QCOMPARE(readFile(noisePath), after);
        QVERIFY(!w.unsaved());
        QVERIFY(window.takeErrors().isEmpty());
    }

    // A rename changes both files: a full disk at either one's write leaves both as they were,
    // said, and the edit is saved once the disk has room.
    void bothFilesOrNeither_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("said");
        QTest::newRow("the cameras' write") << 1 << "sensordata.txt: No space left on device.";
        QTest::newRow("the noise file's write") << 2 << "sensornoise.txt: No space left on device.";
    }
    void bothFilesOrNeither()
    {
        QFETCH(int, nth);
        WindowFixture window(equipmentFiles());
        const QString noisePath = window.workPath() + "/sensornoise.txt";
        writeFile(noisePath, twoNoiseRecords);
        EquipmentWindow w;
        w.page(eq::Kind::Cameras).choose(0);
        type(box(w, eq::Kind::Cameras, 0), "Cam Z");
        failingwrites::failIn(QFile::encodeName(window.workPath()), failingwrites::Stage::Write,
                              nth);
        const bool written = w.save();
        failingwrites::stop();
        QVERIFY(!written);
        QFETCH(QString, said);
        QCOMPARE(window.takeErrors(), QStringList { said });
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"), twoCameras);
        QCOMPARE(readFile(noisePath), twoNoiseRecords);
        QVERIFY(w.unsaved());
        QVERIFY(w.save());
        QVERIFY(readFile(window.workPath() + "/sensordata.txt").startsWith("Cam Z\r\n"));
        QCOMPARE(readFile(noisePath), "Cam Z" + twoNoiseRecords.mid(5));
    }

    // A noise file changed on disk since it was read is not overwritten, and neither is the
    // camera file saved with it.
    void noiseFileChangedOnDiskAsks()
    {
        WindowFixture window(equipmentFiles());
        const QString noisePath = window.workPath() + "/sensornoise.txt";
        writeFile(noisePath, twoNoiseRecords);
        EquipmentWindow w;
        w.show();
        w.page(eq::Kind::Cameras).choose(0);
        type(box(w, eq::Kind::Cameras, 0), "Cam Z");
        writeFile(noisePath, noiseOfOld);
        Answer answer("equipmentChangedOnDisk",
                      [](QWidget *box) { clickButton(box, QMessageBox::No); });
        QVERIFY(!w.save());
        QVERIFY(answer.shown);
        QCOMPARE(readFile(noisePath), noiseOfOld);
        QCOMPARE(readFile(window.workPath() + "/sensordata.txt"), twoCameras);
        QVERIFY(w.unsaved());
    }

    // The frame view's exposure advice takes the facts the editor saved at once.
    void exposureAdviceTakesTheSavedFacts()
    {
        std::unique_ptr<WindowFixture> fixture;
        FrameView *view = frameViewOnCamB(fixture);
        QVERIFY(view);
        WindowFixture &window = *fixture;
        view->findChild<QAbstractButton *>("exposureHeader")->click();
        const auto *camera = view->findChild<QLabel *>("exposureCamera");
        QVERIFY2(camera->text().startsWith("No noise facts for Cam B"), qPrintable(camera->text()));
        view->showEquipment();
        EquipmentWindow &w = *view->equipment();
        w.page(eq::Kind::Cameras).choose(1);
        enterFacts(w, factsOfB);
        QVERIFY(w.save());
        QVERIFY2(camera->text().startsWith("Noise facts of Cam B from sensornoise.txt: read noise "
                                           "1.10 e-, QE 0.910, full well 51000 e-"),
                 qPrintable(camera->text()));
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The editor opens where frame.conf kept it.
    void opensWhereItWasLeft()
    {
        DataFiles files = equipmentFiles();
        files.prepare = [](const QString &, const QString &settingsFile) {
            writeFile(QFileInfo(settingsFile).path() + "/frame.conf",
                      "[General]\nequipmentGeometry=@Rect(40 50 700 500)\n");
        };
        qputenv("SKYFRAME_TEST_FRAME_VIEW", "1");
        WindowFixture window(files);
        qunsetenv("SKYFRAME_TEST_FRAME_VIEW");
        QVERIFY(window.show());
        FrameView *view = frameView(window);
        QVERIFY(view);
        view->showEquipment();
        QCOMPARE(view->equipment()->size(), QSize(700, 500));
    }

    // Every control of the window and of the import dialog has a name; Qt's own parts inside
    // a control have theirs.
    void everyControlIsNamed()
    {
        WindowFixture window(equipmentFiles());
        EquipmentWindow w;
        ImportDialog dialog("ocular.ini", {}, nullptr);
        const auto insideAControl = [](const QWidget *control, const QWidget *top) {
            for (const QWidget *up = control->parentWidget(); up && up != top;
                 up = up->parentWidget())
                if (qobject_cast<const QComboBox *>(up)
                    || qobject_cast<const QAbstractScrollArea *>(up)
                    || qobject_cast<const QTabBar *>(up))
                    return true;
            return false;
        };
        int named = 0;
        for (QWidget *top : { static_cast<QWidget *>(&w), static_cast<QWidget *>(&dialog) })
            for (const QWidget *control : top->findChildren<QWidget *>()) {
                if (insideAControl(control, top))
                    continue;
                QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
                ++named;
            }
        QVERIFY(named > 40);
    }
};

QTEST_MAIN(EquipmentWindowTest)
#include "tst_equipmentwindow.moc"
