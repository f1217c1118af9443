// Targets tonight as a table: the model over the cached rows and its texts.
#include "frameview/TargetsTable.h"

#include "frameview/FrameSky.h"
#include "frameview/FrameView.h"

#include "calc/framing.h"

#include <algorithm>

namespace skyframe {

namespace {

using sky::TargetColumn;

// The place of an entry in the table below is its section number in the view: sort, headerData and
// cellText all look columns up by it. Moving an entry moves the column, and the outline delegate
// is installed on column 0, which has to stay the designation.
struct Column {
    TargetColumn column;
    const char *head;
};
const Column columns[] = {
    { TargetColumn::Designation, "Designation" },
    { TargetColumn::CommonName, "Name" },
    { TargetColumn::Type, "Type" },
    { TargetColumn::Size, "Size'" },
    { TargetColumn::Fill, "Fill %" },
    { TargetColumn::Panels, "Panels" },
    { TargetColumn::Angle, "Angle\u00b0" },
    { TargetColumn::Hours, "Hours" },
    { TargetColumn::Transit, "Transit" },
    { TargetColumn::TransitAltitude, "Altitude\u00b0" },
    { TargetColumn::MoonSeparation, "Moon\u00b0" },
    { TargetColumn::MoonIlluminated, "Moon lit %" },
    { TargetColumn::Magnitude, "Mag" },
    { TargetColumn::SurfaceBrightness, "Surface mag/\"\u00b2" },
};
constexpr int columnTotal = int(std::size(columns));

// C-locale forms: a script reads them whatever the user's locale.
QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString optionalNumber(const std::optional<double> &value, int decimals)
{
    return value ? number(*value, decimals) : QString();
}

} // namespace

// Nothing until the view has a snapshot with a focal length and its report has a sensor; the
// overlap comes along because the panels depend on it.
std::optional<sky::TargetSetup> targetSetup(const FrameView &view)
{
    const auto &snapshot = view.snapshot();
    const auto &sensor = view.report().sensor;
    if (!snapshot || !snapshot->inputs.focalLength || !sensor)
        return std::nullopt;
    return sky::TargetSetup { *snapshot->inputs.focalLength, *sensor, snapshot->inputs.overlap };
}

TargetsModel::TargetsModel(QObject *parent) : QAbstractTableModel(parent) { }

// The catalogue is kept as a plain pointer and must outlive its rows, while the night and the
// frames are shared. Both hold one entry for each catalogue object, at the same index. The filter,
// the order and the search's objects stay in force for the new rows.
void TargetsModel::setRows(const sky::Catalogue *catalogue,
                           std::shared_ptr<const sky::Tonight> night,
                           std::shared_ptr<const std::vector<sky::TargetFrame>> frames,
                           const sky::TargetSetup &setup)
{
    m_catalogue = catalogue;
    m_night = std::move(night);
    m_frames = std::move(frames);
    m_setup = setup;
    rank();
}

void TargetsModel::setFilter(const sky::TargetFilter &filter)
{
    m_filter = filter;
    rank();
}

// The list must be sorted, since rank looks objects up in it with a binary search. An empty list
// is not the same as none: it leaves the table without rows, where none brings the filter's rows
// back.
void TargetsModel::setOnly(std::optional<std::vector<std::size_t>> objects)
{
    m_only = std::move(objects);
    rank();
}

void TargetsModel::rankByDefault()
{
    m_order = {};
    rank();
}

void TargetsModel::sort(int column, Qt::SortOrder order)
{
    // The header asks for column -1 when no column carries the sort indicator, which means the
    // ranking.
    if (column < 0 || column >= columnTotal)
        return rankByDefault();
    m_order = { columns[column].column, order == Qt::DescendingOrder };
    rank();
}

void TargetsModel::rank()
{
    // The whole change stands between begin and end, as a view may not read rows while they are
    // replaced. The reset also makes the Targets window count its rows again.
    beginResetModel();
    m_shown.clear();
    if (m_catalogue && m_night && m_frames && m_only) {
        // Every object found, in the order: a filter does not hide what the user asked for.
        sky::TargetFilter any;
        // Emptied by hand, so that whatever bounds a new filter starts with cannot hide an object
        // the search found.
        any.fillLow = any.fillHigh = std::nullopt;
        any.panels = std::nullopt;
        any.minHours = std::nullopt;
        // All objects are ranked first and the found ones picked out in that order, so a search
        // result follows the same sorting as the full table.
        for (std::size_t i : sky::rankTargets(*m_catalogue, *m_night, *m_frames, any, m_order)) {
            if (std::binary_search(m_only->begin(), m_only->end(), i))
                m_shown.push_back(i);
        }
    } else if (m_catalogue && m_night && m_frames) {
        m_shown = sky::rankTargets(*m_catalogue, *m_night, *m_frames, m_filter, m_order);
    }
    endResetModel();
}

int TargetsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows under its cells, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int TargetsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant TargetsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant TargetsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columnTotal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(columns[section].head);
}

// The row must be one of those shown, as neither objectAt nor the lookups here check it. The
// catalogue index i picks the object, its night and its frame alike. A value that is not known
// gives an empty cell.
QString TargetsModel::cellText(int row, int column) const
{
    const std::size_t i = objectAt(row);
    const sky::DeepSkyObject &o = m_catalogue->objects()[i];
    const sky::TargetNight &n = m_night->nights[i];
    const sky::TargetFrame &f = (*m_frames)[i];
    // An object that never rises has no transit worth showing, so its time and altitude stay
    // empty.
    const bool rises = n.passage.kind != sky::Passage::Kind::NeverRises;
    switch (columns[column].column) {
    case TargetColumn::Designation:
        return o.designations.empty() ? QString::fromStdString(o.name)
                                      : QString::fromStdString(o.name + " = " + o.designations);
    case TargetColumn::CommonName:
        return QString::fromStdString(o.commonNames);
    case TargetColumn::Type:
        return QString::fromStdString(sky::typeName(o.type));
    case TargetColumn::Size:
        // Axes of 12 and 8 give "12.0 x 8.0"; without a minor axis the major stands alone.
        return !o.major ? QString()
            : o.minor   ? number(*o.major, 1) + QStringLiteral(" x ") + number(*o.minor, 1)
                        : number(*o.major, 1);
    case TargetColumn::Fill:
        // The fill is a fraction of one: 0.45 is shown as 45.
        return f.fill ? number(*f.fill * 100, 0) : QString();
    case TargetColumn::Panels:
        return f.fill ? QStringLiteral("%1 x %2").arg(f.columns).arg(f.rows) : QString();
    case TargetColumn::Angle:
        // A frame without an angle fits equally at every one, hence "any"; an object without a
        // fill has no frame to speak of and gets nothing.
        return !f.fill ? QString() : f.angle ? QString::number(*f.angle) : QStringLiteral("any");
    case TargetColumn::Hours:
        return number(n.darkHours, 1);
    case TargetColumn::Transit:
        return rises ? localTimeText(n.passage.transit, std::nullopt) : QString();
    case TargetColumn::TransitAltitude:
        return rises ? number(n.passage.transitAltitude, 0) : QString();
    case TargetColumn::MoonSeparation:
        return optionalNumber(n.moonSeparation, 0);
    case TargetColumn::MoonIlluminated:
        // One value for the whole night, so it is the same in each row.
        return number(m_night->moonIlluminated * 100, 0);
    case TargetColumn::Magnitude:
        return optionalNumber(o.magnitude, 1);
    case TargetColumn::SurfaceBrightness:
        return optionalNumber(sky::surfaceBrightness(o), 1);
    }
    return {};
}

std::optional<RowOutline> TargetsModel::outlineAt(int row) const
{
    const sky::TargetFrame &f = (*m_frames)[objectAt(row)];
    const auto shape = sky::shapeOf(m_catalogue->objects()[objectAt(row)]);
    // Written as "not above zero" so that a focal length that is not a number is refused too.
    if (!shape || !f.fill || !(m_setup.focalLength > 0))
        return std::nullopt;
    // The sky turned until the sensor's width lies along x: the major axis is then as far from
    // it as the position angle from the width's direction, the other way round.
    const double width
        = f.angle ? framing::sensorAxes(m_setup.sensor, *f.angle).width : shape->positionAngle;
    // With the width at 100 degrees and the position angle at 30 the turn is 70. Without a best
    // angle the width was set to the position angle itself, so the turn is 0 and the major axis
    // lies along the sensor's width.
    return RowOutline { m_setup.sensor, framing::imageSize(shape->major, m_setup.focalLength),
                        framing::imageSize(shape->minor, m_setup.focalLength),
                        width - shape->positionAngle };
}

// Gives the rows as they are shown now, with the filter or search and the order applied; each line
// ends in a newline, the last one too.
QString TargetsModel::tabSeparated() const
{
    QStringList heads;
    for (const Column &c : columns)
        heads << QString::fromUtf8(c.head);
    QString text = heads.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        // A tab inside a name would shift the rest of its line by a column, so it becomes a space.
        for (int column = 0; column < columnTotal; ++column)
            cells << cellText(row, column).replace(QLatin1Char('\t'), QLatin1Char(' '));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace skyframe
