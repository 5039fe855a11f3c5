#pragma once
#include <algorithm>
#include <string>

#include "engine/core/NumberText.h"

namespace engine {

// The numbers a setting may take: what the library it is handed to (Box2D,
// SDL, OpenAL) copes with. Declared with the field, checked when a file is
// read and again where the number is handed over at run time.
struct NumberRange {
    float min;
    float max;

    // False for NaN.
    bool contains(float v) const { return v >= min && v <= max; }
    // NaN becomes the value nearest to 0.
    float clamp(float v) const { return std::clamp(v == v ? v : 0.0f, min, max); }
    // Appended: GCC 12 at -O3 falsely flags "[" + ... under -Wrestrict.
    std::string text() const { return std::string("[").append(shortestText(min)).append(", ").append(shortestText(max)).append("]"); }
};

}  // namespace engine
