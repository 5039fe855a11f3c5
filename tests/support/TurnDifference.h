#pragma once
#include <cmath>

namespace testing_support {

// How far apart two headings are, in degrees from 0 to 180: angles that
// differ by whole turns face the same way.
inline float turnDifference(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

}  // namespace testing_support
