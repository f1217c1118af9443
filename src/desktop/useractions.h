// Room desktop (src/desktop/): what every window of the program shares and none owns: the end of
// a user action, where a window may stand, the role screen readers hear, number texts on Qt's
// texts. It may include calc; it uses Qt Widgets.
//
// The end of each user action, announced once every handler the action set off has run, so that
// the windows that follow the settings window read it once per action and never in the middle of
// a cascade.
#pragma once

#include <QObject>

namespace skyframe {

class UserActions : public QObject {
    Q_OBJECT

public:
    static UserActions &instance();

signals:
    void ended();
};

} // namespace skyframe
