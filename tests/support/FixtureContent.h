#pragma once
#include <filesystem>
#include <string>

#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/core/EnumAudioId.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A content folder for scenes that place the game's real templates: the
// fixtures' project settings and scenes, the game's prefabs and sprites, and
// a short tone saved under the name of every sound id, so that a test hears
// which sound the game asked for.
class FixtureContent {
public:
    FixtureContent() {
        namespace fs = std::filesystem;
        const fs::path fixtures = fs::path(SNOWFRONT_TEST_DATA) / "content";
        const fs::path game = SNOWFRONT_CONTENT_DIR;
        const fs::path& dir = folder_.path();
        fs::copy_file(fixtures / "project.json", dir / "project.json");
        fs::create_directory_symlink(fixtures / "scenes", dir / "scenes");
        fs::create_directory_symlink(game / "prefabs", dir / "prefabs");
        fs::create_directory_symlink(game / "sprites", dir / "sprites");
        fs::create_directory(dir / "sounds");
        for (const auto& [name, value] : describeEnum(game::EnumAudioId{}).values) {
            fs::create_symlink(fixtures / "sounds" / "Tone.json", dir / "sounds" / (name + ".json"));
        }
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

// An audio manager with one entry per sound id, its clip named after the id.
inline void addEveryGameSound(engine::Engine& e) {
    engine::GameObject* holder = e.scene().createObject("Audio");
    holder->setActive(false);
    auto* manager = holder->addComponent<game::AudioManager>();
    for (const auto& [name, value] : describeEnum(game::EnumAudioId{}).values) {
        game::AudioFile file;
        file.audioID = static_cast<game::EnumAudioId>(value);
        file.audioClip = name;
        file.volume = 1;
        manager->audioFiles.push_back(file);
    }
    holder->setActive(true);
}

}  // namespace testing_support
