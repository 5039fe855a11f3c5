#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class ComponentType;
class Scene;

// An object of the scene: name, tag, layer, active flags, parent and children,
// transform and components. The scene owns root objects, each object owns its
// children and its components. Refer to objects through Handle<GameObject>.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Tags are compared as exact, case-sensitive strings.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        ++layerChanges_;
    }
    // Counts every setLayer in the process, for indexes by layer to notice.
    static std::uint64_t layerChanges() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation step of components that never had one and
    // queues their start-up; deactivating ends the routines of the subtree.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_[i].get(); }
    // Moves this object under `parent` (nullptr: a root of its scene). With
    // keepWorldPose the world position and rotation stay as they are.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // Adds a tree built outside any scene as the last child (loading and cloning).
    void addChild(std::unique_ptr<GameObject> child);
    // Hands over every child of a tree built outside any scene, as trees of
    // their own (loading a map, whose template's children become its roots).
    std::vector<std::unique_ptr<GameObject>> takeChildren();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();

    // Path relative to this object: "InfoCanvas/ReLoad". Inactive objects are found too.
    GameObject* findChild(std::string_view path) const;
    // "HUD/InfoCanvas/ReLoad" from the scene's root.
    std::string path() const;

    Scene* scene() const { return scene_; }
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // Depth first, this object first. Inactive children are skipped unless asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;

    void attachChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void setScene(Scene* scene);
    void moveTreeTo(Scene* scene);
    void updateActiveInHierarchy(bool parentActive);
    std::unique_ptr<Component> removeComponent(Component* component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once it is in a scene and every ancestor is active
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    static inline std::uint64_t layerChanges_ = 0;
};

}  // namespace engine
