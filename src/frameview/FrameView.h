// Room frameview (src/frameview/): the frame view, its picture, texts, tonight's sky and the deep
// sky, in files of their own. It reads the settings window and may include it, the equipment
// editor, desktop, sky, data and calc; nothing below includes it.
//
// The frame view: a window of its own beside the settings window with a live picture of the
// framing, the mosaic panels and the sampling advice. It reads the settings window once at the
// end of each user action and never writes to it; its settings live in frame.conf.
#pragma once

#include "calc/framing.h"
#include "data/keyedsettings.h"
#include "frameview/FrameDeepSky.h"
#include "frameview/FramePicture.h"
#include "frameview/FrameSky.h"
#include "frameview/FrameTexts.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace skyframe {

class EquipmentWindow;
class FrameExposure;
class FrameTextArea;
class TargetsWindow;

class FrameView : public QWidget {
public:
    explicit FrameView(const TConfigform &settings);

    // Takes a new snapshot and, when it differs from the last, shows the new numbers.
    void refresh();
    // At the end of each user action: a refresh when the event loop next has the control.
    void scheduleRefresh();
    const framing::Report &report() const { return m_report; }
    const FrameTexts &texts() const { return m_texts; }
    FrameSky &sky() const { return *m_sky; }
    const SkyTexts &skyTexts() const { return m_deepSky; }
    // What the view last took from the settings window, none before its first refresh.
    const std::optional<FrameSnapshot> &snapshot() const { return m_last; }
    FrameExposure &exposure() const { return *m_exposure; }
    const TConfigform &settings() const { return m_settings; }

    // The picture with the whole plan under it, as Save picture... and Copy give it; the plan is
    // also the image's description, which a PNG keeps.
    QImage pictureImage() const;
    // Nothing when the PNG is written, else the system's reason.
    std::optional<QString> savePicture(const QString &path) const;
    // The picture and, as plain text, the plan and the panels' CSV onto the clipboard; "Copied"
    // for a moment.
    void copyPicture();
    // Where Save picture... starts: the desktop's pictures folder, else the home folder.
    static QString pictureFolder();
    // F4 and Targets...: tonight's targets for the view's setup, brought to the front (or only
    // shown, as at the start); the window follows the view while it is open.
    void showTargets(bool activate = true);
    TargetsWindow *targets() const { return m_targets; }
    // Whether the Targets window was open when the view was last left.
    bool targetsWereOpen() const;
    // F7 and Equipment...: the equipment editor, brought to the front; after each of its saves
    // `saved` runs (the settings window's lists read again).
    void showEquipment();
    EquipmentWindow *equipment() const { return m_equipment; }
    void onEquipmentSaved(std::function<void()> saved) { m_equipmentSaved = std::move(saved); }
    // Frames a catalogue object as the Catalogue box's text typed by the user does.
    void frameCatalogueObject(const QString &name);

    // frame.conf: whether the view was open, its geometry, seeing, binning, overlap, camera angle,
    // photo, the Catalogue box's text of the objects that have one, and the exposure advice's.
    // Reads it (a refused read is said, and every setting takes its default). False when it gives
    // the view no place on a screen (the first start, or a screen that has gone since): the view is
    // then to open beside the settings window.
    bool restoreSettings();
    // Writes frame.conf when the view's settings differ from what it holds. A refused write is
    // said the first time only.
    void saveSettings();
    // What the view shows now is what frame.conf holds (or what the next start does without it).
    void takeAsSaved();
    // Whether the view was open when last left (restored from frame.conf, or shown since).
    bool wasOpen() const { return m_open; }
    // Places the view as at the first start: beside the settings window at its size if it can.
    void placeBeside();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Takes a new snapshot and, when it differs from the last, shows the new numbers, also
    // while the view is hidden.
    void showSnapshot();
    void fitPictureToTexts();
    // The view's height at its width with all the texts it has in sight, the picture at its
    // least.
    int heightForAllTexts();
    QWidget *buildSky();
    void choosePictureFile();
    // Every text of the view, one a line: the photograph's credit when the picture holds it, the
    // optic, the camera and the sampling, the time and the place, tonight's sky, the camera
    // angle, the deep sky with every panel's centre and the object's night, and the exposure.
    QString planText() const;
    // The Catalogue box shows what is kept for the chosen object; the user's text is kept.
    void showCatalogueChoice(const QString &listName);
    void keepCatalogueChoice();
    // The catalogue and the photographs' index read, and the chosen photograph decoded, on
    // threads of their own; the view shows what it has meanwhile and refreshes when they come.
    void waitForSky();
    void decodeChosenPhoto();
    // Save picture... and Copy show the photograph also before the picture's first paint has
    // decoded it: here and now.
    void decodeChosenPhotoNow();

    const TConfigform &m_settings;
    FramePicture *m_picture;
    QLabel *m_summary;
    FrameSky *m_sky;
    QLabel *m_credit;
    QLineEdit *m_catalogue;
    QSpinBox *m_cameraAngle;
    QCheckBox *m_photo;
    QLabel *m_matchLine;
    QLabel *m_bestAngle;
    QLabel *m_panelCentres;
    QLabel *m_panelCoordinates;
    QLabel *m_night;
    QDoubleSpinBox *m_seeing;
    QSpinBox *m_binning;
    QSpinBox *m_overlap;
    QLabel *m_scale;
    SamplingBar *m_bar;
    QLabel *m_verdict;
    QLabel *m_planetary;
    QLabel *m_limits;
    FrameExposure *m_exposure;
    FrameTextArea *m_textArea;
    QPushButton *m_save;
    QPushButton *m_copy;
    QPushButton *m_targetsButton;
    TargetsWindow *m_targets = nullptr;
    QPushButton *m_equipmentButton;
    EquipmentWindow *m_equipment = nullptr;
    std::function<void()> m_equipmentSaved;
    QLabel *m_copied;
    QTimer *m_copiedShown;

    // Puts the view's settings into m_conf.
    void keepSettings();

    KeyedSettings m_conf;
    std::optional<FrameSnapshot> m_last;
    framing::Report m_report;
    FrameTexts m_texts;
    SkyTexts m_deepSky;
    ObjectNight m_objectNight;
    // The Catalogue box's text for each object that has one, the latest first.
    QList<std::pair<QString, QString>> m_catalogueChoices;
    QString m_shownChoiceFor; // the object whose choice the Catalogue box shows
    // The last match, for the name and the Catalogue box's text it was made for.
    std::optional<std::pair<QString, QString>> m_matchedFor;
    SkyMatch m_match;
    // The object list's common names, taken at the first match: the list is read at the start.
    std::optional<sky::ListNames> m_listNames;
    bool m_open = false; // shown by the user (or at start), not hidden by them
    bool m_refreshPending = false;
    bool m_waitingForSky = false;
    QString m_decoding; // the photograph's file
    bool m_writeRefusalSaid = false;
};

} // namespace skyframe
