#include "game/environment/NightManager.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/ZamTags.h"

namespace game {

namespace {
constexpr float alphaStep = 0.03f;
constexpr float treeStep = 0.05f;
}  // namespace

void NightManager::start() {
    m_SpriteRenderer = getComponent<engine::SpriteRenderer>();
    alpha = 1;
    alphaTree = 0.01f;
    m_Red = 0;
    m_Green = 0;
    m_Blue = 0;
    rotateAllStonesRandomly();
}

// The tag searches run only at a step, every 5.5 s.
void NightManager::update() {
    const auto t = static_cast<float>(engine().time().time());
    if (t <= nextFire) return;
    nextFire = t + fireRate;
    if (alpha > alphaStep) alpha -= alphaStep;
    alphaTree += treeStep;
    if (m_SpriteRenderer) m_SpriteRenderer->color = {m_Red, m_Green, m_Blue, alpha};
    setTreeDarkness();
    setStonesDarkness();
}

void NightManager::setTreeDarkness() { tint(ZamTags::Tree); }

void NightManager::setStonesDarkness() { tint(ZamTags::Stone); }

// A tree or stone without a sprite is a scene fault; it is passed over.
void NightManager::tint(const char* tag) {
    for (engine::GameObject* object : engine().findAllWithTag(tag)) {
        if (auto* sprite = object->getComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, alphaTree};
    }
}

void NightManager::rotateAllStonesRandomly() {
    for (engine::GameObject* stone : engine().findAllWithTag(ZamTags::Stone)) {
        stone->transform().rotate(static_cast<float>(engine().random().range(0, 360)));
    }
}

}  // namespace game
