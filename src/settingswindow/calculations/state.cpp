// The calculation state of the run.
#include "calc/state.h"

namespace skyframe {

CalculationState state;

} // namespace skyframe
