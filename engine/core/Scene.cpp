#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Registry.h"
#include "engine/core/Scheduler.h"

namespace engine {

Scene::Scene(Engine& engine, Scheduler& scheduler, const Screen& screen, std::string name)
    : engine_(engine), scheduler_(scheduler), screen_(screen), name_(std::move(name)) {}

Scene::~Scene() {
    // unload() has normally run; this frees whatever is left without calling out.
    for (auto& root : roots_) detachTree(root.get());
    roots_.clear();
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject* object = root.get();
    if (parent && parent->scene() == this) {
        parent->attachChild(std::move(root));
    } else {
        root->stampLast();
        roots_.push_back(std::move(root));
    }
    attachTree(object);
    object->updateActiveInHierarchy(object->parent() ? object->parent()->activeInHierarchy() : true);
    return object;
}

void Scene::adoptAll(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        root->stampLast();
        roots_.push_back(std::move(root));
    }
    for (GameObject* o : added) attachTree(o);
    // Mark every object active first, so that no creation step sees a part of
    // the scene still inactive, then run the creation steps in scene order.
    std::vector<GameObject*> activated;
    for (GameObject* root : added) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            bool parentActive = o->parent() ? o->parent()->activeInHierarchy() : true;
            o->activeInHierarchy_ = parentActive && o->activeSelf();
            if (!o->activeInHierarchy_) continue;
            activated.push_back(o);
            for (std::size_t i = o->childCount(); i > 0; --i) stack.push_back(o->child(i - 1));
        }
    }
    for (GameObject* o : activated) {
        if (o->activeInHierarchy()) onHierarchyActivated(o);
    }
}

void Scene::transferRoot(GameObject* root, Scene& to) {
    if (root->parent() || root->scene() != this || &to == this) return;
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    owned->stampLast();
    to.roots_.push_back(std::move(owned));
    root->setScene(&to);
}

GameObject* Scene::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

const std::vector<GameObject*>& Scene::withTag(TagId tag) const {
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

void Scene::indexTag(GameObject& object) {
    auto& list = byTag_[object.tag_];
    object.tagSlot_ = list.size();
    list.push_back(&object);
}

void Scene::unindexTag(GameObject& object) {
    auto& list = byTag_[object.tag_];
    if (object.tagSlot_ >= list.size() || list[object.tagSlot_] != &object) return;
    list[object.tagSlot_] = list.back();
    list[object.tagSlot_]->tagSlot_ = object.tagSlot_;
    list.pop_back();
}

void Scene::attachTree(GameObject* object) { object->setScene(this); }

void Scene::detachTree(GameObject* object) { object->setScene(nullptr); }

void Scene::registerComponent(Component* component) {
    component->sceneSlot_ = components_.size();
    component->sceneOrder_ = nextOrder_++;
    components_.push_back(component);
    // One moved from another scene may be running already.
    updatePhases(*component);
}

void Scene::unregisterComponent(Component* component) {
    std::size_t slot = component->sceneSlot_;
    if (slot < components_.size() && components_[slot] == component) {
        components_[slot] = nullptr;
        ++freedComponents_;
        if (!tearingDown_) {
            for (std::size_t p = 0; p < phaseCount; ++p) {
                if (component->phaseLists_ & phaseBit(static_cast<Phase>(p))) phases_[p].leave(component->sceneOrder_);
            }
        }
        component->phaseLists_ = 0;
    }
}

void Scene::updatePhases(Component& c) {
    // Membership follows what a run checks anyway, less destruction: a
    // destroyed component leaves when the sweep takes it off the scene.
    if (tearingDown_) {
        c.phaseLists_ = 0;  // the lists are empty already
        return;
    }
    const std::uint8_t hooks = c.type_ ? c.type_->phases : allPhases;
    const std::uint8_t wanted = c.wasActiveAndEnabled_ && c.started_ ? hooks : 0;
    if (wanted == c.phaseLists_) return;
    for (std::size_t p = 0; p < phaseCount; ++p) {
        const std::uint8_t bit = phaseBit(static_cast<Phase>(p));
        if ((wanted & bit) && !(c.phaseLists_ & bit)) phases_[p].join(c, c.sceneOrder_);
        if (!(wanted & bit) && (c.phaseLists_ & bit)) phases_[p].leave(c.sceneOrder_);
    }
    c.phaseLists_ = wanted;
}

void Scene::wake(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded("a creation step", [&] { c.awake(); });
    }
    onComponentStateChanged(c);
}

void Scene::onComponentStateChanged(Component& c) {
    if (!c.awoken_) {
        if (c.owner_->activeInHierarchy()) wake(c);
        return;
    }
    bool now = c.isActiveAndEnabled() && !c.destroying_;
    if (now == c.wasActiveAndEnabled_) return;
    c.wasActiveAndEnabled_ = now;
    updatePhases(c);
    if (now) {
        guarded("onEnable", [&] { c.onEnable(); });
        if (!c.started_) pendingStart_.emplace_back(&c);
    } else {
        guarded("onDisable", [&] { c.onDisable(); });
    }
}

void Scene::onHierarchyActivated(GameObject* object) {
    // Index loop: a creation step may add components to its own object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        if (!object->activeInHierarchy()) return;  // a creation step switched it off again
        if (!c.awoken_) {
            wake(c);
        } else {
            onComponentStateChanged(c);
        }
    }
}

void Scene::onHierarchyDeactivated(GameObject* object) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i];
        scheduler_.stopRoutines(c);
        if (c.awoken_) onComponentStateChanged(c);
    }
}

void Scene::runPendingStarts() {
    // Start-ups may create objects whose start-ups join the queue; run until it is empty.
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStart_);
        for (const Handle<Component>& h : batch) {
            Component* c = h.get();
            if (!c || c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            // Its own scene's lists: it may have moved since it was queued.
            if (Scene* own = c->owner_->scene_) own->updatePhases(*c);
            guarded("a start-up", [&] { c->start(); });
        }
    }
}

void Scene::destroy(GameObject* object) {
    if (!object || object->destroying_ || object->scene() != this) return;
    markDestroying(*object);
    destroyObjects_.emplace_back(object);
}

void Scene::markDestroying(GameObject& object) {
    // Recursion rather than a stack of our own: hierarchies are shallow, and a
    // map's teardown marks every root this way.
    object.destroying_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    for (auto& child : object.children_) markDestroying(*child);
}

void Scene::destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    destroyComponents_.emplace_back(component);
}

void Scene::reportDisableAndDestroy(GameObject* object) {
    for (std::size_t i = 0; i < object->childCount(); ++i) reportDisableAndDestroy(object->child(i));
    for (auto& c : object->components_) {
        scheduler_.forget(*c);
        if (c->wasActiveAndEnabled_) {
            c->wasActiveAndEnabled_ = false;
            guarded("onDisable", [&] { c->onDisable(); });
        }
        if (c->awoken_) guarded("onDestroy", [&] { c->onDestroy(); });
    }
}

void Scene::freeObject(GameObject* object) {
    detachTree(object);
    // Roots are freed together after the sweep, in one pass over the list.
    if (GameObject* parent = object->parent()) parent->detachChild(object);  // the returned unique_ptr frees it here
}

void Scene::removeRoots(const std::vector<GameObject*>& gone) {
    if (gone.empty()) return;
    auto destroying = [](auto& r) { return r->destroying_; };
    // Many at once (an unload): one pass over the list.
    if (gone.size() * 16 > roots_.size()) {
        std::erase_if(roots_, destroying);
        return;
    }
    // Roots stand in the order of their sibling stamps, so each is found by halving.
    for (GameObject* o : gone) {
        auto it = std::lower_bound(roots_.begin(), roots_.end(), o->siblingStamp(),
                                   [](const auto& r, std::uint64_t stamp) { return r->siblingStamp() < stamp; });
        if (it == roots_.end() || it->get() != o) {
            std::erase_if(roots_, destroying);
            return;
        }
        roots_.erase(it);
    }
}

bool Scene::sweepDestroyed() {
    bool any = false;
    // Handlers of onDestroy may request more destruction; sweep until none is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        any = true;
        std::vector<Handle<Component>> components;
        components.swap(destroyComponents_);
        for (const Handle<Component>& h : components) {
            Component* c = h.get();
            if (!c) continue;
            scheduler_.forget(*c);
            if (c->wasActiveAndEnabled_) {
                c->wasActiveAndEnabled_ = false;
                guarded("onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken_) guarded("onDestroy", [&] { c->onDestroy(); });
            unregisterComponent(c);
            c->owner_->removeComponent(c);  // freed here
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (const Handle<GameObject>& h : objects) {
            if (GameObject* o = h.get()) reportDisableAndDestroy(o);
        }
        std::vector<GameObject*> goneRoots;
        for (const Handle<GameObject>& h : objects) {
            GameObject* o = h.get();
            if (!o) continue;
            if (!o->parent()) goneRoots.push_back(o);
            freeObject(o);
        }
        removeRoots(goneRoots);
    }
    if (freedComponents_ > components_.size() / 4) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
        freedComponents_ = 0;
    }
    return any;
}

void Scene::unload() {
    // No phase runs on this scene again: its lists go in one go rather than
    // one search for each component.
    tearingDown_ = true;
    for (PhaseList& list : phases_) list.clear();
    // onDestroy handlers may create objects; those go the same way. The cap
    // only stops a handler that keeps making new ones on every round.
    for (int round = 0; round < 16 && !roots_.empty(); ++round) {
        for (auto& root : roots_) destroy(root.get());
        sweepDestroyed();
    }
    pendingStart_.clear();
}

}  // namespace engine
