#include "game/hud/HudText.h"

#include <cstdlib>

#include "engine/ui/Text.h"

namespace game {

std::string HudText::zeroPadded(int value, int digits) {
    // Through long long, so that the lowest int has a magnitude too.
    std::string text = std::to_string(std::llabs(static_cast<long long>(value)));
    if (text.size() < static_cast<std::size_t>(digits)) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

void HudText::showCount(const engine::Handle<engine::Text>& label, int value, int& shown, int digits, std::string_view prefix) {
    if (value == shown) return;
    shown = value;
    if (label) label->text = std::string(prefix) + zeroPadded(value, digits);
}

}  // namespace game
