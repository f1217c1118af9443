// The calculation state: the values that carry numbers from one calculation to the next.
// All zero when a run of the program starts.
#pragma once

#include <cstdint>

namespace skyframe {

struct CalculationState {
    double Magnification = 0; // set by the configuration's magnification method
    double SystemFocalLength = 0; // mm; kept when a calculation fails
    double ObjectBrightness = 0; // the chosen Solar System subject's factor
    double FilmExponent = 0; // the chosen film's reciprocity exponent
    std::uint8_t InputError = 0; // a needed optics input is empty or zero
    std::uint8_t ProjectionError = 0; // projection distance equals the lens focal length
};

// One state per run: the settings window resets it when it is created.
extern CalculationState state;

} // namespace skyframe
