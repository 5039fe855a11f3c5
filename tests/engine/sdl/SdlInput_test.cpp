#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/services/Log.h"
#include "tests/engine/sdl/SdlTestSupport.h"

using namespace engine;

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = sdl_test::openTestWindow(error);
        if (!window) GTEST_SKIP() << "no display to open a window on: " << error;
        devices = std::make_unique<SdlInput>(*window);
        // Whatever the window system sent on opening is not part of the test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        devices->handle(e, input);
    }

    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        devices->handle(e, input);
    }

    void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }

    void padButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlInput> devices;
    Input input;
};

TEST(SdlInputPads, EveryControllerAxisAndButtonTheGameReads) {
    struct AxisCase {
        int sdl;
        std::optional<PadAxis> axis;
    };
    for (const AxisCase& c :
         {AxisCase{SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX}, AxisCase{SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
          AxisCase{SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX}, AxisCase{SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
          AxisCase{SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
          AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger}, AxisCase{SDL_CONTROLLER_AXIS_INVALID, std::nullopt}}) {
        EXPECT_EQ(SdlInput::padAxisOf(c.sdl), c.axis) << c.sdl;
    }
    struct ButtonCase {
        int sdl;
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

TEST_F(SdlInputTest, KeyRepeatsAreNotNewPresses) {
    key(SDL_KEYDOWN, SDLK_SPACE);
    EXPECT_TRUE(input.keyDown(Key::Space));
    input.beginFrame();
    key(SDL_KEYDOWN, SDLK_SPACE, 1);
    key(SDL_KEYDOWN, SDLK_SPACE, 1);
    EXPECT_FALSE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.key(Key::Space));
    key(SDL_KEYUP, SDLK_SPACE);
    EXPECT_TRUE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.key(Key::Space));
}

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
        EXPECT_EQ(input.pointerPosition(), (Vec2{300, 200}));
        e.type = SDL_MOUSEBUTTONUP;
        devices->handle(e, input);
        EXPECT_TRUE(input.pointerButtonUp(c.button)) << c.button;
    }
}

TEST_F(SdlInputTest, TouchesOfAFrameArriveInOrderWithSmallReusedIds) {
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2002, 0.25f, 0.75f);
    finger(SDL_FINGERMOTION, 1001, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.75f, 0.25f);
    finger(SDL_FINGERDOWN, 3003, 0.0f, 0.0f);  // takes the id the first finger left
    using K = PointerChange::Kind;
    const std::vector<PointerChange>& changes = input.changesThisFrame();
    ASSERT_EQ(changes.size(), 5u);
    const struct {
        K kind;
        int id;
        Vec2 at;
    } expected[] = {{K::TouchDown, 0, {640, 360}}, {K::TouchDown, 1, {320, 540}}, {K::TouchMove, 0, {960, 360}},
                    {K::TouchUp, 0, {960, 180}}, {K::TouchDown, 0, {0, 0}}};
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

TEST_F(SdlInputTest, TouchesAreMappedThroughTheLetterbox) {
    SDL_SetWindowSize(window->window(), 1600, 720);
    SDL_PumpEvents();
    ASSERT_EQ(window->windowSize(), (Vec2{1600, 720}));
    // 160 window pixels of bar on either side of the game screen.
    finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.5f, 0.0f);
    finger(SDL_FINGERDOWN, 3, 0.9f, 1.0f);
    ASSERT_EQ(input.touches().size(), 3u);
    EXPECT_NEAR(input.touches()[0].position.x, 0, 1);
    EXPECT_NEAR(input.touches()[1].position.x, 640, 1);
    EXPECT_NEAR(input.touches()[1].position.y, 0, 1);
    EXPECT_NEAR(input.touches()[2].position.x, 1280, 1);
    EXPECT_NEAR(input.touches()[2].position.y, 720, 1);
}

TEST_F(SdlInputTest, TheMouseIsMappedThroughTheLetterboxToo) {
    SDL_SetWindowSize(window->window(), 1600, 720);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 800;  // window pixels: the middle of the window
    e.button.y = 180;
    SDL_PushEvent(&e);
    devices->poll(input);
    EXPECT_TRUE(input.pointerButtonDown(0));
    EXPECT_NEAR(input.pointerPosition().x, 640, 1);
    EXPECT_NEAR(input.pointerPosition().y, 180, 1);
}

TEST_F(SdlInputTest, ControllerEventsDriveThePadInTheGamesUnits) {
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);  // one step further than the right: still -1
    padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384);
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    devices->poll(input);
    const Gamepad& pad = input.pad();
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftX), 1);
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftY), -1);
    EXPECT_NEAR(pad.axis(PadAxis::RightX), -0.5f, 1e-4f);
    EXPECT_NEAR(pad.axis(PadAxis::RightTrigger), 0.5f, 1e-4f);
    EXPECT_TRUE(pad.buttonDown(PadButton::A));
    EXPECT_TRUE(pad.button(PadButton::Start));
    EXPECT_FALSE(pad.button(PadButton::B));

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
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Snowfront test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual game pads in this SDL: " << SDL_GetError();
    LogCapture log;
    devices->poll(input);
    ASSERT_EQ(devices->padCount(), 1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "game pad connected: Snowfront test pad"));

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    input.beginFrame();
    devices->poll(input);
    EXPECT_FLOAT_EQ(input.pad().axis(PadAxis::LeftX), 1);
    EXPECT_TRUE(input.pad().buttonDown(PadButton::A));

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
    EXPECT_FALSE(devices->quitRequested());
    devices->poll(input);
    EXPECT_TRUE(devices->quitRequested());
}

TEST_F(SdlInputTest, F11AndAltEnterBelongToTheWindow) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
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
        EXPECT_EQ(window->handleWindowKeys(e), c.taken) << SDL_GetKeyName(c.sym);
    }
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    const bool before = window->fullscreen();
    SDL_PushEvent(&f11);
    devices->poll(input);
    EXPECT_NE(window->fullscreen(), before);
}

}  // namespace
