// The frame view's exposure advice for a digital camera: the boxes of the sky, the filter, the
// optic's obstruction, the camera's gain and noise facts, the accepted noise, the sub length, the
// signal-to-noise ratio and the frame rate; and in words and a plot the sky's electrons, the
// shortest sub, the well, the total time, tonight's Moon on the sky and the planets' rotation
// limit. The cameras' noise facts come from sensornoise.txt in the working folder, or are typed.
#pragma once

#include "data/keyedsettings.h"
#include "data/sensornoise.h"
#include "frameview/ExposurePlot.h"
#include "frameview/FrameDeepSky.h"
#include "sky/catalogue.h"
#include "sky/ephemeris.h"
#include "sky/timeplace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace skyframe {

class DecimalBox;
class TConfigform;

// What the exposure advice takes from the frame view at a refresh.
struct ExposureScene {
    std::optional<double> aperture; // mm
    std::optional<double> focalLength; // the system's, mm
    std::optional<double> pixelWidth; // µm
    std::optional<double> pixelHeight;
    // Why the optic or the pixel give no figures, in a line's words ("enter the telescope
    // aperture"); empty when they give them.
    QString gap;
    QString camera; // the chosen camera, empty for none
    int binning = 1;
    std::optional<double> pixelScale; // arc-seconds per pixel at the binning, the larger side
    std::optional<double> dawes; // arc-seconds
    double panels = 1; // of the mosaic
    // The Sun, the Moon or a planet framed, with tonight's figures when there is a time.
    std::optional<sky::Body> body;
    std::optional<sky::Figures> tonight;
    // The catalogue object framed when one was found, and the middle of those found (J2000).
    const sky::DeepSkyObject *object = nullptr;
    std::optional<framing::SkyPosition> aim;
    std::optional<sky::ZonedTime> when; // with the zone its lines are told in
    std::optional<sky::Place> where;
    // The hours of the night's darkness the object spends above 30 degrees.
    std::optional<double> darkHours;
};

// The scene of what the view frames: its snapshot, report and match, tonight's figures of a
// body, and the object's night as the view works it out (once for each position, time and place).
ExposureScene exposureScene(const FrameSnapshot &snapshot, const framing::Report &report,
                            const SkyMatch &match, const std::optional<sky::Figures> &tonight,
                            ObjectNight &night);

// The advice under a header of its own among the view's texts, open or closed: the picture keeps
// its room until the user opens it, and a closed advice works nothing out.
class FrameExposure : public QWidget {
public:
    // `textsChanged` runs when the advice's own boxes or its header have changed its texts.
    FrameExposure(QWidget *parent, const TConfigform &settings, std::function<void()> textsChanged);

    // The advice for what the view frames now. sensornoise.txt is read when it is first needed.
    void setScene(const ExposureScene &scene);
    bool isOpen() const;
    void setOpen(bool open);

    // frame.conf: whether the advice is open, its boxes, and the noise facts typed for each
    // camera without a record.
    void restoreSettings(const KeyedSettings &conf);
    void keepSettings(KeyedSettings &conf) const;

    // Every text shown, one a line, as Save picture... and Copy give them; none while closed.
    QStringList lines() const;
    // sensornoise.txt read again, as after the equipment editor saved it.
    void rereadNoiseFile();
    // What sensornoise.txt could not give, one message a line; empty when nothing.
    const QString &fileNote() const { return m_fileNote; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // FrameExposure.cpp: the boxes, their presets, opening and closing.
    void build();
    // The figures of the scene while the advice is open.
    void showScene();
    void showPresets();

    // ExposureNoise.cpp: the cameras' noise facts.
    struct NoiseFacts {
        sensornoise::Record record;
        double readNoise = 0; // at the gain box's gain
    };
    void readNoiseFile();
    // The typed facts' boxes show what is kept for the camera; the user's typing is kept.
    void showTypedFacts(const QString &camera);
    void keepTypedFacts();
    // The camera's record, or its typed facts, said with the read noise at the gain; or none and
    // the words saying why.
    std::optional<NoiseFacts> noiseFacts();
    NoiseFacts withReadNoise(const sensornoise::Record &record, const QString &source);

    // ExposureFigures.cpp: the figures in words.
    struct Figures;
    // Works the figures out from the scene and the boxes, and shows them.
    void work();
    // A line's text as this work leaves it.
    void say(QLabel *line, const QString &text);
    void workPlanet();
    // The camera's, the sky's and the sub's figures, and the plot's curve when they give one.
    std::optional<NoiseCurve> workFigures();
    // The sky's brightness at the object when tonight's Moon brightens it, and the words about
    // the Moon in either case.
    std::optional<double> moonlitSky();
    void workTotal(const Figures &figures);

    const TConfigform &m_settings;
    std::function<void()> m_textsChanged;
    QToolButton *m_header;
    QWidget *m_body;
    DecimalBox *m_sqm;
    QComboBox *m_bortle;
    QComboBox *m_filter;
    DecimalBox *m_passband;
    QSpinBox *m_transmission;
    DecimalBox *m_obstruction;
    QWidget *m_gainBox; // the gain's caption and box, for a camera with a gain table
    QSpinBox *m_gain;
    DecimalBox *m_increase;
    DecimalBox *m_subLength;
    QSpinBox *m_snr;
    DecimalBox *m_fps;
    QWidget *m_fpsBox;
    QWidget *m_typed;
    // The read noise, the quantum efficiency, the full well and the dark current.
    std::array<QLineEdit *, 4> m_typedFacts;
    QCheckBox *m_typedColour;
    QLabel *m_noiseFile;
    QLabel *m_camera;
    QLabel *m_moon;
    QLabel *m_sky;
    QLabel *m_shortest;
    QLabel *m_well;
    QLabel *m_subNoise;
    ExposurePlot *m_plot;
    QLabel *m_total;
    QLabel *m_rotation;

    // The lines by their names, in the order shown; the plot stands before the total time.
    static const std::pair<QLabel * FrameExposure::*, const char *> textLines[9];

    std::optional<ExposureScene> m_scene;
    QHash<QLabel *, QString> m_said;
    bool m_fileRead = false;
    bool m_openedByKey = false;
    QHash<QString, sensornoise::Record> m_records;
    QString m_fileNote;
    // The noise facts typed for each camera without a record, the latest first: the lines of a
    // record after its name, joined by line feeds.
    QList<std::pair<QString, QString>> m_typedChoices;
    QString m_typedFor; // the camera whose typed facts the boxes show
    // Tonight's Moon, worked out once for each time and place.
    std::optional<std::pair<double, sky::Place>> m_moonFor;
    sky::Figures m_moonFigures;
};

} // namespace skyframe
