// The data-file line reader, record reading and whole-file reading.
#include "calc/errors.h"
#include "data/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace skyframe;

namespace {

// The view points into the array's own buffer, so the array must outlive it and stay unchanged.
// The explicit size keeps NUL bytes inside the view.
std::string_view view(const QByteArray &bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

// A copy that no longer depends on the content it was read from, NUL bytes included.
QByteArray bytes(std::string_view line)
{
    return QByteArray(line.data(), static_cast<qsizetype>(line.size()));
}

QByteArrayList toList(const std::vector<std::string_view> &lines)
{
    QByteArrayList list;
    for (const std::string_view line : lines)
        list.append(bytes(line));
    return list;
}

QByteArrayList names(const textfile::Records &records)
{
    QByteArrayList list;
    for (std::size_t i = 0; i < records.count(); ++i)
        list.append(bytes(records.name(i)));
    return list;
}

// The values are numbered straight through the records, names left out: with three lines per
// record, values 0 and 1 belong to record 0 and values 2 and 3 to record 1.
QByteArrayList values(const textfile::Records &records)
{
    QByteArrayList list;
    for (std::size_t i = 0; i < records.valueCount(); ++i)
        list.append(bytes(records.value(i)));
    return list;
}

// WriteOnly empties an existing file first, so one file name can serve row after row. A failed
// check here is recorded but leaves just this helper, and the caller runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// The tests share one temporary folder as the current folder: initTestCase() fills it before the
// first test and cleanupTestCase() leaves it after the last.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lines_data();
    void lines();
    void records_data();
    void records();
    void recordsViewTheContent();
    void recordNeedsALine();

    void readFileContent_data();
    void readFileContent();
    void readFileErrors_data();
    void readFileErrors();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_previousFolder;
};

void TestTextFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The error rows use relative paths, so a bare file name is covered too.
    m_previousFolder = QDir::currentPath();
    // From here on a relative path, in writeBytes() and in readFile() alike, means a file in the
    // temporary folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    writeBytes("data.txt", "x");
    QVERIFY(QDir().mkdir("folder"));
    writeBytes("locked.txt", "x");
    // Takes away every permission, the owner's read included. Root is not held back by this, so
    // readFileErrors() skips the row for it.
    QVERIFY(QFile::setPermissions("locked.txt", QFileDevice::Permissions()));
    // Opening a pipe to read normally blocks until a writer comes, so a reader that simply opened
    // it would hang the test.
    QCOMPARE(::mkfifo("pipe.txt", 0600), 0);
    // The link's target never reports an end, so a read up to the end of the file would go on
    // until memory ran out.
    QVERIFY(QFile::link("/dev/zero", "zero.txt"));
    QVERIFY(QFile::link("/dev/urandom", "random.txt"));
}

void TestTextFile::cleanupTestCase()
{
    // Leaves the temporary folder before it is removed, so the process does not stay in a folder
    // that is gone.
    QDir::setCurrent(m_previousFolder);
}

void TestTextFile::lines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("CR ends a line") << QByteArray("a\rb\r") << QByteArrayList { "a", "b" };
    QTest::newRow("CR LF is one line end")
        << QByteArray("a\r\nb\r\n") << QByteArrayList { "a", "b" };
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc") << QByteArrayList { "a", "b", "c" };
    QTest::newRow("lone LF stays in the line")
        << QByteArray("a\nb\nc") << QByteArrayList { "a\nb\nc" };
    QTest::newRow("LF before CR stays in the line")
        << QByteArray("a\n\rb") << QByteArrayList { "a\n", "b" };
    QTest::newRow("only the first LF after CR belongs to the end")
        << QByteArray("a\r\n\nb") << QByteArrayList { "a", "\nb" };
    QTest::newRow("CR CR is an empty line")
        << QByteArray("a\r\rb") << QByteArrayList { "a", "", "b" };
    QTest::newRow("CR at the very end adds no line") << QByteArray("a\r") << QByteArrayList { "a" };
    // Unlike empty content, which has no line at all, a single CR ends one line that is empty.
    QTest::newRow("CR alone is one empty line") << QByteArray("\r") << QByteArrayList { "" };
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QByteArrayList { "a", "b" };
    QTest::newRow("empty content") << QByteArray() << QByteArrayList {};
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, "\x1ac" would be one escape and not Ctrl-Z and a 'c'.
    QTest::newRow("Ctrl-Z mid-line ends the content") << QByteArray("a\r\nb\x1a"
                                                                    "c\r\nd")
                                                      << QByteArrayList { "a", "b" };
    // Ctrl-Z straight after a line end adds no empty line.
    QTest::newRow("Ctrl-Z after a line end")
        << QByteArray("a\r\x1a\r\nb") << QByteArrayList { "a" };
    QTest::newRow("Ctrl-Z between CR and LF") << QByteArray("a\r\x1a\nb") << QByteArrayList { "a" };
    QTest::newRow("Ctrl-Z first") << QByteArray("\x1a\r\na") << QByteArrayList {};
    QTest::newRow("BOM belongs to the first line")
        << QByteArray("\xEF\xBB\xBFname\r\n") << QByteArrayList { "\xEF\xBB\xBFname" };
    // The lengths are given because a QByteArray made from a bare literal stops at its first NUL.
    // The six bytes are a, NUL, b, 0xFF, CR and LF; the line keeps the first four.
    QTest::newRow("NUL and high bytes stay")
        << QByteArray("a\0b\xFF\r\n", 6) << QByteArrayList { QByteArray("a\0b\xFF", 4) };
    const QByteArray longLine(1 << 20, 'x');
    QTest::newRow("a line of a megabyte") << longLine + "\r\ny" << QByteArrayList { longLine, "y" };
}

void TestTextFile::lines()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, lines);

    // The reader gives views into `content`, which therefore has to live until the lines are
    // compared.
    textfile::LineReader reader(view(content));
    std::vector<std::string_view> read;
    // atEnd() must decide when to stop, as an empty line is a valid result in the middle of the
    // content.
    while (!reader.atEnd())
        read.push_back(reader.readLine());
    QCOMPARE(toList(read), lines);
    // Reading at the end is no error and keeps giving the empty line.
    QVERIFY(reader.readLine().empty());
    QVERIFY(reader.readLine().empty());
    QVERIFY(reader.atEnd());
    // The records find each line again from where the lines start.
    QCOMPARE(names(textfile::Records(content.toStdString(), 1)), lines);
}

void TestTextFile::records_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("linesPerRecord");
    QTest::addColumn<QByteArrayList>("names");
    // The values of all the records in one list, as values() collects them.
    QTest::addColumn<QByteArrayList>("values");

    QTest::newRow("whole records")
        << QByteArray("A\r\n150\r\n750\r\nB\r\n80\r\n400\r\n") << 3 << QByteArrayList { "A", "B" }
        << QByteArrayList { "150", "750", "80", "400" };
    QTest::newRow("last record without line end")
        << QByteArray("A\r\n1\r\nB\r\n2") << 2 << QByteArrayList { "A", "B" }
        << QByteArrayList { "1", "2" };
    // A record cut short still counts in full: two records of five lines have 2 × 4 = 8 values,
    // and the last two read as empty.
    QTest::newRow("file ends inside a record")
        << QByteArray("A\r\n1\r\n2\r\n3\r\n4\r\nB\r\n5\r\n6\r\n") << 5
        << QByteArrayList { "A", "B" } << QByteArrayList { "1", "2", "3", "4", "5", "6", "", "" };
    // The blank third line becomes the empty name of a second record, whose missing value is empty
    // too.
    QTest::newRow("trailing blank line is one more empty record")
        << QByteArray("A\r\n1\r\n\r\n") << 2 << QByteArrayList { "A", "" }
        << QByteArrayList { "1", "" };
    QTest::newRow("CR at the very end adds no record")
        << QByteArray("A\r1\r") << 2 << QByteArrayList { "A" } << QByteArrayList { "1" };
    QTest::newRow("empty file") << QByteArray() << 5 << QByteArrayList {} << QByteArrayList {};
    // Without a CR the whole content is one line, so it is the name of a single record with an
    // empty value.
    QTest::newRow("LF-only file is one name")
        << QByteArray("A\n1\nB\n2\n") << 2 << QByteArrayList { "A\n1\nB\n2\n" }
        << QByteArrayList { "" };
    QTest::newRow("Ctrl-Z inside a record empties the rest")
        << QByteArray("A\r\n1\r\n2\r\nB\r\n3\x1a\r\n4\r\n") << 3 << QByteArrayList { "A", "B" }
        << QByteArrayList { "1", "2", "3", "" };
    // With just a name per record there are no values, so valueCount() must be 0.
    QTest::newRow("one line per record")
        << QByteArray("A\r\nB\r\n") << 1 << QByteArrayList { "A", "B" } << QByteArrayList {};
}

void TestTextFile::records()
{
    QFETCH(QByteArray, content);
    QFETCH(int, linesPerRecord);
    QFETCH(QByteArrayList, names);
    QFETCH(QByteArrayList, values);

    const textfile::Records records(content.toStdString(), linesPerRecord);
    // The fetched columns hide the helper functions of the same names; the leading :: reaches the
    // functions.
    QCOMPARE(::names(records), names);
    QCOMPARE(::values(records), values);
    // Past the end, as for a list with no chosen item.
    QVERIFY(records.name(records.count()).empty());
    QVERIFY(records.value(records.valueCount()).empty());
}

void TestTextFile::recordsViewTheContent()
{
    // A million records must not mean a million copies: every text points into the content.
    const textfile::Records records("name\r\nvalue", 2);
    // "name" and its CR LF take 4 + 2 = 6 bytes, so the value starts 6 bytes after the name in the
    // same buffer. Had either text been copied, the pointers would not fit.
    QCOMPARE(records.value(0).data(), records.name(0).data() + 6);
}

void TestTextFile::recordNeedsALine()
{
    // A record of no lines would never reach the end.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, textfile::Records("a", 0));
}

void TestTextFile::readFileContent_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty file") << QByteArray();
    // Eleven bytes: three of the BOM, a, CR, LF, b, LF, Ctrl-Z, NUL and 0xFF. The length carries
    // the row past its NUL, and the split literal keeps the 'a' out of the escape before it.
    QTest::newRow("line ends, Ctrl-Z, NUL and high bytes untouched")
        << QByteArray("\xEF\xBB\xBF"
                      "a\r\nb\n\x1a\0\xFF",
                      11);
    // 488,890 digits and 200,000 bytes of line ends, 688,890 bytes in all. The rising numbers make
    // a lost, repeated or swapped block show in the comparison.
    QByteArray large;
    for (int i = 0; i < 100000; ++i)
        large += QByteArray::number(i) + "\r\n";
    QTest::newRow("larger than one read") << large;
}

void TestTextFile::readFileContent()
{
    QFETCH(QByteArray, bytes);

    writeBytes("content.txt", bytes);
    const std::string content = textfile::readFile("content.txt");
    QCOMPARE(QByteArray::fromStdString(content), bytes);
    // With a bound: the beginning, however the bound falls against the reads.
    for (const qsizetype limit : { qsizetype(0), qsizetype(1), qsizetype(4097), bytes.size() }) {
        // A bound of 0 gives nothing, and one at or above the file's size gives the whole file, as
        // left() does: 4097 on the eleven-byte row returns all eleven.
        const std::string beginning = textfile::readFile("content.txt", std::size_t(limit));
        QCOMPARE(QByteArray::fromStdString(beginning), bytes.left(limit));
    }
}

void TestTextFile::readFileErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // ENOENT comes with two messages: "File not found" where the folder exists, and "Invalid
    // filename" where the folder itself is missing. The code alone does not tell them apart.
    QTest::newRow("missing file") << "absent.txt" << ENOENT << "File not found";
    QTest::newRow("missing file in a folder") << "folder/absent.txt" << ENOENT << "File not found";
    QTest::newRow("missing folder") << "absent/data.txt" << ENOENT << "Invalid filename";
    QTest::newRow("file used as a folder") << "data.txt/inner.txt" << ENOTDIR << "Invalid filename";
    // A folder keeps its own code, EISDIR, but shares its message with the EACCES rows.
    QTest::newRow("a folder") << "folder" << EISDIR << "File access denied";
    QTest::newRow("no read permission") << "locked.txt" << EACCES << "File access denied";
    // Neither waits for a writer nor reads on without end: only regular files are read.
    QTest::newRow("a named pipe without a writer") << "pipe.txt" << EACCES << "File access denied";
    QTest::newRow("a link to /dev/zero") << "zero.txt" << EACCES << "File access denied";
    QTest::newRow("a link to /dev/urandom") << "random.txt" << EACCES << "File access denied";
}

void TestTextFile::readFileErrors()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QString, message);

    // Checked before the read, since for root the locked file opens and the missing error would
    // count as a failure.
    if (path == "locked.txt" && ::geteuid() == 0)
        QSKIP("root reads every file whatever its permissions");
    try {
        textfile::readFile(QFile::encodeName(path).toStdString());
        // Reached only if readFile() returned. QFAIL records the failure and returns, so the
        // handler below does not see it; an exception of another type is not caught there either.
        QFAIL("no error");
    } catch (const InOutError &error) {
        QCOMPARE(error.code(), code);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
