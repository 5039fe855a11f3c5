#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The number of spare magazines, at least two digits.
class MagazineHUDManager : public engine::Component {
public:
    engine::Handle<engine::Text> MagazineCountText;

    static void describe(engine::Fields<MagazineHUDManager>& f);

    void start() override;
    void update() override;

private:
    int currentMagazineCount = 0;
};

}  // namespace game
