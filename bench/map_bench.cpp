// Ten minutes of game time on a busy map, headless and as fast as one core
// goes: 10 tanks laying track marks among trees and walls, 20 enemy privates,
// 20 friends and 4 spawners. Prints the simulated frames per second, how much
// faster than real time that is, and the resident memory after minute 1 and
// minute 10 next to the peak.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"
#include "game/audio/AudioManager.h"
#include "game/core/EnumAudioId.h"
#include "game/soldiers/Spawner.h"

using namespace engine;
using game::EnumAudioId;

namespace {

constexpr double frameSeconds = 1.0 / 60;
constexpr int framesPerMinute = 60 * 60;
constexpr float half = 90;  // the map is 180 x 180 units, walled in

// Reads the second field of statm, the resident set counted in pages, and turns it into KiB: with
// 4096-byte pages, 25,000 pages give 25,000 * 4 = 100,000. Dividing the page size first loses
// nothing, because it is a multiple of 1024. If the file cannot be read, the result is 0.
long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux reports ru_maxrss in KiB already, so it needs no conversion. The peak covers the whole
// life of the process, building the map included, not just the timed loop.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::size_t objectCount(Engine& engine) {
    std::size_t n = 0;
    engine.scene().forEachObject([&](GameObject&) {
        ++n;
        return true;
    });
    return n;
}

// `prefab` must name one the content has, since the lookup's result is dereferenced at once. The
// new object is switched on explicitly, whatever active state it came with.
GameObject* place(Engine& engine, const char* prefab, Vec2 at, float rotation = 0) {
    GameObject* o = engine.instantiate(*engine.content().prefab(prefab), at, rotation);
    o->setActive(true);
    return o;
}

void addSounds(Engine& engine) {
    GameObject* holder = engine.scene().createObject("Audio");
    // Kept inactive until the list is full, so the manager does not become active with only part
    // of its sounds.
    holder->setActive(false);
    auto* audio = holder->addComponent<game::AudioManager>();
    for (EnumAudioId id : {EnumAudioId::tank_driving, EnumAudioId::tank_fire, EnumAudioId::tank_explosion, EnumAudioId::blast_grenade,
                           EnumAudioId::RifleSingleShot, EnumAudioId::Assault_Rifle, EnumAudioId::BulletHitMetal,
                           EnumAudioId::BulletHitStone, EnumAudioId::BulletHitPlayer, EnumAudioId::EnemyDying, EnumAudioId::FriendDying}) {
        game::AudioFile file;
        file.audioID = id;
        file.audioClip = enumName(id);
        file.volume = 1;
        file.isLooping = id == EnumAudioId::tank_driving;
        audio->audioFiles.push_back(file);
    }
    holder->setActive(true);
}

void buildMap(Engine& engine) {
    addSounds(engine);
    GameObject* camera = engine.scene().createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<Camera>();
    GameObject* player = engine.scene().createObject("Player");
    player->setTag("Player");
    player->setLayer(engine.content().layerIndex("Player"));
    for (Vec2 wall : {Vec2{0, half}, Vec2{0, -half}, Vec2{half, 0}, Vec2{-half, 0}}) {
        GameObject* w = engine.scene().createObject("Wall");
        w->setTag("Stone");
        w->transform().setPosition(wall);
        // The walls at x = 0 are the top and bottom ones and measure 180 by 2; the other two
        // measure 2 by 180.
        w->addComponent<BoxCollider2D>()->size = wall.x == 0 ? Vec2{2 * half, 2} : Vec2{2, 2 * half};
    }
    Random& random = engine.random();
    // Both coordinates fall between -85 and 85, which keeps positions 5 units clear of the walls'
    // centre lines.
    auto anywhere = [&] { return Vec2{random.range(-half + 5, half - 5), random.range(-half + 5, half - 5)}; };
    for (int k = 0; k < 120; ++k) place(engine, "Tree", anywhere());
    for (int k = 0; k < 12; ++k) place(engine, "Stone", anywhere());
    for (int k = 0; k < 10; ++k) place(engine, "Tank", anywhere(), static_cast<float>(random.range(0, 360)));
    for (int k = 0; k < 20; ++k) place(engine, "EnemyPrivate", anywhere(), static_cast<float>(random.range(0, 360)));
    for (int k = 0; k < 20; ++k) place(engine, "Friend", anywhere(), static_cast<float>(random.range(0, 360)));
    // One soldier more than the 20 above, renamed and switched off right after it is made.
    GameObject* spawnable = engine.instantiate(*engine.content().prefab("EnemyPrivate"), {0, 0}, 0);
    spawnable->setName("EnemySpawnable");
    spawnable->setActive(false);
    // Each spawner stands 20 units in from its two nearest walls: 90 - 70.
    for (Vec2 corner : {Vec2{70, 70}, Vec2{-70, 70}, Vec2{70, -70}, Vec2{-70, -70}}) {
        GameObject* spawner = engine.scene().createObject("Spawner");
        spawner->transform().setPosition(corner);
        spawner->addComponent<game::Spawner>();
    }
}

}  // namespace

int main() {
    Log::setEchoToStderr(false);
    // Both registrations come before buildMap, which instantiates prefabs built from the
    // registered components.
    registerEngineComponents();
    game::registerGame();
    EngineConfig config;
    config.contentDir = SNOWFRONT_CONTENT_DIR;
    Engine engine(config);
    installCoreSystems(engine, false);
    buildMap(engine);

    long afterMinute1 = 0;
    std::size_t objectsAfterMinute1 = 0;
    // The clock starts after buildMap, so setup does not count towards the frame rate.
    const auto started = std::chrono::steady_clock::now();
    // Counting from 1 makes frame 3600 the last of minute 1, so a full 60 s have been simulated
    // when the samples are taken. The loop ends after 36,000 frames.
    for (int frame = 1; frame <= 10 * framesPerMinute; ++frame) {
        engine.frame(frameSeconds);
        if (frame == framesPerMinute) {
            afterMinute1 = residentKilobytes();
            objectsAfterMinute1 = objectCount(engine);
        }
    }
    // Taken before the final counts and the printing, so those are not timed. A run of 30 s would
    // print 36,000 / 30 = 1200 frames per second and 600 / 30 = 20 x real time.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double frames = 10.0 * framesPerMinute;
    std::printf("simulated 600 s of game time in %.2f s: %.0f frames per second, %.1f x real time\n", wall, frames / wall, 600.0 / wall);
    std::printf("resident memory: %ld KiB after minute 1, %ld KiB after minute 10; peak %ld KiB\n", afterMinute1, residentKilobytes(),
                peakKilobytes());
    std::printf("scene objects: %zu after minute 1, %zu after minute 10\n", objectsAfterMinute1, objectCount(engine));
    return 0;
}
