// The size guide over the film-exposure area, the data-file viewer with its file list, the
// settings it writes on closing, and handing a data file to the desktop's opener.
#include "windowfixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

using namespace skyframe;

namespace {

// Fills the folder with empty files, so only the names matter to the tests. A failed QVERIFY here
// marks the test as failed but leaves only this helper, so the caller runs on with the names made
// so far.
void createFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        // A name ending in "/" is a folder.
        if (name.endsWith('/')) {
            // The slash is cut off before mkdir, so "folder.txt/" becomes a folder called
            // "folder.txt". mkdir makes one level and fails if the folder is already there.
            QVERIFY(QDir(folder).mkdir(name.chopped(1)));
            continue;
        }
        QFile file(QDir(folder).filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
    }
}

// Returns the texts in row order, so a comparison with the result checks the sorting as well as
// the contents.
QStringList listed(const FileListBox *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// As the platform delivers a double click: a click, then a press that comes with the double
// click, then the release.
void doubleClick(QWidget *widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// The name must match exactly one row: the count is checked before front() is used, since front()
// on an empty list is undefined. The row's rectangle is in the viewport's coordinates, so the
// clicks go to the viewport and not to the list itself.
void doubleClickRow(FileListBox *list, const QString &name)
{
    const auto items = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    doubleClick(list->viewport(), list->visualItemRect(items.front()).center());
}

} // namespace

// Takes the place of the desktop's opener for file URLs.
class Opener : public QObject {
    Q_OBJECT

public:
    // The handler is registered for the whole process and finds its slot by the name "open", so
    // that slot's name and the string must change together. It holds as long as this object lives:
    // create it before the click that opens a file, and let it go at the end of the test.
    Opener() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~Opener() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// A slot whose name ends in "_data" fills the table for the test of the same name, which then runs
// once for each row. The tests build their own WindowFixture on every run, so clicks and files of
// one run don't reach the next.
class ViewerTest : public QObject {
    Q_OBJECT

private slots:
    void sizeGuide_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("guideShown");
        QTest::newRow("at start") << QStringList {} << true;
        QTest::newRow("film exposures hide it") << QStringList { "Button4" } << false;
        QTest::newRow("size guide shows it again") << QStringList { "Button4", "Button3" } << true;
        // The five clicks hide, show, hide, show and hide the guide, so it ends hidden: switching
        // must work repeatedly, not just once each way.
        QTest::newRow("twice round")
            << QStringList { "Button4", "Button3", "Button4", "Button3", "Button4" } << false;
    }
    void sizeGuide()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, guideShown);
        WindowFixture window;
        QVERIFY(window.show());
        // The names in the rows must be object names of buttons in the window, as findChild gives
        // null for an unknown one.
        for (const QString &name : clicks)
            QTest::mouseClick(window->findChild<QPushButton *>(name), Qt::LeftButton);
        QCOMPARE(window->Panel1->isVisible(), guideShown);
        // Exactly one of the two buttons can be seen: the panel covers "Size Guide".
        const QPoint sizeGuideButton = window->Button3->geometry().center();
        // isVisible() stays true for a widget that is merely covered, so childAt() is asked which
        // widget lies on top at the middle of Button3.
        QCOMPARE(window->childAt(sizeGuideButton) == window->Button3, !guideShown);
        QCOMPARE(window->Button4->isVisible(), guideShown);
        QVERIFY(window.takeErrors().isEmpty());
    }

    void openingAndClosingWritesTheSettings_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save ticked") << true;
        QTest::newRow("Save not ticked") << false;
    }
    // The same expectations hold for both rows: the settings are written on closing whether
    // Savebox is ticked or not.
    void openingAndClosingWritesTheSettings()
    {
        QFETCH(bool, save);
        WindowFixture window;
        QVERIFY(window.show());
        window->Savebox->setChecked(save);

        QTest::mouseClick(window->Button5, Qt::LeftButton);
        QCOMPARE(window->Button5->text(), QString("Close file window"));
        QVERIFY(window->FileListBox1->isVisible());
        QVERIFY(window->Label45->isVisible());
        QVERIFY(!window->Label47->isVisible());
        // Opening the list must not write the settings yet; the file may appear only after the
        // second click on the same button.
        QVERIFY(!QFile::exists(window.settingsPath()));

        QTest::mouseClick(window->Button5, Qt::LeftButton);
        QCOMPARE(window->Button5->text(), QString("View data files"));
        QVERIFY(!window->FileListBox1->isVisible());
        QVERIFY(!window->Label45->isVisible());
        QVERIFY(window->Label47->isVisible());
        // The bytes are compared with their CR LF line ends, and Index must follow directly after
        // the section's header.
        QVERIFY(window.readSettings().contains("[Configuration]\r\nIndex=0\r\n"));
        QVERIFY(window.takeErrors().isEmpty());
    }

    void listing_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("shown");
        // By character code "C.txt" would come first, as capitals precede small letters; with case
        // ignored it comes last.
        QTest::newRow("sorted by name, case ignored") << QStringList { "b.txt", "C.txt", "a.txt" }
                                                      << QStringList { "a.txt", "b.txt", "C.txt" };
        // Only a name that ends in ".txt" counts: "txt" has no dot, "old.txt.bak" ends otherwise,
        // and "textfile" has no extension.
        QTest::newRow("other names left out")
            << QStringList { "notes.txt", "image.png", "txt", "old.txt.bak", "textfile" }
            << QStringList { "notes.txt" };
        QTest::newRow("hidden files and folders left out")
            << QStringList { ".hidden.txt", "folder.txt/", "seen.txt" }
            << QStringList { "seen.txt" };
        QTest::newRow("extension in capitals")
            << QStringList { "CAMERAS.TXT" } << QStringList { "CAMERAS.TXT" };
        QTest::newRow("empty folder") << QStringList {} << QStringList {};
    }
    void listing()
    {
        QFETCH(QStringList, files);
        QTemporaryDir folder;
        createFiles(folder.path(), files);
        WindowFixture window;
        QVERIFY(window.show());
        // The list takes the folder that is current when Button5 opens it, so the change must come
        // before the click.
        QDir::setCurrent(folder.path());
        QTest::mouseClick(window->Button5, Qt::LeftButton);
        QTEST(listed(window->FileListBox1), "shown");
        // Compared as QDir and not as text, so that two spellings of the same folder count as
        // equal.
        QCOMPARE(QDir(window->FileListBox1->folder()), QDir(folder.path()));
    }

    void listIsReadAgainOnlyInAnotherFolder()
    {
        QTemporaryDir other;
        createFiles(other.path(), { "other.txt" });
        WindowFixture window;
        QVERIFY(window.show());
        const QStringList dataFiles { "objdata.txt", "optidata.txt", "sensordata.txt" };
        // Expects the list to be open: the first click closes it and the second opens it again, so
        // each call ends with the list in view.
        const auto reopen = [&window] {
            QTest::mouseClick(window->Button5, Qt::LeftButton);
            QTest::mouseClick(window->Button5, Qt::LeftButton);
        };

        QTest::mouseClick(window->Button5, Qt::LeftButton);
        QCOMPARE(listed(window->FileListBox1), dataFiles);
        // The folder is still the one last listed, so the new file must not show after reopening;
        // it turns up only once another folder has been listed in between.
        createFiles(window.workPath(), { "added.txt" });
        reopen();
        QCOMPARE(listed(window->FileListBox1), dataFiles);

        QDir::setCurrent(other.path());
        reopen();
        QCOMPARE(listed(window->FileListBox1), QStringList { "other.txt" });
        QDir::setCurrent(window.workPath());
        reopen();
        // Coming back counts as another folder, since "other.txt" was listed last. The folder is
        // read afresh, and "added.txt" sorts before "objdata.txt".
        QCOMPARE(listed(window->FileListBox1), QStringList { "added.txt" } + dataFiles);
    }

    void openerGetsTheExactPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "notes.txt";
        QTest::newRow("blanks") << "my  camera list .txt";
        QTest::newRow("double quotes") << "the \"big\" scope.txt";
        QTest::newRow("single quotes") << "it's 'mine'.txt";
        QTest::newRow("semicolon and ampersand") << "a;b&c.txt";
        // A shell would run or expand parts of this name; the opener must get the characters
        // themselves.
        QTest::newRow("shell expansions") << "$(touch x) `ls` $HOME *.txt";
        // In a URL put together from plain text, "#" would start the fragment and "?" the query,
        // and "%" would start an escape, so the path would be cut short or altered.
        QTest::newRow("URL characters") << "50% #2 ?.txt";
        QTest::newRow("leading dash") << "-n.txt";
        QTest::newRow("backslash") << "old\\name.txt";
        QTest::newRow("beyond ASCII") << "Sternwarte \u00e9t\u00e9 \u6708.txt";
    }
    void openerGetsTheExactPath()
    {
        QFETCH(QString, name);
        WindowFixture window;
        createFiles(window.workPath(), { name });
        QVERIFY(window.show());
        // Must exist before the double click, or the file would go to the desktop's real opener.
        Opener opener;
        QTest::mouseClick(window->Button5, Qt::LeftButton);
        doubleClickRow(window->FileListBox1, name);
        const QString path = QDir(window.workPath()).filePath(name);
        QCOMPARE(opener.urls.size(), 1);
        QCOMPARE(opener.urls.front().toLocalFile(), path);
        // A result above 32 means that the file was handed over, 32 or less that it was not. This
        // direct call adds a second URL, so the count is checked before it.
        QVERIFY(window->ExecuteFile(QFile::encodeName(path), QString(), window.workPath(), 1) > 32);
        QVERIFY(window.takeErrors().isEmpty());
    }

    void keyOpensTheFileTheKeyboardIsOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("opened");
        // The list takes the focus on its first row without selecting it.
        QTest::newRow("Return on the first row")
            << int(Qt::Key_Return) << false << 0 << "objdata.txt";
        QTest::newRow("keypad Enter on the next")
            << int(Qt::Key_Enter) << true << 1 << "optidata.txt";
        QTest::newRow("Return on the last")
            << int(Qt::Key_Return) << false << 2 << "sensordata.txt";
    }
    void keyOpensTheFileTheKeyboardIsOn()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, downs);
        WindowFixture window;
        QVERIFY(window.show());
        Opener opener;
        QTest::mouseClick(window->Button5, Qt::LeftButton);
        FileListBox *list = window->FileListBox1;
        list->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        // Moving through the list with the arrow keys opens nothing; only the key sent next may do
        // so.
        QVERIFY(opener.urls.isEmpty());
        QTest::keyClick(list, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(opener.urls.size(), 1);
        QFETCH(QString, opened);
        QCOMPARE(opener.urls.front().toLocalFile(), QDir(window.workPath()).filePath(opened));
        // With no Down pressed the first row starts out unselected, so this also shows that the
        // opening key selects the row it opens.
        QCOMPARE(QString::fromUtf8(list->selectedFileName()), opened);
        // A key with Ctrl or Alt is not the opening key; the hint keeps its words.
        QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(opener.urls.size(), 1);
        // The blanks at the end belong to the label's text and are compared too.
        QCOMPARE(window->Label45->text(), QString("Double click on file to open        "));
        QVERIFY(window.takeErrors().isEmpty());
    }

    // Names as the system's bytes that are no UTF-8 (a Latin-1 name, a stray byte): listed with
    // replacement characters among the others, and handed to the opener as they are spelt.
    void namesThatAreNotUtf8()
    {
        WindowFixture window;
        const QByteArray folder = QFile::encodeName(window.workPath());
        for (const QByteArray &name :
             { QByteArray("caf\xE9.txt"), QByteArray("\xFF.TXT"), QByteArray("caf\xE9.png") }) {
            const QByteArray path = folder + '/' + name;
            // Made with the system's own call, because a QString can't carry these bytes unchanged
            // to a file name. O_EXCL makes the call fail if the name is already there.
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            QVERIFY2(fd >= 0, path.constData());
            ::close(fd);
        }
        QVERIFY(window.show());
        Opener opener;
        QTest::mouseClick(window->Button5, Qt::LeftButton);
        const QString replaced(QChar::ReplacementCharacter);
        // The ".png" name is left out by its extension, while ".TXT" in capitals is kept. The
        // replacement character sorts after the letters, so that name comes last.
        QCOMPARE(listed(window->FileListBox1),
                 QStringList({ "caf" + replaced + ".txt", "objdata.txt", "optidata.txt",
                               "sensordata.txt", replaced + ".TXT" }));
        doubleClickRow(window->FileListBox1, "caf" + replaced + ".txt");
        doubleClickRow(window->FileListBox1, replaced + ".TXT");
        QCOMPARE(opener.urls.size(), 2);
        // The slashes are exempt from the encoding, and the byte E9 becomes "%E9", so the URL ends
        // in "/caf%E9.txt". Had the name gone through the listed text, the replacement character's
        // bytes would stand there instead.
        QCOMPARE(opener.urls[0].toEncoded(),
                 "file://" + (folder + "/caf\xE9.txt").toPercentEncoding("/"));
        QCOMPARE(opener.urls[1].toEncoded(),
                 "file://" + (folder + "/\xFF.TXT").toPercentEncoding("/"));
        // Decoding the path must give back the very bytes of the file name, so the comparison is
        // made on byte arrays.
        QCOMPARE(
            QByteArray::fromPercentEncoding(opener.urls[0].path(QUrl::FullyEncoded).toLatin1()),
            folder + "/caf\xE9.txt");
        QVERIFY(window.takeErrors().isEmpty());
    }

    void doubleClickOrReturnInAnEmptyListOpensNothing()
    {
        WindowFixture window(DataFiles { std::nullopt, std::nullopt, std::nullopt, std::nullopt });
        QVERIFY(window.show());
        // Taken here so that the check at the end sees only errors raised by the double click, the
        // key or the call.
        window.takeErrors(); // the missing data files
        Opener opener;
        QTest::mouseClick(window->Button5, Qt::LeftButton);
        QCOMPARE(window->FileListBox1->count(), 0);
        // There is no row to aim at, so a fixed point inside the viewport serves.
        doubleClick(window->FileListBox1->viewport(), QPoint(10, 10));
        window->FileListBox1->setFocus();
        QTest::keyClick(window->FileListBox1, Qt::Key_Return);
        QVERIFY(opener.urls.isEmpty());
        // An empty file name must be refused with a result of 32 or less, without an error being
        // shown.
        QVERIFY(window->ExecuteFile(QByteArray(), QString(), window.workPath(), 1) <= 32);
        QVERIFY(window.takeErrors().isEmpty());
    }

    // Run on a real X server (ctest's viewer_x11): the opener found on PATH is started with the
    // file's URL as its only argument, whatever the name holds.
    void openerOnX11()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server");
        QTemporaryDir stubs;
        const QString report = stubs.filePath("arguments");
        QFile stub(stubs.filePath("xdg-open"));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        // The stub writes the number of its arguments and then each argument on a line of its own.
        // It writes to a ".new" file and renames it at the end, so the report is complete as soon
        // as it exists, which is what the test waits for.
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + report.toUtf8() + ".new'\nmv '"
                   + report.toUtf8() + ".new' '" + report.toUtf8() + "'\n");
        stub.close();
        // Without the execute bit the search along PATH would pass the stub over.
        QVERIFY(stub.setPermissions(stub.permissions() | QFile::ExeOwner));
        // The stub's folder goes in front so that it is found before any installed opener. This
        // must precede the double click, and the setting stays for the rest of the process.
        qputenv("PATH", stubs.path().toUtf8() + ':' + qgetenv("PATH"));

        const QString name = "a \"b\" 'c'; $(d) `e` #%&.txt";
        WindowFixture window;
        createFiles(window.workPath(), { name });
        const QByteArray latin1 = QFile::encodeName(window.workPath()) + "/caf\xE9.txt";
        ::close(::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        QVERIFY(window.show());
        QTest::mouseClick(window->Button5, Qt::LeftButton);
        doubleClickRow(window->FileListBox1, name);
        // The opener runs as a process of its own, so its report is polled for, up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 30000);
        QFile arguments(report);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // For one argument the report splits into "1", the URL and an empty last part. value()
        // gives an empty string for a missing line, so a short report fails the comparison instead
        // of reading past the end.
        const QStringList lines = QString::fromUtf8(arguments.readAll()).split('\n');
        QCOMPARE(lines.value(0), QString("1"));
        QCOMPARE(QUrl(lines.value(1)).toLocalFile(), QDir(window.workPath()).filePath(name));
        // The same QFile is opened again below for the second report. The first report is also
        // removed before the next double click, or the wait would end at once on the old one.
        arguments.close();

        // A name that is no UTF-8 reaches the opener percent-encoded as the system spells it.
        QVERIFY(QFile::remove(report));
        doubleClickRow(window->FileListBox1, "caf" + QString(QChar::ReplacementCharacter) + ".txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 30000);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // The whole report is compared as bytes, which checks the single argument and its spelling
        // together; the path starts with a slash, so the URL has three after "file:".
        QCOMPARE(arguments.readAll(), "1\nfile://" + latin1.toPercentEncoding("/") + "\n");
    }
};

QTEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
