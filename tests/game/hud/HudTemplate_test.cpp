/*
 * Loads the HUD template scene into a test engine set up as an Android device and checks it from
 * three sides: the object tree, the layout and the behaviour. The tree tests look objects up by
 * path and read their components, mostly before a frame has run. The layout tests compare
 * rectangles of graphics, controls and the canvas, three of them over several screen sizes, with
 * one frame after each resize. The behaviour tests write the shared player record or send a touch,
 * run frames, and then read labels, active flags, the time scale or the scene name. Loading runs
 * no frame, so a test that needs the start-ups done must run one itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NoticeOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchControl.h"
#include "engine/ui/TouchJoystick.h"
#include "game/combat/BaseManager.h"
#include "game/core/MySingleton.h"
#include "game/hud/HUDManager.h"
#include "game/hud/MiniMap.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/RecordingPainter.h"

namespace game {

using namespace engine;
using testing_support::playerRecord;

namespace {

// The game's own HUD template, placed in a small mission (Bonus1 with one
// tank) over the game's content.
class HudTemplateTest : public ::testing::Test {
protected:
    // Only loads. A test can still look at the scene as loaded, or change the player record before
    // the first frame.
    void SetUp() override { t->loadSceneFileNow(std::string(SNOWFRONT_TEST_DATA) + "/content/scenes/HudTemplate.json"); }

    // The existence test relies on a null result for a path that is not there. The other tests
    // follow the pointer at once, so a renamed object has to be renamed in their strings too.
    GameObject* find(const std::string& path) { return t->find(path); }
    // The canvas on the root object. Its rect() serves as the safe area in the layout tests, and
    // comparing Canvas::of(o) with its address tells the HUD's own parts from those of a dialog
    // with a canvas of its own.
    Canvas& canvas() { return *find("HUD")->getComponent<Canvas>(); }

    // Picks objects by the bare prefix "HUD", so the root is visited along with its descendants. A
    // second root whose name began with the same letters would be taken in as well.
    void forEachInHud(const std::function<void(GameObject&)>& fn) {
        t.scene().forEachObject([&](GameObject& o) {
            if (o.path().starts_with("HUD")) fn(o);
            return true;
        });
    }
    // A finger down and up on the middle of an object's rect.
    void tap(const std::string& path) {
        // The centre is worked out before the first frame and copied into both lambdas, so the
        // finger lifts where it landed even if the press moves or hides the object. Down and up go
        // into separate frames, which makes a tap cost two frames of game time.
        const Vec2 at = RectTransform::rectOf(*find(path)).center();
        t.frameWith([at](Input& in) { in.touchDown(1, at); });
        t.frameWith([at](Input& in) { in.touchUp(1, at); });
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with a
    // from x = 0 to 10 and b starting at x = 10, b.x < a.x + a.w is 10 < 10, which is false.
    static bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
    // The slash keeps siblings apart: "HUD/Loading" takes in "HUD/Loading/Text" but would not take
    // in a "HUD/LoadingBar".
    static bool under(const GameObject& o, const std::string& path) { return o.path() == path || o.path().starts_with(path + "/"); }
    // The phone, tablet and wide-phone shapes of the game screen.
    static std::vector<Vec2> screenShapes() { return {{1280, 720}, {1600, 720}, {1280, 960}}; }
    // The slack absorbs rounding in the layout's float sums: an inner edge at 23.995 still counts
    // as inside an outer edge at 24, one at 23.98 does not.
    static bool inside(const Rect& inner, const Rect& outer) {
        const float slack = 0.01f;
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
               inner.y + inner.h <= outer.y + outer.h + slack;
    }

    // googletest builds a new fixture object for each test, so every test has its own engine and
    // loads the scene afresh.
    testing_support::GameTestEngine t{PlatformKind::Android, SNOWFRONT_CONTENT_DIR};
};

// Paths are plain strings, so renaming an object in the scene still compiles; this list is what
// notices it.
TEST_F(HudTemplateTest, EveryPathTheGameLooksUpExists) {
    for (const char* path :
         {"HUD", "HUD/Pad-Rig", "HUD/InfoCanvas/WeaponOverheat", "HUD/InfoCanvas/ReLoad", "HUD/InfoCanvas/OutOfAmmo",
          "HUD/InfoCanvas/OutOfMolotowCocktails", "HUD/InfoCanvas/GotASubmachineGun",
          "HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun", "HUD/AimHelper/CrossHairSprite", "HUD/ObjectiveCompletedTexts",
          "HUD/MissionCompleted/MissionCompletedText", "HUD/MissionCompleted/Canvas Continue"}) {
        EXPECT_NE(find(path), nullptr) << path;
    }
    // No frame has run yet, so these references must already be filled when the load returns.
    auto* player = find("Player")->getComponent<PlayerMovement>();
    EXPECT_TRUE(player->infoTextReload && player->infoTextOutOfAmmo && player->infoTextOutOfMolotowCocktails && player->CrossHair);
    EXPECT_FALSE(find("HUD/AimHelper/CrossHairSprite")->activeSelf());
    EXPECT_NE(find("HUD/AimHelper/CrossHairSprite")->getComponent<SpriteRenderer>(), nullptr);
}

// Checks the controller's references and the hidden notices on the scene as loaded, before any
// frame could fill a handle or switch a notice off.
TEST_F(HudTemplateTest, TheControllerKnowsEveryElementAndTheNoticesStartHidden) {
    HUDManager& hud = *find("HUD")->getComponent<HUDManager>();
    for (const Handle<GameObject>* element :
         {&hud.BackButton, &hud.MiniMap, &hud.Scores, &hud.ShootButton, &hud.PadRig, &hud.MolotowCocktailButton, &hud.ReloadButton,
          &hud.MolotowCocktailCounter, &hud.MagazineCounter}) {
        // An assertion rather than an expectation, because the next line follows the handle and an
        // empty one must stop the test first.
        ASSERT_TRUE(*element);
        EXPECT_TRUE((*element)->path().starts_with("HUD/")) << (*element)->path();
    }
    // Compared by identity, since the tests of the dialogs and of the mission's end look at this
    // very path to see whether the controls are hidden.
    EXPECT_EQ(hud.PadRig.get(), find("HUD/Pad-Rig"));
    EXPECT_NE(find("HUD/MiniMap")->getComponent<MiniMap>(), nullptr);
    for (const char* path :
         {"HUD/InfoCanvas/WeaponOverheat", "HUD/InfoCanvas/ReLoad", "HUD/InfoCanvas/OutOfAmmo", "HUD/InfoCanvas/OutOfMolotowCocktails",
          "HUD/InfoCanvas/GotASubmachineGun", "HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun", "HUD/ObjectiveCompletedTexts",
          "HUD/MissionCompleted/MissionCompletedText", "HUD/MissionCompleted/Canvas Continue", "HUD/GameOver"}) {
        EXPECT_FALSE(find(path)->activeSelf()) << path;
    }
}

// Walks the whole HUD once and applies three rules: graphics stay inside the safe area, touch
// controls are at least 96 by 96, and so are the buttons on the HUD's own canvas.
TEST_F(HudTemplateTest, ControlsAreBigEnoughForThumbsAndEverythingStaysOutOfTheSafeMargin) {
    t.frames(1);
    const Rect safe = canvas().rect();
    EXPECT_GE(canvas().safeAreaMargin, 24);
    forEachInHud([&](GameObject& o) {
        for (Graphic* g : o.getComponents<Graphic>()) {
            // Both sides must reach the design size to count as a backdrop, so a strip as wide as
            // the screen but lower than it is still held to the margin.
            const Rect r = g->drawRect();
            // Dimming backdrops may reach under the margin; they carry nothing to read or touch.
            const bool backdrop = r.w >= Screen::designSize.x && r.h >= Screen::designSize.y;
            if (!backdrop) {
                EXPECT_TRUE(inside(r, safe)) << o.path();
            }
        }
        if (auto* control = o.getComponent<TouchControl>()) {
            // The size rule is about where a finger is accepted, so it measures the hit rectangle
            // and not the drawn one.
            const Rect hit = control->hitRect();
            EXPECT_GE(hit.w, 96) << o.path();
            EXPECT_GE(hit.h, 96) << o.path();
        }
        // The HUD's own buttons sit in its corners; the dialogs over it are canvases of their own.
        if (o.getComponent<Button>() && Canvas::of(o) == &canvas()) {
            // Expects the graphic on the same object as the button. The smaller side decides, so a
            // hit area of 200 by 90 fails.
            const Rect hit = o.getComponent<Graphic>()->hitRect();
            EXPECT_GE(std::min(hit.w, hit.h), 96) << o.path();
        }
    });
}

// A blinking notice goes on and off whole: never its label gone with its panel left behind.
TEST_F(HudTemplateTest, TheBlinkingNoticesBlinkWhole) {
    t.tap(Key::C);                            // past the briefing: the clock runs, and the blinking with it
    playerRecord().WeaponTemperature = 1000;  // the heat bar keeps its notice up
    for (const char* path : {"HUD/InfoCanvas/ReLoad", "HUD/InfoCanvas/OutOfAmmo", "HUD/InfoCanvas/WeaponOverheat"}) {
        GameObject* notice = find(path);
        notice->setActive(true);
        // Gathered once per notice, before the frames run; the blinking has to toggle these same
        // graphics, not replace them.
        std::vector<Graphic*> drawn;
        // A std::function, because the lambda calls itself by name for each child and so needs a
        // declared variable to capture.
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            for (Graphic* g : o.getComponents<Graphic>()) drawn.push_back(g);
            for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i));
        };
        collect(*notice);
        // With a single graphic the comparison below would hold by itself and prove nothing.
        ASSERT_GE(drawn.size(), 2u) << path << ": a panel and a label";
        int shownFrames = 0;
        int hiddenFrames = 0;
        for (int frame = 0; frame < 90; ++frame) {
            t.frames(1);
            // The first graphic sets the state the others must share in this frame. The check sees
            // both ways of hiding, an inactive object and a disabled component.
            const bool first = drawn.front()->isActiveAndEnabled();
            for (Graphic* g : drawn)
                ASSERT_EQ(g->isActiveAndEnabled(), first) << path << ": " << g->gameObject().path() << " at frame " << frame;
            (first ? shownFrames : hiddenFrames)++;
        }
        // Both counts are needed: a notice that never blinks gives 90 shown and 0 hidden frames
        // and fails the second check, one that never appears fails the first.
        EXPECT_GT(shownFrames, 20) << path;
        EXPECT_GT(hiddenFrames, 20) << path << " blinks";
        // Put away again so that each notice is watched without the one before it.
        notice->setActive(false);
    }
}

// The engine's notices (progress that could not be saved) lie over play
// without covering what the player reads or touches: the controls, the bars,
// the counters, the score and the mini map.
TEST_F(HudTemplateTest, TheEnginesNoticesKeepClearOfEveryPartOfTheHudInPlayOnEveryScreenShape) {
    t.tap(Key::C);  // past the briefing
    // Painted by hand into a recording painter below, so the recorded calls are the notice's own
    // and contain nothing of the HUD.
    NoticeOverlay overlay(*t);
    t->notices().show(
        "progress could not be saved: create 'player-home/.local/share/Snowfront/Snowfront/progress.json.tmp': No space "
        "left on device",
        t->time().unscaledTime());
    for (Vec2 shape : screenShapes()) {
        // The frame after the resize lets the layout take up the new size; the rectangles are read
        // only then.
        t->screen().setSize(shape);
        t.frames(1);
        // A new painter for each shape, or the calls of the previous screen size would be compared
        // with the new layout.
        testing_support::RecordingPainter painter;
        overlay.paintOverlay(painter);
        ASSERT_FALSE(painter.calls.empty());
        int compared = 0;
        forEachInHud([&](GameObject& o) {
            // The hurt flash spans the screen and would meet any notice. Dialogs on their own
            // canvases are left out because this test is about the HUD in play.
            if (under(o, "HUD/HurtFlash") || Canvas::of(o) != &canvas()) return;
            for (Graphic* g : o.getComponents<Graphic>()) {
                // Only what is showing now counts here, unlike in the objectives counter's test,
                // which compares hidden parts too.
                if (!g->isActiveAndEnabled()) continue;
                // For a touch control the notice must clear the area that takes the finger, which
                // need not match what is drawn.
                const Rect r = o.getComponent<TouchControl>() ? o.getComponent<TouchControl>()->hitRect() : g->drawRect();
                for (const auto& call : painter.calls) {
                    EXPECT_FALSE(overlap(call.rect, r)) << o.path() << " under the notice on " << shape.x << "x" << shape.y;
                }
                ++compared;
            }
        });
        // Guards against an empty pass: if the filters dropped nearly everything, no overlap would
        // be found and the loop would look fine.
        EXPECT_GT(compared, 20);
    }
}

// Every part the HUD can show over play, shown now or later (the notices, the
// mission-completed panel); the game-over and loading screens and the hurt
// flash cover it all.
TEST_F(HudTemplateTest, TheObjectivesCounterIsClearOfEveryOtherPartOnEveryScreenShape) {
    for (Vec2 shape : screenShapes()) {
        t->screen().setSize(shape);
        t.frames(1);
        // The counter's whole rectangle stands for it, so the graphics beneath it in the tree are
        // left out of the walk below; they would collide with their own parent.
        const Rect counter = RectTransform::rectOf(*find("HUD/Objectives"));
        EXPECT_TRUE(inside(counter, canvas().rect()));
        int compared = 0;
        forEachInHud([&](GameObject& o) {
            if (under(o, "HUD/Objectives") || under(o, "HUD/GameOver") || under(o, "HUD/Loading") || under(o, "HUD/HurtFlash") ||
                Canvas::of(o) != &canvas())
                return;
            // No test for being active, so a notice that is hidden now still has to leave the
            // counter free for when it appears.
            for (Graphic* g : o.getComponents<Graphic>()) {
                EXPECT_FALSE(overlap(g->drawRect(), counter)) << o.path() << " on " << shape.x << "x" << shape.y;
                ++compared;
            }
        });
        EXPECT_GT(compared, 20);
    }
}

// The banner above the panel, and both clear of everything that stays on the
// screen with them (the touch controls and the notices of play go when the
// mission is completed).
TEST_F(HudTemplateTest, TheMissionCompletedPanelKeepsClearOfItsBannerAndOfTheRestOfTheHud) {
    const std::string panelPath = "HUD/MissionCompleted/Canvas Continue";
    for (Vec2 shape : screenShapes()) {
        t->screen().setSize(shape);
        t.frames(1);
        // Both objects are still hidden here; their rectangles come from the layout, so the
        // mission need not be completed first.
        const Rect banner = RectTransform::rectOf(*find("HUD/MissionCompleted/MissionCompletedText"));
        const Rect panel = RectTransform::rectOf(*find(panelPath));
        EXPECT_FALSE(overlap(banner, panel));
        // Screen y grows downwards, so the smaller y is the higher place.
        EXPECT_LT(banner.y, panel.y) << "the banner heads the panel";
        EXPECT_TRUE(inside(panel, canvas().rect()));
        forEachInHud([&](GameObject& o) {
            if (under(o, panelPath)) {
                // The panel's own graphics lie on it by design. They are checked for staying
                // within it and then leave the walk, before the overlap check that they could not
                // pass.
                for (Graphic* g : o.getComponents<Graphic>()) EXPECT_TRUE(inside(g->drawRect(), panel)) << o.path();
                return;
            }
            // The banner is itself under "HUD/MissionCompleted" and would otherwise be compared
            // with its own rectangle.
            if (under(o, "HUD/MissionCompleted") || under(o, "HUD/GameOver") || under(o, "HUD/Loading") || under(o, "HUD/HurtFlash") ||
                under(o, "HUD/Pad-Rig") || under(o, "HUD/InfoCanvas") || Canvas::of(o) != &canvas())
                return;
            for (Graphic* g : o.getComponents<Graphic>()) {
                EXPECT_FALSE(overlap(g->drawRect(), banner)) << o.path() << " under the banner on " << shape.x << "x" << shape.y;
                EXPECT_FALSE(overlap(g->drawRect(), panel)) << o.path() << " under the panel on " << shape.x << "x" << shape.y;
            }
        });
    }
}

TEST_F(HudTemplateTest, TheObjectivesCounterReadsTheMapsObjective) {
    // The label is read after a frame, once the start-ups have run.
    t.frames(1);
    EXPECT_EQ(find("HUD/Objectives/Count")->getComponent<Text>()->text, "TANK 0/1") << "Bonus1 with one tank";
    EXPECT_GE(find("HUD/Objectives/Count")->getComponent<Text>()->fontSize, 28);
}

TEST_F(HudTemplateTest, CountersAndScoreAreLegible) {
    // The font sizes are read before any frame, so they are the ones the scene was loaded with.
    for (const char* path :
         {"HUD/MagazineCounter/Count", "HUD/BulletCounter/Count", "HUD/MolotowCocktailCounter/Count", "HUD/Scores/Label"}) {
        EXPECT_GE(find(path)->getComponent<Text>()->fontSize, 28) << path;
    }
    // The record is written first and the frame carries it into the labels. The expected texts fix
    // the padding: 7 becomes "07" with two digits, 250 becomes "00250" with five.
    playerRecord().MagazineCount = 7;
    playerRecord().CurrentScore = 250;
    t.frames(1);
    EXPECT_EQ(find("HUD/MagazineCounter/Count")->getComponent<Text>()->text, "07");
    EXPECT_EQ(find("HUD/Scores/Label")->getComponent<Text>()->text, "SCORE: 00250");
}

// Collects sprite names from four kinds of component and looks each up as a file, so a misspelt
// name fails here instead of leaving a gap on the screen.
TEST_F(HudTemplateTest, EverySpriteTheHudDrawsExists) {
    std::vector<std::string> sprites;
    forEachInHud([&](GameObject& o) {
        // An image may have no sprite, and a button no icon, so empty names are skipped for these
        // two. The renderers and the map below get no such allowance.
        if (auto* image = o.getComponent<Image>(); image && !image->sprite.empty()) sprites.push_back(image->sprite);
        if (auto* button = o.getComponent<TouchButton>(); button && !button->icon.empty()) sprites.push_back(button->icon);
        if (auto* sprite = o.getComponent<SpriteRenderer>()) sprites.push_back(sprite->sprite);
        if (auto* map = o.getComponent<MiniMap>()) sprites.push_back(map->playerSprite);
    });
    ASSERT_FALSE(sprites.empty());
    for (const std::string& s : sprites) {
        // A name is a path below the sprites folder without its extension: "x" is looked up as
        // sprites/x.svg.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SNOWFRONT_CONTENT_DIR) / "sprites" / (s + ".svg"))) << s;
    }
}

// The taps build on each other through one player record, so their order matters: the shot leaves
// 4 bullets, and the reload is seen to work because that 4 turns into 5.
TEST_F(HudTemplateTest, TheTouchButtonsDriveTheWeapons) {
    t.frames(1);
    tap("HUD/Pad-Rig/ShootButton");
    EXPECT_EQ(playerRecord().BulletCount, 4);
    tap("HUD/Pad-Rig/ReloadButton");
    EXPECT_EQ(playerRecord().BulletCount, 5);
    EXPECT_EQ(playerRecord().MagazineCount, 2);
    tap("HUD/Pad-Rig/MolotowCocktailButton");
    EXPECT_EQ(playerRecord().GrenadeCount, 2);
    tap("HUD/Pad-Rig/AimButton");
    // Aiming changes no count in the record, so its sign is the crosshair object spawned into the
    // scene, found by its clone name.
    EXPECT_NE(t->findByName("CrossHairSprite(Clone)"), nullptr);
}

TEST_F(HudTemplateTest, TheJoystickSitsBottomLeftAndTheFireButtonBottomRight) {
    t.frames(1);
    // The drawn rectangles must touch the edges of the safe area, not merely lie inside it. As y
    // grows downwards, y + h is the bottom edge.
    const Rect stick = find("HUD/Pad-Rig/Joystick")->getComponent<TouchJoystick>()->drawRect();
    const Rect fire = find("HUD/Pad-Rig/ShootButton")->getComponent<TouchButton>()->drawRect();
    const Rect safe = canvas().rect();
    EXPECT_FLOAT_EQ(stick.x, safe.x);
    EXPECT_FLOAT_EQ(stick.y + stick.h, safe.y + safe.h);
    EXPECT_FLOAT_EQ(fire.x + fire.w, safe.x + safe.w);
    EXPECT_FLOAT_EQ(fire.y + fire.h, safe.y + safe.h);
}

TEST_F(HudTemplateTest, HealthRunningOutShowsTheGameOverScreenWhosePlayAgainRestartsTheClock) {
    t.frames(1);
    // Reason and health are both written before the frame, so the screen that opens on zero health
    // finds the reason already there.
    playerRecord().DeathReason = EnumDeathReason::TankFire;
    playerRecord().Health = 0;
    t.frames(1);
    EXPECT_TRUE(find("HUD/GameOver")->activeSelf());
    EXPECT_EQ(find("HUD/GameOver/DeathReasonText")->getComponent<Text>()->text, "Killed by tank artillery");
    EXPECT_FALSE(find("HUD/Pad-Rig")->activeSelf());
    // Stopped by hand, so that a scale of 1 after the tap can only come from the button. Touches
    // still arrive, because frames go on while game time stands.
    t->time().setTimeScale(0);
    tap("HUD/GameOver/ReplayButton");
    EXPECT_EQ(t->time().timeScale(), 1) << "the button reached GameOverHelper";
}

TEST_F(HudTemplateTest, TheBackButtonOpensThePausingQuitDialogAndStayCloses) {
    t.frames(1);
    // The dialog must stop the clock and hide the controls together, and Stay must undo both; it
    // is tapped while the time scale is 0, so the dialog may not depend on game time.
    tap("HUD/BackButton");
    EXPECT_TRUE(find("HUD/QuitDialog")->activeSelf());
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_FALSE(find("HUD/Pad-Rig")->activeSelf());
    tap("HUD/QuitDialog/Plate/Stay");
    EXPECT_FALSE(find("HUD/QuitDialog")->activeSelf());
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(find("HUD/Pad-Rig")->activeSelf());
}

TEST_F(HudTemplateTest, ThePauseButtonOpensThePausePanelOverTheHiddenControls) {
    t.frames(1);
    // Checked before the tap, so that finding the panel open afterwards proves the button opened
    // it.
    EXPECT_FALSE(find("HUD/PausePanel")->activeSelf());
    tap("HUD/PauseButton");
    EXPECT_TRUE(find("HUD/PausePanel")->activeSelf());
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_FALSE(find("HUD/Pad-Rig")->activeSelf());
    // Resume has to work at time scale 0, since the panel itself stopped the clock.
    tap("HUD/PausePanel/Panel/Resume");
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(find("HUD/Pad-Rig")->activeSelf());
}

TEST_F(HudTemplateTest, TheCompletedMissionsContinueButtonGoesToTheMainMenu) {
    // Sets the flag directly in place of a fight; the mission's end has to follow from the flag
    // alone.
    find("Tank")->getComponent<BaseManager>()->ObjectiveDestroyed = true;
    // Game time is allowed to pass because the panel is not expected on the very next frame.
    t.seconds(1.1);
    ASSERT_TRUE(find("HUD/MissionCompleted/Canvas Continue")->activeSelf()) << "Bonus1 with its tank destroyed";
    EXPECT_FALSE(find("Player")->activeSelf());
    EXPECT_FALSE(find("HUD/Pad-Rig")->activeSelf());
    EXPECT_FALSE(find("HUD/InfoCanvas")->activeSelf()) << "the notices of play go with it";
    tap("HUD/MissionCompleted/Canvas Continue/ContinueButton");
    // One more frame after the tap's two, so that the scene change the button asked for is done
    // before the name is read.
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
}

TEST_F(HudTemplateTest, TheGameOverMainMenuButtonGoesToTheMainMenu) {
    t.frames(1);
    playerRecord().Health = 0;
    // The game-over screen opens in this frame; tapping its button sooner would touch a hidden
    // object.
    t.frames(1);
    tap("HUD/GameOver/MainMenuButton");
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
}

}  // namespace

}  // namespace game
