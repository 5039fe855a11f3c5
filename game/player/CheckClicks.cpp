/*
 * Tests pointer positions against the canvas's graphics and turns the player's soldier toward
 * those that hit. Each frame takes either the touch or the mouse path, and both share the same
 * raycast.
 */
#include "game/player/CheckClicks.h"

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/player/PointerAim.h"

namespace game {

// The raycaster on this object comes first, then the one on the canvas it belongs to. The player
// is looked up by name just once.
void CheckClicks::awake() {
    raycaster = getComponent<engine::GraphicRaycaster>();
    if (!raycaster) {
        if (engine::Canvas* canvas = engine::Canvas::of(gameObject())) raycaster = canvas->getComponent<engine::GraphicRaycaster>();
    }
    player = engine().find("Player");
}

void CheckClicks::update() {
    if (engine().app().platform == engine::PlatformKind::Android) {
        touches();
    } else {
        mouse();
    }
}

// Without a raycaster the list is empty, so neither touches nor clicks turn the soldier.
std::vector<engine::RaycastResult> CheckClicks::hitsAt(engine::Vec2 screen) const {
    std::vector<engine::RaycastResult> hits;
    if (raycaster) raycaster->raycast(screen, hits);
    return hits;
}

// Once one touch of the frame hit the canvas, it and every later touch turn
// the soldier; the last of them wins.
void CheckClicks::touches() {
    bool hit = false;
    for (const engine::Touch& touch : engine().input().touches()) {
        const std::vector<engine::RaycastResult> hits = hitsAt(touch.position);
        for (const engine::RaycastResult& result : hits) {
            if (result.gameObject) engine::Log::info("Hit " + result.gameObject->name());
        }
        // With three touches that miss, hit and miss, the second and third both turn him.
        hit = hit || !hits.empty();
        if (hit) PointerAim::turnTowardScreenPoint(engine(), player.get(), touch.position);
    }
}

// Acts on the press of button 0, and only if it lands on a graphic.
void CheckClicks::mouse() {
    const engine::Input& input = engine().input();
    if (input.pointerButtonDown(0) && !hitsAt(input.pointerPosition()).empty()) {
        PointerAim::turnTowardScreenPoint(engine(), player.get(), input.pointerPosition());
    }
}

}  // namespace game
