#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"
#include "tests/game/flow/MenuTestSupport.h"

using namespace engine;
using menu_testing::GameContentEngine;
using menu_testing::SoundLog;
using menu_testing::tap;

namespace {

// The HUD's menu templates, nested as a HUD nests them, driven by taps.
class MenuHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneFileNow(menu_testing::fixture("MenuHud"));
        t.frames(1);
        sounds.clear();
    }
    GameObject& at(const char* path) { return *t->find(path); }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }

    GameContentEngine t;
    SoundLog sounds;
};

TEST_F(MenuHudTest, PauseButtonOpensThePanelAndResumeClosesIt) {
    EXPECT_FALSE(shown("HUD/PausePanel"));
    tap(t, at("HUD/PauseButton"));
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_FALSE(shown("HUD/Pad-Rig"));
    tap(t, at("HUD/PausePanel/Panel/Resume"));
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(shown("HUD/Pad-Rig"));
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
    EXPECT_FALSE(t->quitRequested());
    t.press(Key::Escape);
    t.release(Key::Escape);
    tap(t, at("QuitAppDialog/Panel/Plate/Quit"));
    EXPECT_TRUE(t->quitRequested());
}

// A browser tab has nothing to quit to: the main menu shows no Quit button
// there, and the back key asks nothing.
TEST(MainMenu, QuitButtonAndBackKeyOnlyWhereTheAppCanQuit) {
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
        EXPECT_EQ(t->find("QuitAppDialog/Panel")->activeInHierarchy(), canQuit);
        EXPECT_FALSE(t->quitRequested());
    }
}

TEST(SettingsScreen, ButtonsToggleAndShowTheStoredSettings) {
    GameContentEngine t;
    t->store().setInt("soundeffects", 0);
    t->loadSceneNow("Settings");
    t.frames(1);
    EXPECT_FALSE(t->find("Settings/Panel/Music/Off")->activeSelf());
    EXPECT_TRUE(t->find("Settings/Panel/Sound/Off")->activeSelf());
    tap(t, *t->find("Settings/Panel/Music"));
    EXPECT_TRUE(t->find("Settings/Panel/Music/Off")->activeSelf());
    EXPECT_EQ(t->store().getInt("music", -1), 0);
    tap(t, *t->find("Settings/Panel/Sound"));
    EXPECT_FALSE(t->find("Settings/Panel/Sound/Off")->activeSelf());
    EXPECT_EQ(t->store().getInt("soundeffects", -1), 1);
    tap(t, *t->find("Settings/Back"));
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
}

}  // namespace
