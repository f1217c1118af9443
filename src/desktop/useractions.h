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
