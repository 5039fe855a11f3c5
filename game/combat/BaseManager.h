#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The shared base of every destructible objective (tank, cannon, Maxim nest,
// house): the two flags that the mission manager and thrown bottles read.
class BaseManager : public engine::Component {
public:
    bool ObjectiveDestroyed = false;  // set once by the owner, never reset
    bool ObjectiveAlreadyBeenHitByAMolotowCocktail = false;

    template <class T>
    static void describeBase(engine::Fields<T>& f) {
        f("ObjectiveDestroyed", &BaseManager::ObjectiveDestroyed);
        f("ObjectiveAlreadyBeenHitByAMolotowCocktail", &BaseManager::ObjectiveAlreadyBeenHitByAMolotowCocktail);
    }
    static void describe(engine::Fields<BaseManager>& f) { describeBase(f); }
};

}  // namespace game
