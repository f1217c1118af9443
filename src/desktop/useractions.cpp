// The announcement of the end of each user action.
#include "desktop/useractions.h"

namespace skyframe {

UserActions &UserActions::instance()
{
    static UserActions actions;
    return actions;
}

} // namespace skyframe
