// Targets tonight as a table: the ranked rows of the cached nights and frames, filtered and
// sorted without working a night out again, their column heads and cell texts. The Targets
// window shows it and `skyframe --targets` prints it.
#pragma once

#include "sky/targets.h"

#include <QAbstractTableModel>
#include <QString>

#include <memory>
#include <optional>

namespace skyframe {

class FrameView;

// The camera and optic the frame view frames for, when the settings window gives them.
std::optional<sky::TargetSetup> targetSetup(const FrameView &view);

// A row's object on the sensor at the best camera angle, mm of the focal plane: the sensor, the
// ellipse's axes, and the turn from the sensor's width to the major axis, degrees as a picture
// turns (clockwise, y down) with the sensor upright and the sky as the frame view shows it.
struct RowOutline {
    framing::Size sensor;
    double major = 0;
    double minor = 0;
    double turn = 0;
};

class TargetsModel : public QAbstractTableModel {
public:
    explicit TargetsModel(QObject *parent = nullptr);

    // The rows of a night and of the frames made for a setup; null for either clears the table.
    void setRows(const sky::Catalogue *catalogue, std::shared_ptr<const sky::Tonight> night,
                 std::shared_ptr<const std::vector<sky::TargetFrame>> frames,
                 const sky::TargetSetup &setup);
    void setFilter(const sky::TargetFilter &filter);
    // The rows narrowed to these objects (indexes into the catalogue, sorted), whatever the
    // filter says: what the search box found. None: the filter's rows.
    void setOnly(std::optional<std::vector<std::size_t>> objects);
    // Back to the ranking: the hours, most first, then the fill nearest 60 %.
    void rankByDefault();
    const sky::Tonight *night() const { return m_night.get(); }
    // The rows made, for a new time in the same night or the same setup to take again.
    const sky::Catalogue *catalogue() const { return m_catalogue; }
    const std::shared_ptr<const sky::Tonight> &nightRows() const { return m_night; }
    const std::shared_ptr<const std::vector<sky::TargetFrame>> &frameRows() const
    {
        return m_frames;
    }
    const sky::TargetSetup &setup() const { return m_setup; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The catalogue object of a row.
    std::size_t objectAt(int row) const { return m_shown[std::size_t(row)]; }
    QString cellText(int row, int column) const;
    // The row's object on the sensor; none without a size to frame.
    std::optional<RowOutline> outlineAt(int row) const;
    // The head and every row as tab-separated values, numbers in the C locale's forms.
    QString tabSeparated() const;

private:
    void rank();

    const sky::Catalogue *m_catalogue = nullptr;
    std::shared_ptr<const sky::Tonight> m_night;
    std::shared_ptr<const std::vector<sky::TargetFrame>> m_frames;
    sky::TargetSetup m_setup;
    sky::TargetFilter m_filter;
    sky::TargetOrder m_order;
    std::optional<std::vector<std::size_t>> m_only;
    std::vector<std::size_t> m_shown;
};

} // namespace skyframe
