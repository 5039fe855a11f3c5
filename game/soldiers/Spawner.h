#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// An invisible marker that keeps the map populated: every five seconds it
// adds one walking enemy soldier at its own place, while the player is far
// away and the map holds few enough ordinary soldiers.
class Spawner : public engine::Component {
public:
    engine::Handle<engine::GameObject> Player;
    engine::Handle<engine::GameObject> SpawnTemplate;
    int nextUpdate = 1;

    static void describe(engine::Fields<Spawner>& f);

    void start() override;
    void update() override;

private:
    void spawn();
};

}  // namespace game
