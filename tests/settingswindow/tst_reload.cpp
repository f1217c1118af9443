// The three lists read again while the window is open: each keeps its chosen entry by name or by
// its place, the boxes are filled as by the user's pick, and nothing of start-up runs again.
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace skyframe;

namespace {

const QByteArray threeCameras("Cam A\r\n1000\r\n1000\r\n9\r\n9\r\n"
                              "Cam B\r\n640\r\n480\r\n9.9\r\n9.9\r\n"
                              "Cam C\r\n3000\r\n2000\r\n3.8\r\n3.8\r\n");
const QByteArray twoOptics("Scope A\r\n100\r\n1000\r\nScope B\r\n150\r\n750\r\n");
const QByteArray threeObjects("SOLAR SYSTEM\r\n\r\nM31\r\nd3\r\nM42\r\nm60\r\n");

// Which list a row changes.
enum class List { Cameras, Objects, Optics };

PickList *listOf(TConfigform &form, List list)
{
    return list == List::Cameras ? form.ComboBox4
        : list == List::Objects  ? form.ComboBox3
                                 : form.ComboBox5;
}

QString fileOf(List list)
{
    return list == List::Cameras ? "sensordata.txt"
        : list == List::Objects  ? "objdata.txt"
                                 : "optidata.txt";
}

DataFiles filesWith(List list, const QByteArray &bytes)
{
    DataFiles files;
    files.sensors = list == List::Cameras ? bytes : threeCameras;
    files.objects = list == List::Objects ? bytes : threeObjects;
    files.optics = list == List::Optics ? bytes : twoOptics;
    return files;
}

// What the lists' handlers fill, and what follows from it. The f-ratio line is not among them:
// its blanks tell which of two handlers wrote it last, which depends on what the boxes held
// before, not on the entry.
QStringList results(TConfigform &form)
{
    QStringList texts;
    for (const Label *label :
         { form.Label42, form.Label46, form.Label43, form.Label7, form.Label38, form.Label9 })
        texts << label->text();
    for (const EditBox *box :
         { form.Edit1, form.Edit2, form.Edit6, form.Edit11, form.Edit13, form.Edit14 })
        texts << box->text();
    texts << QString::number(form.RadioGroup2->itemIndex());
    return texts;
}

void replaceFile(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

} // namespace

Q_DECLARE_METATYPE(List)

class ReloadTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheChoice_data()
    {
        QTest::addColumn<List>("list");
        QTest::addColumn<int>("picked"); // by the user before the file changes
        QTest::addColumn<QByteArray>("after"); // the file's bytes now; empty: a folder
        QTest::addColumn<int>("kept"); // the entry chosen after the reload, -1 none
        QTest::addColumn<QString>("name"); // its name
        QTest::addColumn<bool>("filled"); // the boxes filled from it, else left as they were
        QTest::addColumn<QString>("failure"); // the error box's message, empty when none

        QTest::newRow("camera kept by name, its numbers changed")
            << List::Cameras << 1
            << QByteArray("Cam A\r\n1000\r\n1000\r\n9\r\n9\r\nCam B\r\n800\r\n600\r\n5.6\r\n5.6\r\n"
                          "Cam C\r\n3000\r\n2000\r\n3.8\r\n3.8\r\n")
            << 1 << "Cam B" << true << "";
        QTest::newRow("camera moved up")
            << List::Cameras << 1
            << QByteArray("Cam B\r\n640\r\n480\r\n9.9\r\n9.9\r\nCam A\r\n1000\r\n1000\r\n9\r\n9\r\n"
                          "Cam C\r\n3000\r\n2000\r\n3.8\r\n3.8\r\n")
            << 0 << "Cam B" << true << "";
        QTest::newRow("camera renamed: the entry at its place")
            << List::Cameras << 1
            << QByteArray("Cam A\r\n1000\r\n1000\r\n9\r\n9\r\nCam X\r\n2000\r\n1500\r\n4\r\n4\r\n"
                          "Cam C\r\n3000\r\n2000\r\n3.8\r\n3.8\r\n")
            << 1 << "Cam X" << true << "";
        QTest::newRow("last camera deleted: the new last")
            << List::Cameras << 2
            << QByteArray(
                   "Cam A\r\n1000\r\n1000\r\n9\r\n9\r\nCam B\r\n640\r\n480\r\n9.9\r\n9.9\r\n")
            << 1 << "Cam B" << true << "";
        QTest::newRow("camera list now empty")
            << List::Cameras << 1 << QByteArray("") << -1 << "" << false << "";
        QTest::newRow("camera file now a folder: said, the list as it was")
            << List::Cameras << 1 << QByteArray() << 1 << "Cam B" << false << "File access denied";
        QTest::newRow("optic moved down")
            << List::Optics << 0
            << QByteArray("Scope B\r\n150\r\n750\r\nScope A\r\n100\r\n1000\r\n") << 1 << "Scope A"
            << true << "";
        QTest::newRow("optic deleted: the one now at its place")
            << List::Optics << 0 << QByteArray("Scope B\r\n150\r\n750\r\n") << 0 << "Scope B"
            << true << "";
        QTest::newRow("object moved down by one added before it")
            << List::Objects << 2
            << QByteArray("SOLAR SYSTEM\r\n\r\nM13\r\nm20\r\nM31\r\nd3\r\nM42\r\nm60\r\n") << 3
            << "M42" << true << "";
        QTest::newRow("object's size changed")
            << List::Objects << 1 << QByteArray("SOLAR SYSTEM\r\n\r\nM31\r\ns90\r\nM42\r\nm60\r\n")
            << 1 << "M31" << true << "";
    }
    void keepsTheChoice()
    {
        QFETCH(List, list);
        QFETCH(int, picked);
        QFETCH(QByteArray, after);
        QFETCH(int, kept);
        QFETCH(bool, filled);
        QFETCH(QString, failure);

        // What the user's pick of that entry gives, in a window started with the new file.
        QStringList expected;
        if (filled) {
            WindowFixture byHand(filesWith(list, after));
            QVERIFY(byHand.show());
            pick(listOf(byHand.form(), list), listOf(byHand.form(), list)->itemText(kept));
            expected = results(byHand.form());
        }

        const QByteArray before = list == List::Cameras ? threeCameras
            : list == List::Objects                     ? threeObjects
                                                        : twoOptics;
        WindowFixture window(filesWith(list, before));
        QVERIFY(window.show());
        PickList *changed = listOf(window.form(), list);
        pick(changed, changed->itemText(picked));
        if (!filled)
            expected = results(window.form());
        const QString path = window.workPath() + "/" + fileOf(list);
        if (after.isNull()) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else {
            replaceFile(path, after);
        }
        QVERIFY(window.takeErrors().isEmpty());
        window->reloadDataFiles();
        const QString folder = QFileInfo(window.workPath()).canonicalFilePath();
        QCOMPARE(
            window.takeErrors(),
            failure.isEmpty()
                ? QStringList()
                : QStringList { QString("%1: \"%2\" in %3.").arg(failure, fileOf(list), folder) });
        QCOMPARE(changed->itemIndex(), kept);
        QTEST(changed->currentText(), "name");
        QCOMPARE(results(window.form()), expected);
    }

    // The film choices, the film's exponent and the object's brightness belong to start-up, not
    // to the lists: they stay; and the settings file is written only at the close.
    void startUpStateStaysAndNothingIsWritten()
    {
        WindowFixture window(filesWith(List::Cameras, threeCameras));
        QVERIFY(window.show());
        pick(window->ComboBox1, window->ComboBox1->itemText(3));
        pick(window->ComboBox2, window->ComboBox2->itemText(2));
        const QStringList before = results(window.form());
        const QString exposure = window->Label26->text();
        window->reloadDataFiles();
        QCOMPARE(window->ComboBox1->itemIndex(), 3);
        QCOMPARE(window->ComboBox2->itemIndex(), 2);
        QCOMPARE(window->Label26->text(), exposure);
        QCOMPARE(results(window.form()), before);
        QVERIFY(!QFile::exists(window.settingsPath()));
        QVERIFY(window.takeErrors().isEmpty());
    }
};

QTEST_MAIN(ReloadTest)
#include "tst_reload.moc"
