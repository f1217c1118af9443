// The Targets window: tonight's catalogue objects for the frame view's camera and optic, ranked
// in a sortable table. The night is worked out on a worker thread and its rows kept; sorting runs
// on them alone.
#pragma once

#include "frameview/TargetsTable.h"

#include <QWidget>

#include "sky/names.h"

#include <memory>
#include <optional>
#include <thread>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

namespace skyframe {

class FrameView;
class KeyedSettings;

class TargetsWindow : public QWidget {
    Q_OBJECT

public:
    explicit TargetsWindow(QWidget *parent = nullptr);
    ~TargetsWindow() override;

    // The night of a catalogue for a time, a place and a setup, above the altitude box's
    // degrees; without a place or a setup the window says what it lacks. A time in the night of
    // the rows shown, at their place, altitude and setup, takes those rows again.
    void showNight(const sky::Catalogue *catalogue, double jd,
                   const std::optional<sky::Place> &where,
                   const std::optional<sky::TargetSetup> &setup);

    // The night of the frame view's time, place, camera and optic in the installed catalogue;
    // a night already asked is not worked out again. A catalogue that cannot be read is said in
    // the window and on stderr, in the frame view's words.
    void follow(const FrameView &view);
    // The object list's common names, for the search box to find its objects by them too.
    void setListNames(sky::ListNames names);
    // Shown, no longer minimised, in front and with the keyboard.
    void bringUp();
    // frame.conf's keys of the window: its geometry and its filters. A kept value the box cannot
    // take gives the box's default.
    void restoreSettings(const KeyedSettings &conf);
    void keepSettings(KeyedSettings &conf) const;
    // Whether the window was open when last left: shown, and not closed by the user since.
    bool isOpen() const { return m_open; }

    TargetsModel &model() { return *m_model; }
    QString status() const;
    // Beside the fill boxes: why their range is not filtered on, or nothing.
    QString fillWord() const;

signals:
    // The night's rows are in the table.
    void nightShown();
    // Return or a double click on a row: the object's designation, to be framed.
    void chosen(const QString &designation);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void takeNight(std::shared_ptr<const sky::Tonight> night,
                   std::shared_ptr<const std::vector<sky::TargetFrame>> frames,
                   const sky::TargetSetup &setup, int generation);

    // The search box's text narrows the rows to the objects it names, or whose names begin so.
    void search();
    // The filter boxes to the table; a fill range, sky or Moon distance that cannot hold is
    // said and not filtered on.
    void filter();
    QWidget *buildFilters();

    TargetsModel *m_model;
    QLineEdit *m_search;
    QLineEdit *m_types;
    QSpinBox *m_fillLow;
    QSpinBox *m_fillHigh;
    QLabel *m_fillWord;
    QSpinBox *m_panels;
    QSpinBox *m_altitude;
    QDoubleSpinBox *m_hours;
    QLineEdit *m_sky;
    QLabel *m_skyWord;
    QLineEdit *m_moon;
    QLabel *m_moonWord;
    QLabel *m_status;
    QTableView *m_table;
    const sky::Catalogue *m_catalogue = nullptr;
    // The catalogue's and the list's names, sorted at the first key typed.
    std::unique_ptr<sky::NameIndex> m_names;
    const sky::Catalogue *m_namesOf = nullptr;
    std::optional<sky::ListNames> m_listNames;
    QString m_saidError; // the catalogue's words last said on stderr
    // What the frame view last gave the window.
    struct Asked {
        double jd = 0;
        std::optional<sky::Place> where;
        std::optional<sky::TargetSetup> setup;
        bool operator==(const Asked &) const = default;
    };
    std::optional<Asked> m_asked;
    std::thread m_worker;
    int m_generation = 0;
    bool m_open = false;
};

} // namespace skyframe
