/*
 * Checks the HUD's texts, its blinking element and the healing parcel, mostly by changing the
 * shared player record and stepping frames. A change to the record reaches the screen only when a
 * frame runs, so the tests write, step and then read. HudTest supplies the scene and its engine;
 * the tests of zero padding, missing labels and the slowest frame do without it. Frame lengths are
 * passed in by hand, which makes the time-based texts predictable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/physics/BoxCollider2D.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "game/hud/HudText.h"
#include "game/hud/MagazineHUDManager.h"
#include "game/hud/MolotowCocktailHUDMananger.h"
#include "game/hud/SlowestFrameLabel.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using hud_test::HudTest;
using testing_support::playerRecord;

namespace {

// The width counts digits only, so -3 at width 2 becomes "-03", and longer numbers are not cut.
// INT_MIN is in the table because its positive value does not fit in an int, so simply negating it
// would overflow.
TEST(HudText, ZeroPaddingKeepsTheSignInFront) {
    struct Case {
        int value, digits;
        const char* text;
    };
    for (Case c : {Case{3, 2, "03"}, Case{99, 2, "99"}, Case{100, 2, "100"}, Case{0, 2, "00"}, Case{-3, 2, "-03"}, Case{2500, 5, "02500"},
                   Case{-150, 5, "-00150"}, Case{123456, 5, "123456"}, Case{INT_MIN, 5, "-2147483648"}}) {
        EXPECT_EQ(HudText::zeroPadded(c.value, c.digits), c.text) << c.value;
    }
}

// The field is a pointer to member, so one test body can write whichever int of the record a row
// names.
struct LabelCase {
    const char* path;
    int ZamPlayer::*field;
    int value;
    const char* text;
};

class HudLabels : public HudTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(HudLabels, ShowTheRecordInTheirFormat) {
    const LabelCase& c = GetParam();
    // Member access binds tighter than the pointer-to-member operator, so this reads c.field first
    // and then applies it to the record.
    playerRecord().*c.field = c.value;
    t.frames(1);
    EXPECT_EQ(component<Text>(c.path).text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLabels,
                         ::testing::Values(LabelCase{"HUD/MagazineCounter", &ZamPlayer::MagazineCount, 7, "07"},
                                           LabelCase{"HUD/MagazineCounter", &ZamPlayer::MagazineCount, 99, "99"},
                                           LabelCase{"HUD/MagazineCounter", &ZamPlayer::MagazineCount, 100, "100"},
                                           LabelCase{"HUD/MolotowCocktailCounter", &ZamPlayer::GrenadeCount, 12, "12"},
                                           LabelCase{"HUD/MolotowCocktailCounter", &ZamPlayer::GrenadeCount, 3, "03"},
                                           LabelCase{"HUD/BulletCounter", &ZamPlayer::BulletCount, 31, "31"},
                                           LabelCase{"HUD/Scores", &ZamPlayer::CurrentScore, 2500, "SCORE: 02500"},
                                           LabelCase{"HUD/Scores", &ZamPlayer::CurrentScore, -150, "SCORE: -00150"},
                                           // The remembered values start at 0: a 0 leaves the scene's text.
                                           LabelCase{"HUD/Scores", &ZamPlayer::CurrentScore, 0, "SCORE"},
                                           LabelCase{"HUD/MagazineCounter", &ZamPlayer::MagazineCount, 0, "C"}));

TEST_F(HudTest, LabelsFollowTheRecordFrameByFrame) {
    t.frames(1);
    playerRecord().CurrentScore = 50;
    t.frames(1);
    EXPECT_EQ(component<Text>("HUD/Scores").text, "SCORE: 00050");
    // Going back from 50 to 0 is a change, so the zero is written out, unlike a 0 that was there
    // from the start.
    playerRecord().CurrentScore = 0;
    t.frames(1);
    EXPECT_EQ(component<Text>("HUD/Scores").text, "SCORE: 00000");
}

TEST(HudCounters, AMissingLabelIsReportedOnceAtStartUp) {
    testing_support::GameTestEngine t;
    GameObject* counters = t.scene().createObject("Counters");
    counters->addComponent<MagazineHUDManager>();
    counters->addComponent<MolotowCocktailHUDMananger>();
    // The capture starts after the components are added but before the first frame, so the errors
    // have to come from the frames to be counted.
    LogCapture log;
    t.frames(3);
    // A new value gives the manager a reason to write to its missing label; the error count must
    // still be 1 after it.
    MySingleton::Instance()->zamPlayer.MagazineCount = 5;
    t.frames(1);
    EXPECT_EQ(log.count(LogLevel::Error, "MagazineCountText is null at MagazineHUDManager"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "MolotowCocktailCountText is null atMolotowCocktailHUDManager"), 1);
}

TEST_F(HudTest, AppVersionComesFromTheBuild) {
    t->app().version = "1.4";
    t.frames(1);
    EXPECT_EQ(component<Text>("HUD/Version").text, "APP VERSION 1.4");
}

TEST_F(HudTest, FpsIsTheTruncatedRateOfTheLastRealFrame) {
    t.frames(1);
    // 1 / 0.016 is 62.5, which is cut to 62 rather than rounded.
    t.frames(1, 0.016);
    EXPECT_EQ(component<Text>("HUD/Fps").text, "FPS=62");
    t->time().setTimeScale(0);
    t.frames(1, 0.02);
    EXPECT_EQ(component<Text>("HUD/Fps").text, "FPS=50") << "real time goes on while paused";
    // A duration of 0 has no rate, as it would mean dividing by zero, so the label must skip such
    // a frame.
    t.frames(1, 0);
    EXPECT_EQ(component<Text>("HUD/Fps").text, "FPS=50") << "a frame of no duration keeps the last rate";
}

TEST(HudSlowestFrame, ShowsTheLongestRealFrameOfTheLastSecond) {
    testing_support::GameTestEngine t;
    GameObject* o = t.scene().createObject("Slowest");
    auto* text = o->addComponent<Text>();
    o->addComponent<SlowestFrameLabel>();
    t.frames(10, 0.016);
    EXPECT_EQ(text->text, "SLOWEST 16 ms");
    t->time().setTimeScale(0);
    t.frames(1, 0.120);
    // 30 frames of 16 ms are 0.48 s, so the stall is still within the last second. The 40 frames
    // after that bring it to 1.12 s and the stall drops out.
    t.frames(30, 0.016);
    EXPECT_EQ(text->text, "SLOWEST 120 ms") << "a stall stays shown for a second, paused or not";
    t.frames(40, 0.016);
    EXPECT_EQ(text->text, "SLOWEST 16 ms") << "and is gone after it";
}

TEST_F(HudTest, TheBlinkerFlipsEveryHalfSecondStartingHiddenAndStandsStillWhilePaused) {
    t.frames(1);
    EXPECT_FALSE(active("HUD/Blinker")) << "the first flip comes at once";
    t.seconds(0.5);
    EXPECT_TRUE(active("HUD/Blinker"));
    t.seconds(0.5);
    EXPECT_FALSE(active("HUD/Blinker"));
    t->time().setTimeScale(0);
    t.seconds(2);
    EXPECT_FALSE(active("HUD/Blinker"));
}

// The gate is the parcel's collider: while it is disabled the player passes over the parcel
// without taking it.
class ParcelGate : public HudTest {
protected:
    bool gateOpen() { return component<BoxCollider2D>("Parcel").enabled(); }
    // The axis is set in one frame and not put back to zero here, so a later walk has to set its
    // own direction.
    void walkRight(double s) {
        t.frameWith([](Input& in) { in.setAxis("Horizontal", 1); });
        t.seconds(s);
    }
};

TEST_F(ParcelGate, OpensOnlyBelowFullHealth) {
    t.frames(1);
    EXPECT_FALSE(gateOpen());
    // Full health is 100, so 99 is the highest value that opens the gate. The gate follows the
    // record both ways and closes again at 100.
    playerRecord().Health = 99;
    t.frames(1);
    EXPECT_TRUE(gateOpen());
    playerRecord().Health = 100;
    t.frames(1);
    EXPECT_FALSE(gateOpen());
}

TEST_F(ParcelGate, AHealthyPlayerWalksOverTheParcelAndAHurtOneTakesIt) {
    t.frames(1);
    walkRight(0.6);
    // The position proves that he really crossed the parcel's place, so the parcel is still there
    // because he was refused and not because he stopped short.
    EXPECT_GT(find("Player")->transform().position().x, 2.5f) << "walked past the parcel";
    EXPECT_NE(find("Parcel"), nullptr);
    EXPECT_EQ(playerRecord().Health, 100);

    // One point of damage is enough. It is set before he turns back, so the gate is open by the
    // time he reaches the parcel; health then ends at exactly 100 and the score at 50.
    playerRecord().Health = 99;
    t.frameWith([](Input& in) { in.setAxis("Horizontal", -1); });
    t.seconds(0.6);
    EXPECT_EQ(find("Parcel"), nullptr);
    EXPECT_EQ(playerRecord().Health, 100);
    EXPECT_EQ(playerRecord().CurrentScore, 50);
}

}  // namespace

}  // namespace game
