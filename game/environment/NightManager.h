#pragma once
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A night map starts almost dark: the dark layer (this object's sprite)
// lifts a little every 5.5 s while trees and stones, nearly transparent at
// first, come into sight. Stones are turned to random angles once at start-up.
class NightManager : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    void setTreeDarkness();
    void setStonesDarkness();
    void rotateAllStonesRandomly();
    void tint(const char* tag);

    engine::Handle<engine::SpriteRenderer> m_SpriteRenderer;
    float fireRate = 5.5f;
    float nextFire = 0;
    float alpha = 1;
    float alphaTree = 0.01f;
    float m_Red = 0;
    float m_Green = 0;
    float m_Blue = 0;
};

}  // namespace game
