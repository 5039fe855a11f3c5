#include "game/hud/MiniMapIndicator.h"

#include <algorithm>

#include "game/core/PerRun.h"

namespace game {

namespace {
// Kept by the markers themselves, so the map never searches the scene.
PerRun<std::vector<engine::Handle<MiniMapIndicator>>> markers{{}};
}  // namespace

void MiniMapIndicator::describe(engine::Fields<MiniMapIndicator>& f) {
    f("size", &MiniMapIndicator::size);
    f("sprite", &MiniMapIndicator::sprite);
}

void MiniMapIndicator::onEnable() { markers->push_back(this); }

void MiniMapIndicator::onDisable() { std::erase(*markers, engine::Handle<MiniMapIndicator>(this)); }

const std::vector<engine::Handle<MiniMapIndicator>>& MiniMapIndicator::shown() { return *markers; }

}  // namespace game
