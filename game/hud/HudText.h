#pragma once
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The number formats of the HUD's labels.
class HudText {
public:
    // At least `digits` digits, zero-padded, with a minus sign in front of the
    // padding: (3, 2) gives "03", (100, 2) "100", (-150, 5) "-00150".
    static std::string zeroPadded(int value, int digits);

    // Redraws a counter label only when the value changed since it was last
    // shown; a missing label shows nothing.
    static void showCount(const engine::Handle<engine::Text>& label, int value, int& shown, int digits, std::string_view prefix = "");
};

}  // namespace game
