/*
 * Calls the menu components directly, as their buttons would, and follows the effects into state
 * that the components share: the time scale, the active flags, the store, the music and the quit
 * request. Most tests run in one fixture scene with a log that tells clicks from music by their
 * volume. The icon tests load the same scene from an engine of their own, since the store must be
 * filled before the scene starts. Timing matters in the pause tests, which run frames while the
 * game clock stands still.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Store.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"
#include "game/flow/BackButton.h"
#include "game/flow/OpenQuitSceneDialog.h"
#include "game/flow/PauseResumeHelper.h"
#include "game/flow/SettingsHelper.h"
#include "game/flow/ShowHideHelper.h"
#include "tests/game/flow/SoundLog.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;
using menu_testing::SoundLog;
using testing_support::GameTestEngine;

namespace {

class MenuTest : public ::testing::Test {
protected:
    // Clearing after the load leaves the counters at zero for the test body.
    void SetUp() override {
        t->loadSceneNow("MenuFixture");
        t.frames(1);
        sounds.clear();
    }
    // Both the object and a component of this type on it must exist, since neither pointer is
    // checked.
    template <class T>
    T& component(const char* path) {
        return *t->find(path)->getComponent<T>();
    }
    // Looks at the object's own flag and ignores its parents, which is what the components under
    // test switch.
    bool active(const char* path) { return t->find(path)->activeSelf(); }

    GameTestEngine t;
    SoundLog sounds;
};

TEST_F(MenuTest, PauseStopsGameTimeAndHidesTheControlsWhileMusicPlaysOn) {
    AudioManager::PlayMusic(EnumAudioId::GameMusic);
    auto& ball = component<Rigidbody2D>("Ball");
    ball.setVelocity({3, 0});
    bool fired = false;
    // The call is due after 0.5 s of game time, and no frame runs between here and the pause, so
    // the whole delay is still ahead when the clock stops.
    component<PauseResumeHelper>("Pause").invoke([&] { fired = true; }, 0.5);

    component<PauseResumeHelper>("Pause").pauseGame();
    EXPECT_EQ(sounds.clicks, 1);
    EXPECT_FALSE(active("HUD/Pad-Rig"));
    const double clock = t->time().time();
    const Vec3 where = t->find("Ball")->transform().position();
    // Frames go on for twice the delay of the timed call; anything that counted real time would
    // fire or move here.
    t.seconds(1);
    EXPECT_EQ(t->time().time(), clock);
    EXPECT_EQ(t->find("Ball")->transform().position(), where);
    EXPECT_FALSE(fired) << "timed calls wait";
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::GameMusic));

    component<PauseResumeHelper>("Pause").resumeGame();
    EXPECT_TRUE(active("HUD/Pad-Rig"));
    // Just over the 0.5 s delay, none of which was used up during the pause.
    t.seconds(0.6);
    EXPECT_TRUE(fired);
    EXPECT_GT(t->find("Ball")->transform().position().x, where.x);
    EXPECT_EQ(sounds.clicks, 2);
}

// Two pauses are undone by a single resume, even one from the other component: the time scale is
// set to 0 or 1 and no depth is kept. The controls come back with it.
TEST_F(MenuTest, PausesDoNotCount) {
    auto& quit = component<OpenQuitSceneDialog>("Quit");
    auto& pause = component<PauseResumeHelper>("Pause");
    quit.pauseGame();
    pause.pauseGame();
    EXPECT_EQ(t->time().timeScale(), 0);
    quit.resumeGame();
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(active("HUD/Pad-Rig"));
}

// The pause test above counts a click each for pausing and resuming, so the zero here comes from
// the switch.
TEST_F(MenuTest, WithSoundEffectsOffEveryButtonIsSilent) {
    AudioManager::setEnableSoundEffects(false);
    component<PauseResumeHelper>("Pause").pauseGame();
    component<PauseResumeHelper>("Pause").resumeGame();
    component<BackButton>("Back").PlayMenuClick();
    component<OpenQuitSceneDialog>("Quit").LoadScene();
    EXPECT_EQ(sounds.clicks, 0);
}

// The rig is optional: without one, pausing skips the hiding and still stops the clock.
TEST_F(MenuTest, PadRigLeftEmptyOnlyChangesTheClock) {
    auto& pause = component<PauseResumeHelper>("Pause");
    pause.padRig = nullptr;
    pause.pauseGame();
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_TRUE(active("HUD/Pad-Rig"));
}

// The time scale belongs to the engine and outlives the scene, so the 0 set by the pause is still
// there in the next scene and in the briefing after it. Closing the briefing with C is what sets
// it back to 1.
TEST_F(MenuTest, LeavingAPausedMissionKeepsTheClockStoppedUntilTheNextBriefing) {
    component<OpenQuitSceneDialog>("Quit").pauseGame();
    component<OpenQuitSceneDialog>("Quit").LoadScene();
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "Plain");
    EXPECT_EQ(t->time().timeScale(), 0);
    MySingleton::Instance()->zamPlayer.CurrentScene = EnumZamScene::TrainingCamp;
    t->loadSceneNow("BriefingFixture");
    t.frames(1);
    EXPECT_EQ(t->time().timeScale(), 0) << "the briefing holds the clock";
    t.tap(Key::C);
    EXPECT_EQ(t->time().timeScale(), 1);
    // A map entered again in the run starts the clock at once.
    t->time().setTimeScale(0);
    t->loadSceneNow("BriefingFixture");
    t.frames(1);
    EXPECT_EQ(t->time().timeScale(), 1);
}

TEST_F(MenuTest, HoldingTheBackKeyShowsTheDialogAndClicksEveryFrame) {
    t.press(Key::Escape);
    EXPECT_TRUE(active("QuitAppDialog"));
    t.frames(2);
    // One click in the frame that the press itself runs and one in each of the two after it: 1 + 2
    // = 3.
    EXPECT_EQ(sounds.clicks, 3);
    t.release(Key::Escape);
    t.frames(2);
    EXPECT_EQ(sounds.clicks, 3);
    EXPECT_TRUE(active("QuitAppDialog")) << "the key only opens it";
    EXPECT_EQ(t->time().timeScale(), 1) << "and does not pause";
}

// The key is handled by the component on this object, so removing the object removes the handling
// too.
TEST_F(MenuTest, WithoutABackButtonTheBackKeyDoesNothing) {
    t->destroy(t->find("Back"));
    t.frames(1);
    t.press(Key::Escape);
    t.frames(2);
    EXPECT_FALSE(active("QuitAppDialog"));
    EXPECT_EQ(sounds.clicks, 0);
}

TEST_F(MenuTest, QuitAppClicksAndEndsTheGame) {
    component<BackButton>("Back").QuitApp();
    EXPECT_EQ(sounds.clicks, 1);
    // Quitting is a request that can be read afterwards, so the test itself carries on.
    EXPECT_TRUE(t->quitRequested());
}

TEST_F(MenuTest, ShowHideHelperPrefersItsTargetThenItsPathThenItself) {
    GameObject* holder = t->scene().createObject("Helper");
    auto* helper = holder->addComponent<ShowHideHelper>();
    helper->TargetPath = "QuitAppDialog";
    helper->Show();
    EXPECT_TRUE(active("QuitAppDialog"));
    // Target and path are now both set. Hiding the rig while the dialog stays visible shows that
    // the target wins.
    helper->Target = t->find("HUD/Pad-Rig");
    helper->Hide();
    EXPECT_FALSE(active("HUD/Pad-Rig"));
    EXPECT_TRUE(active("QuitAppDialog"));
    // With neither set, the helper falls back to the object it sits on.
    helper->Target = nullptr;
    helper->TargetPath = "";
    helper->Hide();
    EXPECT_FALSE(holder->activeSelf());
    // Must exist before the call whose warning it is to catch. The target is still null here, so
    // the path is the one that is tried.
    LogCapture log;
    helper->TargetPath = "Nowhere";
    helper->Show();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "ShowHideHelper: no object at Nowhere"));
}

// One start of the game: what the store holds before the scene loads, and which Off icons have to
// show for it.
struct StoredSettings {
    int music;  // -1: never written
    int effects;
    bool musicOffShown, effectsOffShown;
};

// Not built on MenuTest, whose set-up loads the scene before a test could write to the store.
class SettingsIcons : public ::testing::TestWithParam<StoredSettings> {};

TEST_P(SettingsIcons, MatchTheStoreOnEntry) {
    const StoredSettings& c = GetParam();
    GameTestEngine t;
    // A negative value leaves the entry out, so the default is tested and not a stored -1.
    if (c.music >= 0) t->store().setInt("music", c.music);
    if (c.effects >= 0) t->store().setInt("soundeffects", c.effects);
    t->loadSceneNow("MenuFixture");
    t.frames(1);
    EXPECT_EQ(t->find("Settings/MusicOff")->activeSelf(), c.musicOffShown);
    EXPECT_EQ(t->find("Settings/SoundOff")->activeSelf(), c.effectsOffShown);
}

// Missing entries count as on, so the first row shows no icon. The middle rows switch the two
// settings separately and together. In the last row 2 and 7 are not zero, yet both icons show.
INSTANTIATE_TEST_SUITE_P(Menu, SettingsIcons,
                         ::testing::Values(StoredSettings{-1, -1, false, false}, StoredSettings{0, 1, true, false},
                                           StoredSettings{1, 0, false, true}, StoredSettings{0, 0, true, true},
                                           // Only 1 is on.
                                           StoredSettings{2, 7, true, true}));

TEST_F(MenuTest, MusicToggleStoresStopsAndRestartsTheMusic) {
    auto& settings = component<SettingsHelper>("Settings");
    AudioManager::PlayMusic(EnumAudioId::GameMusic);
    // Drops the start just made, so the single start counted below is the one made by the toggle.
    sounds.clear();
    settings.ToggleMusic();
    EXPECT_FALSE(MySingleton::Instance()->GetMusic());
    EXPECT_EQ(t->store().getInt("music", -1), 0);
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::GameMusic));
    EXPECT_TRUE(active("Settings/MusicOff"));
    EXPECT_EQ(sounds.clicks, 1);
    settings.ToggleMusic();
    EXPECT_EQ(t->store().getInt("music", -1), 1);
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::GameMusic));
    EXPECT_EQ(sounds.musicStarts, 1);
    EXPECT_FALSE(active("Settings/MusicOff"));
    EXPECT_EQ(sounds.clicks, 2);
}

// The click follows the setting as it was before the toggle: heard when effects go off, silent
// when they come on. The count runs 1 after the first switch-off, stays at 1 through the music
// toggles and the switch-on, and reaches 2 at the second switch-off.
TEST_F(MenuTest, SoundEffectsToggleClicksOnlyWhenSwitchingOff) {
    auto& settings = component<SettingsHelper>("Settings");
    AudioManager::PlayMusic(EnumAudioId::GameMusic);
    sounds.clear();
    settings.ToggleSoundEffects();
    EXPECT_EQ(sounds.clicks, 1) << "the click still sounds as effects go off";
    EXPECT_EQ(t->store().getInt("soundeffects", -1), 0);
    EXPECT_TRUE(active("Settings/SoundOff"));
    component<BackButton>("Back").PlayMenuClick();
    EXPECT_EQ(sounds.clicks, 1) << "the switch applies at once";

    // Music still follows its own toggle while effects are off.
    settings.ToggleMusic();
    EXPECT_EQ(sounds.musicStops, 1);
    settings.ToggleMusic();
    EXPECT_EQ(sounds.musicStarts, 1);
    // The music toggles would click as well, but effects are off; the music's own start and stop
    // are not held back by that.
    EXPECT_EQ(sounds.clicks, 1);

    settings.ToggleSoundEffects();
    EXPECT_EQ(sounds.clicks, 1) << "no click when switching on";
    EXPECT_EQ(t->store().getInt("soundeffects", -1), 1);
    EXPECT_FALSE(active("Settings/SoundOff"));
    settings.ToggleSoundEffects();
    EXPECT_EQ(sounds.clicks, 2);
}

}  // namespace

}  // namespace game
