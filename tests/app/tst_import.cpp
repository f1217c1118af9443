// skyframe --import FILE, run as a user runs it: no display, the data files of the working
// folder; the new entries added and each entry's line, a second run adding nothing, and every
// file that cannot be read or written leaving the data files byte for byte as they were.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Runs the program's import on an ocular.ini with one good and one bad entry for each kind, optic
// and camera, and compares its messages, its exit code and the data files' bytes. Each test works
// in a Folder of its own, which holds copies of the example data files and this text, and whose
// import() returns the outcome as a Run. The order matters: prepare the folder, take dataFiles(),
// import, then compare. SKYFRAME_SOURCE_DIR and SKYFRAME_PROGRAM must be set.
const QByteArray ocularIni = "[General]\n"
                             "oculars_version=3.1\n"
                             "[telescope]\n"
                             "0\\name=Celestron C8 f/10\n"
                             "0\\focalLength=2032\n"
                             "0\\diameter=203\n"
                             "1\\name=Broken\n"
                             "1\\focalLength=0\n"
                             "1\\diameter=80\n"
                             "[ccd]\n"
                             "0\\name=ASI533\n"
                             "0\\resolutionX=3008\n"
                             "0\\resolutionY=3008\n"
                             "0\\pixel_width=3.76\n"
                             "0\\pixel_height=3.76\n"
                             "1\\name=\"Escape \\x1b[2J\"\n"
                             "1\\resolutionX=1e9\n"
                             "1\\resolutionY=10\n"
                             "1\\pixel_width=3\n"
                             "1\\pixel_height=3\n";

// The status stays -1 when the program crashed, timed out or did not start, so such a run can
// match neither the 0 nor the 1 that the tests expect.
struct Run {
    int status = -1;
    QString output;
    QString errors;
};

class Folder {
public:
    Folder()
    {
        const QString data = qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/data/";
        for (const char *name : { "sensordata.txt", "optidata.txt" })
            QFile::copy(data + name, path(name));
        write("ocular.ini", ocularIni);
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // A failure ends the whole test program through qFatal, since a test on half-prepared files
    // would prove nothing.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("%s could not be written", qPrintable(name));
    }

    // A file that cannot be opened reads as "(none)", so dataFiles() also works when a folder
    // stands in the place of optidata.txt: before and after then compare equal as long as it stays
    // that way.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // The data files' bytes, to compare before and after.
    QByteArrayList dataFiles() const { return { read("sensordata.txt"), read("optidata.txt") }; }

    // --import FILE in the folder; `fileSizeLimit` bytes at most for every file it writes.
    Run import(const QString &file, rlim_t fileSizeLimit = RLIM_INFINITY) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        // Keeps the settings of the user who runs the test out of the result, and the program's
        // writes out of that user's settings.
        environment.insert("XDG_CONFIG_HOME", path("config"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_folder.path());
        // Runs in the child process before the program is loaded, so the limit binds the program
        // and not the test. A write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends a process by
        // default, or fails with EFBIG where that signal is ignored; the expected "File too large"
        // is the text of EFBIG.
        program.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit { fileSizeLimit, fileSizeLimit };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        program.start(qEnvironmentVariable("SKYFRAME_PROGRAM"), { "--import", file });
        Run run;
        if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
            return run;
        run.status = program.exitCode();
        run.output = QString::fromLocal8Bit(program.readAllStandardOutput());
        run.errors = QString::fromLocal8Bit(program.readAllStandardError());
        return run;
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private slots:
    // The new entries go to the end of their files, one line each for those added and skipped;
    // a second run finds them all in the lists.
    void addsTheNewEntries()
    {
        const Folder folder;
        const QByteArrayList before = folder.dataFiles();
        const Run first = folder.import("ocular.ini");
        QCOMPARE(first.errors, QString());
        // The escape in the last line starts as the four characters \x1b in the INI text, is
        // decoded to one ESC by the import, and is printed as a visible symbol. 1e9 is quoted as
        // it was written, not as the number it stands for.
        QCOMPARE(
            first.output,
            QStringLiteral(
                "added optic \"Celestron C8 f/10\" to optidata.txt\n"
                "skipped optic \"Broken\": Focal length (mm) 0: must be more than 0\n"
                "added camera \"ASI533\" to sensordata.txt\n"
                "skipped camera \"Escape ␛[2J\": Pixels across 1e9: must be at most 1000000\n"));
        // Skipped entries are no failure: two of the four were refused and the status is still 0.
        QCOMPARE(first.status, 0);
        // Index 0 is the camera file, index 1 the optics file. The fields change places on the
        // way: the INI text has the focal length 2032 before the diameter 203, the record in
        // optidata.txt has the diameter first. Lines end in CR LF.
        QCOMPARE(folder.dataFiles(),
                 QByteArrayList({ before[0] + "ASI533\r\n3008\r\n3008\r\n3.76\r\n3.76\r\n",
                                  before[1] + "Celestron C8 f/10\r\n203\r\n2032\r\n" }));
        const QByteArrayList added = folder.dataFiles();
        const Run second = folder.import("ocular.ini");
        QCOMPARE(
            second.output,
            QStringLiteral(
                "skipped optic \"Celestron C8 f/10\": already in optidata.txt\n"
                "skipped optic \"Broken\": Focal length (mm) 0: must be more than 0\n"
                "skipped camera \"ASI533\": already in sensordata.txt\n"
                "skipped camera \"Escape ␛[2J\": Pixels across 1e9: must be at most 1000000\n"));
        QCOMPARE(second.status, 0);
        QCOMPARE(folder.dataFiles(), added);
    }

    // What cannot be read, or written, ends the run with 1, its reason and no data file changed.
    void refused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("errors");
        QTest::newRow("not INI") << "notini"
                                 << "notini is no INI file: line 1 is neither a "
                                    "[group] nor a key=value";
        QTest::newRow("FIFO") << "fifo"
                              << "fifo is no regular file (a pipe or a device)";
        QTest::newRow("folder") << "folder"
                                << "folder is a folder";
        QTest::newRow("device") << "/dev/zero"
                                << "/dev/zero is no regular file (a pipe or a device)";
        QTest::newRow("100 MB") << "big"
                                << "big is larger than 1 MB, which no ocular.ini is";
        QTest::newRow("missing") << "missing.ini"
                                 << "missing.ini: File not found";
        // This row and the next import the good ocular.ini; refused() recognises them by their
        // tags, so renaming a tag here without changing it there drops the preparation that makes
        // the import fail.
        QTest::newRow("data file unreadable") << "ocular.ini"
                                              << "File access denied: \"optidata.txt\"";
        QTest::newRow("second data file unwritable")
            << "ocular.ini"
            << "no data file changed: optidata.txt: File too large";
    }
    void refused()
    {
        QFETCH(QString, file);
        QFETCH(QString, errors);
        const Folder folder;
        rlim_t limit = RLIM_INFINITY;
        if (file == "notini")
            folder.write(file, "just some words\n");
        // Nobody ever writes to this FIFO, so a plain open for reading would block until import()
        // gives up after 30 seconds; the program has to look at the file's kind first.
        if (file == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(folder.path(file)).constData(), 0600), 0);
        if (file == "folder")
            QVERIFY(QDir(folder.path(".")).mkdir(file));
        // resize() sets the length without writing 100 MB of data.
        if (file == "big") {
            QFile big(folder.path(file));
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(100 * 1024 * 1024));
        }
        // A folder under the file's name cannot be opened as a file by any user, while removed
        // read permission would not stop a test run as root.
        if (QString(QTest::currentDataTag()) == "data file unreadable") {
            QFile::remove(folder.path("optidata.txt"));
            QVERIFY(QDir(folder.path(".")).mkdir("optidata.txt"));
        }
        if (QString(QTest::currentDataTag()) == "second data file unwritable") {
            // The cameras' file is written first and fits; the optics' does not.
            folder.write("sensordata.txt", "Cam\r\n640\r\n480\r\n9.9\r\n9.9\r\n");
            // The camera file above has 25 bytes and the new ASI533 record adds 32, so its 57
            // bytes stay well under this limit. The optics file is still the full example list.
            limit = 1000;
        }
        // Taken after the preparation, so that the files the test itself has replaced count as the
        // state to be kept.
        const QByteArrayList before = folder.dataFiles();
        const Run run = folder.import(file, limit);
        QCOMPARE(run.errors, "skyframe: " + errors + "\n");
        // No "added" line may appear when nothing was kept, even for the camera whose file could
        // be written.
        QCOMPARE(run.output, QString());
        QCOMPARE(run.status, 1);
        QCOMPARE(folder.dataFiles(), before);
        // Looks for leftovers of an interrupted write, files with something after ".txt" in their
        // names, hidden ones included.
        QCOMPARE(QDir(folder.path(".")).entryList({ "*.txt.*" }, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
