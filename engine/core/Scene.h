#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PhaseList.h"
#include "engine/core/TagTable.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Scheduler;
class Screen;

// The objects of one loaded scene (or of the set kept across loads), the list
// of their components in creation order, and the bookkeeping of the lifecycle:
// creation steps, queued start-ups, and destruction requests swept at the end
// of the frame.
class Scene {
public:
    // The scheduler and the screen are the engine's own; a scene hands them to
    // its components, so that the object model needs no header of the engine.
    Scene(Engine& engine, Scheduler& scheduler, const Screen& screen, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Scheduler& scheduler() const { return scheduler_; }
    const Screen& screen() const { return screen_; }

    // A new empty object, a root unless a parent is given; active at once.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Takes a tree built outside any scene (loaded or cloned) as a root and
    // runs the creation steps of its active objects.
    GameObject* adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    // The same for a whole loaded scene: every root is in place before the
    // first creation step runs.
    void adoptAll(std::vector<std::unique_ptr<GameObject>> roots);
    // Moves a root object and its subtree into another scene, keeping all
    // handles, routines and state.
    void transferRoot(GameObject* root, Scene& to);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return roots_[i].get(); }
    // "HUD/InfoCanvas/ReLoad": the first segment names a root. Inactive objects are found too.
    GameObject* find(std::string_view path) const;
    // Depth first over every object; stops when fn returns false.
    template <class Fn>
    void forEachObject(Fn&& fn) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) {
            if (!visit(roots_[i].get(), fn)) return;
        }
    }

    // The objects of the scene with that tag, active or not, in no particular order.
    const std::vector<GameObject*>& withTag(TagId tag) const;

    // Requests; both take effect at the end-of-frame sweep.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Runs onDisable/onDestroy and frees everything requested. Returns whether anything went.
    bool sweepDestroyed();
    // Tears the whole scene down, with onDisable and onDestroy for everything.
    void unload();

    // Lifecycle passes, driven by the engine's frame.
    void runPendingStarts();
    // Every started, active and enabled component, in creation order.
    template <class Fn>
    void forEachRunnable(Fn&& fn) {
        // New components are appended; they first run next frame, after their start-up.
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && isRunnable(*c)) fn(*c);
        }
    }
    // The same walk for one phase's hook, over only the components whose
    // class overrides it.
    template <class Fn>
    void runPhase(Phase phase, Fn&& fn) {
        // Components taken in from now on have a greater order: next frame for them.
        phases_[static_cast<std::size_t>(phase)].run(
            nextOrder_, [](const Component& c) { return isRunnable(c); }, fn);
    }
    std::size_t componentCount() const { return components_.size(); }

private:
    friend class GameObject;
    friend class Component;

    template <class Fn>
    static bool visit(GameObject* object, Fn& fn);
    static bool isRunnable(const Component& c);

    void indexTag(GameObject& object);
    void unindexTag(GameObject& object);
    void registerComponent(Component* component);
    void unregisterComponent(Component* component);
    void onHierarchyActivated(GameObject* object);
    void onHierarchyDeactivated(GameObject* object);
    void onComponentStateChanged(Component& component);
    void updatePhases(Component& component);
    void wake(Component& component);
    void attachTree(GameObject* object);
    void detachTree(GameObject* object);
    void freeObject(GameObject* object);
    void removeRoots(const std::vector<GameObject*>& gone);
    static void markDestroying(GameObject& object);
    void reportDisableAndDestroy(GameObject* object);

    Engine& engine_;
    Scheduler& scheduler_;
    const Screen& screen_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where one was freed
    std::size_t freedComponents_ = 0;
    PhaseList phases_[phaseCount];
    bool tearingDown_ = false;  // unload() has begun
    // Shared by every scene, so that a component moved to another scene comes
    // after all that scene had, as it does in its list.
    static inline std::uint64_t nextOrder_ = 1;
    std::vector<Handle<Component>> pendingStart_;
    std::unordered_map<TagId, std::vector<GameObject*>> byTag_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

inline bool Scene::isRunnable(const Component& c) { return c.wasActiveAndEnabled_ && c.started_ && !c.destroying_; }

template <class Fn>
bool Scene::visit(GameObject* object, Fn& fn) {
    if (!fn(*object)) return false;
    for (std::size_t i = 0; i < object->childCount(); ++i) {
        if (!visit(object->child(i), fn)) return false;
    }
    return true;
}

}  // namespace engine
