/*
 * Keeps a tree of owned objects in step with the scene it hangs in. Ownership passes as a
 * unique_ptr between a parent's children_ and the scene's roots_, while parent_, scene_ and
 * activeInHierarchy_ are cached in each object and have to follow a move. The order is link first,
 * then setScene, then updateActiveInHierarchy, because the last one reads scene_ and reports to
 * it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/services/GameError.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Children and components are freed by their unique_ptrs; the scene has
// already taken them off its lists by the time an object is freed.
GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so being in a scene counts as an active parent.
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && scene_ != nullptr;
    // Switching on an object below an inactive parent ends here: its own flag is kept, but nothing
    // changes for the subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Children first learn their new state, then the scene reports it, so that
    // a creation step already sees the whole subtree active.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        changed.push_back(o);
        for (auto& child : o->children_) {
            bool childNow = now && child->activeSelf_;
            // A child switched off by itself is already false and is not pushed, so its subtree is
            // neither walked nor reported.
            if (childNow != child->activeInHierarchy_) {
                child->activeInHierarchy_ = childNow;
                stack.push_back(child.get());
            }
        }
    }
    if (!scene_) return;
    for (GameObject* o : changed) {
        if (now) {
            scene_->onHierarchyActivated(o);
        } else {
            scene_->onHierarchyDeactivated(o);
        }
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot be put under itself either.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    Vec3 worldPosition = transform_.position();
    float worldRotation = transform_.rotation();
    Scene* oldScene = scene_;
    // Holds the object while it is in neither list; without it, erasing the old entry would free
    // the object in the middle of the move.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->detachChild(this);
    } else if (oldScene) {
        auto& roots = oldScene->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [this](auto& r) { return r.get() == this; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    } else {
        return;  // a staged root has no owner to take it from
    }
    if (parent) {
        parent->attachChild(std::move(self));
    } else {
        oldScene->roots_.push_back(std::move(self));
        parent_ = nullptr;
    }
    if (keepWorldPose) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    Scene* newScene = parent ? parent->scene_ : oldScene;
    // Comes before the update below, which reports to scene_ and would otherwise tell the old
    // scene.
    if (newScene != oldScene) setScene(newScene);
    updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : newScene != nullptr);
}

// Only links: scene_ and the active flags are left to the caller. An index out of range, such as
// the default -1, appends.
void GameObject::attachChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

// The result keeps its old scene_, and is null if `child` is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void GameObject::setScene(Scene* scene) {
    // Looks at the top object only, relying on a whole tree sharing one scene.
    if (scene_ != scene) moveTreeTo(scene);
}

void GameObject::moveTreeTo(Scene* scene) {
    // Recursion rather than a stack of our own: every object of a loaded or
    // unloaded map comes through here.
    for (auto& c : components_) {
        if (scene_) scene_->unregisterComponent(c.get());
        if (scene) scene->registerComponent(c.get());
    }
    scene_ = scene;
    for (auto& child : children_) child->moveTreeTo(scene);
}

std::vector<std::unique_ptr<GameObject>> GameObject::takeChildren() {
    if (scene_) throw GameError("'" + name_ + "': only a tree outside any scene hands over its children");
    std::vector<std::unique_ptr<GameObject>> out = std::move(children_);
    children_.clear();
    for (auto& child : out) child->parent_ = nullptr;
    return out;
}

void GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject* c = child.get();
    attachChild(std::move(child));
    // Under a parent that is itself outside a scene, linking is enough: moveTreeTo reaches the
    // child when that tree enters one.
    if (scene_) {
        c->setScene(scene_);
        c->updateActiveInHierarchy(activeInHierarchy_);
    }
}

int GameObject::siblingIndex() const {
    // A root outside any scene searches its own children, does not find itself and gets 0.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& c) { return c.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    // Clamped after the erase, so the index is the final place: A of [A, B, C] sent to 2 leaves
    // [B, C] and lands as [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    // An empty path gives this object. Each step settles on the first child of that name: with two
    // children "A", the path "A/B" gives null if only the second has a "B".
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    if (!c->type_) c->type_ = Registry::global().find(typeid(*c));
    components_.push_back(std::move(component));
    if (scene_) {
        scene_->registerComponent(c);
        // On an inactive object the component is registered but not woken here.
        if (activeInHierarchy_) scene_->wake(*c);
    }
    return c;
}

// Hands the component to the caller without unregistering it from the scene; null if it is not on
// this object.
std::unique_ptr<Component> GameObject::removeComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [component](auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    return out;
}

}  // namespace engine
