#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/FieldContext.h"

namespace engine {

class GameObject;
class Registry;

// Project-wide settings from content/project.json.
struct ProjectSettings {
    std::string firstScene = "MainMenu";
    std::vector<std::string> layers{"Default"};
};

struct LoadedScene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;  // built outside any scene, not yet awake
};

// Reads scenes (content/maps/<Name>.tmj, content/scenes/<Name>.json) and
// templates (content/prefabs/<Name>.json). Every component name, setting, type and
// reference is checked; a broken file is refused with one ContentError.
// Templates are loaded once and kept, outside any scene, for cloning.
class Content {
public:
    static constexpr std::uintmax_t maxFileBytes = 8u << 20;
    static constexpr int maxDepth = 64;
    // Templates that contain or refer to templates, counted across files:
    // each level reads its file inside the one above it.
    static constexpr std::size_t maxTemplateDepth = 16;

    Content(std::filesystem::path directory, const Registry& registry);
    ~Content();

    const std::filesystem::path& directory() const { return directory_; }
    const ProjectSettings& project() const { return project_; }
    int layerIndex(std::string_view name) const;  // -1 when there is no such layer
    const std::string& layerName(int index) const;

    // A scene of the content folder by its name: the Tiled map
    // content/maps/<name>.tmj, else content/scenes/<name>.json; anything but a
    // plain name is refused, so game data never reaches outside the folder.
    LoadedScene loadScene(std::string_view name);
    // A scene from any file, a .tmj map or scene JSON: only for a path the
    // developer gives on the command line.
    LoadedScene loadSceneFile(const std::filesystem::path& file);
    // A scene from text already read; `shownName` is the file named in errors.
    LoadedScene loadSceneText(std::string_view text, const std::string& sceneName, const std::string& shownName);
    // A template root by name, loading it on first use.
    GameObject* prefab(std::string_view name);
    // The template name of a template root; empty for anything else.
    std::string prefabNameOf(const GameObject& object) const;
    DumpContext dumpContext() const;

    // Scene and template names are plain words, so that a name can never
    // reach outside the content folder.
    static bool isValidName(std::string_view name);

    // Every scene a content folder has, by name and in order: its maps/*.tmj and scenes/*.json, each name once.
    static std::vector<std::string> sceneNames(const std::filesystem::path& directory);

    // A JSON file within the limits above; `shownName` is the file named in errors.
    static Json readJsonFile(const std::filesystem::path& file, const std::string& shownName);

private:
    class Reader;

    static Json parseJson(std::string_view text, const std::string& shownName);
    LoadedScene loadMap(const std::filesystem::path& file, const std::string& sceneName, const std::string& shownName);
    // `fromMap`: the description a TiledMap made, which may carry a "holder".
    LoadedScene buildScene(const Json& j, const std::string& sceneName, const std::string& shownName, bool fromMap = false);
    void loadProject();

    std::filesystem::path directory_;
    const Registry& registry_;
    ProjectSettings project_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> prefabs_;
    std::vector<std::string> loadingPrefabs_;  // names being read right now, to catch cycles
};

}  // namespace engine
