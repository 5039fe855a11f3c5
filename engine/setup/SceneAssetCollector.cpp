/*
 * Works out which sprites and sounds a scene needs by writing each component's fields out as JSON
 * and matching the strings found there against the files on disk. The root objects are walked
 * first, which queues the templates they refer to; the queue is then drained, and walking a
 * template can queue more. Sprites are kept with the largest world and screen size they were met
 * at, sounds only by name. All of it gathers in one SceneAssets that the collector fills by
 * reference.
 */
#include "engine/setup/SceneAssetCollector.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteHole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Every file name under `folder` with that extension, as "sub/name" without it.
std::set<std::string> namesIn(const std::filesystem::path& folder, const std::string& extension) {
    std::set<std::string> names;
    std::error_code ec;
    // Errors go to ec rather than being thrown, so a missing folder simply gives an empty set.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
        std::string name = std::filesystem::relative(it->path(), folder, ec).replace_extension().generic_string();
        // A path that cannot be made relative is skipped; increment then sets ec afresh, so the
        // walk goes on.
        if (!ec) names.insert(std::move(name));
    }
    return names;
}

class Collector {
public:
    Collector(Content& content, SceneAssets& out)
        : content_(content),
          out_(out),
          spriteFiles_(namesIn(content.directory() / "sprites", ".svg")),
          soundRecipes_(namesIn(content.directory() / "sounds", ".json")),
          soundRecordings_(namesIn(content.directory() / "sounds", ".wav")),
          dump_(content.dumpContext()) {}

    void tree(const GameObject& object) {
        // One pair of sizes serves the whole object: a sprite named by any of its components, not
        // just the one that draws, is recorded at the object's size.
        SceneAssets::Sizes sizes;
        if (const auto* renderer = object.getComponent<SpriteRenderer>())
            sizes.world = std::max(renderer->worldSize().x, renderer->worldSize().y);
        if (const auto* rect = object.getComponent<RectTransform>()) sizes.screen = std::max(rect->screenRect().w, rect->screenRect().h);
        for (const auto& c : object.components()) {
            const ComponentType* type = c->type();
            if (!type) continue;
            // A hole's picture covers the square round its target, not its layer.
            const auto* hole = dynamic_cast<const SpriteHole*>(c.get());
            // A radius of 1.5 gives a world size of 3 and no screen size.
            const SceneAssets::Sizes drawn = hole ? SceneAssets::Sizes{2 * hole->radius, 0} : sizes;
            settings(type->fields.write(type->selfConst(c.get()), dump_), drawn);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) tree(*object.child(i));
    }

    // Templates found while walking, each walked once.
    void templates() {
        while (!pending_.empty()) {
            // Copied before the pop, since walking the template may push to pending_ and move its
            // strings.
            const std::string name = pending_.back();
            pending_.pop_back();
            if (const GameObject* root = content_.prefab(name)) tree(*root);
        }
    }

private:
    void settings(const Json& j, const SceneAssets::Sizes& sizes) {
        if (j.is_string()) return name(j.get_ref<const std::string&>(), sizes);
        // An object whose sole key is "prefab" is taken as a reference to a template. With a
        // second key beside it, it is walked as plain data.
        if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string()) {
            const std::string& prefab = j["prefab"].get_ref<const std::string&>();
            // Queued on first sight only, so templates that refer to each other still come to an
            // end.
            if (seenTemplates_.insert(prefab).second) pending_.push_back(prefab);
            return;
        }
        if (j.is_structured()) {
            // Looping over a JSON object gives its values, so keys are never matched as names.
            for (const Json& item : j) settings(item, sizes);
        }
    }

    void name(const std::string& text, const SceneAssets::Sizes& sizes) {
        if (spriteFiles_.contains(text)) {
            // The entry is created on first use, so a sprite is listed even when its object has no
            // size.
            SceneAssets::Sizes& largest = out_.sprites[text];
            largest.world = std::max(largest.world, sizes.world);
            largest.screen = std::max(largest.screen, sizes.screen);
        }
        if (soundRecipes_.contains(text) || soundRecordings_.contains(text)) out_.sounds.insert(text);
    }

    Content& content_;
    SceneAssets& out_;
    std::set<std::string> spriteFiles_;
    std::set<std::string> soundRecipes_;
    std::set<std::string> soundRecordings_;
    DumpContext dump_;
    std::set<std::string> seenTemplates_;
    std::vector<std::string> pending_;
};

}  // namespace

SceneAssets collectSceneAssets(Content& content, const Scene& scene) {
    SceneAssets assets;
    Collector collector(content, assets);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) collector.tree(*scene.root(i));
    collector.templates();
    return assets;
}

}  // namespace engine
