#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/SceneAssets.h"
#include "engine/core/ComponentRoster.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PadMapping.h"
#include "engine/services/App.h"
#include "engine/services/DiskCache.h"
#include "engine/services/Notices.h"
#include "engine/services/Random.h"

namespace engine {

class Component;
class Content;
class GameObject;
class Painter;
class Scene;
class Store;

struct EngineConfig {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;  // the persistent store's folder; empty: none, so nothing is saved
    PlatformKind platform = PlatformKind::Android;
    std::uint64_t seed = 1;
    bool canQuit = true;                   // App::canQuit
    std::function<void()> afterStoreSave;  // the store's hook after each save (Store)
};

// A part of the engine that hangs into the frame: physics, sound, the UI's
// event handling, drawing. The engine owns the systems it is given; a
// headless run simply has no drawing system.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the devices wrote this frame's input; the on-screen controls and
    // UI events turn touches into axes, keys and clicks here.
    virtual void afterInput(Input& /*input*/) {}
    // One fixed step, after every component's physics step.
    virtual void physicsStep(float /*dt*/) {}
    // After the after-frame steps, the sweep and any scene load.
    virtual void afterUpdate() {}
    // Drawing and sound, last in the frame.
    virtual void draw() {}
    // Screen-space drawing over the world (the UI); the drawing system calls
    // it on every system after the world's sprites.
    virtual void paintOverlay(Painter& /*painter*/) {}
    virtual void audioUpdate() {}
    // Before a scene's objects are torn down by a load (and when the engine ends).
    virtual void sceneUnloading(Scene& /*scene*/) {}
    // A scene load has just completed, before its first frame: the moment to
    // make ready what it can show and play, so that play never waits on it.
    virtual void sceneLoaded(Scene& /*scene*/, const SceneAssets& /*assets*/) {}
};

// The running game: clocks, input, services, the active scene and the set of
// objects kept across loads, and the frame that drives them all. One engine
// runs at a time; game code that has no component at hand (static helpers)
// reaches it through Engine::current().
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    // Different for every engine made in this process: tells runs apart
    // even when one engine takes the memory of an earlier one.
    std::uint64_t serial() const { return serial_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    // The game screen's shape and safe area; the window backend or the runner sets it.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Random& random() { return random_; }
    const App& app() const { return app_; }
    App& app() { return app_; }
    Scheduler& scheduler() { return scheduler_; }
    // The active, enabled components of a kind (ComponentRoster::newKind), kept by those components.
    ComponentRoster& roster(std::size_t kind);
    Content& content() { return *content_; }
    // The persistent store; opened on first use in the data folder. A save
    // that failed is tried again a few seconds later, and on quit.
    Store& store();
    // What the engine itself has to tell the player, over the game.
    Notices& notices() { return notices_; }
    const Notices& notices() const { return notices_; }
    // Rasterised sprites and synthesised sounds kept between runs, in the
    // data folder's cache/; off without a data folder and in the browser.
    const DiskCache& diskCache() const { return diskCache_; }

    Scene& scene() { return *scene_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& activeSceneName() const;

    // Scene loading by name is applied at the end of the frame. A broken
    // scene file, or a name that is not a plain scene name, is refused: the
    // current scene stays and the message is kept.
    void loadScene(std::string name);
    // Loads at once (at start-up, outside a frame). Throws ContentError.
    void loadSceneNow(const std::string& name);
    // Loads any scene file at once; for paths from the command line only.
    void loadSceneFileNow(const std::filesystem::path& file);
    // The scene a run starts in, as the command line names it: the path of a
    // .json or .tmj file, else a scene name. Throws ContentError.
    void loadStartScene(const std::string& nameOrPath);
    const std::optional<std::string>& contentError() const { return contentError_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Look-ups over the active scene, then the objects kept across loads.
    GameObject* find(std::string_view path) const;
    GameObject* findByName(std::string_view name) const;  // anywhere in the trees, inactive too
    GameObject* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    // Where the object comes in a depth-first walk of the scenes, the active
    // scene first: keys compare with <. For putting the few components of a
    // roster into the order a walk would have met them.
    std::vector<std::size_t> sceneOrderKey(const GameObject& object) const;
    template <class T>
    void sortInSceneOrder(std::vector<T*>& components) const;

    // Deep-copies a template tree (a template from the library or any scene
    // object) into the active scene; references inside the tree point at the copies.
    GameObject* instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original);
    void destroy(GameObject* object, double delay = 0);
    void destroy(Component* component);
    void keepAcrossLoads(GameObject* object);

    // One whole frame of `unscaledDt` seconds; `pollInput` writes this frame's
    // device events into the input state, then the pad mapping and the
    // systems' afterInput turn them into what the game reads.
    void frame(double unscaledDt, const std::function<void(Input&)>& pollInput = {});

    // Systems are added once, before the first scene loads, and live as long as the engine.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    // The system of that class; throws GameError when the engine has none.
    template <class T>
    T& system() const {
        if (T* s = findSystem<T>()) return *s;
        throwMissingSystem(typeid(T).name());
    }
    template <class T>
    T* findSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    // Every system in the order it was added; the drawing system paints their overlays.
    template <class Fn>
    void forEachSystem(Fn&& fn) const {
        for (const auto& s : systems_) fn(*s);
    }
    // Called when a scene load completes (the runner traces it).
    std::function<void(const std::string&)> onSceneLoaded;
    // Finds what a loaded scene can draw and play, for the systems' sceneLoaded;
    // without one they are told nothing.
    using AssetCollector = std::function<SceneAssets(Content&, const Scene&)>;
    void setAssetCollector(AssetCollector collector) { assetCollector_ = std::move(collector); }

private:
    [[noreturn]] static void throwMissingSystem(const char* type);

    AssetCollector assetCollector_;
    void applyPendingLoad();
    void retryFailedSave();
    void replaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<GameObject>> roots);
    template <class Fn>
    void forEachScene(Fn&& fn) const {
        fn(*scene_);
        fn(*persistent_);
    }

    EngineConfig config_;
    Time time_;
    Input input_;
    Screen screen_;
    PadMapping padMapping_;
    Random random_;
    App app_;
    Scheduler scheduler_;
    // Before the scenes, so that it outlives every component listed in it.
    std::vector<std::unique_ptr<ComponentRoster>> rosters_;
    std::unique_ptr<Content> content_;
    DiskCache diskCache_;
    Notices notices_;  // before the store, which tells the player through them
    std::unique_ptr<Store> store_;
    std::optional<double> saveRetryAt_;  // unscaled time
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingLoad_;
    std::optional<std::string> contentError_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool quitRequested_ = false;
    std::uint64_t serial_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
void Engine::sortInSceneOrder(std::vector<T*>& components) const {
    if (components.size() < 2) return;
    std::vector<std::pair<std::vector<std::size_t>, T*>> keyed;
    keyed.reserve(components.size());
    for (T* c : components) keyed.emplace_back(sceneOrderKey(c->gameObject()), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].second;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachScene([&](Scene& s) {
        if (found) return;
        s.forEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            found = o.getComponent<T>();
            return found == nullptr;
        });
    });
    return found;
}

}  // namespace engine
