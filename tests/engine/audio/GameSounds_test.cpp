/*
 * Renders the game's sounds with SoundLoader and measures their samples: peak, length, clipping,
 * and how they begin and end. The table `gameSounds` ties each name to a Category, whose limits
 * the tests apply; loops and one-shots have separate rules for their ends. Every test gets its
 * samples from `rendered`, which keeps them, so the tests can run in any order and each sound is
 * made only once. Levels are in decibels below full scale, so 0 is the loudest and quieter sounds
 * are more negative.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundLoader.h"
#include "engine/content/ContentError.h"

using namespace engine;

namespace {

// What a kind of sound may be: how loud its peak (dBFS) and how long.
// Shots and explosions sit near -3 dBFS, cues well under them.
struct Category {
    double minPeakDb;
    double maxPeakDb;
    double maxSeconds;
    // Decides which test looks at the ends: a loop must be quiet at both, a one-shot must fade out
    // without a long silence after it.
    bool loops;
};

// In samples, a peak from -6 to -1 dBFS lies between about 16,400 and 29,200 of 32,767.
const Category shot{-6, -1, 0.7, false};
const Category burst{-6, -1, 2.0, false};
const Category blast{-6, -1, 3.0, false};
const Category effect{-12, -3, 2.0, false};
const Category cue{-18, -9, 0.3, false};
const Category ambience{-15, -4, 3.0, true};
const Category music{-10, -1, 20.0, true};

struct GameSound {
    const char* name;
    // A reference, not a copy: the categories must outlive the table and be defined above it in
    // this file, so that they are set up first.
    const Category& category;
};

// A new sound is checked for level, length and ends only once it has a row here.
const std::vector<GameSound> gameSounds{
    {"RifleSingleShot", shot},
    {"suomikp_singleshot", shot},
    {"Assault_Rifle", shot},
    {"GunFire", shot},
    {"Maxim_accelerator_sustained_single", shot},
    {"Maxim", burst},
    {"Maxim_accelerator_sustained", burst},
    {"Maxim_accelerator_sustained_nearby", burst},
    {"Maxim_accelerator_sustained_variable", burst},
    {"tank_smg", burst},
    {"tank_fire", blast},
    {"CannonShot", blast},
    {"CannonShotScary", blast},
    {"tank_explosion", blast},
    {"blast_grenade", blast},
    {"MissileHit", blast},
    {"PlaneDestroy", blast},
    {"molotov_braking", blast},
    {"BulletHitStone", effect},
    {"BulletHitPlayer", effect},
    {"BulletHitMetal", effect},
    {"GunReload", effect},
    {"PickupHealth1", effect},
    {"PickupHealth2", effect},
    {"EnemyDying", effect},
    {"FriendDying", effect},
    {"MenuClick", cue},
    {"BonusBeep", cue},
    {"EmptyShot", cue},
    {"SwitchClick", cue},
    {"tank_driving", ambience},
    {"Fireburning", ambience},
    {"Footsteps", ambience},
    {"GameMusic", music},
    {"MainMenuMusic", music},
};

constexpr double fullScale = 32767;
// At its end a sound has died away to this (dBFS, over the last millisecond)...
constexpr double endedDb = -50;
// ...and a loop's first quarter millisecond stays under this: the first note's
// attack may begin there, but nothing starts at once.
constexpr double startingDb = -34;

// The floor of 1 keeps the logarithm away from zero: complete silence comes out as about -90.3 dB
// instead of minus infinity.
double dbfs(double level) { return 20 * std::log10(std::max(level, 1.0) / fullScale); }
double toLevel(double db) { return fullScale * std::pow(10.0, db / 20); }

// Rendered once for all the tests here; a broken recipe throws a ContentError naming its file.
const PcmSound& rendered(const std::string& name) {
    // A map doesn't move its entries when it grows, so references handed out earlier stay valid. A
    // recipe that throws leaves no entry, and the next call tries it again.
    static std::map<std::string, PcmSound> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, SoundLoader::load(std::filesystem::path(SNOWFRONT_CONTENT_DIR) / "sounds", name)).first;
    return it->second;
}

double peakDb(const PcmSound& s, std::size_t from, std::size_t to) {
    int peak = 0;
    // Each sample is widened to int before `abs`, as -32768 has no positive counterpart in 16
    // bits. `to` may lie past the end; an empty range counts as silence.
    for (std::size_t i = from; i < std::min(to, s.samples.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s.samples[i])));
    return dbfs(peak);
}

// Rounds to the nearest sample: 0.001 s at 44,100 Hz is 44.1, so 44.
std::size_t samplesIn(const PcmSound& s, double seconds) { return static_cast<std::size_t>(std::lround(seconds * s.sampleRate)); }

// Seconds until the sound stays under `db` for good.
double audibleLength(const PcmSound& s, double db) {
    const double level = toLevel(db);
    // Searches from the end for the last sample above the level. What remains up to `rend` is the
    // number of samples up to and including it: if the last loud one is at index 2, that is 3. A
    // sound that never gets that loud has length 0.
    auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), [&](std::int16_t v) { return std::abs(static_cast<int>(v)) > level; });
    return static_cast<double>(s.samples.rend() - last) / s.sampleRate;
}

std::size_t longestFullScaleRun(const PcmSound& s) {
    std::size_t run = 0, longest = 0;
    for (std::int16_t v : s.samples) {
        // One sample below full scale starts the count again. A lone peak at the top is therefore
        // allowed by the test below, while two in a row count as clipping.
        run = std::abs(static_cast<int>(v)) >= fullScale ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(GameSounds, EachLoadsAtItsCategorysLevelAndLength) {
    for (const GameSound& g : gameSounds) {
        SCOPED_TRACE(g.name);
        // Caught inside the loop, so one broken recipe is reported and the sounds after it are
        // still checked.
        try {
            const PcmSound& s = rendered(g.name);
            const double peak = peakDb(s, 0, s.samples.size());
            EXPECT_GE(peak, g.category.minPeakDb);
            EXPECT_LE(peak, g.category.maxPeakDb);
            EXPECT_LT(longestFullScaleRun(s), 2u) << "clipped";
            EXPECT_LE(s.duration(), g.category.maxSeconds);
        } catch (const ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(GameSounds, LoopsStartAndEndNearSilence) {
    for (const GameSound& g : gameSounds) {
        if (!g.category.loops) continue;
        SCOPED_TRACE(g.name);
        const PcmSound& s = rendered(g.name);
        const std::size_t n = s.samples.size();
        EXPECT_LT(peakDb(s, 0, samplesIn(s, 0.00025)), startingDb);
        // With the end this quiet and the start held down too, the jump from the last sample back
        // to the first makes no click.
        EXPECT_LT(peakDb(s, n - samplesIn(s, 0.001), n), endedDb);
    }
}

TEST(GameSounds, OneShotsFadeOutBeforeTheirEndWithoutSilencePadded) {
    for (const GameSound& g : gameSounds) {
        if (g.category.loops) continue;
        SCOPED_TRACE(g.name);
        const PcmSound& s = rendered(g.name);
        const std::size_t n = s.samples.size();
        EXPECT_LT(peakDb(s, n - samplesIn(s, 0.001), n), endedDb) << "cut off while still sounding";
        // A 1 s sound that drops below -60 dB for good at 0.85 s would fail, with 0.15 s of
        // silence behind it.
        EXPECT_LT(s.duration() - audibleLength(s, -60), 0.1) << "silence kept after the sound is over";
    }
}

TEST(GameSounds, SubmachineGunShotIsShorterThanTheRifleShot) {
    // -40 dB is a hundredth of full scale, about 328; quieter tails don't count towards either
    // length.
    EXPECT_LT(audibleLength(rendered("suomikp_singleshot"), -40), audibleLength(rendered("RifleSingleShot"), -40));
}

// These play again for every shot, restarting their one source: whatever still
// sounds when the next shot comes is cut.
TEST(GameSounds, ShotsRepeatedInABurstDieAwayBeforeTheNextShot) {
    const std::vector<std::pair<const char*, double>> shotsPerSecond{{"suomikp_singleshot", 10},
                                                                     {"Maxim_accelerator_sustained_single", 10}};
    for (const auto& [name, rate] : shotsPerSecond) {
        SCOPED_TRACE(name);
        // Ten shots per second leave 0.1 s for each to fall below -40 dB.
        EXPECT_LT(audibleLength(rendered(name), -40), 1 / rate);
    }
}

TEST(GameSounds, NoTwoAreTheSame) {
    for (std::size_t i = 0; i < gameSounds.size(); ++i) {
        // Starting after `i` compares each pair once and never a sound with itself. Only the
        // samples count, so two recipes that render alike fail even under different names.
        for (std::size_t j = i + 1; j < gameSounds.size(); ++j) {
            EXPECT_NE(rendered(gameSounds[i].name).samples, rendered(gameSounds[j].name).samples)
                << gameSounds[i].name << " and " << gameSounds[j].name;
        }
    }
}

}  // namespace
