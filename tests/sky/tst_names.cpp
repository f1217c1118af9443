// The name matcher: the spellings of each catalogue's designations, common names, two objects in
// one name, the common names an object list writes beside designations, and what every entry of
// the example object list resolves to: a body of tonight's sky, the real catalogue's objects, or
// nothing for the headings and the double stars.
#include "sky/names.h"

#include "data/textfile.h"
#include "sky/ephemeris.h"

#include <QTest>

using namespace skyframe;

namespace {

// These tests feed names to the name matcher and compare what it returns, flattened into one
// string, with the expected text. The matching tests read the real catalogue and the example list
// from the source tree, each loaded once on first use and then shared read-only. Most tests are
// table-driven: Qt Test runs a slot ending in _data first, then runs its partner once per row. One
// last table gives the expected outcome for each example list entry, paired with it by position,
// so an edit to that list needs the matching edit here.
struct Expected {
    const char *name;
    const char *objects; // "body: Saturn", or the catalogue names, " + " between two; empty: none
};

// Every entry of data/objdata.txt, in its order.
constexpr Expected exampleList[] = {
    { "SOLAR SYSTEM", "" },
    { "Sun", "body: Sun" },
    { "Moon", "body: Moon" },
    { "Mercury", "body: Mercury" },
    { "Venus", "body: Venus" },
    { "Mars", "body: Mars" },
    { "Jupiter", "body: Jupiter" },
    { "Saturn", "body: Saturn" },
    { "Saturn (with rings)", "body: Saturn" },
    { "Uranus", "body: Uranus" },
    { "Neptune", "body: Neptune" },
    { "Pluto", "body: Pluto" },
    { "MESSIER OBJECTS", "" },
    { "M1 Crab Nebula", "NGC 1952" },
    { "M2", "NGC 7089" },
    { "M3", "NGC 5272" },
    { "M4", "NGC 6121" },
    { "M5", "NGC 5904" },
    { "M6 Butterfly Cluster", "NGC 6405" },
    { "M7 Ptolemy's Cluster", "NGC 6475" },
    { "M8 Lagoon Nebula", "NGC 6523" },
    { "M9", "NGC 6333" },
    { "M10", "NGC 6254" },
    { "M11 Wild Duck Cluster", "NGC 6705" },
    { "M12", "NGC 6218" },
    { "M13 Hercules Cluster", "NGC 6205" },
    { "M14", "NGC 6402" },
    { "M15", "NGC 7078" },
    { "M16 Eagle Nebula", "NGC 6611" },
    { "M17 Omega Nebula", "NGC 6618" },
    { "M18", "NGC 6613" },
    { "M19", "NGC 6273" },
    { "M20 Trifid Nebula", "NGC 6514" },
    { "M21", "NGC 6531" },
    { "M22", "NGC 6656" },
    { "M23", "NGC 6494" },
    { "M24 Small Sagittarius Star Cloud", "IC 4715" },
    { "M25", "IC 4725" },
    { "M26", "NGC 6694" },
    { "M27 Dumbbell Nebula", "NGC 6853" },
    { "M28", "NGC 6626" },
    { "M29", "NGC 6913" },
    { "M30", "NGC 7099" },
    { "M31 Andromeda Galaxy", "NGC 224" },
    { "M32", "NGC 221" },
    { "M33 Triangulum Galaxy", "NGC 598" },
    { "M34", "NGC 1039" },
    { "M35", "NGC 2168" },
    { "M36", "NGC 1960" },
    { "M37", "NGC 2099" },
    { "M38", "NGC 1912" },
    { "M39", "NGC 7092" },
    { "M40 Winnecke 4", "M 40" },
    { "M41", "NGC 2287" },
    { "M42 Orion Nebula", "NGC 1976" },
    { "M43 Mairan's Nebula", "NGC 1982" },
    { "M44 Beehive Cluster", "NGC 2632" },
    { "M45 Pleiades", "Mel 22" },
    { "M46", "NGC 2437" },
    { "M47", "NGC 2422" },
    { "M48", "NGC 2548" },
    { "M49", "NGC 4472" },
    { "M50", "NGC 2323" },
    { "M51 Whirlpool Galaxy", "NGC 5194" },
    { "M52", "NGC 7654" },
    { "M53", "NGC 5024" },
    { "M54", "NGC 6715" },
    { "M55", "NGC 6809" },
    { "M56", "NGC 6779" },
    { "M57 Ring Nebula", "NGC 6720" },
    { "M58", "NGC 4579" },
    { "M59", "NGC 4621" },
    { "M60", "NGC 4649" },
    { "M61", "NGC 4303" },
    { "M62", "NGC 6266" },
    { "M63 Sunflower Galaxy", "NGC 5055" },
    { "M64 Black Eye Galaxy", "NGC 4826" },
    { "M65", "NGC 3623" },
    { "M66", "NGC 3627" },
    { "M67", "NGC 2682" },
    { "M68", "NGC 4590" },
    { "M69", "NGC 6637" },
    { "M70", "NGC 6681" },
    { "M71", "NGC 6838" },
    { "M72", "NGC 6981" },
    { "M73", "NGC 6994" },
    { "M74", "NGC 628" },
    { "M75", "NGC 6864" },
    { "M76 Little Dumbbell Nebula", "NGC 650" },
    { "M77 Cetus A", "NGC 1068" },
    { "M78", "NGC 2068" },
    { "M79", "NGC 1904" },
    { "M80", "NGC 6093" },
    { "M81 Bode's Galaxy", "NGC 3031" },
    { "M82 Cigar Galaxy", "NGC 3034" },
    { "M83 Southern Pinwheel Galaxy", "NGC 5236" },
    { "M84", "NGC 4374" },
    { "M85", "NGC 4382" },
    { "M86", "NGC 4406" },
    { "M87 Virgo A", "NGC 4486" },
    { "M88", "NGC 4501" },
    { "M89", "NGC 4552" },
    { "M90", "NGC 4569" },
    { "M91", "NGC 4548" },
    { "M92", "NGC 6341" },
    { "M93", "NGC 2447" },
    { "M94", "NGC 4736" },
    { "M95", "NGC 3351" },
    { "M96", "NGC 3368" },
    { "M97 Owl Nebula", "NGC 3587" },
    { "M98", "NGC 4192" },
    { "M99 Coma Pinwheel", "NGC 4254" },
    { "M100", "NGC 4321" },
    { "M101 Pinwheel Galaxy", "NGC 5457" },
    { "M102 Spindle Galaxy", "NGC 5866" },
    { "M103", "NGC 581" },
    { "M104 Sombrero Galaxy", "NGC 4594" },
    { "M105", "NGC 3379" },
    { "M106", "NGC 4258" },
    { "M107", "NGC 6171" },
    { "M108", "NGC 3556" },
    { "M109", "NGC 3992" },
    { "M110", "NGC 205" },
    { "OTHER OBJECTS", "" },
    { "NGC 7000 North America Nebula", "NGC 7000" },
    { "IC 5070 Pelican Nebula", "IC 5070" },
    { "Double Cluster (NGC 869 + NGC 884)", "NGC 869 + NGC 884" },
    { "NGC 6960 Western Veil Nebula", "NGC 6960" },
    { "NGC 6992 Eastern Veil Nebula", "NGC 6992" },
    { "NGC 7293 Helix Nebula", "NGC 7293" },
    { "NGC 2237 Rosette Nebula", "NGC 2237" },
    { "Barnard 33 Horsehead Nebula", "B 33" },
    { "IC 434 (Horsehead background nebula)", "IC 434" },
    { "NGC 2024 Flame Nebula", "NGC 2024" },
    { "NGC 1977 Running Man Nebula", "NGC 1977" },
    { "NGC 1499 California Nebula", "NGC 1499" },
    { "IC 1805 Heart Nebula", "IC 1805" },
    { "IC 1848 Soul Nebula", "IC 1848" },
    { "IC 1396 (Elephant's Trunk region)", "IC 1396" },
    { "NGC 281 Pacman Nebula", "NGC 281" },
    { "NGC 2264 Christmas Tree Cluster / Cone Nebula", "NGC 2264" },
    { "IC 2118 Witch Head Nebula", "NGC 1909" },
    { "IC 410", "IC 410" },
    { "IC 443 Jellyfish Nebula", "IC 443" },
    { "NGC 6334 Cat's Paw Nebula", "NGC 6334" },
    { "NGC 2359 Thor's Helmet", "NGC 2359" },
    { "NGC 6888 Crescent Nebula", "NGC 6888" },
    { "NGC 7635 Bubble Nebula", "NGC 7635" },
    { "NGC 7023 Iris Nebula", "NGC 7023" },
    { "IC 5146 Cocoon Nebula", "IC 5146" },
    { "IC 405 Flaming Star Nebula", "IC 405" },
    { "Sh2-155 Cave Nebula (C9)", "C 9" },
    { "NGC 3372 Eta Carinae Nebula", "NGC 3372" },
    { "NGC 2070 Tarantula Nebula", "NGC 2070" },
    { "NGC 6543 Cat's Eye Nebula", "NGC 6543" },
    { "NGC 7009 Saturn Nebula", "NGC 7009" },
    { "NGC 2392 Eskimo Nebula", "NGC 2392" },
    { "NGC 7662 Blue Snowball", "NGC 7662" },
    { "NGC 3242 Ghost of Jupiter", "NGC 3242" },
    { "NGC 147 (Andromeda companion)", "NGC 147" },
    { "NGC 185 (Andromeda companion)", "NGC 185" },
    { "NGC 253 Sculptor Galaxy", "NGC 253" },
    { "NGC 891", "NGC 891" },
    { "NGC 4565 Needle Galaxy", "NGC 4565" },
    { "NGC 2403", "NGC 2403" },
    { "IC 342", "IC 342" },
    { "NGC 6946 Fireworks Galaxy", "NGC 6946" },
    { "NGC 7331", "NGC 7331" },
    { "NGC 4631 Whale Galaxy", "NGC 4631" },
    { "NGC 3628 (Leo Triplet)", "NGC 3628" },
    { "NGC 6822 Barnard's Galaxy", "NGC 6822" },
    { "NGC 5128 Centaurus A", "NGC 5128" },
    { "NGC 5139 Omega Centauri", "NGC 5139" },
    { "NGC 104 47 Tucanae", "NGC 104" },
    { "Large Magellanic Cloud", "ESO056-115" },
    { "Small Magellanic Cloud", "NGC 292" },
    { "Hyades (Mel 25)", "C 41" },
    { "Coalsack (C99)", "C 99" },
    { "Albireo (beta Cygni A-B)", "" },
    { "Mizar A-B (zeta UMa)", "" },
    { "Mizar-Alcor", "" },
    { "Epsilon Lyrae (eps1-eps2)", "" },
    { "Epsilon1 Lyrae (A-B)", "" },
    { "Epsilon2 Lyrae (C-D)", "" },
    { "Almach (gamma1 And A-B)", "" },
    { "Castor (alpha Gem A-B)", "" },
    { "Cor Caroli (alpha2 CVn)", "" },
    { "Izar (epsilon Boo)", "" },
    { "Algieba (gamma1 Leo A-B)", "" },
    { "Rigel (beta Ori A-B)", "" },
    { "Porrima (gamma Vir A-B)", "" },
    { "61 Cygni A-B", "" },
    { "Alpha Centauri A-B", "" },
};

// The source tree's root comes from the environment variable SKYFRAME_SOURCE_DIR, so the test can
// run from any working directory. When the variable is unset the root is an empty string, and
// "data/objdata.txt" turns into "/data/objdata.txt", a path from the file system's root.
QString sourceFile(const char *path)
{
    return qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(path);
}

// Returned by reference, so the indices in a match can be looked up in the very object that was
// searched.
const sky::Catalogue &realCatalogue()
{
    // A function-local static is built at the first call, after main has started, so it depends on
    // no order among global initialisers. Later calls reuse it and the file is read once per run.
    static const sky::Catalogue catalogue(
        textfile::readFile(sourceFile("resources/sky/deepsky.tsv").toStdString()));
    return catalogue;
}

// The entries keep the order of the file. Both the list of names and the entry-by-entry check rely
// on that order and on the same loaded records.
const textfile::Records &exampleRecords()
{
    static const textfile::Records records(
        textfile::readFile(sourceFile("data/objdata.txt").toStdString()), 2);
    return records;
}

// Collects the names the example list gives its objects. It takes its entries from
// exampleRecords(), so the first call here also loads that file if no test has done so yet.
const sky::ListNames &exampleListNames()
{
    // The lambda runs once and lets the finished list be const: it is filled through a local
    // variable and can't be changed by one test under another.
    static const sky::ListNames names = [] {
        sky::ListNames list;
        // Each entry is handed over whole, headings and solar system bodies included. Picking out
        // designations and common names is left to add(), as in "M77 Cetus A", where "Cetus A" is
        // the part a later search can use.
        for (std::size_t i = 0; i < exampleRecords().count(); ++i)
            list.add(exampleRecords().name(i));
        return list;
    }();
    return names;
}

// Turns a search into text that a table row can hold: the catalogue names of the objects found, in
// the order findObjects() gives them. "Double Cluster (NGC 869 + NGC 884)" becomes "NGC 869 + NGC
// 884", so a swapped order fails the comparison. No match gives an empty string. With the default
// null list, only the catalogue is searched.
QString resolved(const sky::Catalogue &catalogue, const QString &name,
                 const sky::ListNames *list = nullptr)
{
    QStringList names;
    // A match holds an index into catalogue.objects(), not a name, so it has to be looked up in
    // the same catalogue that was searched. The text is the object's own catalogue name, which can
    // differ from what was asked: "M31" yields "NGC 224".
    for (const sky::Found &f : sky::findObjects(catalogue, name.toStdString(), list))
        names << QString::fromStdString(catalogue.objects()[f.object].name);
    return names.join(QStringLiteral(" + "));
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls them itself, so a new test
// needs no registration, but its data slot must carry the same name plus "_data".
class NamesTest : public QObject {
    Q_OBJECT

private slots:
    // Rows for reading designations out of text, with no catalogue involved. Each result is
    // written as key=shown: the key is in capitals without blanks, so different spellings compare
    // equal, and the shown form is the one for display. "Sh 2 - 155" gives "SH2-155=Sh2-155".
    void designations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys"); // key=shown, comma-separated

        QTest::newRow("Messier") << "M31"
                                 << "M31=M31";
        QTest::newRow("Messier with a space") << "M 31"
                                              << "M31=M31";
        QTest::newRow("Messier in words") << "Messier 31"
                                          << "M31=M31";
        QTest::newRow("NGC") << "NGC 7000"
                             << "NGC7000=NGC 7000";
        QTest::newRow("NGC without a space") << "NGC7000"
                                             << "NGC7000=NGC 7000";
        // Leading zeros are dropped from both forms, so NGC0224 and NGC 224 share the key NGC224.
        QTest::newRow("NGC with leading zeros") << "NGC0224"
                                                << "NGC224=NGC 224";
        QTest::newRow("NGC in lower case") << "ngc 891"
                                           << "NGC891=NGC 891";
        QTest::newRow("IC") << "IC 434"
                            << "IC434=IC 434";
        QTest::newRow("Barnard") << "Barnard 33"
                                 << "B33=B 33";
        QTest::newRow("Barnard short") << "B33"
                                       << "B33=B 33";
        QTest::newRow("Sharpless") << "Sh2-155"
                                   << "SH2-155=Sh2-155";
        QTest::newRow("Sharpless with spaces") << "Sh 2 - 155"
                                               << "SH2-155=Sh2-155";
        // The word stands for the whole prefix "Sh2-", so the 2 isn't written. After the short
        // form "Sh" it is required, as the row with "Sh 155" shows.
        QTest::newRow("Sharpless in words") << "Sharpless 155"
                                            << "SH2-155=Sh2-155";
        QTest::newRow("Caldwell") << "C9"
                                  << "C9=C 9";
        QTest::newRow("Caldwell in words") << "Caldwell 14"
                                           << "C14=C 14";
        QTest::newRow("Melotte") << "Hyades (Mel 25)"
                                 << "MEL25=Mel 25";
        QTest::newRow("a dot between") << "M.31"
                                       << "M31=M31";
        QTest::newRow("two designations") << "Double Cluster (NGC 869 + NGC 884)"
                                          << "NGC869=NGC 869,NGC884=NGC 884";
        // "C9" and "C 9" both give the key C9, so the second is left out. The rest stay in the
        // order in which they appear in the text.
        QTest::newRow("three, one twice") << "Sh2-155 Cave Nebula (C9), C 9"
                                          << "SH2-155=Sh2-155,C9=C 9";
        QTest::newRow("a word that starts with the letter") << "Mizar A-B (zeta UMa)"
                                                            << "";
        // The number must end where the word does. "M31A" is rejected as a whole, not cut down to
        // M31.
        QTest::newRow("a letter after the number") << "M31A"
                                                   << "";
        QTest::newRow("inside a word") << "Epsilon1 Lyrae"
                                       << "";
        QTest::newRow("a letter without a number") << "Epsilon2 Lyrae (C-D)"
                                                   << "";
        QTest::newRow("Sh without its 2") << "Sh 155"
                                          << "";
        // A number that is too long rejects the designation; it isn't shortened to its first
        // digits, which would name a different object.
        QTest::newRow("seven digits") << "NGC 1234567"
                                      << "";
        // The accented letter is two bytes in UTF-8, neither of them an ASCII letter. It must
        // still count as part of the word, or the M after it would look like the start of a
        // designation.
        QTest::newRow("beyond ASCII before") << "\u00e9M31"
                                             << "";
    }
    void designations()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QStringList found;
        // The name goes in as UTF-8 bytes, and the results are joined with commas in the order
        // found. A text without designations gives an empty string, which is what the rejecting
        // rows expect.
        for (const sky::Designation &d : sky::designationsIn(name.toStdString()))
            found << QString::fromStdString(d.key) + QLatin1Char('=')
                    + QString::fromStdString(d.shown);
        QCOMPARE(found.join(QLatin1Char(',')), keys);
    }

    // Rows searched with the catalogue alone, to fix how a common name and a designation in the
    // same text are weighed against each other.
    void commonNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("objects");

        QTest::newRow("as catalogued") << "Andromeda Galaxy"
                                       << "NGC 224";
        QTest::newRow("case aside") << "ORION NEBULA"
                                    << "NGC 1976";
        QTest::newRow("punctuation aside") << "Bodes Galaxy"
                                           << "NGC 3031";
        QTest::newRow("a part in brackets") << "The Hyades? (Hyades)"
                                            << "C 41";
        // The designation wins over a common name that belongs elsewhere: "Andromeda Galaxy" by
        // itself is NGC 224, but M33 in front of it makes the answer NGC 598.
        QTest::newRow("a designation first") << "M33 Andromeda Galaxy"
                                             << "NGC 598";
        // One object is expected, not two joined by " + ", so a name shared by several rows has to
        // settle on a single match.
        QTest::newRow("a Messier object before a row of the same name") << "Eagle Nebula"
                                                                        << "NGC 6611";
        // M102 is the exception to the designation deciding alone: the name beside it picks the
        // reading. M102 by itself is NGC 5457, and with "Spindle Galaxy" it is NGC 5866, even
        // though that name alone means NGC 3115 in the catalogue.
        QTest::newRow("the disputed M102 read by its common name") << "M102 Spindle Galaxy"
                                                                   << "NGC 5866";
        QTest::newRow("the disputed M102 alone, as the catalogue reads it") << "M102"
                                                                            << "NGC 5457";
        // The catalogue by itself finds nothing for "Pinwheel Galaxy", so the name can't change
        // the reading and M102 keeps its usual object.
        QTest::newRow("the disputed M102 with another name") << "M102 (Pinwheel Galaxy)"
                                                             << "NGC 5457";
        QTest::newRow("a designation the catalogue lacks") << "NGC 99999"
                                                           << "";
        QTest::newRow("nothing") << ""
                                 << "";
        // Splitting this text at its brackets and slash leaves only blank parts. They must match
        // nothing, not some object whose common name is empty.
        QTest::newRow("blanks") << "  ( ) / "
                                << "";
    }
    void commonNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, objects);
        QCOMPARE(resolved(realCatalogue(), name), objects);
    }

    // A common name the example list writes beside a designation means that entry's objects,
    // whatever the catalogue gives the name to; the others are the catalogue's.
    void listNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("withTheList");
        QTest::addColumn<QString>("catalogueAlone");

        // The list has "NGC 2024 Flame Nebula", so its name leads to NGC 2024, while the catalogue
        // gives the same name to IC 434.
        QTest::newRow("the catalogue names another") << "Flame Nebula"
                                                     << "NGC 2024"
                                                     << "IC 434";
        QTest::newRow("beside a disputed designation") << "Spindle Galaxy"
                                                       << "NGC 5866"
                                                       << "NGC 3115";
        QTest::newRow("the catalogue has no such name") << "pinwheel galaxy"
                                                        << "NGC 5457"
                                                        << "";
        // The list's entry carries two designations, so one common name returns both objects. The
        // catalogue alone answers with the single object C 14.
        QTest::newRow("beside two designations") << "Double Cluster"
                                                 << "NGC 869 + NGC 884"
                                                 << "C 14";
        QTest::newRow("a part after a slash") << "Cone Nebula"
                                              << "NGC 2264"
                                              << "";
        QTest::newRow("in brackets") << "Horsehead background nebula"
                                     << "IC 434"
                                     << "";
        QTest::newRow("both agree") << "Eagle Nebula"
                                    << "NGC 6611"
                                    << "NGC 6611";
        // This entry has no designation to tie the name to, so the list adds nothing and the
        // catalogue's answer stands in both columns.
        QTest::newRow("in the list without a designation") << "Large Magellanic Cloud"
                                                           << "ESO056-115"
                                                           << "ESO056-115";
        // A designation in the searched text also outranks the list: "Flame Nebula" would lead to
        // NGC 2024 there, but IC 434 is named outright.
        QTest::newRow("a designation of its own") << "IC 434 Flame Nebula"
                                                  << "IC 434"
                                                  << "IC 434";
    }
    void listNames()
    {
        QFETCH(QString, name);
        // QTEST compares with the named column of the current row and leaves the slot on a
        // failure, so the catalogue-only check runs just when the one with the list has passed.
        QTEST(resolved(realCatalogue(), name, &exampleListNames()), "withTheList");
        QTEST(resolved(realCatalogue(), name), "catalogueAlone");
    }

    // Typed from its first letters, a name only the example list writes finds its entry's
    // objects too, with the list and without it not.
    void typedListNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("withTheList");
        QTest::addColumn<QString>("catalogueAlone");
        QTest::newRow("a name only the list gives, begun") << "cetus"
                                                           << "NGC 1068"
                                                           << "";
        QTest::newRow("another, its first word") << "Elephant"
                                                 << "IC 1396"
                                                 << "";
        QTest::newRow("whole, beside a designation the catalogue lacks") << "Pinwheel Galaxy"
                                                                         << "NGC 5457"
                                                                         << "";
        QTest::newRow("after a slash") << "Cone Neb"
                                       << "NGC 2264"
                                       << "";
    }
    void typedListNames()
    {
        QFETCH(QString, typed);
        // Builds a fresh index for each call and hands the same list to the index and to the
        // search, so the two runs differ in nothing but the list. The hits are indices into the
        // catalogue's objects, joined as in resolved().
        const auto found = [&](const sky::ListNames *list) {
            const sky::NameIndex index(realCatalogue(), list);
            QStringList names;
            for (std::size_t i : index.find(typed.toStdString(), list))
                names << QString::fromStdString(realCatalogue().objects()[i].name);
            return names.join(QStringLiteral(" + "));
        };
        QTEST(found(&exampleListNames()), "withTheList");
        QTEST(found(nullptr), "catalogueAlone");
    }

    // Every entry of the example list: what the frame view takes it for (a body of tonight's
    // sky, else the catalogue's objects), or that it finds nothing.
    void exampleList()
    {
        const textfile::Records &records = exampleRecords();
        // Checked before the loop because both sequences are read with one index. QCOMPARE returns
        // on a mismatch, so a longer file can't lead to reading past the end of the table.
        QCOMPARE(records.count(), std::size(::exampleList));
        for (std::size_t i = 0; i < records.count(); ++i) {
            // The leading :: is needed: inside this class the plain name means the test slot,
            // which hides the table of the same name.
            const Expected &row = ::exampleList[i];
            const QString name = QString::fromStdString(std::string(records.name(i)));
            // Comparing the names first makes an inserted, renamed or moved entry show up as a
            // name mismatch, not as a puzzling wrong object further down.
            QCOMPARE(name, QString::fromUtf8(row.name));
            // Bodies are asked for first, and the catalogue is searched only when there is none.
            // "Saturn (with rings)" gives "body: Saturn", while "NGC 7009 Saturn Nebula" must not
            // be taken for the planet and goes on to NGC 7009.
            const auto body = sky::bodyNamed(records.name(i));
            QCOMPARE(body ? "body: " + QString::fromStdString(std::string(sky::bodyName(*body)))
                          : resolved(realCatalogue(), name, &exampleListNames()),
                     QString::fromUtf8(row.objects));
        }
    }

    // What a match says it found: the name's own designation, or the common name as written.
    void whatTheMatchCalledIt()
    {
        // The designation and the common name lead to the same galaxy, so a single match is
        // expected. It is labelled "M31", without the blank of the searched text.
        const auto found = sky::findObjects(realCatalogue(), "M 31 Andromeda Galaxy");
        // The size check also guards the next line: front() on an empty result is undefined
        // behaviour, and QCOMPARE leaves the slot before it is reached.
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found.front().as, std::string("M31"));
        const auto byName = sky::findObjects(realCatalogue(), "Large Magellanic Cloud");
        QCOMPARE(byName.size(), std::size_t(1));
        QCOMPARE(byName.front().as, std::string("Large Magellanic Cloud"));
        // A name found through the list is labelled with the common name too, not with NGC 2024,
        // the designation that the list ties it to.
        const auto byTheList
            = sky::findObjects(realCatalogue(), "Flame Nebula", &exampleListNames());
        QCOMPARE(byTheList.size(), std::size_t(1));
        QCOMPARE(byTheList.front().as, std::string("Flame Nebula"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// moc's output, required here because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"
