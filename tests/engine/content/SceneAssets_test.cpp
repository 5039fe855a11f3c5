/*
 * Builds small content folders in temporary directories, loads a scene from them and checks which
 * sprites and sounds that scene needs. The first test calls collectSceneAssets on the loaded scene
 * and compares names and drawn sizes. The second hands the same function to an Engine as its asset
 * collector and sees the result only as a file in the data folder's cache. Both register the
 * component types first, as the scene JSON names them by text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/setup/SceneAssetCollector.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::TestEngine;
using testing_support::writeFile;

namespace {

// A scene whose sprites and sounds are named by an inactive object, by a
// template it refers to and by a template that one refers to; and names that
// are no file.
TEST(SceneAssets, FindsEveryNamedSpriteAndSoundThroughTemplatesWithTheSizesTheyAreDrawnAt) {
    registerEngineComponents();
    TempFolder folder;
    const std::filesystem::path content = folder.path() / "content";
    // The comma expression creates the content folder while the arguments are evaluated, so it
    // exists by the time copy_file runs; its value is the plain copy option.
    std::filesystem::copy_file(TestEngine::defaultContentDir() / "project.json", content / "project.json",
                               (std::filesystem::create_directories(content), std::filesystem::copy_options::none));
    for (const char* sprite : {"fx/glow", "hole_pic", "shell", "unused"})
        writeFile(content / "sprites" / (std::string(sprite) + ".svg"), "<svg/>");
    for (const char* sound : {"boom", "whistle"}) writeFile(content / "sounds" / (std::string(sound) + ".json"), "{}");
    writeFile(content / "sounds" / "thud.wav", "");
    writeFile(content / "scenes" / "Warm.json", R"({"format": "snowfront-scene", "version": 1, "objects": [
        {"name": "Layer", "scale": 2, "components": [
            {"type": "SpriteRenderer", "sprite": "fx/glow", "size": [3, 2]},
            {"type": "SpriteHole", "target": {"prefab": "Shell"}, "sprite": "hole_pic", "radius": 1.5}]},
        {"name": "Quiet", "active": false, "components": [{"type": "AudioSource", "clip": "boom"}]},
        {"name": "Stray", "components": [{"type": "AudioSource", "clip": "no_such_sound"}]}]})");
    // Shell is reached only as the target of Layer's SpriteHole, and Crater only as the target of
    // Shell's, so whistle is one step away from the scene and thud two.
    writeFile(content / "prefabs" / "Shell.json", R"({"format": "snowfront-prefab", "version": 1, "object": {"components": [
        {"type": "SpriteRenderer", "sprite": "shell"},
        {"type": "AudioSource", "clip": "whistle"},
        {"type": "SpriteHole", "target": {"prefab": "Crater"}}]}})");
    writeFile(content / "prefabs" / "Crater.json", R"({"format": "snowfront-prefab", "version": 1, "object": {"components": [
        {"type": "AudioSource", "clip": "thud"}]}})");

    TestEngine t(PlatformKind::Android, content);
    t->loadSceneNow("Warm");
    const SceneAssets assets = collectSceneAssets(t->content(), t.scene());

    // no_such_sound has no file and must stay out; thud, stored as .wav, counts beside the .json
    // sounds.
    EXPECT_EQ(assets.sounds, (std::set<std::string>{"boom", "thud", "whistle"}));
    ASSERT_EQ(assets.sprites.size(), 3u);
    // The longer side of the 3 x 2 size times the object's scale: 3 * 2 = 6.
    EXPECT_FLOAT_EQ(assets.sprites.at("fx/glow").world, 6);
    EXPECT_FLOAT_EQ(assets.sprites.at("hole_pic").world, 3) << "the square round the target, twice the radius";
    // Shell's renderer gives no size and counts as 1; the scale 2 of the Layer that refers to it
    // is not applied.
    EXPECT_FLOAT_EQ(assets.sprites.at("shell").world, 1);
    EXPECT_FALSE(assets.sprites.contains("unused"));
}

// Every sound the scene can play is synthesised while it loads, before its
// first frame (and kept in the data folder's cache); none waits for its first play.
TEST(SceneAssets, ALoadSynthesisesTheScenesSoundsBeforeItsFirstFrame) {
    registerEngineComponents();
    TempFolder folder;
    writeFile(folder.path() / "Quiet.json", R"({"format": "snowfront-scene", "version": 1, "objects": [
        {"name": "Later", "active": false, "components": [{"type": "AudioSource", "clip": "Tone"}]}]})");
    EngineConfig config;
    config.contentDir = TestEngine::defaultContentDir();
    config.dataDir = folder.path() / "data";
    Engine e(config);
    // The audio system and the collector must both be in place before the load, since the sounds
    // are made during it.
    e.addSystem<AudioSystem>(e, AudioSystem::Mode::Loopback);
    e.setAssetCollector(collectSceneAssets);
    e.loadSceneFileNow(folder.path() / "Quiet.json");
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(config.dataDir / "cache"))
        kept.push_back(entry.path().filename().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("sound-", 0), 0u) << kept[0];
}

}  // namespace
