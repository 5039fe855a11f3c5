#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"

namespace engine {

class GameObject;

// Checks the numbers a component hands to a library at run time, where game
// code may have set anything: one outside its range is clamped into it, and
// logged as an error the first time for each setting rather than every frame.
class RangeGuard {
public:
    // `setting` names what the number is, "Rigidbody2D.linearDrag"; it must outlive the guard.
    // Inline: it runs for every body and sprite each frame, and nearly always finds the number in range.
    float operator()(float value, const NumberRange& range, const GameObject& object, std::string_view setting) {
        return range.contains(value) ? value : clamped(value, range, object, setting);
    }
    Vec2 operator()(Vec2 value, const NumberRange& range, const GameObject& object, std::string_view setting) {
        return {(*this)(value.x, range, object, setting), (*this)(value.y, range, object, setting)};
    }

private:
    float clamped(float value, const NumberRange& range, const GameObject& object, std::string_view setting);

    std::vector<std::string_view> reported_;
};

}  // namespace engine
