/*
 * Drives the menu from a simulated gamepad, one frame at a time, and reads back which object has
 * the focus and which buttons were clicked. PadMenuTest loads a scene whose click counts sit in
 * PadClicks components; its helpers write the pad's state in a frame's input step, so the UI
 * system handles it in that same frame. The ButtonShortcut tests build their own small canvases
 * with UiFixture and count clicks in local variables. Steps within a test start from the focus
 * left by the earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/RecordingPainter.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Keeps the click count in a component: describe() exposes the counter and names count() as Count,
// so both can be reached by name rather than through a handler added in code.
class PadClicks : public Component {
public:
    int clicks = 0;
    void count() { ++clicks; }
    static void describe(Fields<PadClicks>& f) {
        f("clicks", &PadClicks::clicks);
        f.method("Count", &PadClicks::count);
    }
};

// The menu of the PadMenu fixture: Top above Bottom, Beside to Bottom's
// right, a hidden rig with an on-screen joystick, and a dialog drawn over
// the menu with a focusable on-screen button (C) and one that is not (Space).
class PadMenuTest : public ::testing::Test {
protected:
    PadMenuTest() : ui(t->addSystem<UiSystem>(*t)) {
        registerUiComponents();
        // The type has to be registered before the scene is loaded, as the scene's objects carry
        // it.
        Registry::global().add<PadClicks>("PadClicks");
        t->loadSceneNow("PadMenu");
        t.frames(1);
    }

    void frame(const std::function<void(Gamepad&)>& pad) {
        t.frameWith([&](Input& in) { pad(in.pad()); });
    }
    // Pressed in one frame, let go in the next.
    void press(PadButton b) {
        frame([b](Gamepad& p) { p.pressButton(b); });
        frame([b](Gamepad& p) { p.releaseButton(b); });
    }
    // y grows downwards: 1 pushes the stick down, -1 up. The axes keep their values through the
    // extra seconds and after the call, so a push lasts until another stick() changes it.
    void stick(float x, float y, double seconds = 0) {
        frame([=](Gamepad& p) {
            p.setAxis(PadAxis::LeftX, x);
            p.setAxis(PadAxis::LeftY, y);
        });
        t.seconds(seconds);
    }
    std::string focus() const {
        const GameObject* f = ui.padFocus();
        return f ? f->path() : "nothing";
    }
    // The path must name an object with a PadClicks, as neither lookup is checked.
    int clicks(const std::string& path) { return t->find(path)->getComponent<PadClicks>()->clicks; }
    int allClicks() { return clicks("Menu/Top") + clicks("Menu/Bottom") + clicks("Menu/Beside"); }

    // Declared before ui because the constructor makes ui from it, and members are built in this
    // order.
    testing_support::TestEngine t;
    UiSystem& ui;
};

TEST_F(PadMenuTest, TheDpadMovesTheFocusToTheNearestButtonThatWayAndASubmitsIt) {
    t.frames(3);
    EXPECT_EQ(focus(), "nothing") << "no focus until the pad is used";
    press(PadButton::DpadDown);
    EXPECT_EQ(focus(), "Menu/Top") << "the first press only shows where the focus is";
    press(PadButton::DpadDown);
    EXPECT_EQ(focus(), "Menu/Bottom");
    press(PadButton::DpadDown);
    EXPECT_EQ(focus(), "Menu/Bottom") << "nothing further down";
    EXPECT_EQ(allClicks(), 0);

    press(PadButton::A);
    EXPECT_EQ(clicks("Menu/Bottom"), 1);
    EXPECT_EQ(allClicks(), 1);

    press(PadButton::DpadRight);
    EXPECT_EQ(focus(), "Menu/Beside");
    press(PadButton::DpadUp);
    EXPECT_EQ(focus(), "Menu/Top") << "up from Beside: Top is the only control above";
    press(PadButton::DpadLeft);
    EXPECT_EQ(focus(), "Menu/Top");
    press(PadButton::A);
    EXPECT_EQ(clicks("Menu/Top"), 1);

    // A finger on the screen hands the menu back to the pointer.
    t.frameWith([](Input& in) { in.touchDown(0, {1200, 50}); });
    t.frameWith([](Input& in) { in.touchUp(0, {1200, 50}); });
    EXPECT_EQ(focus(), "nothing");
}

TEST_F(PadMenuTest, TheLeftStickStepsOncePastHalfWayAndRepeatsWhileHeld) {
    // 0.45 is short of half way, so not even the first showing of the focus happens.
    stick(0, 0.45f);
    EXPECT_EQ(focus(), "nothing") << "not far enough to count";
    stick(0, 1);
    EXPECT_EQ(focus(), "Menu/Top");
    // 0.35 s is inside the wait; with 0.15 s more, 0.5 s in all, a repeat has come and moved the
    // focus from Top to Bottom.
    t.seconds(0.35);
    EXPECT_EQ(focus(), "Menu/Top") << "held, it waits before repeating";
    t.seconds(0.15);
    EXPECT_EQ(focus(), "Menu/Bottom");

    stick(0, 0);
    stick(0, -1);
    EXPECT_EQ(focus(), "Menu/Top") << "let go and pushed again, it steps at once";
    // Going from -0.45 to 0.45 changes the sign but stays short of half way, so it must not count
    // as a step down, which would move the focus to Bottom.
    stick(0, -0.45f, 0.6);
    stick(0, 0.45f);
    EXPECT_EQ(focus(), "Menu/Top") << "swung through the middle without passing half way the other side";
    stick(0.9f, 0.1f);
    EXPECT_EQ(focus(), "Menu/Beside") << "the larger axis picks the way";
    EXPECT_EQ(allClicks(), 0);
}

TEST_F(PadMenuTest, WhileAnOnScreenJoystickIsShownThePadPlaysInsteadOfNavigating) {
    GameObject* rig = t->find("Menu/Rig");
    rig->setActive(true);
    press(PadButton::DpadDown);
    press(PadButton::A);
    // One second is longer than the repeat wait, so a stick that still navigated would have shown
    // a focus by now.
    stick(1, 0, 1);
    EXPECT_EQ(focus(), "nothing");
    EXPECT_EQ(allClicks(), 0);
    EXPECT_FLOAT_EQ(t->input().axis("Horizontal"), 1) << "the stick moves instead";
    stick(0, 0);

    // A joystick faded out is not shown: the pad works the menu again.
    rig->addComponent<CanvasGroup>()->alpha = 0;
    press(PadButton::DpadDown);
    EXPECT_EQ(focus(), "Menu/Top");
    rig->getComponent<CanvasGroup>()->alpha = 1;
    t.frames(1);
    EXPECT_EQ(focus(), "nothing");
    rig->setActive(false);
    // Unlike a first D-pad press, which only shows the focus, this A both focuses Top and clicks
    // it.
    press(PadButton::A);
    EXPECT_EQ(focus(), "Menu/Top");
    EXPECT_EQ(clicks("Menu/Top"), 1) << "on a screen with nothing focused, A submits its first control";
}

TEST_F(PadMenuTest, ADialogOverTheMenuTakesTheFocusAndAFocusedOnScreenButtonTapsItsKey) {
    press(PadButton::DpadDown);
    ASSERT_EQ(focus(), "Menu/Top");
    t->find("Dialog")->setActive(true);
    t.frames(1);
    EXPECT_EQ(focus(), "Dialog/Go") << "the dialog's only focusable control; Fire is not one";
    press(PadButton::DpadRight);
    EXPECT_EQ(focus(), "Dialog/Go");

    // press() is split up here because the key has to be read between the frames: down with the A
    // press, up one frame later, and nothing new when A is released.
    frame([](Gamepad& p) { p.pressButton(PadButton::A); });
    EXPECT_TRUE(t->input().keyDown(Key::C));
    EXPECT_TRUE(t->input().key(Key::C));
    frame([](Gamepad&) {});  // A still held: the key is let go after one frame all the same
    EXPECT_TRUE(t->input().keyUp(Key::C));
    EXPECT_FALSE(t->input().key(Key::C));
    frame([](Gamepad& p) { p.releaseButton(PadButton::A); });
    EXPECT_FALSE(t->input().keyDown(Key::C));
    EXPECT_EQ(allClicks(), 0) << "nothing under the dialog was clicked";

    t->find("Dialog")->setActive(false);
    t.frames(1);
    EXPECT_EQ(focus(), "Menu/Top") << "back on the menu, the focus starts on its first control";
}

TEST_F(PadMenuTest, TheFocusedButtonIsOutlinedOverItsOwnPicture) {
    // Compared exactly with the recorded colour, so red, green and blue must equal the outline's
    // own; alpha is left out.
    constexpr Color edge{1.0f, 0.84f, 0.30f, 1.0f};
    auto edges = [&](const testing_support::RecordingPainter& p) {
        std::vector<Rect> found;
        for (const auto& c : p.calls) {
            if (c.kind == "rect" && c.color.r == edge.r && c.color.g == edge.g && c.color.b == edge.b) found.push_back(c.rect);
        }
        return found;
    };
    testing_support::RecordingPainter before;
    ui.paintOverlay(before);
    EXPECT_TRUE(edges(before).empty());

    // The first press shows the focus on Top, the second moves it to Bottom.
    press(PadButton::DpadDown);
    press(PadButton::DpadDown);
    testing_support::RecordingPainter painter;
    ui.paintOverlay(painter);
    const std::vector<Rect> outline = edges(painter);
    ASSERT_EQ(outline.size(), 4u);
    // Around Bottom (100, 300, 200 x 80), clear of it.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Rect& r : outline) {
        // The inner condition is true for a bar that overlaps x 100..300 and y 300..380 at once.
        // Shared edges are allowed: a bar that ends at x = 100 fails r.x + r.w > 100 and counts as
        // clear.
        EXPECT_FALSE(r.x < 300 && r.x + r.w > 100 && r.y < 380 && r.y + r.h > 300) << "covers the button";
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    EXPECT_NEAR((left + right) / 2, 200, 0.01);
    EXPECT_NEAR((top + bottom) / 2, 340, 0.01);
    EXPECT_LT(left, 100);
    EXPECT_GT(bottom, 380);
    // Drawn after the button itself, so nothing of the canvas hides it.
    std::size_t lastOutline = 0;
    // Calls are recorded in paint order, so a larger index is drawn on top. The button's picture
    // is known by its top left corner (100, 300), where no bar that is clear of the button can
    // start.
    std::size_t bottomPicture = 0;
    for (std::size_t i = 0; i < painter.calls.size(); ++i) {
        const auto& c = painter.calls[i];
        if (c.kind == "rect" && c.rect.x == 100 && c.rect.y == 300) bottomPicture = i;
        if (c.kind == "rect" && c.color.r == edge.r && c.color.g == edge.g) lastOutline = i;
    }
    EXPECT_GT(lastOutline, bottomPicture);
}

// A HUD's pause button and, on a panel it opens over the HUD, a resume
// button, both with the Pause key as their shortcut.
struct ShortcutCase {
    const char* what;
    // Runs after both buttons are built with the Pause key and the panel is hidden, and before the
    // key is pressed.
    std::function<void(UiFixture&, Button& pause, Button& other)> setup;
    int pauseClicks;
    int otherClicks;
};

TEST(ButtonShortcut, AKeyClicksOneButtonTheTopMostThatHasIt) {
    auto none = [](UiFixture&, Button&, Button&) {};
    const ShortcutCase cases[] = {
        {"one on the HUD, the other on a hidden panel", none, 1, 0},
        {"both on the HUD: the one drawn last",
         [](UiFixture& f, Button&, Button& other) { other.gameObject().setParent(f.t->find("Hud")); }, 0, 1},
        {"the one drawn last cannot be clicked",
         [](UiFixture& f, Button&, Button& other) {
             // On the HUD Other comes after Pause, so it would win; not being interactable hands
             // the key to Pause.
             other.gameObject().setParent(f.t->find("Hud"));
             other.interactable = false;
         },
         1, 0},
        {"the other has another key",
         [](UiFixture& f, Button&, Button& other) {
             other.gameObject().setParent(f.t->find("Hud"));
             other.shortcut = Key::Escape;
         },
         1, 0},
        {"no shortcut on either", [](UiFixture&, Button& pause, Button&) { pause.shortcut.reset(); }, 0, 0},
        {"a dialog with buttons of its own covers the HUD",
         [](UiFixture& f, Button&, Button& other) {
             // Without a key of its own the panel still shields the HUD: the press clicks nothing
             // instead of reaching Pause.
             other.shortcut.reset();
             f.t->find("Panel")->setActive(true);
         },
         0, 0},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        GameObject* hud = f.canvas("Hud", 10);
        GameObject* panel = f.canvas("Panel", 50);
        auto* pause = f.image(hud, "Pause", {1100, 40, 88, 88})->gameObject().addComponent<Button>();
        auto* other = f.image(panel, "Other", {500, 300, 300, 84})->gameObject().addComponent<Button>();
        pause->shortcut = other->shortcut = Key::Pause;
        panel->setActive(false);
        int pauses = 0;
        int others = 0;
        pause->addClickHandler([&] { ++pauses; });
        other->addClickHandler([&] { ++others; });
        c.setup(f, *pause, *other);
        f.frame([](Input& in) { in.pressKey(Key::Pause); });
        f.frame();  // still held: no second click
        EXPECT_EQ(pauses, c.pauseClicks);
        EXPECT_EQ(others, c.otherClicks);
    }
}

TEST(ButtonShortcut, OnePressNeverAlsoClicksTheButtonItsClickShows) {
    UiFixture f;
    GameObject* panel = f.canvas("Panel", 50);
    auto* pause = f.image(f.canvas("Hud", 10), "Pause", {1100, 40, 88, 88})->gameObject().addComponent<Button>();
    auto* resume = f.image(panel, "Resume", {500, 300, 300, 84})->gameObject().addComponent<Button>();
    pause->shortcut = resume->shortcut = Key::Pause;
    panel->setActive(false);
    int pauses = 0;
    int resumes = 0;
    // The panel opens during the very press that is being handled, when Resume also has the key
    // and lies on top. If the buttons were searched again after the click, one press would open
    // the panel and close it at once.
    pause->addClickHandler([&] {
        ++pauses;
        panel->setActive(true);
    });
    resume->addClickHandler([&] {
        ++resumes;
        panel->setActive(false);
    });
    auto tap = [&] {
        f.frame([](Input& in) { in.pressKey(Key::Pause); });
        f.frame([](Input& in) { in.releaseKey(Key::Pause); });
    };
    tap();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 0);
    EXPECT_TRUE(panel->activeSelf());
    // Both buttons are active now; Resume's canvas has order 50 against 10, so this press goes to
    // Resume.
    tap();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(panel->activeSelf());
    // A pad's Start is the same key.
    f.frame([](Input& in) { in.pad().pressButton(PadButton::Start); });
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(resumes, 1);
}

}  // namespace
