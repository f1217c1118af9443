// The calculation state of the run.
#include "settingswindow/calculations/state.h"

namespace skyframe {

CalculationState state;

} // namespace skyframe
