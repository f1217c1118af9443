// frame.conf, the frame view's settings file: read and written as carefully as the settings
// window's file. Only its known keys are read, from a bounded beginning, and only they are
// written back; a pipe, a folder or a device in its place is never waited for or written over; a
// lock file beside it means nothing; a refused save leaves the old file whole and is said once.
#include "failingwrites.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameView.h"
#include "frameview/FrameViewHost.h"
#include "frameview/TargetsWindow.h"
#include "limitedchild.h"
#include "windowfixture.h"

#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace skyframe;

namespace {

QString folderOf(const WindowFixture &window)
{
    return window.configPath() + "/skyframe";
}

QString confPath(const WindowFixture &window)
{
    return folderOf(window) + "/frame.conf";
}

// A window whose settings folder `prepare` fills before the window exists.
DataFiles withFolder(std::function<void(const QString &folder)> prepare)
{
    DataFiles files;
    files.prepare = [prepare = std::move(prepare)](const QString &, const QString &settingsFile) {
        prepare(QFileInfo(settingsFile).path());
    };
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// frame.conf as an earlier version wrote it through QSettings.
const QByteArray earlierConf = "[General]\n"
                               "open=true\n"
                               "geometry=@Rect(30 40 520 460)\n"
                               "seeing=3.4\n"
                               "binning=2\n"
                               "overlap=30\n";

FrameView *openView(WindowFixture &window)
{
    if (!window.show() || !window.frameHost()->view())
        return nullptr;
    return window.frameHost()->view();
}

void setSeeing(FrameView *view, double seeing)
{
    view->findChild<QDoubleSpinBox *>("seeingBox")->setValue(seeing);
}

double seeing(FrameView *view)
{
    return view->findChild<QDoubleSpinBox *>("seeingBox")->value();
}

} // namespace

class FrameConfTest : public QObject {
    Q_OBJECT

public:
    enum class Stand { NamedPipe, Folder, LinkToDeviceNode };
    Q_ENUM(Stand)
    enum class Lock { Folder, NamedPipe, Empty, Garbage };
    Q_ENUM(Lock)
    enum class Breakage { DiskFullAtTheWrite, DiskFullAtTheSync, FileSizeLimit };
    Q_ENUM(Breakage)

private slots:
    void initTestCase() { qputenv("SKYFRAME_TEST_FRAME_VIEW", "1"); }

    // An earlier version's file is read as it was written, and the save writes its known keys in
    // the same forms, and nothing else.
    void knownKeysAreReadAndOnlyTheyWrittenBack()
    {
        WindowFixture window(withFolder([](const QString &folder) {
            writeFile(folder + "/frame.conf",
                      earlierConf + "size=@Size(1 2)\n[Other]\nkey=value\n; a comment\n");
        }));
        FrameView *view = openView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(seeing(view), 3.4);
        QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 2);
        QCOMPARE(view->findChild<QSpinBox *>("overlapBox")->value(), 30);
        QCOMPARE(QRect(view->pos(), view->size()), QRect(30, 40, 520, 460));
        setSeeing(view, 2.5);
        QVERIFY(view->close());
        QCOMPARE(
            readFile(confPath(window)),
            QByteArray("[General]\r\nopen=false\r\ngeometry=@Rect(30 40 520 460)\r\n"
                       "seeing=2.5\r\nbinning=2\r\noverlap=30\r\nplace=\r\n"
                       "cameraAngle=90\r\nphoto=true\r\ncatalogue=\r\n"
                       "targetsGeometry=\r\ntargetsTypes=\r\ntargetsFill=20-90\r\n"
                       "targetsPanels=1\r\ntargetsAltitude=30\r\ntargetsHours=2\r\ntargetsSky=\r\n"
                       "targetsMoon=\r\ntargetsOpen=false\r\nequipmentGeometry=\r\n"
                       "exposureOpen=false\r\nsqm=21\r\nfilterPassband=300\r\n"
                       "filterTransmission=100\r\nobstruction=0\r\ngain=0\r\n"
                       "noiseIncrease=5\r\nsubLength=\r\nsnr=20\r\nfps=\r\ncameraNoise=\r\n"));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // The Targets window comes back at the start as it was left: open when the settings window
    // closed with it open, not after the user closed it.
    void targetsOpenAsLeft()
    {
        QByteArray conf;
        {
            WindowFixture window;
            FrameView *view = openView(window);
            QVERIFY(view);
            QTRY_VERIFY(view->isVisible());
            QVERIFY(!view->targets());
            view->showTargets();
            QVERIFY(view->targets()->isVisible());
            QVERIFY(window->close());
            conf = readFile(confPath(window));
        }
        QVERIFY2(conf.contains("\r\ntargetsOpen=true\r\n"), conf.constData());
        for (bool open : { true, false }) {
            WindowFixture window(withFolder([&](const QString &folder) {
                writeFile(folder + "/frame.conf",
                          open ? conf
                               : QByteArray(conf).replace("targetsOpen=true", "targetsOpen=false"));
            }));
            FrameView *view = openView(window);
            QVERIFY(view);
            QTRY_VERIFY(view->isVisible());
            QCOMPARE(view->targets() && view->targets()->isVisible(), open);
            if (!open)
                continue;
            QVERIFY(view->targets()->close());
            view->saveSettings();
            QVERIFY(readFile(confPath(window)).contains("\r\ntargetsOpen=false\r\n"));
        }
    }

    // A pipe, a folder or a device in frame.conf's place: the view is built without waiting and
    // with its defaults, the refused read and the refused write are each said once, and what
    // stands there stays. Each row runs in a child process with a time and a memory limit.
    void confNotARegularFile_data()
    {
        QTest::addColumn<Stand>("stand");
        QTest::newRow("named pipe without a writer") << Stand::NamedPipe;
        QTest::newRow("folder") << Stand::Folder;
        QTest::newRow("link to a device node") << Stand::LinkToDeviceNode;
    }
    void confNotARegularFile()
    {
        QFETCH(Stand, stand);
        if (!inChildProcess(15))
            return;
        limitAddressSpace(256 << 20);
        bool deviceRefused = false;
        WindowFixture window(withFolder([&](const QString &folder) {
            const QByteArray conf = QFile::encodeName(folder + "/frame.conf");
            switch (stand) {
            case Stand::NamedPipe:
                QCOMPARE(::mkfifo(conf.constData(), 0600), 0);
                break;
            case Stand::Folder:
                QVERIFY(QDir().mkdir(folder + "/frame.conf"));
                break;
            case Stand::LinkToDeviceNode: {
                // A node of the null device of our own, so that no device of the system's is at
                // stake: only root may make one.
                const QByteArray node = QFile::encodeName(folder + "/null");
                deviceRefused = ::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0;
                QVERIFY(deviceRefused || ::symlink(node.constData(), conf.constData()) == 0);
                break;
            }
            }
        }));
        if (deviceRefused)
            QSKIP("only root may make a device node");
        FrameView *view = openView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(window.takeErrors(), QStringList { "Unable to read frame.conf." });
        QCOMPARE(seeing(view), 2.0);
        setSeeing(view, 3.0);
        QVERIFY(view->close());
        QCOMPARE(window.takeErrors(), QStringList { "Unable to write to frame.conf." });
        // Shown, changed and closed again, and the program closed: not said again.
        view->show();
        setSeeing(view, 4.0);
        QVERIFY(view->close());
        view->show();
        window->Savebox->setChecked(false);
        QVERIFY(window->close());
        QCOMPARE(window.takeErrors(), QStringList());

        struct stat info { };
        const QByteArray conf = QFile::encodeName(confPath(window));
        QCOMPARE(::lstat(conf.constData(), &info), 0);
        switch (stand) {
        case Stand::NamedPipe:
            QVERIFY(S_ISFIFO(info.st_mode));
            break;
        case Stand::Folder:
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(QDir(confPath(window)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
            break;
        case Stand::LinkToDeviceNode:
            QVERIFY(S_ISLNK(info.st_mode));
            QCOMPARE(::stat(conf.constData(), &info), 0);
            QVERIFY(S_ISCHR(info.st_mode));
            break;
        }
    }

    // No lock file is made or heeded: whatever a killed run or a stranger left as
    // frame.conf.lock, the save is made and the program ends at once.
    void lockFileMeansNothing_data()
    {
        QTest::addColumn<Lock>("lock");
        QTest::newRow("folder") << Lock::Folder;
        QTest::newRow("named pipe") << Lock::NamedPipe;
        QTest::newRow("empty file") << Lock::Empty;
        QTest::newRow("garbage") << Lock::Garbage;
    }
    void lockFileMeansNothing()
    {
        QFETCH(Lock, lock);
        if (!inChildProcess(15))
            return;
        // The fixture's end is the program's: a wait for the lock there would run into the limit.
        WindowFixture window(withFolder([&](const QString &folder) {
            const QString path = folder + "/frame.conf.lock";
            switch (lock) {
            case Lock::Folder:
                QVERIFY(QDir().mkdir(path));
                break;
            case Lock::NamedPipe:
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                break;
            case Lock::Empty:
                writeFile(path, {});
                break;
            case Lock::Garbage:
                writeFile(path, "\x01\x02 not a process\n");
                break;
            }
        }));
        FrameView *view = openView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        setSeeing(view, 3.0);
        QVERIFY(window->close());
        QCOMPARE(window.takeErrors(), QStringList());
        QVERIFY(readFile(confPath(window)).contains("\r\nseeing=3\r\n"));
        QVERIFY(QFileInfo::exists(confPath(window) + ".lock"));
    }

    // The disk fills, or the file-size limit stops the write: the old file stays byte for byte,
    // and the refusal is said once, however often the view is saved after it. The limit's row
    // runs in a child process: should its signal end the program, it ends only the child.
    void refusedSave_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::newRow("disk full at the write") << Breakage::DiskFullAtTheWrite;
        QTest::newRow("disk full at the sync") << Breakage::DiskFullAtTheSync;
        QTest::newRow("file-size limit") << Breakage::FileSizeLimit;
    }
    void refusedSave()
    {
        QFETCH(Breakage, breakage);
        if (breakage == Breakage::FileSizeLimit && !inChildProcess(15))
            return;
        WindowFixture window(withFolder(
            [](const QString &folder) { writeFile(folder + "/frame.conf", earlierConf); }));
        FrameView *view = openView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        rlimit fileSize {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &fileSize), 0);
        const auto restore = qScopeGuard([&] {
            failingwrites::stop();
            setrlimit(RLIMIT_FSIZE, &fileSize);
        });
        const QByteArray folder = QFile::encodeName(folderOf(window));
        // Before each save: a full disk's next write fails again.
        const auto fill = [&] {
            switch (breakage) {
            case Breakage::DiskFullAtTheWrite:
                failingwrites::failIn(folder, failingwrites::Stage::Write);
                break;
            case Breakage::DiskFullAtTheSync:
                failingwrites::failIn(folder, failingwrites::Stage::Sync);
                break;
            case Breakage::FileSizeLimit: {
                const rlimit limit { 16, fileSize.rlim_max };
                QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
                break;
            }
            }
        };
        fill();
        setSeeing(view, 5.0);
        QVERIFY(view->close());
        QCOMPARE(window.takeErrors(), QStringList { "Unable to write to frame.conf." });
        QCOMPARE(readFile(confPath(window)), earlierConf);
        view->show();
        setSeeing(view, 6.0);
        fill();
        window->Savebox->setChecked(false);
        QVERIFY(window->close());
        QCOMPARE(window.takeErrors(), QStringList());
        QCOMPARE(readFile(confPath(window)), earlierConf);
        QCOMPARE(QDir(folderOf(window)).entryList(QDir::Files | QDir::Hidden),
                 QStringList { "frame.conf" });
    }

    // A rectangle no window has, kept by hand or by a broken run, is no place to restore: each
    // edge QRect works out must stay within int.
    void impossibleGeometryIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("read");
        QTest::newRow("a window") << "@Rect(-30 40 520 460)" << QRect(-30, 40, 520, 460);
        QTest::newRow("the right edge beyond int") << "@Rect(2147483647 0 520 460)" << QRect();
        QTest::newRow("the bottom edge beyond int") << "@Rect(0 2147483647 520 460)" << QRect();
        QTest::newRow("the largest size") << "@Rect(0 0 2147483647 2147483647)" << QRect();
        QTest::newRow("the leftmost place") << "@Rect(-2147483648 0 520 460)" << QRect();
        QTest::newRow("a number beyond int") << "@Rect(4294967326 40 520 460)" << QRect();
    }
    void impossibleGeometryIsRefused()
    {
        QFETCH(QString, text);
        QTEST(rectFromText(text), "read");
    }

    // A 100 MB frame.conf: the view reads its beginning only and writes back a small file. In a
    // child process with less memory than the file and a time limit.
    void hugeConfIsReadOnlyToItsBound()
    {
        if (!inChildProcess(20))
            return;
        WindowFixture window(withFolder([&](const QString &folder) {
            QFile file(folder + "/frame.conf");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\nseeing=3.4\nbinning=2\njunk=");
            const QByteArray chunk(1 << 20, 'x');
            for (int i = 0; i < 100; ++i)
                QCOMPARE(file.write(chunk), chunk.size());
            file.write("\noverlap=30\n");
        }));
        limitAddressSpace(64 << 20);
        FrameView *view = openView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(seeing(view), 3.4);
        QCOMPARE(view->findChild<QSpinBox *>("binningBox")->value(), 2);
        // Beyond the bound: not read.
        QCOMPARE(view->findChild<QSpinBox *>("overlapBox")->value(), 15);
        QVERIFY(view->close());
        QCOMPARE(window.takeErrors(), QStringList());
        const QByteArray saved = readFile(confPath(window));
        QVERIFY(saved.contains("\r\nseeing=3.4\r\nbinning=2\r\noverlap=15\r\n"));
        QVERIFY(saved.size() < 500);
    }

    // A run killed while its save moved the new file into place leaves the temporary copy: the
    // next save removes such copies older than the running program, and nothing else.
    void saveRemovesLeftoversOfEarlierRuns()
    {
        const QStringList others { "frame.conf.Ab3dEf", "frame.conf.bak", "frame.conf.AbCdEfG",
                                   "Frame.conf.AbCdEf" };
        WindowFixture window(withFolder([&](const QString &folder) {
            const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
            for (const QString &name : others + QStringList { "frame.conf.AbCdEf" }) {
                QFile file(folder + '/' + name);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[General]\n") == 10);
                QVERIFY(file.flush());
                QVERIFY(file.setFileTime(earlier, QFileDevice::FileModificationTime));
            }
        }));
        FrameView *view = openView(window);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        // Written after this program started: another run may be saving right now.
        writeFile(folderOf(window) + "/frame.conf.GhIjKl", {});
        setSeeing(view, 3.0);
        QVERIFY(view->close());
        QStringList expected
            = others + QStringList { "frame.conf", "frame.conf.GhIjKl", "skycalcs.INI" };
        expected.sort();
        window->Savebox->setChecked(true);
        QVERIFY(window->close());
        QCOMPARE(QDir(folderOf(window)).entryList(QDir::Files, QDir::Name), expected);
    }
};

QTEST_MAIN(FrameConfTest)
#include "tst_frameconf.moc"
