#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "game/core/EnumZamSceneClass.h"

namespace engine {
class Text;
}

namespace game {

// Fills a briefing panel's labels with one map's text from
// content/text/briefings.json, so that the words live in one file for every
// map instead of in twenty scenes. The controls and the hint name the controls
// of the device the player uses: "{throw}" is the bottle button on a touch
// screen, G on a keyboard, X on a pad ("{Throw}" starts a sentence). A new
// device taken up while the briefing is up renames them.
class BriefingText : public engine::Component {
public:
    static constexpr const char* file = "text/briefings.json";

    EnumZamScene map = EnumZamScene::TrainingCamp;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> objective;
    engine::Handle<engine::Text> controls;
    engine::Handle<engine::Text> setting;
    engine::Handle<engine::Text> hint;  // how to close it

    static void describe(engine::Fields<BriefingText>& f);

    void awake() override;
    void update() override;

private:
    engine::InputDevice device() const;
    void fill();
    std::string named(const std::string& text) const;

    nlohmann::json texts_;
    engine::InputDevice shownFor_ = engine::InputDevice::None;
};

}  // namespace game
