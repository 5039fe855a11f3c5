#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// A colour channel of 0..1 as SDL's byte, rounded, out-of-range values clamped.
inline Uint8 channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

}  // namespace engine
