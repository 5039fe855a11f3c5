/*
 * Loads the briefing texts from JSON when the component wakes and writes one map's entry into the
 * labels, with control names put in for the input device in use. awake parses and checks the file,
 * then fill writes the labels through named; update calls fill again when the device changes. The
 * parsed JSON is kept for that, and a null value in its place means there is nothing to show.
 */
#include "game/missions/BriefingText.h"

#include <cctype>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"

namespace game {

void BriefingText::describe(engine::Fields<BriefingText>& f) {
    f("map", &BriefingText::map);
    f("title", &BriefingText::title);
    f("objective", &BriefingText::objective);
    f("controls", &BriefingText::controls);
    f("setting", &BriefingText::setting);
    f("hint", &BriefingText::hint);
}

void BriefingText::awake() {
    std::ifstream in(engine().content().directory() / file);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw; that is not an object, so the check below catches it.
    texts_ = nlohmann::json::parse(in, nullptr, false);
    const std::string key = engine::enumName(map);
    if (!texts_.is_object() || !texts_.contains("briefings") || !texts_["briefings"].contains(key) ||
        !texts_["briefings"][key].is_object()) {
        engine::Log::error(std::string(file) + ": no briefing for " + key);
        // Null is not an object, so update stays idle and the labels keep the text they had.
        texts_ = nlohmann::json();
        return;
    }
    fill();
}

void BriefingText::update() {
    if (texts_.is_object() && device() != shownFor_) fill();
}

// Before the player has touched anything, the platform tells: fingers on a phone, keys elsewhere.
engine::InputDevice BriefingText::device() const {
    const engine::InputDevice used = engine().input().lastDevice();
    if (used != engine::InputDevice::None) return used;
    return engine().app().isPhone() ? engine::InputDevice::Touch : engine::InputDevice::KeyboardMouse;
}

void BriefingText::fill() {
    // Set before any text is written, since named picks its set of names from it.
    shownFor_ = device();
    const nlohmann::json& entry = texts_["briefings"][engine::enumName(map)];
    auto put = [&](const engine::Handle<engine::Text>& label, const nlohmann::json& from, const char* name) {
        if (label && from.contains(name) && from[name].is_string()) label->text = named(from[name].get<std::string>());
    };
    put(title, entry, "title");
    put(objective, entry, "objective");
    put(controls, entry, "controls");
    put(setting, entry, "setting");
    // The hint is shared by all maps, so it comes from the top level and not from the map's entry.
    put(hint, texts_, "hint");
}

// "{name}" becomes the device's name for that control, "{Name}" the same with a capital.
std::string BriefingText::named(const std::string& text) const {
    const char* set = shownFor_ == engine::InputDevice::Pad ? "pad" : shownFor_ == engine::InputDevice::Touch ? "touch" : "keys";
    const nlohmann::json* names =
        texts_.contains("controlNames") && texts_["controlNames"].contains(set) ? &texts_["controlNames"][set] : nullptr;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A brace with no closing partner is copied as plain text.
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += text[i];
            continue;
        }
        std::string token = text.substr(i + 1, close - i - 1);
        const bool capital = !token.empty() && std::isupper(static_cast<unsigned char>(token[0]));
        if (capital) token[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
        if (!names || !names->contains(token) || !(*names)[token].is_string()) {
            engine::Log::error(std::string(file) + ": controlNames." + set + " has no name for {" + token + "}");
            // An unknown token stays in the label with its braces.
            out += text.substr(i, close - i + 1);
        } else {
            std::string name = (*names)[token].get<std::string>();
            if (capital && !name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            out += name;
        }
        // Jumps to the closing brace, and the loop's own step moves past it: in "{throw} now", i
        // goes from 0 to 6 and then to 7.
        i = close;
    }
    return out;
}

}  // namespace game
