#include "game/missions/BriefingText.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"

void BriefingText::describe(engine::Fields<BriefingText>& f) {
    f("map", &BriefingText::map);
    f("title", &BriefingText::title);
    f("objective", &BriefingText::objective);
    f("controls", &BriefingText::controls);
    f("setting", &BriefingText::setting);
}

void BriefingText::awake() {
    std::ifstream in(engine().content().directory() / file);
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    const std::string key = engine::enumName(map);
    const nlohmann::json* entry = nullptr;
    if (all.is_object() && all.contains("briefings") && all["briefings"].contains(key)) entry = &all["briefings"][key];
    if (!entry || !entry->is_object()) {
        engine::Log::error(std::string(file) + ": no briefing for " + key);
        return;
    }
    auto fill = [&](const engine::Handle<engine::Text>& label, const char* name) {
        if (label) label->text = entry->value(name, "");
    };
    fill(title, "title");
    fill(objective, "objective");
    fill(controls, "controls");
    fill(setting, "setting");
}
