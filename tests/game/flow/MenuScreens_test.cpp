/*
 * Sends taps, drags and back-key presses through the engine's input and reads back what they lead
 * to: visible objects, the time scale, the active scene, stored settings and audio group volumes.
 * The HUD tests share a fixture with one loaded scene and a click counter. The main menu and
 * settings tests build their own engine, because some have to set the app or the store before the
 * scene starts. After a scene load, or a tap that asks for one, a frame is run before the new
 * scene is looked at.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/services/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"
#include "tests/game/flow/SoundLog.h"
#include "tests/support/GameContentEngine.h"
#include "tests/support/Tap.h"

namespace game {

using namespace engine;
using menu_testing::SoundLog;
using testing_support::GameContentEngine;
using testing_support::tap;

namespace {

// The HUD's menu templates, nested as a HUD nests them, driven by taps.
class MenuHudTest : public ::testing::Test {
protected:
    // The sound log already listens while the scene loads, so it is cleared last and each test
    // counts its clicks from zero.
    void SetUp() override {
        t->loadSceneFileNow(testing_support::fixtureSceneFile("MenuHud"));
        t.frames(1);
        sounds.clear();
    }
    // The path must name an object of the loaded scene, as the result of the lookup is
    // dereferenced at once.
    GameObject& at(const char* path) { return *t->find(path); }
    // Counts the parents too: an object that is itself switched on is not shown while its panel is
    // hidden.
    bool shown(const char* path) { return at(path).activeInHierarchy(); }

    // Declared before the log, so it is built first and destroyed last, and the log removes its
    // listener while the engine still exists.
    GameContentEngine t;
    SoundLog sounds;
};

TEST_F(MenuHudTest, PauseButtonOpensThePanelAndResumeClosesIt) {
    EXPECT_FALSE(shown("HUD/PausePanel"));
    tap(t, at("HUD/PauseButton"));
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_FALSE(shown("HUD/Pad-Rig"));
    // This tap has to get through at time scale 0, so the menu's input must not depend on the game
    // clock.
    tap(t, at("HUD/PausePanel/Panel/Resume"));
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(shown("HUD/Pad-Rig"));
    // One click for the pause button and one for Resume.
    EXPECT_EQ(sounds.clicks, 2);
}

TEST_F(MenuHudTest, PausePanelSwitchesTheSoundAndLeavesForTheMainMenu) {
    tap(t, at("HUD/PauseButton"));
    tap(t, at("HUD/PausePanel/Panel/Music"));
    EXPECT_FALSE(MySingleton::Instance()->GetMusic());
    EXPECT_TRUE(shown("HUD/PausePanel/Panel/Music/Off"));
    tap(t, at("HUD/PausePanel/Panel/Sound"));
    EXPECT_FALSE(MySingleton::Instance()->GetSoundEffects());
    EXPECT_TRUE(shown("HUD/PausePanel/Panel/Sound/Off"));
    tap(t, at("HUD/PausePanel/Panel/MainMenu"));
    // Gives the requested scene change a frame to take effect before the name is read.
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
    EXPECT_EQ(t->time().timeScale(), 0) << "leaving does not restart the clock";
}

TEST_F(MenuHudTest, QuitDialogPausesBehindItAndStayResumes) {
    tap(t, at("HUD/BackButton"));
    EXPECT_TRUE(shown("HUD/QuitDialog"));
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_FALSE(shown("HUD/Pad-Rig"));
    tap(t, at("HUD/QuitDialog/Plate/Stay"));
    EXPECT_FALSE(shown("HUD/QuitDialog"));
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(shown("HUD/Pad-Rig"));
    // The second opening also shows that Stay left the dialog usable.
    tap(t, at("HUD/BackButton"));
    tap(t, at("HUD/QuitDialog/Plate/Leave"));
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
}

TEST_F(MenuHudTest, BackKeyOpensTheQuitAppDialogWhoseButtonsQuitOrCancel) {
    t.press(Key::Escape);
    t.release(Key::Escape);
    EXPECT_TRUE(shown("QuitAppDialog/Panel"));
    tap(t, at("QuitAppDialog/Panel/Plate/Cancel"));
    EXPECT_FALSE(shown("QuitAppDialog/Panel"));
    // Checked before the second round, so that the request at the end can come only from the Quit
    // button.
    EXPECT_FALSE(t->quitRequested());
    t.press(Key::Escape);
    t.release(Key::Escape);
    tap(t, at("QuitAppDialog/Panel/Plate/Quit"));
    EXPECT_TRUE(t->quitRequested());
}

// A browser tab has nothing to quit to: the main menu shows no Quit button
// there, and the back key asks nothing.
TEST(MainMenu, QuitButtonAndBackKeyOnlyWhereTheAppCanQuit) {
    // Each round has an engine of its own, with the flag set before the menu loads.
    for (const bool canQuit : {true, false}) {
        SCOPED_TRACE(canQuit ? "can quit" : "cannot quit");
        GameContentEngine t;
        t->app().canQuit = canQuit;
        t->loadSceneNow("MainMenu");
        t.frames(1);
        EXPECT_EQ(t->find("Menu/QuitButton")->activeInHierarchy(), canQuit);
        EXPECT_TRUE(t->find("Menu/SettingsButton")->activeInHierarchy());
        t.press(Key::Escape);
        t.release(Key::Escape);
        // The dialog has to be in the scene in both rounds; where the app cannot quit it just
        // stays hidden.
        EXPECT_EQ(t->find("QuitAppDialog/Panel")->activeInHierarchy(), canQuit);
        EXPECT_FALSE(t->quitRequested());
    }
}

TEST(SettingsScreen, ButtonsToggleAndShowTheStoredSettings) {
    GameContentEngine t;
    // Only the effects are written, and before the load: the screen must show them as off on
    // entry, while the music, which has no entry, counts as on.
    t->store().setInt("soundeffects", 0);
    t->loadSceneNow("Settings");
    t.frames(1);
    EXPECT_FALSE(t->find("Settings/Panel/Music/Off")->activeSelf());
    EXPECT_TRUE(t->find("Settings/Panel/Sound/Off")->activeSelf());
    tap(t, *t->find("Settings/Panel/Music"));
    EXPECT_TRUE(t->find("Settings/Panel/Music/Off")->activeSelf());
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(t->store().getInt("music", -1), 0);
    tap(t, *t->find("Settings/Panel/Sound"));
    EXPECT_FALSE(t->find("Settings/Panel/Sound/Off")->activeSelf());
    EXPECT_EQ(t->store().getInt("soundeffects", -1), 1);
    tap(t, *t->find("Settings/Back"));
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
}

// The volumes: the sound follows the knob at once, the store keeps it when
// the finger lets go, and the next start (the main menu) hears it again.
TEST(SettingsScreen, VolumeSlidersSetTheSoundAtOnceAndKeepItForTheNextStart) {
    {
        // The block destroys this engine before the next one is built, so the second start can
        // take nothing from its memory.
        GameContentEngine t;
        t->loadSceneNow("MainMenu");
        t.frames(1);
        t->loadSceneNow("Settings");
        t.frames(1);
        auto& audio = t->system<AudioSystem>();
        GameObject& music = *t->find("Settings/Panel/MusicVolume");
        auto* slider = music.getComponent<Slider>();
        EXPECT_EQ(slider->value, 1.0f) << "100 % until set";
        EXPECT_EQ(t->find("Settings/Panel/MusicPercent")->getComponent<Text>()->text, "100%");

        const Rect track = slider->drawRect();
        const Vec2 start = slider->knobCenter();
        // At 100 % the knob's centre is at the right end of its travel; the left end is one knob
        // radius inside the track. With the track at 100, a radius of 10 and the knob at 310, the
        // travel is 200 and the target is 310 - 200 * 0.6 = 190, which is 80 of 200, or 40 %.
        const float forty = start.x - (start.x - (track.x + slider->knobRadius)) * 0.6f;  // 40 % along the track
        // Press, move and release get a frame each, so that sound and store can be checked while
        // the finger is still down.
        t.frameWith([&](Input& in) { in.touchDown(2, start); });
        t.frameWith([&](Input& in) { in.touchMove(2, {forty, start.y}); });
        EXPECT_NEAR(audio.groupVolume(MixGroup::Music), 0.4f, 0.011f) << "heard while dragging";
        EXPECT_FALSE(t->store().hasKey("musicvolume")) << "not stored before the finger lets go";
        t.frameWith([&](Input& in) { in.touchUp(2, {forty, start.y}); });
        EXPECT_EQ(t->store().getInt("musicvolume", -1), 40);
        EXPECT_EQ(t->find("Settings/Panel/MusicPercent")->getComponent<Text>()->text, "40%");
        EXPECT_EQ(audio.groupVolume(MixGroup::Effects), 1.0f) << "the effects keep theirs";

        // The music switch still mutes; the volume waits for it.
        tap(t, *t->find("Settings/Panel/Music"));
        EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::GameMusic));
        EXPECT_EQ(t->store().getInt("musicvolume", -1), 40);
    }

    GameContentEngine next;
    next->store().setInt("musicvolume", 40);
    next->store().setInt("soundeffectsvolume", 250);  // edited by hand: read within range
    next->loadSceneNow("MainMenu");
    next.frames(1);
    // Stored volumes are whole percents: 40 is heard as 0.4, and 250 comes out as 1.0, the top of
    // the range, instead of 2.5.
    EXPECT_FLOAT_EQ(next->system<AudioSystem>().groupVolume(MixGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(next->system<AudioSystem>().groupVolume(MixGroup::Effects), 1.0f);
}

TEST(SettingsScreen, TheFpsCounterSwitchShowsTheCounterOnTheNextMapAndFullScreenIsForDesktopWindowsOnly) {
    GameContentEngine t;
    t->loadSceneNow("Settings");
    t.frames(1);
    EXPECT_FALSE(t->find("Settings/Panel/FullScreen")->activeSelf()) << "no window to make full screen";
    GameObject& fps = *t->find("Settings/Panel/FpsCounter");
    EXPECT_EQ(t->find("Settings/Panel/FpsCounter/State")->getComponent<Text>()->text, "OFF");
    tap(t, fps);
    EXPECT_EQ(t->find("Settings/Panel/FpsCounter/State")->getComponent<Text>()->text, "ON");
    EXPECT_EQ(t->store().getInt("showfps", -1), 1);

    t->loadSceneNow("Haukila");
    t.frames(1);
    EXPECT_TRUE(t->find("HUD/FpsCounter")->activeInHierarchy());
    // Written straight to the store, so the map has to be loaded again for the counter to follow
    // it.
    t->store().setInt("showfps", 0);
    t->loadSceneNow("Haukila");
    t.frames(1);
    EXPECT_FALSE(t->find("HUD/FpsCounter")->activeSelf()) << "off by default: the play field shows no numbers of ours";
}

}  // namespace

}  // namespace game
