#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The number of Molotov cocktails carried, at least two digits.
class MolotowCocktailHUDMananger : public engine::Component {
public:
    engine::Handle<engine::Text> MolotowCocktailCountText;

    static void describe(engine::Fields<MolotowCocktailHUDMananger>& f);

    void start() override;
    void update() override;

private:
    int currentMolotowCocktailCount = 0;
};

}  // namespace game
