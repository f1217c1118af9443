// The frame view's host, which the settings window owns: it builds the view, opens it as it was
// left and shows, hides and focuses it from either window.
#pragma once

#include "frameview/FrameView.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace skyframe {

// Builds the frame view once the settings window has first taken the focus, opens it as it was
// left (beside the settings window at the first start, without taking the focus), lets F3 in
// either window show or hide it and F6 move the keyboard between them, F4 in the view open
// tonight's targets, F7 in either open the equipment editor, and hides it when the settings
// window closes.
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
    // F3: shows the view (brought back when minimised), or hides it.
    void toggle();
    // F6: the keyboard to the view, shown and brought to the front first, or back to the settings
    // window.
    void focusView();
    void focusSettings();
    // F7: the equipment editor, whose saves the settings window's lists follow.
    void showEquipment();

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
