// The data files: loading the camera, object and optic lists at creation, and the list handlers
// that copy a chosen entry's values into the number boxes.
#include "settingswindow/Optic.h"

#include "data/textfile.h"
#include "desktop/qnumtext.h"
#include "settingswindow/calculations/state.h"

#include <QDir>
#include <QStringDecoder>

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

// Reads fileName from folder into a list and its record store. A file that cannot be read, for
// whatever reason (a system error, or too little memory for it), leaves its list empty and is
// reported, naming the file and the folder; start-up goes on.
void loadList(const QString &folder, const char *fileName, int linesPerRecord, PickList *list,
              RecordStore *store)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
    std::shared_ptr<const textfile::Records> records;
    try {
        records = std::make_shared<const textfile::Records>(
            textfile::readFile(QFile::encodeName(path).toStdString()), linesPerRecord);
    } catch (const std::exception &error) {
        showError(QStringLiteral("%1: \"%2\" in %3")
                      .arg(loadFailure(error), QString::fromLatin1(fileName),
                           QDir::toNativeSeparators(folder)));
        return;
    }
    list->fill(std::make_shared<RecordTexts>(records, RecordTexts::Side::Names));
    store->setLines(std::make_shared<RecordTexts>(records, RecordTexts::Side::Values));
}

} // namespace

void TConfigform::loadDataFiles()
{
    const QString folder = QDir::currentPath();
    loadList(folder, "sensordata.txt", 5, ComboBox4, Memo2);
    ComboBox1->setItemIndex(0);
    ComboBox2->setItemIndex(0);
    state.FilmExponent = 0.65;
    state.ObjectBrightness = 10;
    loadList(folder, "objdata.txt", 2, ComboBox3, Memo1);
    loadList(folder, "optidata.txt", 3, ComboBox5, Memo3);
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
