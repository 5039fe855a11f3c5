#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The map's objective as done out of total, with the word for what is
// counted: "TANKS 1/2". The mission manager tells it when the map starts and
// at each objective test; until then the label keeps its text from the scene.
class ObjectivesHUDManager : public engine::Component {
public:
    engine::Handle<engine::Text> ObjectivesCountText;

    static void describe(engine::Fields<ObjectivesHUDManager>& f);

    void start() override;
    void show(std::string_view word, int done, int total);
};

}  // namespace game
