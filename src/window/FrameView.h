// The frame view: a window of its own beside the settings window with a live picture of the
// framing, the mosaic panels and the sampling advice. It reads the settings window once at the
// end of each user action and never writes to it; its settings live in frame.conf.
#pragma once

#include "calc/framing.h"
#include "window/FramePicture.h"
#include "window/FrameTexts.h"

#include <QImage>
#include <QWidget>

#include <chrono>
#include <memory>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace skyframe {

// Where a window of `size` opens beside the settings window's frame: to its right, else to its
// left, else below, within the available screen area; on a screen too small for all three, where
// it covers the least of the settings window.
QPoint besidePosition(const QRect &settingsFrame, const QSize &size, const QRect &available);

class FrameTextArea;

class FrameView : public QWidget {
public:
    explicit FrameView(const TConfigform &settings);

    // Takes a new snapshot and, when it differs from the last, shows the new numbers.
    void refresh();
    // At the end of each user action: a refresh when the event loop next has the control.
    void scheduleRefresh();
    const framing::Report &report() const { return m_report; }
    const FrameTexts &texts() const { return m_texts; }

    // The picture with all the view's texts under it, as Save picture... and Copy give it; the
    // texts are also in the image's description, which a PNG keeps.
    QImage pictureImage() const;
    // Nothing when the PNG is written, else the system's reason.
    std::optional<QString> savePicture(const QString &path) const;
    // The picture and, as plain text, the view's texts onto the clipboard; "Copied" for a moment.
    void copyPicture();
    // Where Save picture... starts: the desktop's pictures folder, else the home folder.
    static QString pictureFolder();

    // frame.conf: whether the view was open, its geometry, seeing, binning and overlap.
    static QString settingsPath();
    // Reads frame.conf. False when it gives the view no place on a screen (the first start, or a
    // screen that has gone since): the view is then to open beside the settings window.
    bool restoreSettings();
    // Writes frame.conf when the view's settings differ from what it holds.
    void saveSettings();
    // What the view shows now is what frame.conf holds (or what the next start does without it).
    void takeAsSaved();
    // Whether the view was open when last left (restored from frame.conf, or shown since).
    bool wasOpen() const { return m_open; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void choosePictureFile();

    const TConfigform &m_settings;
    FramePicture *m_picture;
    QLabel *m_summary;
    QDoubleSpinBox *m_seeing;
    QSpinBox *m_binning;
    QSpinBox *m_overlap;
    QLabel *m_scale;
    SamplingBar *m_bar;
    QLabel *m_verdict;
    QLabel *m_planetary;
    QLabel *m_limits;
    FrameTextArea *m_textArea;
    QPushButton *m_save;
    QPushButton *m_copy;
    QLabel *m_copied;
    QTimer *m_copiedShown;

    struct Kept {
        bool open;
        QRect geometry;
        double seeing;
        int binning;
        int overlap;
        bool operator==(const Kept &) const = default;
    };
    Kept kept() const;

    std::optional<Kept> m_saved;
    std::optional<FrameSnapshot> m_last;
    framing::Report m_report;
    FrameTexts m_texts;
    bool m_open = false; // shown by the user (or at start), not hidden by them
    bool m_refreshPending = false;
};

// Builds the frame view once the settings window has first taken the focus, opens it as it was
// left (beside the settings window at the first start, without taking the focus), lets F3 in
// either window show or hide it, and hides it when the settings window closes.
class FrameViewHost : public QObject {
public:
    // The view is built `delay` after the settings window's first focus: the settings window is
    // drawn and has the keyboard first, start-up to its first focus costs what it did without
    // the view, and a window manager has had the time to settle the focus.
    explicit FrameViewHost(TConfigform &settings,
                           std::chrono::milliseconds delay = std::chrono::milliseconds(150));
    ~FrameViewHost() override;

    // Null until the settings window's first focus.
    FrameView *view() const { return m_view.get(); }
    void toggle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();

    TConfigform &m_settings;
    std::chrono::milliseconds m_delay;
    std::unique_ptr<FrameView> m_view;
    bool m_buildQueued = false;
};

} // namespace skyframe
