/*
 * Checks how gamepad sticks, triggers and buttons become the axes, aim direction and keys that the
 * game reads. A small harness repeats the order of one input frame: begin the frame, let devices
 * write, apply the mapping. The mapping object lives across frames, since trigger hysteresis, key
 * releases and the single zeroing of an axis all depend on what the pad did before. Single-frame
 * rules are in one table; behaviour over time is in the tests after it, and the last one covers
 * the raw pad without any mapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PadMapping.h"

using namespace engine;

namespace {

// One frame of the input phase: the devices write, then the mapping runs.
struct PadFrames {
    Input input;
    PadMapping mapping;

    // The order matters: beginning the frame drops the previous frame's down and up flags, and the
    // mapping has to see this frame's reports. Calling with no argument means a frame in which no
    // device reports anything.
    void frame(const std::function<void(Gamepad&)>& devices = {}) {
        input.beginFrame();
        // Calling an empty std::function would throw, so the default argument has to be skipped.
        if (devices) devices(input.pad());
        mapping.apply(input);
    }
};

// The game keys a pad can reach.
constexpr Key padKeys[] = {Key::Space, Key::G, Key::R, Key::Escape, Key::Pause};

// Keys come out in the order of padKeys, whichever was pressed first, so an expected list must
// follow that order too.
std::vector<Key> heldKeys(const Input& in) {
    std::vector<Key> held;
    for (Key k : padKeys) {
        if (in.key(k)) held.push_back(k);
    }
    return held;
}

// The defaults describe a pad that does nothing, so a row only spells out members up to the last
// one that matters to it.
struct MappingCase {
    const char* what;
    std::function<void(Gamepad&)> pad;
    float horizontal = 0;
    float vertical = 0;
    std::optional<Vec2> aim = std::nullopt;
    std::vector<Key> keys = {};
};

TEST(PadMapping, OneFrameOfPadInputReadsAsTheGamesAxesAimAndKeys) {
    using A = PadAxis;
    using B = PadButton;
    // These helpers return lambdas that run much later, so they capture by value; references to
    // their parameters would be dangling by then.
    auto axis = [](A a, float v) { return [a, v](Gamepad& p) { p.setAxis(a, v); }; };
    auto both = [](A a, float va, A b, float vb) {
        return [=](Gamepad& p) {
            p.setAxis(a, va);
            p.setAxis(b, vb);
        };
    };
    auto button = [](B b) { return [b](Gamepad& p) { p.pressButton(b); }; };
    // Each component of a unit vector at 45 degrees, about 0.7071.
    const float half = std::sqrt(0.5f);
    // The left stick's dead zone is a circle of radius 0.2, and the rest is stretched to 0..1: 0.6
    // gives (0.6 - 0.2) / 0.8 = 0.5. For 0.15 on both axes the length is 0.2121, which rescales to
    // 0.01517, or 0.010723 per axis. A length above 1 counts as 1. Stick y grows downwards and the
    // game's y upwards, so the sign flips; aim keeps only the direction.
    const MappingCase cases[] = {
        {"left stick full right", axis(A::LeftX, 1), 1, 0},
        {"left stick full left", axis(A::LeftX, -1), -1, 0},
        {"left stick pushed up is +1 Vertical", axis(A::LeftY, -1), 0, 1},
        {"left stick pulled down", axis(A::LeftY, 1), 0, -1},
        {"inside the dead zone", axis(A::LeftX, 0.19f), 0, 0},
        {"the dead zone is round: 0.14 on both axes stays inside", both(A::LeftX, 0.14f, A::LeftY, 0.14f), 0, 0},
        {"the dead zone is round: 0.15 on both axes is just past it", both(A::LeftX, 0.15f, A::LeftY, 0.15f), 0.010723f, -0.010723f},
        {"rescaled past the dead zone: 0.6 gives half speed", axis(A::LeftX, 0.6f), 0.5f, 0},
        {"a diagonal at the rim is no faster than straight", both(A::LeftX, 1, A::LeftY, -1), half, half},
        {"right stick right aims along +x", axis(A::RightX, 1), 0, 0, Vec2{1, 0}},
        {"right stick pushed up aims along +y", axis(A::RightY, -1), 0, 0, Vec2{0, 1}},
        {"right stick half way still aims at full length", both(A::RightX, -0.5f, A::RightY, 0.5f), 0, 0, Vec2{-half, -half}},
        {"right stick inside the dead zone does not aim", axis(A::RightX, 0.15f), 0, 0},
        {"right trigger just short of the threshold", axis(A::RightTrigger, 0.49f), 0, 0, std::nullopt},
        {"right trigger at the threshold fires", axis(A::RightTrigger, 0.5f), 0, 0, std::nullopt, {Key::Space}},
        {"left trigger throws", axis(A::LeftTrigger, 0.8f), 0, 0, std::nullopt, {Key::G}},
        {"X throws", button(B::X), 0, 0, std::nullopt, {Key::G}},
        {"Y reloads", button(B::Y), 0, 0, std::nullopt, {Key::R}},
        {"B is the back key", button(B::B), 0, 0, std::nullopt, {Key::Escape}},
        {"Start pauses", button(B::Start), 0, 0, std::nullopt, {Key::Pause}},
        {"A is only for menus", button(B::A)},
        {"the d-pad is only for menus", button(B::DpadRight)},
        {"the shoulders do nothing", button(B::RightShoulder)},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pair for each row, so that no key or axis held by one case leaks into the next.
        PadFrames f;
        f.frame(c.pad);
        EXPECT_NEAR(f.input.axis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(f.input.axis("Vertical"), c.vertical, 1e-5f);
        const std::optional<Vec2> aim = f.input.aimStick();
        // Asserted, not just expected: the lines below read c.aim, which must hold a value
        // whenever aim does.
        ASSERT_EQ(aim.has_value(), c.aim.has_value());
        if (aim) {
            EXPECT_NEAR(aim->x, c.aim->x, 1e-5f);
            EXPECT_NEAR(aim->y, c.aim->y, 1e-5f);
        }
        EXPECT_EQ(heldKeys(f.input), c.keys);
        // Each row is the pad's first frame, so a held key must also count as just pressed.
        for (Key k : c.keys) EXPECT_TRUE(f.input.keyDown(k));
    }
}

TEST(PadMapping, TheTriggerFiresAtHalfAndLetsGoOnlyBelowTheRelease) {
    struct Step {
        float trigger;
        bool held, down, up;
    };
    // The same 0.45 reads as held on the way down from 0.55 and as not held on the way up from
    // 0.39. With a single threshold a finger resting near it would fire again and again.
    const Step steps[] = {
        {0.3f, false, false, false}, {0.55f, true, true, false},   {0.45f, true, false, false}, {0.41f, true, false, false},
        {0.39f, false, false, true}, {0.45f, false, false, false}, {0.5f, true, true, false},   {0.0f, false, false, true},
    };
    // Shared by all steps, because each expectation depends on whether the trigger was held in the
    // step before.
    PadFrames f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.trigger);
        f.frame([&](Gamepad& p) { p.setAxis(PadAxis::RightTrigger, s.trigger); });
        EXPECT_EQ(f.input.key(Key::Space), s.held);
        EXPECT_EQ(f.input.keyDown(Key::Space), s.down);
        EXPECT_EQ(f.input.keyUp(Key::Space), s.up);
    }
}

TEST(PadMapping, ARestingPadLeavesTheJoystickAndKeyboardAlone) {
    PadFrames f;
    // The on-screen joystick holds a value the pad must not wipe every frame.
    f.frame([&](Gamepad&) { f.input.setAxis("Horizontal", 0.7f); });
    f.frame();
    // Movement within the dead zone must count as rest, or it would overwrite the joystick's 0.7
    // with zero.
    f.frame([](Gamepad& p) { p.setAxis(PadAxis::LeftX, 0.1f); });  // a worn stick trembling inside its dead zone
    EXPECT_FLOAT_EQ(f.input.axis("Horizontal"), 0.7f);

    // Pushed and let go, the pad zeroes the axis once; the joystick then writes again.
    f.frame([](Gamepad& p) { p.setAxis(PadAxis::LeftX, 1); });
    EXPECT_FLOAT_EQ(f.input.axis("Horizontal"), 1);
    f.frame([](Gamepad& p) { p.setAxis(PadAxis::LeftX, 0); });
    EXPECT_FLOAT_EQ(f.input.axisSetting("Horizontal"), 0);
    f.frame([&](Gamepad&) { f.input.setAxis("Horizontal", -0.4f); });
    // A second frame with the stick still centred: had the pad gone on writing zeros, -0.4 would
    // be lost here.
    f.frame();
    EXPECT_FLOAT_EQ(f.input.axis("Horizontal"), -0.4f);

    // Keys held on the keyboard are not let go by a pad that does nothing.
    f.frame([&](Gamepad&) {
        f.input.pressKey(Key::Space);
        f.input.pressKey(Key::Escape);
    });
    f.frame();
    EXPECT_TRUE(f.input.key(Key::Space));
    EXPECT_TRUE(f.input.key(Key::Escape));
    EXPECT_FALSE(f.input.keyUp(Key::Space));
}

TEST(PadMapping, ButtonsPressTheirKeysOnceAndATapInsideOneFrameStillCounts) {
    PadFrames f;
    f.frame([](Gamepad& p) { p.pressButton(PadButton::Y); });
    EXPECT_TRUE(f.input.keyDown(Key::R));
    // No new report means that the button is still down, so R stays held, but the press itself
    // belongs to the frame before.
    f.frame();
    EXPECT_TRUE(f.input.key(Key::R));
    EXPECT_FALSE(f.input.keyDown(Key::R));
    f.frame([](Gamepad& p) { p.releaseButton(PadButton::Y); });
    EXPECT_TRUE(f.input.keyUp(Key::R));
    EXPECT_FALSE(f.input.key(Key::R));

    // Down and up between two frames: the game sees G go down and up in one frame.
    f.frame([](Gamepad& p) {
        p.pressButton(PadButton::X);
        p.releaseButton(PadButton::X);
    });
    EXPECT_TRUE(f.input.keyDown(Key::G));
    EXPECT_TRUE(f.input.keyUp(Key::G));
    EXPECT_FALSE(f.input.key(Key::G));

    // The left trigger holds G on its own; X pressed and let go meanwhile does not release it.
    f.frame([](Gamepad& p) { p.setAxis(PadAxis::LeftTrigger, 1); });
    f.frame([](Gamepad& p) { p.pressButton(PadButton::X); });
    f.frame([](Gamepad& p) { p.releaseButton(PadButton::X); });
    EXPECT_TRUE(f.input.key(Key::G));
    EXPECT_FALSE(f.input.keyUp(Key::G));
    // The trigger was the last thing holding G, so only now does the key come up.
    f.frame([](Gamepad& p) { p.setAxis(PadAxis::LeftTrigger, 0); });
    EXPECT_TRUE(f.input.keyUp(Key::G));
}

TEST(Gamepad, AxesStayInTheirRangesAndAPadThatGoesAwayLetsGoOfEverything) {
    Gamepad pad;
    // Sticks are limited to -1..1 and triggers to 0..1. NaN needs its own handling, since it
    // compares false with everything and would slip through an ordinary clamp; it reads as 0.
    pad.setAxis(PadAxis::LeftX, 3);
    pad.setAxis(PadAxis::RightY, -2);
    pad.setAxis(PadAxis::LeftTrigger, -0.5f);
    pad.setAxis(PadAxis::RightTrigger, std::nanf(""));
    EXPECT_EQ(pad.axis(PadAxis::LeftX), 1);
    EXPECT_EQ(pad.axis(PadAxis::RightY), -1);
    EXPECT_EQ(pad.axis(PadAxis::LeftTrigger), 0);
    EXPECT_EQ(pad.axis(PadAxis::RightTrigger), 0);

    pad.pressButton(PadButton::Start);
    pad.pressButton(PadButton::A);
    // Puts the presses into an earlier frame, so that the up flags checked below come from
    // release() letting go of buttons already held.
    pad.beginFrame();
    pad.release();
    EXPECT_FALSE(pad.button(PadButton::Start));
    EXPECT_TRUE(pad.buttonUp(PadButton::Start));
    EXPECT_TRUE(pad.buttonUp(PadButton::A));
    EXPECT_FALSE(pad.buttonUp(PadButton::B));  // never held, so it does not come up
    EXPECT_EQ(pad.axis(PadAxis::LeftX), 0);
}

}  // namespace
