#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "game/core/EnumZamSceneClass.h"

namespace engine {
class Text;
}

// Fills a briefing panel's labels with one map's text from
// content/text/briefings.json, so that the words live in one file for every
// map instead of in twenty scenes.
class BriefingText : public engine::Component {
public:
    static constexpr const char* file = "text/briefings.json";

    EnumZamScene map = EnumZamScene::TrainingCamp;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> objective;
    engine::Handle<engine::Text> controls;
    engine::Handle<engine::Text> setting;

    static void describe(engine::Fields<BriefingText>& f);

    void awake() override;
};
