// The data files: loading the camera, object and optic lists at creation, and the list handlers
// that copy a chosen entry's values into the number boxes.
#include "settingswindow/Optic.h"

#include "data/textfile.h"
#include "desktop/qnumtext.h"
#include "settingswindow/calculations/state.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace skyframe {

namespace {

// One side of a data file's records, its names or its values, decoded when read. The lines are
// in the system's encoding. A byte order mark means nothing to the data files: it stays a
// character of the line it starts (the first name of a file saved with one).
class RecordTexts : public TextList {
public:
    enum class Side { Names, Values };
    RecordTexts(std::shared_ptr<const textfile::Records> records, Side side)
        : m_records(std::move(records)), m_side(side)
    {
    }
    qsizetype size() const override
    {
        return qsizetype(m_side == Side::Names ? m_records->count() : m_records->valueCount());
    }
    QString text(qsizetype index) const override { return decoded(line(index)); }
    QString beginning(qsizetype index, qsizetype characters) const override
    {
        // A character of the system's encoding, UTF-8, takes at most 3 bytes for each of its
        // UTF-16 units, and an undecodable byte one unit: 3 bytes a unit and a cut character
        // more are enough.
        return decoded(line(index).substr(0, 3 * std::size_t(characters) + 4)).left(characters);
    }

private:
    std::string_view line(qsizetype index) const
    {
        const auto at = std::size_t(index);
        return m_side == Side::Names ? m_records->name(at) : m_records->value(at);
    }
    QString decoded(std::string_view bytes) const
    {
        return m_decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }

    std::shared_ptr<const textfile::Records> m_records;
    Side m_side;
    mutable QStringDecoder m_decoder { QStringConverter::System,
                                       QStringConverter::Flag::Stateless
                                           | QStringConverter::Flag::ConvertInitialBom };
};

// Why a file could not be loaded, in the old platform's words.
QString loadFailure(const std::exception &error)
{
    if (dynamic_cast<const std::bad_alloc *>(&error)
        || dynamic_cast<const std::length_error *>(&error))
        return QStringLiteral("Out of memory");
    const std::string_view message = errorMessage(error);
    return QString::fromUtf8(message.data(), qsizetype(message.size()));
}

// A data file, the list that shows its names, the store of its values and the list's handler.
struct DataList {
    const char *fileName;
    int linesPerRecord;
    PickList *TConfigform::*list;
    RecordStore *TConfigform::*store;
    void (TConfigform::*change)(QObject *);
};

using F = TConfigform;
const DataList cameras { "sensordata.txt", 5, &F::ComboBox4, &F::Memo2, &F::ComboBox4Change };
const DataList objects { "objdata.txt", 2, &F::ComboBox3, &F::Memo1, &F::ComboBox3Change };
const DataList optics { "optidata.txt", 3, &F::ComboBox5, &F::Memo3, &F::ComboBox5Change };

// Reads a data file from folder into its list and its record store, no item chosen. A file that
// cannot be read, for whatever reason (a system error, or too little memory for it), leaves its
// list as it was and is reported, naming the file and the folder; false then.
bool loadList(const QString &folder, const DataList &data, TConfigform &form)
{
    const QString fileName = QString::fromLatin1(data.fileName);
    const QString path = QDir(folder).filePath(fileName);
    std::shared_ptr<const textfile::Records> records;
    try {
        records = std::make_shared<const textfile::Records>(
            textfile::readFile(QFile::encodeName(path).toStdString()), data.linesPerRecord);
    } catch (const std::exception &error) {
        showError(QStringLiteral("%1: \"%2\" in %3")
                      .arg(loadFailure(error), fileName, QDir::toNativeSeparators(folder)));
        return false;
    }
    (form.*data.list)->fill(std::make_shared<RecordTexts>(records, RecordTexts::Side::Names));
    (form.*data.store)->setLines(std::make_shared<RecordTexts>(records, RecordTexts::Side::Values));
    return true;
}

// The item that stands for the one chosen before a list was read again: the same name, at its
// old place when it is still there; else the item now at its place, or the last one.
int keptChoice(const PickList &list, const QString &name, int index)
{
    if (index >= 0 && index < list.count() && list.itemText(index) == name)
        return index;
    const int named
        = index >= 0 ? list.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    return named >= 0 ? named : std::min(std::max(index, 0), list.count() - 1);
}

} // namespace

void TConfigform::loadDataFiles()
{
    // Start-up: a file that cannot be read leaves its list as created, empty.
    const QString folder = QDir::currentPath();
    loadList(folder, cameras, *this);
    ComboBox1->setItemIndex(0);
    ComboBox2->setItemIndex(0);
    state.FilmExponent = 0.65;
    state.ObjectBrightness = 10;
    loadList(folder, objects, *this);
    loadList(folder, optics, *this);
}

void TConfigform::reloadDataFiles()
{
    runUserEvent([this] {
        const QString folder = QDir::currentPath();
        std::vector<const DataList *> chosen;
        for (const DataList *file : { &cameras, &objects, &optics }) {
            PickList *list = this->*file->list;
            const int index = list->itemIndex();
            const QString name = list->currentText();
            if (!loadList(folder, *file, *this))
                continue;
            list->setItemIndex(keptChoice(*list, name, index));
            if (list->itemIndex() >= 0)
                chosen.push_back(file);
        }
        // In the order in which start-up fills the boxes from the lists.
        for (const DataList *file : { &objects, &cameras, &optics })
            if (std::find(chosen.begin(), chosen.end(), file) != chosen.end())
                (this->*file->change)(this);
    });
}

void TConfigform::ComboBox3Change(QObject *)
{
    const qsizetype index = ComboBox3->itemIndex();
    const QString line = Memo1->line(index).left(21);
    const QString unit = line.left(1);
    const QString size = line.mid(1, 20);
    QString unitName = unit;
    if (unit == QLatin1String("s"))
        unitName = QStringLiteral("Arc Seconds");
    else if (unit == QLatin1String("m"))
        unitName = QStringLiteral("Arc Minutes");
    else if (unit == QLatin1String("d"))
        unitName = QStringLiteral("Degrees");
    Label38->write(size + QLatin1Char(' ') + unitName);
    // The box's handler runs while the units still show the previous choice.
    Edit11->write(Memo1->line(index).mid(1, 20));
    if (unit == QLatin1String("s"))
        RadioGroup2->setItemIndex(2);
    else if (unit == QLatin1String("m"))
        RadioGroup2->setItemIndex(1);
    else if (unit == QLatin1String("d"))
        RadioGroup2->setItemIndex(0);
}

void TConfigform::ComboBox4Change(QObject *Sender)
{
    const qsizetype first = 4 * qsizetype(ComboBox4->itemIndex());
    Label42->write(QStringLiteral("Chip Size: ") + Memo2->line(first) + QStringLiteral(" x ")
                   + Memo2->line(first + 1) + QStringLiteral(" pixels"));
    Edit13->write(Memo2->line(first + 2));
    Edit14->write(Memo2->line(first + 3));
    try {
        // The pixel sizes as the boxes hold them after their own handlers ran.
        // The count and the size go into their product as read; the product is held.
        const Extended pixelsAcross = parseExtended(Memo2->line(first));
        const double width = fpu::store(
            fpu::div(fpu::store(fpu::mul(pixelsAcross, parseExtended(Edit13->text()))), 1000));
        const Extended pixelsDown = parseExtended(Memo2->line(first + 1));
        const double height = fpu::store(
            fpu::div(fpu::store(fpu::mul(pixelsDown, parseExtended(Edit14->text()))), 1000));
        Label46->write(QStringLiteral("Approximately ") + fixed(width, 10, 1)
                       + QStringLiteral(" x ") + fixed(height, 10, 1) + QStringLiteral(" mm"));
    } catch (const Error &) {
        // A camera without usable numbers keeps the previous size line.
        Calcfield(Sender);
    }
    Calcfield(Sender);
}

void TConfigform::ComboBox5Change(QObject *)
{
    const qsizetype first = 2 * qsizetype(ComboBox5->itemIndex());
    Edit1->write(Memo3->line(first));
    Edit2->write(Memo3->line(first + 1));
}

} // namespace skyframe
