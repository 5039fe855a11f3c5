#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The bullets left in the loaded magazine, at least two digits: on a phone
// the player cannot count his rifle shots while steering.
class BulletHUDManager : public engine::Component {
public:
    engine::Handle<engine::Text> BulletCountText;

    static void describe(engine::Fields<BulletHUDManager>& f);

    void update() override;

private:
    int currentBulletCount = 0;
};

}  // namespace game
