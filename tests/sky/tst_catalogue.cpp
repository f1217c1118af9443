// The deep-sky catalogue's reader: the fields of a line, the lines it skips, the files it
// refuses, and the look-ups by designation and common name.
#include "sky/catalogue.h"

#include "calc/errors.h"
#include "sky/names.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace skyframe;

namespace {

// Eleven tab-separated fields with the line feed included: name, type, right ascension,
// declination, major and minor axis, position angle, magnitude, band, other designations, common
// names. Tests that append a twelfth field trim it first, or the addition would fall on a line of
// its own.
const char *const m31Line = "NGC 224\tG\t10.68479\t41.26906\t177.83\t69.66\t35\t3.44\tV\tM 31\t"
                            "Andromeda Galaxy\n";

// Turns a value or its absence into text, so that one string column of a test table can hold both
// "23.63" and "none". QString::number writes up to six significant digits, which keeps 22.9 as
// "22.9".
QString shown(std::optional<double> value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsOfALine()
    {
        // The text mixes both line endings, a comment and an empty line. None of these may count
        // as skipped, and the carriage return must not stay on the last field, or the common name
        // compared below would carry it.
        const sky::Catalogue c(std::string("# comment\r\n") + m31Line
                               + "NGC 869\tOCl\t34.744\t57.11725\t14.4\t\t\t3.7\tV\t\th Persei "
                                 "Cluster\r\n\n");
        QCOMPARE(c.skippedLines(), std::size_t(0));
        QCOMPARE(c.objects().size(), std::size_t(2));
        // The order of the objects is that of the lines, so an index found by a look-up can be
        // used in objects() directly.
        const sky::DeepSkyObject &m31 = c.objects()[0];
        QCOMPARE(m31.name, std::string("NGC 224"));
        QCOMPARE(m31.type, std::string("G"));
        QCOMPARE(*m31.rightAscension, 10.68479);
        QCOMPARE(*m31.declination, 41.26906);
        QCOMPARE(*m31.major, 177.83);
        QCOMPARE(*m31.minor, 69.66);
        QCOMPARE(*m31.positionAngle, 35.0);
        QCOMPARE(*m31.magnitude, 3.44);
        QCOMPARE(m31.band, 'V');
        const sky::DeepSkyObject &h = c.objects()[1];
        // Empty fields read as absent values, not as zero, and do not cause the line to be
        // skipped. The cluster has one axis and no position angle.
        QVERIFY(!h.minor && !h.positionAngle);
        QCOMPARE(h.commonNames, std::string("h Persei Cluster"));
        // Designations are looked up without their blank: "M31" finds the object through its tenth
        // field, "NGC224" through its name.
        QCOMPARE(c.withDesignation("M31"), std::optional<std::size_t>(0));
        QCOMPARE(c.withDesignation("NGC224"), std::optional<std::size_t>(0));
        QCOMPARE(c.withDesignation("NGC869"), std::optional<std::size_t>(1));
        // The key is made by commonNameKey, so the small c of "cluster" still finds the "Cluster"
        // of the line.
        QCOMPARE(c.withCommonName(sky::commonNameKey("h Persei cluster")),
                 std::optional<std::size_t>(1));
        // An unknown designation and an empty common name both give no index.
        QVERIFY(!c.withDesignation("M32"));
        QVERIFY(!c.withCommonName(""));
    }

    void skippedLines_data()
    {
        // Each row spoils one thing in a line. The first has ten fields, one short of the least
        // accepted; the next has thirteen, one more than the line with a surface brightness.
        QTest::addColumn<QString>("line");
        QTest::newRow("too few fields") << "NGC 1\tG\t1\t2\t3\t4\t5\t6\tV\tM 1";
        QTest::newRow("too many fields")
            << QString::fromLatin1(m31Line).trimmed() + "\t23.63\textra";
        QTest::newRow("a surface brightness not a number")
            << QString::fromLatin1(m31Line).trimmed() + "\tfaint";
        QTest::newRow("a surface brightness beyond any sky")
            << QString::fromLatin1(m31Line).trimmed() + "\t99";
        // The tabs are all there, so the count of eleven is right and the empty name alone must
        // cause the skip.
        QTest::newRow("no name") << "\tG\t1\t2\t3\t4\t5\t6\tV\t\t";
        QTest::newRow("not a number") << "NGC 1\tG\tone\t2\t3\t4\t5\t6\tV\t\t";
        // A parser that stops at the first bad character would take 3 from "3x" and 1 from "1,5";
        // the whole field has to be a number.
        QTest::newRow("a number and more") << "NGC 1\tG\t1\t2\t3x\t4\t5\t6\tV\t\t";
        QTest::newRow("a comma") << "NGC 1\tG\t1,5\t2\t3\t4\t5\t6\tV\t\t";
        // Many number parsers accept "inf", so the reader has to refuse it separately.
        QTest::newRow("infinite") << "NGC 1\tG\t1\t2\tinf\t4\t5\t6\tV\t\t";
        QTest::newRow("declination beyond the pole") << "NGC 1\tG\t1\t91\t3\t4\t5\t6\tV\t\t";
        QTest::newRow("an axis of zero") << "NGC 1\tG\t1\t2\t0\t4\t5\t6\tV\t\t";
        QTest::newRow("a band of two letters") << "NGC 1\tG\t1\t2\t3\t4\t5\t6\tVB\t\t";
    }
    void skippedLines()
    {
        QFETCH(QString, line);
        // The bad line comes first and a good one follows, which shows that a skip costs that line
        // alone and the reading goes on.
        const sky::Catalogue c(line.toStdString() + "\n" + m31Line);
        QCOMPARE(c.skippedLines(), std::size_t(1));
        QCOMPARE(c.objects().size(), std::size_t(1));
        QCOMPARE(c.objects()[0].name, std::string("NGC 224"));
    }

    // The surface brightness is the last field; a line of an older file, without it, still reads.
    void surfaceBrightness_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("brightness");
        const QString m31 = QString::fromLatin1(m31Line).trimmed();
        QTest::newRow("a galaxy's") << m31 + "\t23.63"
                                    << "23.63";
        // The trailing tab makes a twelfth field that is empty. It reads as no value, the same as
        // in a line that ends after eleven fields.
        QTest::newRow("none given") << m31 + "\t"
                                    << "none";
        QTest::newRow("an older file's line") << m31 << "none";
    }
    void surfaceBrightness()
    {
        QFETCH(QString, line);
        // The line ends in a carriage return and a line feed, so the return would cling to the
        // brightness, or to the common name in the shorter line, if it were not removed.
        const sky::Catalogue c(line.toStdString() + "\r\n");
        QCOMPARE(c.skippedLines(), std::size_t(0));
        QCOMPARE(c.objects().size(), std::size_t(1));
        const sky::DeepSkyObject &m31 = c.objects()[0];
        QCOMPARE(m31.commonNames, std::string("Andromeda Galaxy"));
        QCOMPARE(*m31.magnitude, 3.44);
        QTEST(shown(m31.surfaceBrightness), "brightness");
    }

    // The installed catalogue reads whole, and its galaxies carry OpenNGC's surface brightness.
    void installedSurfaceBrightness_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("brightness");
        QTest::newRow("M 31") << "M31"
                              << "23.63";
        QTest::newRow("M 51") << "M51"
                              << "22.9";
        QTest::newRow("the Orion Nebula, no galaxy") << "M42"
                                                     << "none";
    }
    void installedSurfaceBrightness()
    {
        // Static, so the file is read once for all the rows. SKYFRAME_SOURCE_DIR has to name the
        // source tree; unset, it gives an empty string and the path starts at the root.
        static const sky::Catalogue installed = sky::readCatalogue(
            (qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/resources/sky/deepsky.tsv")
                .toStdString());
        QCOMPARE(installed.skippedLines(), std::size_t(0));
        QFETCH(QString, designation);
        const auto found = installed.withDesignation(designation.toStdString());
        // QVERIFY leaves the test when nothing was found, before the empty optional is
        // dereferenced below.
        QVERIFY(found);
        QTEST(shown(installed.objects()[*found].surfaceBrightness), "brightness");
    }

    // The first object to claim a name keeps it, but for a Messier object's claim after one that
    // is not; a designation stays the first's.
    void firstClaimKeepsAName_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("commonName");
        // The owner and the designated are indices into objects(): 0 for the first line, 1 for the
        // second.
        QTest::addColumn<int>("owner");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("designated");

        QTest::newRow("two Messier objects")
            << QString::fromLatin1(m31Line) + "M 31\tG\t1\t2\t3\t4\t5\t6\tV\t\tAndromeda Galaxy\n"
            << "andromedagalaxy" << 0 << "M31" << 0;
        // The first line lists NGC 6611 as another designation and keeps it, though the second
        // bears it as its name. The common name passes to the second, because M 16 is among its
        // designations.
        QTest::newRow("a Messier object after another")
            << "IC 4703\tNeb\t274.7\t-13.8\t5.05\t5.05\t90\t6\tV\tNGC 6611\tEagle Nebula\n"
               "NGC 6611\tNeb\t274.7\t-13.8\t120\t25\t\t6\tV\tM 16\tEagle Nebula\n"
            << "eaglenebula" << 1 << "NGC6611" << 0;
        QTest::newRow("a Messier object before another")
            << "NGC 6611\tNeb\t274.7\t-13.8\t120\t25\t\t6\tV\tM 16\tEagle Nebula\n"
               "IC 4703\tNeb\t274.7\t-13.8\t5.05\t5.05\t90\t6\tV\t\tEagle Nebula\n"
            << "eaglenebula" << 0 << "M16" << 0;
        // "Mel 25" starts with an M too. Taken for a Messier object it would win the Hyades from
        // NGC 1, and the owner would be 1.
        QTest::newRow("Melotte is no Messier") << "NGC 1\tOCl\t1\t2\t3\t\t\t6\tV\t\tHyades\n"
                                                  "Mel 25\tOCl\t1\t2\t3\t\t\t6\tV\t\tHyades\n"
                                               << "hyades" << 0 << "MEL25" << 1;
    }
    void firstClaimKeepsAName()
    {
        QFETCH(QString, lines);
        QFETCH(QString, commonName);
        QFETCH(QString, designation);
        const sky::Catalogue c(lines.toStdString());
        QCOMPARE(c.skippedLines(), std::size_t(0));
        // The -1 becomes the largest std::size_t and turns back into -1 as an int, so a name that
        // was not found matches no owner.
        QTEST(int(c.withCommonName(commonName.toStdString()).value_or(-1)), "owner");
        QTEST(int(c.withDesignation(designation.toStdString()).value_or(-1)), "designated");
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "File not found";
        QTest::newRow("a folder") << "folder"
                                  << "File access denied";
        // Opening a pipe for reading normally waits for a writer, and here none comes; the test
        // ends only if the reader refuses the pipe without waiting.
        QTest::newRow("a pipe") << "pipe"
                                << "File access denied";
        QTest::newRow("too large") << "large"
                                   << "larger than 16 MB";
    }
    void refusedFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The folder and what was put in it are removed when the object goes out of scope. For
        // "missing" nothing is made at the path.
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("deepsky.tsv")).toStdString();
        if (kind == QLatin1String("folder")) {
            QVERIFY(::mkdir(path.c_str(), 0700) == 0);
        } else if (kind == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(path.c_str(), 0600) == 0);
        } else if (kind == QLatin1String("large")) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            // Stretches the empty file to one byte over the limit without writing any data, the
            // smallest size that must be refused.
            QVERIFY(::ftruncate(fd, off_t(sky::maxCatalogueBytes) + 1) == 0);
            ::close(fd);
        }
        try {
            sky::readCatalogue(path);
            // Reached when nothing was thrown; without it a file wrongly accepted would pass.
            QFAIL("read");
        } catch (const Error &error) {
            QCOMPARE(QString::fromStdString(error.message()), message);
        }
    }

    void typeNames()
    {
        QCOMPARE(sky::typeName("G"), std::string("galaxy"));
        QCOMPARE(sky::typeName("Cl+N"), std::string("star cluster and nebula"));
        // A type without a known name comes back as it was given.
        QCOMPARE(sky::typeName("Xyz"), std::string("Xyz"));
    }
};

// No window is needed, so the tests run without a display. The moc file included after it is
// needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
