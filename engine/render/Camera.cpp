/*
 * Converts between world units and game screen pixels, and finds the main camera of an engine. The
 * conversions rest on pixelsPerUnit, which depends on the designed screen height, while screenSize
 * supplies the real extent around the camera's position. Enabled cameras sit on a per-engine
 * roster that main reads, with mainByWalk searching the scenes when the roster yields none.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

namespace engine {
Vec2 Camera::screenSize() const { return Screen::of(gameObject()).size(); }

Vec2 Camera::halfExtent() const { return screenSize() * (0.5f / pixelsPerUnit()); }

float Camera::pixelsPerUnit() const {
    // With a designed height of 1080, say, and a size of 5, the scale is 1080 / (2 * 5) = 108
    // pixels per unit, whatever the real screen measures.
    return Screen::designSize.y / (2 * guard_(orthographicSize, orthographicSizeRange, gameObject(), "Camera.orthographicSize"));
}

WorldRect Camera::viewRect() const {
    const Vec2 c = transform().position().xy();
    const Vec2 e = halfExtent();
    return {c - e, c + e};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    const Vec2 size = screenSize();
    // On an 800 x 600 screen at 100 pixels per unit, with the camera at the origin, pixel (500,
    // 200) becomes world (1, 1): y is subtracted because screen y grows downwards.
    return {c.x + (screen.x - size.x / 2) / ppu, c.y - (screen.y - size.y / 2) / ppu, c.z + screen.z};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    const Vec2 size = screenSize();
    return {size.x / 2 + (world.x - c.x) * ppu, size.y / 2 - (world.y - c.y) * ppu};
}

Ray Camera::screenPointToRay(Vec2 screen) const { return {screenToWorldPoint({screen.x, screen.y, nearClipPlane}), {0, 0, 1}}; }

namespace {
const std::size_t rosterKind = ComponentRoster::newKind();
}  // namespace

void Camera::onEnable() { listed_.join(engine().roster(rosterKind), *this); }

void Camera::onDisable() { listed_.leave(); }

Camera* Camera::main(Engine& engine) {
    const ComponentRoster& roster = engine.roster(rosterKind);
    std::vector<Camera*> cameras;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        auto& c = static_cast<Camera&>(roster.at(i));
        if (!c.isDestroying()) cameras.push_back(&c);
    }
    // Creation steps of a loading scene may ask before the camera's object has had its own.
    if (cameras.empty()) return mainByWalk(engine);
    // Both picks below take the first match, so the order decides between several cameras.
    engine.sortInSceneOrder(cameras);
    for (Camera* c : cameras) {
        if (c->gameObject().compareTag("MainCamera")) return c;
    }
    return cameras.front();
}

Camera* Camera::mainByWalk(Engine& engine) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    auto search = [&](Scene& scene) {
        scene.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return true;
            for (const auto& component : o.components()) {
                auto* c = dynamic_cast<Camera*>(component.get());
                if (!c || !c->enabled() || c->isDestroying()) continue;
                // Kept across both searches, so an untagged camera of the active scene wins over
                // an untagged persistent one, yet loses to a tagged persistent one.
                if (!first) first = c;
                if (o.compareTag("MainCamera")) {
                    tagged = c;
                    return false;
                }
            }
            return true;
        });
    };
    search(engine.scene());
    if (!tagged) search(engine.persistentScene());
    return tagged ? tagged : first;
}

void Camera::describe(Fields<Camera>& f) {
    f("orthographicSize", &Camera::orthographicSize, orthographicSizeRange);
    f("nearClipPlane", &Camera::nearClipPlane);
    f("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
