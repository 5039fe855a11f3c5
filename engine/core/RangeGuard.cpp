/*
 * Handles a number already found out of range: clamps it on each call, and logs it if its setting
 * is new.
 */
#include "engine/core/RangeGuard.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace engine {

float RangeGuard::clamped(float value, const NumberRange& range, const GameObject& object, std::string_view setting) {
    const float inRange = range.clamp(value);
    // Matched by setting alone: after one object's report, another object's bad value for it is
    // clamped silently.
    if (std::find(reported_.begin(), reported_.end(), setting) == reported_.end()) {
        reported_.push_back(setting);
        // Appended: GCC 12 at -O3 falsely flags "'" + path under -Wrestrict.
        Log::error(std::string("'").append(object.path()) + "': " + std::string(setting) + " " + shortestText(value) + " is outside " +
                   range.text() + "; " + shortestText(inRange) + " is used");
    }
    return inRange;
}

}  // namespace engine
