/*
 * Feeds hand-built SDL events to SdlInput and reads the outcome from the engine's Input. Events
 * travel by two routes: some tests hand them straight to handle(), which acts at once, while
 * others push them on SDL's queue, where they have no effect on Input until poll() runs. Presses,
 * releases and focus changes count for one frame, so the tests call beginFrame() between steps to
 * tell a new change from a state that is merely held. While the window is asleep,
 * waitWhileAsleep() takes events off the queue and the next poll() delivers them. The mapping
 * tests at the top call static functions and need no window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/services/Log.h"
#include "tests/engine/sdl/SdlTestSupport.h"

using namespace engine;

namespace {

// Gives each test a fresh window, an SdlInput built on it and an empty Input. The key and finger
// helpers call handle() directly; the pad helpers only queue, so a test must call poll() after
// them.
class SdlInputTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here, so without a window the other members stay null and the test
    // body does not run. TearDown still runs then, and resetting an empty pointer does nothing.
    void SetUp() override {
        std::string error;
        window = sdl_test::openTestWindow(error);
        if (!window) GTEST_SKIP() << "no display to open a window on: " << error;
        devices = std::make_unique<SdlInput>(*window);
        // Whatever the window system sent on opening is not part of the test.
        SDL_PumpEvents();
        // Flushing drops only what is already queued, which is why the pump comes first: it brings
        // in what the window system still has pending.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushedOnly = std::make_unique<testing_support::PushedEventsOnly>();
    }
    // Released here rather than by the destructor, so it is gone while the window and the input
    // object still exist.
    void TearDown() override { pushedOnly.reset(); }

    // Bypasses SDL's queue, so the key counts as soon as this returns. A nonzero repeat marks the
    // event as sent by a key that is being held.
    void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        devices->handle(e, input);
    }

    // x and y are fractions of the window from 0 to 1, as SDL reports touches, and Input gets them
    // in game pixels: 0.5, 0.5 becomes 640, 360 on a 1280 x 720 screen.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        devices->handle(e, input);
    }

    // Queues a raw stick or trigger value in SDL's 16-bit range; the pad changes at the next
    // poll().
    void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }

    // The state field is derived from the type, so the two cannot disagree. Takes effect at the
    // next poll().
    void padButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    // Declared before devices, which is built from it, so that members are destroyed in the safe
    // order: the input object first, then its window.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlInput> devices;
    std::unique_ptr<testing_support::PushedEventsOnly> pushedOnly;
    Input input;
};

TEST(SdlInputPads, EveryControllerAxisAndButtonTheGameReads) {
    struct AxisCase {
        int sdl;
        // Empty when the game has no use for the SDL axis.
        std::optional<PadAxis> axis;
    };
    for (const AxisCase& c :
         {AxisCase{SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX}, AxisCase{SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
          AxisCase{SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX}, AxisCase{SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
          AxisCase{SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
          AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger}, AxisCase{SDL_CONTROLLER_AXIS_INVALID, std::nullopt}}) {
        // Compares optionals, so a value where none is expected fails just as a wrong value does.
        EXPECT_EQ(SdlInput::padAxisOf(c.sdl), c.axis) << c.sdl;
    }
    struct ButtonCase {
        int sdl;
        // Empty for buttons the game does not read, such as the guide button and a pressed left
        // stick.
        std::optional<PadButton> button;
    };
    for (const ButtonCase& c :
         {ButtonCase{SDL_CONTROLLER_BUTTON_A, PadButton::A}, ButtonCase{SDL_CONTROLLER_BUTTON_B, PadButton::B},
          ButtonCase{SDL_CONTROLLER_BUTTON_X, PadButton::X}, ButtonCase{SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
          ButtonCase{SDL_CONTROLLER_BUTTON_BACK, PadButton::Back}, ButtonCase{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
          ButtonCase{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
          ButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
          ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp}, ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
          ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
          ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight}, ButtonCase{SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
          ButtonCase{SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt}}) {
        EXPECT_EQ(SdlInput::padButtonOf(c.sdl), c.button) << c.sdl;
    }
}

// The phone's back key gives the same Key as Escape. Return and F11 must map to nothing here; F11,
// and Return with Alt, are taken by the window instead.
TEST(SdlInputKeys, TheGamesKeysAndThePhonesBackKey) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<Key> key;
    };
    for (const Case& c :
         {Case{SDLK_a, Key::A}, Case{SDLK_w, Key::W}, Case{SDLK_z, Key::Z}, Case{SDLK_SPACE, Key::Space}, Case{SDLK_ESCAPE, Key::Escape},
          Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_UP, Key::UpArrow}, Case{SDLK_DOWN, Key::DownArrow}, Case{SDLK_LEFT, Key::LeftArrow},
          Case{SDLK_RIGHT, Key::RightArrow}, Case{SDLK_PAUSE, Key::Pause}, Case{SDLK_1, std::nullopt}, Case{SDLK_RETURN, std::nullopt},
          Case{SDLK_F11, std::nullopt}}) {
        EXPECT_EQ(SdlInput::keyOf(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
}

// A press counts as new once. Repeats in a later frame leave the key held without reporting
// keyDown again, and the release ends both.
TEST_F(SdlInputTest, KeyRepeatsAreNotNewPresses) {
    key(SDL_KEYDOWN, SDLK_SPACE);
    EXPECT_TRUE(input.keyDown(Key::Space));
    // Clears the new press but not the held state, so a keyDown seen after this could only come
    // from the repeats.
    input.beginFrame();
    key(SDL_KEYDOWN, SDLK_SPACE, 1);
    key(SDL_KEYDOWN, SDLK_SPACE, 1);
    EXPECT_FALSE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.key(Key::Space));
    key(SDL_KEYUP, SDLK_SPACE);
    EXPECT_TRUE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.key(Key::Space));
}

// The game's numbers are not SDL's less one: SDL counts left 1, middle 2, right 3, while the game
// has left 0, right 1, middle 2. Subtracting would swap right and middle.
TEST_F(SdlInputTest, MouseButtonsAreLeftRightMiddleAtThePointer) {
    struct Case {
        Uint8 sdl;
        int button;
    };
    for (const Case& c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        input.beginFrame();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = c.sdl;
        e.button.x = 300;
        e.button.y = 200;
        devices->handle(e, input);
        EXPECT_TRUE(input.pointerButtonDown(c.button)) << c.button;
        // Handed over directly, the event skips the renderer's conversion, so the position arrives
        // unchanged.
        EXPECT_EQ(input.pointerPosition(), (Vec2{300, 200}));
        e.type = SDL_MOUSEBUTTONUP;
        devices->handle(e, input);
        EXPECT_TRUE(input.pointerButtonUp(c.button)) << c.button;
    }
}

// SDL's finger ids can be any number; the game sees the lowest free one. Finger 1001 gets 0 and
// 2002 gets 1; lifting 1001 frees 0, which 3003 then takes.
TEST_F(SdlInputTest, TouchesOfAFrameArriveInOrderWithSmallReusedIds) {
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2002, 0.25f, 0.75f);
    finger(SDL_FINGERMOTION, 1001, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.75f, 0.25f);
    finger(SDL_FINGERDOWN, 3003, 0.0f,
           0.0f);  // takes the id the first finger left
    using K = PointerChange::Kind;
    const std::vector<PointerChange>& changes = input.changesThisFrame();
    // Must stop the test on a mismatch, because the loop below indexes the five expected entries
    // by this size.
    ASSERT_EQ(changes.size(), 5u);
    // Positions are the fractions times 1280 x 720: the move to 0.75, 0.5 gives 960, 360 and the
    // lift at 0.75, 0.25 gives 960, 180.
    const struct {
        K kind;
        int id;
        Vec2 at;
    } expected[] = {{K::TouchDown, 0, {640, 360}},
                    {K::TouchDown, 1, {320, 540}},
                    {K::TouchMove, 0, {960, 360}},
                    {K::TouchUp, 0, {960, 180}},
                    {K::TouchDown, 0, {0, 0}}};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].kind, expected[i].kind) << i;
        EXPECT_EQ(changes[i].id, expected[i].id) << i;
        EXPECT_NEAR(changes[i].position.x, expected[i].at.x, 1) << i;
        EXPECT_NEAR(changes[i].position.y, expected[i].at.y, 1) << i;
    }
    // A lift of a finger the game never saw go down is ignored.
    finger(SDL_FINGERUP, 4004, 0.5f, 0.5f);
    EXPECT_EQ(input.changesThisFrame().size(), 5u);
}

// Fingers and the mouse go through SDL's own queue, where the renderer turns
// them into the game screen's coordinates, on every window shape.
TEST_F(SdlInputTest, FingersAndTheMouseLandOnTheGameScreenOnEveryWindowShape) {
    struct Case {
        const char* what;
        int w, h;
        // The window scaled until it covers at least 1280 x 720. For 1200 x 540 the height
        // decides: 720 / 540 = 4/3, giving 1600 x 720. For 960 x 720 the width decides: 1280 / 960
        // = 4/3, giving 1280 x 960.
        Vec2 game;
    };
    for (const Case& c : {Case{"16:9", 1280, 720, {1280, 720}}, Case{"20:9", 1200, 540, {1600, 720}}, Case{"4:3", 960, 720, {1280, 960}}}) {
        SDL_SetWindowSize(window->window(), c.w, c.h);
        // Lets SDL process the resize before the screen is fitted to the new size.
        SDL_PumpEvents();
        Screen screen;
        window->fitScreen(screen);
        ASSERT_EQ(screen.size(), c.game) << c.what;
        // Removes the events the resize caused, so that poll() below meets just the pushed ones.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.beginFrame();

        const struct {
            Vec2 fraction;  // of the window
        } points[] = {{{0, 0}}, {{0.5f, 0.5f}}, {{1, 1}}, {{0.1f, 0.9f}}};
        // Counts up as fingers go down and ends one past the last id used, which makes it the
        // bound of the lifting loop.
        SDL_FingerID id = 1;
        for (const auto& p : points) {
            SDL_Event e{};
            e.type = SDL_FINGERDOWN;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = id++;
            e.tfinger.x = p.fraction.x;
            e.tfinger.y = p.fraction.y;
            e.tfinger.windowID = SDL_GetWindowID(window->window());
            SDL_PushEvent(&e);
        }
        SDL_Event m{};
        m.type = SDL_MOUSEBUTTONDOWN;
        m.button.windowID = SDL_GetWindowID(window->window());
        m.button.button = SDL_BUTTON_LEFT;
        // Mouse positions are in window pixels, unlike the touches' fractions. In the 20:9 case
        // 1200 / 4 = 300 must arrive as 1600 / 4 = 400.
        m.button.x = c.w / 4;
        m.button.y = c.h / 2;
        SDL_PushEvent(&m);
        devices->poll(input);

        // The loop below reads one touch for each point, in the order they were pushed, so the
        // counts have to match first.
        ASSERT_EQ(input.touches().size(), std::size(points)) << c.what;
        for (std::size_t i = 0; i < std::size(points); ++i) {
            EXPECT_NEAR(input.touches()[i].position.x, points[i].fraction.x * c.game.x, 2) << c.what << " finger " << i;
            EXPECT_NEAR(input.touches()[i].position.y, points[i].fraction.y * c.game.y, 2) << c.what << " finger " << i;
        }
        EXPECT_TRUE(input.pointerButtonDown(0)) << c.what;
        EXPECT_NEAR(input.pointerPosition().x, c.game.x / 4, 2) << c.what;
        EXPECT_NEAR(input.pointerPosition().y, c.game.y / 2, 2) << c.what;
        // Lift them all, so the next shape starts with no finger down.
        for (SDL_FingerID lift = 1; lift < id; ++lift) {
            SDL_Event e{};
            e.type = SDL_FINGERUP;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = lift;
            SDL_PushEvent(&e);
        }
        SDL_Event up = m;
        up.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&up);
        devices->poll(input);
    }
}

// Sticks arrive as -1 to 1 and triggers as 0 to 1. The negative side of SDL's range is one longer,
// and -32768 / 32767 is about -1.00003, too far off for EXPECT_FLOAT_EQ, so the result has to be
// clamped.
TEST_F(SdlInputTest, ControllerEventsDriveThePadInTheGamesUnits) {
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);  // one step further than the right: still -1
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384);
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    devices->poll(input);
    // A reference, so the checks after the second poll() read the updated pad.
    const Gamepad& pad = input.pad();
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftX), 1);
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftY), -1);
    EXPECT_NEAR(pad.axis(PadAxis::RightX), -0.5f, 1e-4f);
    EXPECT_NEAR(pad.axis(PadAxis::RightTrigger), 0.5f, 1e-4f);
    EXPECT_TRUE(pad.buttonDown(PadButton::A));
    EXPECT_TRUE(pad.button(PadButton::Start));
    EXPECT_FALSE(pad.button(PadButton::B));

    // A gets no event in this frame: it must stay held, yet no longer count as newly pressed.
    input.beginFrame();
    padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
    devices->poll(input);
    EXPECT_TRUE(pad.buttonUp(PadButton::Start));
    EXPECT_FALSE(pad.button(PadButton::Start));
    EXPECT_TRUE(pad.button(PadButton::A));
    EXPECT_FALSE(pad.buttonDown(PadButton::A));
}

TEST_F(SdlInputTest, APadPluggedInIsOpenedAndOnePulledOutLetsGoOfEverything) {
    // Under a test display the window may not have the keyboard; SDL would then hold the pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The controller constants serve below as plain axis and button indexes of this joystick, so
    // it needs as many of each as the enums have.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Snowfront test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual game pads in this SDL: " << SDL_GetError();
    // Has to exist before the poll() that opens the pad, or the connection message would be
    // missed.
    LogCapture log;
    devices->poll(input);
    ASSERT_EQ(devices->padCount(), 1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "game pad connected: Snowfront test pad"));

    // SDL finds a joystick by instance id only once it has been opened, so a non-null result also
    // shows that poll() opened it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    input.beginFrame();
    devices->poll(input);
    EXPECT_FLOAT_EQ(input.pad().axis(PadAxis::LeftX), 1);
    EXPECT_TRUE(input.pad().buttonDown(PadButton::A));

    // Unplugged with A held and the stick fully right. The test sends no release, yet the next
    // poll() must report one and centre the axis.
    SDL_JoystickDetachVirtual(device);
    input.beginFrame();
    devices->poll(input);
    EXPECT_EQ(devices->padCount(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Info, "game pad disconnected: Snowfront test pad"));
    EXPECT_TRUE(input.pad().buttonUp(PadButton::A));
    EXPECT_EQ(input.pad().axis(PadAxis::LeftX), 0);
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Queueing alone changes nothing; the request is noticed when poll() reads the event.
    EXPECT_FALSE(devices->quitRequested());
    devices->poll(input);
    EXPECT_TRUE(devices->quitRequested());
}

// Builds a window event that carries just its kind, with the other fields left at zero.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// For events whose type says everything, such as the app lifecycle ones and SDL_QUIT.
SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Losing the focus and falling asleep are separate: a visible window that loses the focus stays
// awake, while a minimised, hidden or background one also sleeps. Each case ends focused and
// awake, which is the state the next one starts from.
TEST_F(SdlInputTest, TheWindowGoingAwayAndComingBackIsTheFocusAndTellsWhetherItSleeps) {
    struct Case {
        const char* what;
        SDL_Event away;
        SDL_Event back;
        bool asleep;  // while away: nothing of the game can be seen
    };
    const Case cases[] = {
        {"another window takes the focus", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED), true},
        {"hidden, then given the focus", windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {"the app will go to the background", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND), true},
        {"the app went to the background", appEvent(SDL_APP_DIDENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND), true},
    };
    for (const Case& c : cases) {
        input.beginFrame();
        // Copied because SDL_PushEvent takes a pointer to a non-const event and the table is
        // const.
        SDL_Event away = c.away;
        SDL_PushEvent(&away);
        devices->poll(input);
        EXPECT_FALSE(input.hasFocus()) << c.what;
        EXPECT_TRUE(input.focusLost()) << c.what;
        EXPECT_EQ(devices->asleep(), c.asleep) << c.what;

        input.beginFrame();
        SDL_Event back = c.back;
        SDL_PushEvent(&back);
        devices->poll(input);
        EXPECT_TRUE(input.hasFocus()) << c.what;
        EXPECT_TRUE(input.focusGained()) << c.what;
        EXPECT_FALSE(devices->asleep()) << c.what;
    }
}

// Being shown ends the sleep of a hidden window but does not bring the focus back, which needs an
// event of its own.
TEST_F(SdlInputTest, ShownAgainWithoutTheFocusItWakesButStaysUnfocused) {
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_HIDDEN);
    SDL_PushEvent(&e);
    devices->poll(input);
    ASSERT_TRUE(devices->asleep());
    input.beginFrame();
    e = windowEvent(SDL_WINDOWEVENT_SHOWN);
    SDL_PushEvent(&e);
    devices->poll(input);
    EXPECT_FALSE(devices->asleep());
    EXPECT_FALSE(input.hasFocus());

    // On a phone, drawing is allowed again only once the app is in front.
    input.beginFrame();
    e = appEvent(SDL_APP_DIDENTERBACKGROUND);
    SDL_PushEvent(&e);
    e = appEvent(SDL_APP_WILLENTERFOREGROUND);
    SDL_PushEvent(&e);
    // Gaining the focus wakes a hidden window, but not an app in the background: that takes
    // SDL_APP_DIDENTERFOREGROUND, which is not sent here.
    e = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&e);
    devices->poll(input);
    EXPECT_TRUE(devices->asleep());
}

TEST_F(SdlInputTest, EventsThatComeWhileAsleepWaitInOrderForTheNextFrame) {
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_PushEvent(&e);
    devices->poll(input);
    ASSERT_TRUE(devices->asleep());

    const Uint64 before = SDL_GetTicks64();
    devices->waitWhileAsleep(60);
    // Asks for a little less than the 60 ms waited, leaving room for timer rounding.
    EXPECT_GE(SDL_GetTicks64() - before, 50u) << "with nothing to wake it, it waits its time out";
    EXPECT_TRUE(devices->asleep());

    input.beginFrame();
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    // Placed between the press and the release, so the test covers events on both sides of the
    // moment the window wakes.
    e = windowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    // The 5000 ms are an upper limit; the restore event ends the wait. The wait itself updates
    // asleep(), but Input stays untouched until poll().
    devices->waitWhileAsleep(5000);
    EXPECT_FALSE(devices->asleep());
    EXPECT_FALSE(input.keyDown(Key::Space)) << "the game has seen nothing yet";
    EXPECT_FALSE(input.hasFocus());

    devices->poll(input);
    // Press and release fall in the same frame, so both are reported while the key is no longer
    // held.
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.keyUp(Key::Space)) << "the release after the return comes too, after the press";
    EXPECT_FALSE(input.key(Key::Space));
    EXPECT_TRUE(input.focusGained());
}

// Sends 6000 moves, more than the 4096 changes allowed in the frame after waking, so some must be
// dropped. The newest position and the key press have to survive that.
TEST_F(SdlInputTest, MovesWhileAsleepAreBoundedAndTheLastOneCounts) {
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_PushEvent(&e);
    devices->poll(input);
    for (int i = 1; i <= 6000; ++i) {
        e = {};
        e.type = SDL_MOUSEMOTION;
        // Gives every move its own position, so the last can be told apart: 5999 is at 999, 5 and
        // 6000 at 0, 6.
        e.motion.x = i % 1000;
        e.motion.y = i / 1000;
        SDL_PushEvent(&e);
        // A zero timeout takes what is queued without waiting. It happens after moves 2000, 4000
        // and 6000, so the bound must hold across several calls.
        if (i % 2000 == 0) devices->waitWhileAsleep(0);  // taken as they come, over a long time away
    }
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    e = windowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_PushEvent(&e);
    devices->waitWhileAsleep(5000);
    ASSERT_FALSE(devices->asleep());

    input.beginFrame();
    devices->poll(input);
    EXPECT_LE(input.changesThisFrame().size(), 4096u);
    EXPECT_EQ(input.pointerPosition(), (Vec2{0, 6})) << "the last move";
    EXPECT_TRUE(input.keyDown(Key::Space)) << "what is not a move is kept";
}

// A quit request must be seen by the wait itself, with no poll() after it, and it does not wake
// the window: asleep() stays true.
TEST_F(SdlInputTest, ClosingTheWindowWhileAsleepEndsTheWait) {
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_PushEvent(&e);
    devices->poll(input);
    e = appEvent(SDL_QUIT);
    SDL_PushEvent(&e);
    devices->waitWhileAsleep(5000);
    EXPECT_TRUE(devices->quitRequested());
    EXPECT_TRUE(devices->asleep());
}

TEST_F(SdlInputTest, F11AndAltEnterBelongToTheWindow) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        // Whether handleWindowKeys() claims the press.
        bool taken;
    };
    for (const Case& c : {Case{SDLK_F11, KMOD_NONE, true}, Case{SDLK_RETURN, KMOD_LALT, true}, Case{SDLK_RETURN, KMOD_NONE, false},
                          Case{SDLK_SPACE, KMOD_LALT, false}}) {
        SDL_Event e{};
        e.type = SDL_KEYUP;  // a release never toggles, so the window stays as it is
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        EXPECT_FALSE(window->handleWindowKeys(e));
        e.type = SDL_KEYDOWN;
        e.key.repeat = 1;  // a held key does not toggle again either
        // A repeat is still claimed though it toggles nothing. Return without Alt, and Space with
        // Alt, are left alone.
        EXPECT_EQ(window->handleWindowKeys(e), c.taken) << SDL_GetKeyName(c.sym);
    }
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    const bool before = window->fullscreen();
    // Sent through the queue this time, as a first press with repeat 0: poll() has to pass it to
    // the window, which switches full screen on or off.
    SDL_PushEvent(&f11);
    devices->poll(input);
    EXPECT_NE(window->fullscreen(), before);
}

}  // namespace
