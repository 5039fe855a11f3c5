#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The mission score as "SCORE: 02500"; until the first points the label
// keeps its text from the scene.
class ScoreManager : public engine::Component {
public:
    engine::Handle<engine::Text> scoresText;

    static void describe(engine::Fields<ScoreManager>& f);

    void update() override;

private:
    int currentScore = 0;
};

}  // namespace game
