/*
 * Runs the game frame by frame over two scenes: the active one, which a load replaces, and a
 * persistent one, which outlives loads. frame() passes input through the pad mapping and the
 * systems, steps the components of both scenes, then sweeps destroyed objects, applies a requested
 * load and retries a failed save before the systems draw and play sound. loadScene only records a
 * name for the end of the frame, while the loads ending in Now replace the scene at once. Systems
 * are told before a scene goes and after a new one has its objects.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/SceneAssets.h"
#include "engine/core/Cloner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"
#include "engine/services/Store.h"

namespace engine {
namespace {
// Set by the constructor, by every frame and at the start of the destructor, so component code
// called from any of these finds its own engine.
Engine* currentEngine = nullptr;
std::uint64_t engineCount = 0;
// A save that failed is tried once more after this long, so that the player
// hears of a lasting failure while still playing, not only at the next save.
constexpr double saveRetrySeconds = 5;
}  // namespace

namespace {

DiskCache diskCacheIn([[maybe_unused]] const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    // The browser's storage is small and slow to sync; the work is redone there.
    return DiskCache();
#else
    return dataDir.empty() ? DiskCache() : DiskCache(dataDir / "cache");
#endif
}

}  // namespace

// Members are initialised in the order the class declares them, with config_ first. The later ones
// must read config_, since the parameter has been moved from by then.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      scheduler_(time_),
      content_(std::make_unique<Content>(config_.contentDir, Registry::global())),
      diskCache_(diskCacheIn(config_.dataDir)),
      persistent_(std::make_unique<Scene>(*this, scheduler_, screen_, "DontDestroyOnLoad")),
      scene_(std::make_unique<Scene>(*this, scheduler_, screen_, "")),
      serial_(++engineCount) {
    app_.platform = config_.platform;
    app_.canQuit = config_.canQuit;
    currentEngine = this;
}

Engine::~Engine() {
    currentEngine = this;
    // Quit handlers run while both scenes are still whole, and before the save retry below, so a
    // save that fails in one of them gets another attempt.
    persistent_->forEachRunnable([](Component& c) { guarded("onApplicationQuit", [&] { c.onApplicationQuit(); }); });
    scene_->forEachRunnable([](Component& c) { guarded("onApplicationQuit", [&] { c.onApplicationQuit(); }); });
    if (store_) store_->retrySave();
    // Objects see onDestroy while the engine, its services and its systems still exist.
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->unload();
    for (auto& s : systems_) s->sceneUnloading(*persistent_);
    persistent_->unload();
    // Systems go before the scenes' remains, which no longer call into them.
    systems_.clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }

Store& Engine::store() {
    if (!store_) {
        // The callback holds this engine's address and uses notices_ and time_; both are declared
        // before store_, so they are destroyed after it.
        store_ = std::make_unique<Store>(config_.dataDir, config_.afterStoreSave,
                                         [this](const std::string& message) { notices_.show(message, time_.unscaledTime()); });
    }
    return *store_;
}

ComponentRoster& Engine::roster(std::size_t kind) {
    // Kinds are used as indexes: asking for kind 5 first makes six slots and fills only the last.
    // Rosters sit behind pointers, so a reference handed out earlier survives the resize.
    if (kind >= rosters_.size()) rosters_.resize(kind + 1);
    if (!rosters_[kind]) rosters_[kind] = std::make_unique<ComponentRoster>();
    return *rosters_[kind];
}

const std::string& Engine::activeSceneName() const { return scene_->name(); }

// A second request in the same frame replaces the first; only the last name is loaded.
void Engine::loadScene(std::string name) { pendingLoad_ = std::move(name); }

void Engine::loadSceneNow(const std::string& name) {
    // Content is read before anything is torn down, so a ContentError thrown here leaves the
    // current scene untouched.
    LoadedScene loaded = content_->loadScene(name);
    replaceScene(std::make_unique<Scene>(*this, scheduler_, screen_, loaded.name), std::move(loaded.roots));
}

void Engine::loadSceneFileNow(const std::filesystem::path& file) {
    LoadedScene loaded = content_->loadSceneFile(file);
    replaceScene(std::make_unique<Scene>(*this, scheduler_, screen_, loaded.name), std::move(loaded.roots));
}

void Engine::loadStartScene(const std::string& nameOrPath) {
    const auto extension = std::filesystem::path(nameOrPath).extension();
    // The comparison is case-sensitive: "maps/a.tmj" is opened as a file, but "maps/a.TMJ" is
    // taken for a scene name.
    if (extension == ".json" || extension == ".tmj") {
        loadSceneFileNow(nameOrPath);
    } else {
        loadSceneNow(nameOrPath);
    }
}

void Engine::replaceScene(std::unique_ptr<Scene> next, std::vector<std::unique_ptr<GameObject>> roots) {
    // The order matters: persistent components and systems hear of the unloading while the old
    // objects still exist, and the new scene becomes scene_ before it adopts its roots, so code
    // run by the adoption sees it as the active one.
    persistent_->forEachRunnable([](Component& c) { guarded("onSceneUnloading", [&] { c.onSceneUnloading(); }); });
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->unload();
    scene_ = std::move(next);
    contentError_.reset();
    scene_->adoptAll(std::move(roots));
    // Collecting assets is skipped when no system would receive them.
    if (!systems_.empty() && assetCollector_) {
        const SceneAssets assets = assetCollector_(*content_, *scene_);
        for (auto& s : systems_) s->sceneLoaded(*scene_, assets);
    }
    if (onSceneLoaded) onSceneLoaded(scene_->name());
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    std::string name = std::move(*pendingLoad_);
    // Cleared before loading, so a refused scene is not tried again every frame, and a load
    // requested while this one runs is kept for the next frame.
    pendingLoad_.reset();
    try {
        loadSceneNow(name);
    } catch (const ContentError& e) {
        // The scene stays as it was; the message is shown (window) or ends the run (headless).
        contentError_ = e.what();
        Log::error(e.what());
    }
}

GameObject* Engine::find(std::string_view path) const {
    if (GameObject* o = scene_->find(path)) return o;
    return persistent_->find(path);
}

GameObject* Engine::findByName(std::string_view name) const {
    GameObject* found = nullptr;
    forEachScene([&](Scene& s) {
        if (found) return;
        s.forEachObject([&](GameObject& o) {
            if (o.name() == name) found = &o;
            // Returning false ends the walk at the first match; the check above then skips the
            // persistent scene.
            return found == nullptr;
        });
    });
    return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> found = findAllWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    // A tag no object ever had: nothing to look through.
    const std::optional<TagId> id = TagTable::find(tag);
    if (!id) return found;
    forEachScene([&](Scene& s) {
        // Sorting is done per scene, so active-scene matches come before persistent ones.
        std::vector<std::pair<std::vector<std::uint64_t>, GameObject*>> keyed;
        for (GameObject* o : s.withTag(*id)) {
            if (o->activeInHierarchy()) keyed.emplace_back(sceneOrderKey(*o), o);
        }
        // In the order a walk of the scene would meet them.
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& k : keyed) found.push_back(k.second);
    });
    return found;
}

std::vector<std::uint64_t> Engine::sceneOrderKey(const GameObject& object) const {
    std::vector<std::uint64_t> key;
    // Stamps are gathered from the object up to its root, then reversed. An object stamped 7 under
    // a root stamped 3 in the active scene gets {0, 3, 7}, which sorts after its parent's {0, 3}
    // and before a root's {0, 4}. An object in neither scene starts with 2 and sorts last.
    for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->siblingStamp());
    const Scene* scene = object.scene();
    key.push_back(scene == scene_.get() ? 0 : scene == persistent_.get() ? 1 : 2);
    std::reverse(key.begin(), key.end());
    return key;
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
    std::unique_ptr<GameObject> copy = cloneTree(original);
    // Copies are told apart from their template by name, in logs and dumps.
    copy->setName(original.name() + "(Clone)");
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalRotation(rotation);
    // The copy joins its parent's scene, so a child of a persistent object is persistent too;
    // otherwise it joins the active scene.
    Scene& target = parent && parent->scene() ? *parent->scene() : *scene_;
    GameObject* placed = target.adopt(std::move(copy), parent);
    if (parent) {
        // The local values set above would be relative to the parent, so the requested place is
        // set again once the copy is attached.
        placed->transform().setPosition(position);
        placed->transform().setRotation(rotation);
    }
    return placed;
}

GameObject* Engine::instantiate(const GameObject& original) {
    // No parent is passed: the copy of a child becomes a root at the child's position.
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

void Engine::destroy(GameObject* object, double delay) {
    if (!object) return;
    if (delay <= 0) {
        if (object->scene()) object->scene()->destroy(object);
        return;
    }
    // A handle is kept instead of the raw pointer because the object may be gone when the delay
    // ends; the null check at the top covers that. The delayed call passes no delay, so it takes
    // the immediate branch.
    Handle<GameObject> target(object);
    scheduler_.invokeUnowned([this, target] { destroy(target.get()); }, delay);
}

void Engine::destroy(Component* component) {
    if (component && component->gameObject().scene()) component->gameObject().scene()->destroy(component);
}

void Engine::keepAcrossLoads(GameObject* object) {
    if (!object || !object->scene()) return;
    // Only a root can be kept; a child is first made a root, where it stands.
    if (object->parent()) object->setParent(nullptr, true);
    object->scene()->transferRoot(object, *persistent_);
}

void Engine::retryFailedSave() {
    // Once per failure: a save that fails again tells the player, and later
    // retries come with the next save.
    if (!store_ || store_->failedSaves() != 1) {
        saveRetryAt_.reset();
        return;
    }
    const double now = time_.unscaledTime();
    // The first frame that sees the failure only sets the time: seen at 100, the save is retried
    // in the first frame at or after 105. Unscaled time keeps this independent of the game's time
    // scale.
    if (!saveRetryAt_) {
        saveRetryAt_ = now + saveRetrySeconds;
    } else if (now >= *saveRetryAt_) {
        saveRetryAt_.reset();
        store_->retrySave();
    }
}

void Engine::throwMissingSystem(const char* type) { throw GameError(std::string("the engine has no system ") + type); }

void Engine::frame(double unscaledDt, const std::function<void(Input&)>& pollInput) {
    currentEngine = this;
    time_.beginFrame(unscaledDt);
    input_.beginFrame();
    if (pollInput) pollInput(input_);
    // Before the systems, so that a pad's Start is the Pause key a button shortcut waits for.
    padMapping_.apply(input_);
    for (auto& s : systems_) s->afterInput(input_);

    // Runs before each fixed step and again before the update, so components added in between are
    // started first, even in a frame without a fixed step.
    auto startAll = [this] {
        scene_->runPendingStarts();
        persistent_->runPendingStarts();
    };
    auto runPhase = [this](Phase phase, auto&& fn) {
        persistent_->runPhase(phase, fn);
        scene_->runPhase(phase, fn);
    };

    // A frame may take no fixed step or several, depending on the time built up.
    while (time_.takeFixedStep()) {
        startAll();
        runPhase(Phase::FixedUpdate, [](Component& c) { guarded("a physics step", [&] { c.fixedUpdate(); }); });
        for (auto& s : systems_) s->physicsStep(Time::fixedDeltaTime);
    }
    time_.endFixedSteps();

    startAll();
    runPhase(Phase::Update, [](Component& c) { guarded("a per-frame step", [&] { c.update(); }); });
    // Scheduled calls come between the two phases, so lateUpdate sees their effects.
    scheduler_.runDue();
    runPhase(Phase::LateUpdate, [](Component& c) { guarded("an after-frame step", [&] { c.lateUpdate(); }); });

    // Sweeping and loading wait until the component phases are over, so neither happens while a
    // phase is walking the scenes.
    scene_->sweepDestroyed();
    persistent_->sweepDestroyed();
    applyPendingLoad();
    retryFailedSave();
    for (auto& s : systems_) s->afterUpdate();
    // Separate loops: every system has finished afterUpdate before the first one draws.
    for (auto& s : systems_) s->draw();
    for (auto& s : systems_) s->audioUpdate();
}

}  // namespace engine
