#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// A thrown burning bottle: it sets a house or a tank on fire (once per
// objective) and breaks, or kills an enemy soldier it strikes. Everything
// else it flies past.
class MolotowCocktailManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> scoreIndicatorEnemy;

    static void describe(engine::Fields<MolotowCocktailManager>& f);

    void start() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;

private:
    // The broken bottle stays, invisible and inert, until the thrower's lifetime removes it.
    void breakBottle();
    void strikeHouse(engine::GameObject& house);
    void strikeTank(engine::GameObject& tank);
    void strikeEnemySoldier(engine::GameObject& soldier);
};

}  // namespace game
