/*
 * Keeps one physics world per scene and drives them through each fixed step: worlds of ended
 * scenes go, bodies whose objects changed scene move over, every world steps, and only then are
 * contacts delivered. The worlds sit in one list and are looked up by the scene's address. Queries
 * go to the active scene's world alone.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"

namespace engine {

Physics2D::Physics2D(Engine& engine) : engine_(engine) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::of(const Component& component) { return component.engine().system<Physics2D>(); }

void Physics2D::physicsStep(float dt) {
    dropStaleWorlds();
    // By index, as moving a body can append a world for its new scene and reallocate the list,
    // which would break iterators. The world passed in stays put on the heap.
    for (std::size_t i = 0; i < worlds_.size(); ++i) rehome(*worlds_[i]);
    for (auto& world : worlds_) world->step(dt);
    // Handlers may load a scene and so end a world: deliver from a list of our own.
    for (std::size_t i = 0; i < worlds_.size(); ++i) {
        delivering_.clear();
        worlds_[i]->takeContacts(delivering_);
        for (std::size_t e = 0; e < delivering_.size(); ++e) deliverContact(delivering_[e]);
    }
}

void Physics2D::sceneUnloading(Scene& scene) {
    PhysicsWorld* world = findWorld(scene);
    if (!world) return;
    // Objects kept across the load take their bodies along.
    rehome(*world);
    // The world's destructor clears the world pointer of bodies still in it, so their components
    // can be destroyed later.
    std::erase_if(worlds_, [&](const auto& w) { return w.get() == world; });
}

void Physics2D::dropStaleWorlds() {
    // A world can outlive its scene when an unloading scene's last handlers
    // made new objects; nothing is left in it by now.
    std::erase_if(worlds_, [this](const auto& w) { return &w->scene() != &engine_.scene() && &w->scene() != &engine_.persistentScene(); });
}

// Strays are gathered first because moveTo takes a body out of the very list being walked. A body
// whose object has no scene stays where it is.
void Physics2D::rehome(PhysicsWorld& from) {
    strays_.clear();
    from.collectStrays(strays_);
    for (PhysicsBody* body : strays_) {
        if (Scene* scene = body->object().scene()) body->moveTo(worldFor(*scene));
    }
}

int Physics2D::layerIndex(std::string_view name) const {
    int index = engine_.content().layerIndex(name);
    if (index < 0) Log::error("unknown layer '" + std::string(name) + "' (the layers are listed in project.json)");
    return index;
}

unsigned Physics2D::maskFromNames(std::initializer_list<std::string_view> names) const {
    // With no names this stays 0, which matches no collider.
    unsigned mask = 0;
    for (std::string_view name : names) {
        mask |= layerBit(layerIndex(name));
    }
    return mask;
}

std::optional<RaycastHit> Physics2D::raycast(Vec2 origin, Vec2 direction, float length, unsigned layerMask) const {
    // A query makes no world: a scene without one has nothing to hit.
    const PhysicsWorld* world = findWorld(engine_.scene());
    return world ? world->raycast(origin, direction, length, layerMask) : std::nullopt;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, unsigned layerMask) const {
    const PhysicsWorld* world = findWorld(engine_.scene());
    return world ? world->overlapPoint(point, layerMask) : nullptr;
}

PhysicsWorld& Physics2D::worldFor(Scene& scene) {
    if (PhysicsWorld* world = findWorld(scene)) return *world;
    worlds_.push_back(std::make_unique<PhysicsWorld>(scene));
    return *worlds_.back();
}

PhysicsWorld* Physics2D::findWorld(const Scene& scene) const {
    for (const auto& world : worlds_) {
        if (&world->scene() == &scene) return world.get();
    }
    return nullptr;
}

}  // namespace engine
