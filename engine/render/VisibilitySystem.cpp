/*
 * Finds which renderers the main camera sees after each update and reports what changed since the
 * last pass. afterUpdate stamps the overlapping renderers with the pass number, tells those that
 * left, then those that came, and keeps the new list for next time. Hooks may destroy renderers
 * still waiting their turn, so these are held by handle and checked again just before being told.
 */
#include "engine/render/VisibilitySystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Handlers may destroy, disable or deactivate anything, so the object's
// components are held by handle while they are told.
void tell(GameObject& object, void (Component::*hook)(), const char* where) {
    std::vector<Handle<Component>> components;
    components.reserve(object.components().size());
    for (const auto& c : object.components()) components.emplace_back(c.get());
    for (const auto& h : components) {
        Component* c = h.get();
        if (c && !c->isDestroying()) guarded(where, [&] { (c->*hook)(); });
    }
}

}  // namespace

void VisibilitySystem::afterUpdate() {
    // The first pass is 1, so a new renderer's stamp of 0 matches no pass.
    ++pass_;
    std::vector<Handle<SpriteRenderer>> nowInView;
    // Without a main camera nothing is stamped, so every renderer still visible counts as leaving.
    if (Camera* camera = Camera::main(engine_)) {
        const WorldRect view = camera->viewRect();
        SpriteRenderer::forEachOverlapping(engine_, view, [&](SpriteRenderer& r) {
            r.seenInPass_ = pass_;
            nowInView.emplace_back(&r);
        });
    }
    // Told in the order a walk of the scenes would meet them.
    std::vector<SpriteRenderer*> leaving;
    for (const auto& h : inView_) {
        SpriteRenderer* r = h.get();
        if (r && r->visible_ && r->seenInPass_ != pass_) leaving.push_back(r);
    }
    engine_.sortInSceneOrder(leaving);
    std::vector<Handle<SpriteRenderer>> told(leaving.begin(), leaving.end());
    for (const auto& h : told) {
        SpriteRenderer* r = h.get();
        if (!r || !r->visible_ || r->seenInPass_ == pass_) continue;
        // Changed before the hooks run, so that they read the new state from isVisible.
        r->visible_ = false;
        tell(r->gameObject(), &Component::onBecameInvisible, "onBecameInvisible");
    }
    std::vector<SpriteRenderer*> coming;
    for (const auto& h : nowInView) {
        SpriteRenderer* r = h.get();
        if (r && !r->visible_) coming.push_back(r);
    }
    engine_.sortInSceneOrder(coming);
    told.assign(coming.begin(), coming.end());
    for (const auto& h : told) {
        SpriteRenderer* r = h.get();
        if (!r || r->visible_) continue;
        r->visible_ = true;
        tell(r->gameObject(), &Component::onBecameVisible, "onBecameVisible");
    }
    // Keeps all that were seen, not just the newcomers, or a renderer that stayed in view could
    // not be found when it leaves.
    inView_ = std::move(nowInView);
}

}  // namespace engine
