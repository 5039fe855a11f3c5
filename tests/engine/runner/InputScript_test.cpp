/*
 * Feeds script text to the parser and checks what comes out: commands in file order with their
 * line numbers, a separate set of settings, or an error that begins with the file and, for a bad
 * line, its number. Three tables drive parameterised tests for valid commands, settings and
 * faults. Separate tests cover what a table row cannot show, such as order, the way from command
 * to text and back, and the size limits. The last group goes through real files, where failures to
 * open or read join the parser's own errors.
 */
#include "engine/runner/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Failures print the fields, not the raw bytes of the struct.
static void PrintTo(const InputCommand& c, std::ostream* os) {
    *os << "{time=" << c.time << " kind=" << static_cast<int>(c.kind) << " line=" << c.line << " key=" << keyName(c.key) << " axis='"
        << c.axis << "' value=" << c.value << " x=" << c.x << " y=" << c.y << " button=" << c.button << " touchId=" << c.touchId
        << " padAxis=" << padAxisName(c.padAxis) << " padButton=" << padButtonName(c.padButton) << " path='" << c.path << "' what='"
        << c.what << "' tag='" << c.tagFilter << "' name='" << c.nameFilter << "'}";
}

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using Kind = InputCommand::Kind;

// Gives the message of the error, or a text no message matches, so a script that is wrongly
// accepted fails the comparison instead of passing unseen. Other exception types are not caught
// and fail the test by themselves.
std::string errorOf(std::string_view text, std::string_view fileName = "demo.txt") {
    try {
        parseInputScript(text, fileName);
    } catch (const InputScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

// The expected command names just the fields its line sets; the others keep their defaults. As
// whole commands are compared, a value put into the wrong field shows up.
struct ValidCase {
    const char* text;
    InputCommand expected;
};

class InputScriptValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(InputScriptValid, ParsesToTheExpectedCommand) {
    const ValidCase& c = GetParam();
    std::vector<InputCommand> commands = parseInputScript(c.text, "demo.txt").commands;
    // Comments and blank lines in a text must add no command, and the index below needs exactly
    // this one.
    ASSERT_EQ(commands.size(), 1u) << c.text;
    EXPECT_EQ(commands[0], c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptValid,
    ::testing::Values(
        ValidCase{"0 key down Space", {.time = 0, .kind = Kind::KeyDown, .line = 1, .key = Key::Space}},
        ValidCase{"1.5 key up Escape", {.time = 1.5, .kind = Kind::KeyUp, .line = 1, .key = Key::Escape}},
        ValidCase{"2 key down RightArrow", {.time = 2, .kind = Kind::KeyDown, .line = 1, .key = Key::RightArrow}},
        ValidCase{"2 key down Q", {.time = 2, .kind = Kind::KeyDown, .line = 1, .key = Key::Q}},
        ValidCase{"2 key up a", {.time = 2, .kind = Kind::KeyUp, .line = 1, .key = Key::A}},
        ValidCase{"2 key down z", {.time = 2, .kind = Kind::KeyDown, .line = 1, .key = Key::Z}},
        ValidCase{"2e-3 axis Horizontal -1", {.time = 2e-3, .kind = Kind::Axis, .line = 1, .axis = "Horizontal", .value = -1}},
        ValidCase{"3 axis Vertical 0.25", {.time = 3, .kind = Kind::Axis, .line = 1, .axis = "Vertical", .value = 0.25f}},
        ValidCase{"3 axis Vertical 1", {.time = 3, .kind = Kind::Axis, .line = 1, .axis = "Vertical", .value = 1}},
        ValidCase{"4 pointer move 320 -12.5", {.time = 4, .kind = Kind::PointerMove, .line = 1, .x = 320, .y = -12.5f}},
        ValidCase{"4 pointer down 0", {.time = 4, .kind = Kind::PointerDown, .line = 1, .button = 0}},
        ValidCase{"4 pointer up 2", {.time = 4, .kind = Kind::PointerUp, .line = 1, .button = 2}},
        ValidCase{"5 touch down 0 10 20", {.time = 5, .kind = Kind::TouchDown, .line = 1, .x = 10, .y = 20, .touchId = 0}},
        ValidCase{"5 touch move 7 1.5 2.5", {.time = 5, .kind = Kind::TouchMove, .line = 1, .x = 1.5f, .y = 2.5f, .touchId = 7}},
        ValidCase{"5 touch up 7 0 0", {.time = 5, .kind = Kind::TouchUp, .line = 1, .touchId = 7}},
        ValidCase{"5.5 focus lost", {.time = 5.5, .kind = Kind::FocusLost, .line = 1}},
        ValidCase{"5.5\tfocus  gained # back", {.time = 5.5, .kind = Kind::FocusGained, .line = 1}},
        ValidCase{"5.5 pad axis leftx -1", {.time = 5.5, .kind = Kind::PadAxisValue, .line = 1, .value = -1, .padAxis = PadAxis::LeftX}},
        ValidCase{"5.5 pad axis righty 0.25",
                  {.time = 5.5, .kind = Kind::PadAxisValue, .line = 1, .value = 0.25f, .padAxis = PadAxis::RightY}},
        ValidCase{"5.5 pad axis lefttrigger 0",
                  {.time = 5.5, .kind = Kind::PadAxisValue, .line = 1, .value = 0, .padAxis = PadAxis::LeftTrigger}},
        ValidCase{"5.5 pad axis righttrigger 1",
                  {.time = 5.5, .kind = Kind::PadAxisValue, .line = 1, .value = 1, .padAxis = PadAxis::RightTrigger}},
        ValidCase{"5.6 pad button a down", {.time = 5.6, .kind = Kind::PadButtonDown, .line = 1, .padButton = PadButton::A}},
        ValidCase{"5.6 pad button dpright up", {.time = 5.6, .kind = Kind::PadButtonUp, .line = 1, .padButton = PadButton::DpadRight}},
        ValidCase{"5.6 pad button rightshoulder down",
                  {.time = 5.6, .kind = Kind::PadButtonDown, .line = 1, .padButton = PadButton::RightShoulder}},
        ValidCase{"6 click Menu/Play", {.time = 6, .kind = Kind::Click, .line = 1, .path = "Menu/Play"}},
        ValidCase{"6 click   HUD/Pause Button \t", {.time = 6, .kind = Kind::Click, .line = 1, .path = "HUD/Pause Button"}},
        ValidCase{"6 click HUD/Pause  Button # the big one", {.time = 6, .kind = Kind::Click, .line = 1, .path = "HUD/Pause  Button"}},
        ValidCase{"7 dump scene", {.time = 7, .kind = Kind::Dump, .line = 1, .what = "scene"}},
        ValidCase{"7 dump objects tag=Enemy name=Boss",
                  {.time = 7, .kind = Kind::Dump, .line = 1, .what = "objects", .tagFilter = "Enemy", .nameFilter = "Boss"}},
        ValidCase{"7 dump objects name=Boss tag=Enemy",
                  {.time = 7, .kind = Kind::Dump, .line = 1, .what = "objects", .tagFilter = "Enemy", .nameFilter = "Boss"}},
        ValidCase{"7 dump objects name=Boss", {.time = 7, .kind = Kind::Dump, .line = 1, .what = "objects", .nameFilter = "Boss"}},
        ValidCase{"8 quit", {.time = 8, .kind = Kind::Quit, .line = 1}},
        // Layout: comments, blank lines, tabs, CRLF and a missing final newline.
        ValidCase{"# warm-up\n\n   \t\n9 quit\n", {.time = 9, .kind = Kind::Quit, .line = 4}},
        ValidCase{"\t 9\tkey\t down  \tW   # jump\n", {.time = 9, .kind = Kind::KeyDown, .line = 1, .key = Key::W}},
        ValidCase{"# a\r\n\r\n9 click Menu/Play\r\n", {.time = 9, .kind = Kind::Click, .line = 3, .path = "Menu/Play"}},
        ValidCase{"9 dump scene tag=Enemy\r\n", {.time = 9, .kind = Kind::Dump, .line = 1, .what = "scene", .tagFilter = "Enemy"}},
        ValidCase{"10 quit#done", {.time = 10, .kind = Kind::Quit, .line = 1}}));

// A setting that the text does not give must come back as in a default-made InputScriptSettings,
// so each row also checks that the parser leaves the other settings alone.
struct SettingsCase {
    const char* text;
    InputScriptSettings expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stand in the same namespace
// as the type. It names a failing row by its text instead of by raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.text; }

class InputScriptSettingLines : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(InputScriptSettingLines, ParseToTheRunsSettings) {
    const SettingsCase& c = GetParam();
    const InputScript script = parseInputScript(c.text, "demo.txt");
    // A settings line has no time and must not turn into a command.
    EXPECT_TRUE(script.commands.empty());
    // Compared field by field, so a failure says which setting is wrong.
    EXPECT_EQ(script.settings.seed, c.expected.seed);
    EXPECT_EQ(script.settings.platform, c.expected.platform);
    EXPECT_EQ(script.settings.screen, c.expected.screen);
    EXPECT_EQ(script.settings.scene, c.expected.scene);
}

// 18446744073709551615 is 2^64 - 1, the largest seed that fits 64 bits; the table of faults
// refuses the number after it. Platform names are read in any case, unlike command words, where
// "Quit" is an error. A scene, like a click path, takes the rest of the line up to a comment, so
// "my scenes/Night Raid.json" needs no quotes.
INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptSettingLines,
    ::testing::Values(SettingsCase{"seed 42", {.seed = 42}}, SettingsCase{"seed 0", {.seed = 0}},
                      SettingsCase{"seed 18446744073709551615", {.seed = 18446744073709551615u}},
                      SettingsCase{"\tseed\t7 # lucky\r\n", {.seed = 7}},
                      SettingsCase{"platform desktop", {.platform = PlatformKind::Desktop}},
                      SettingsCase{"platform Desktop", {.platform = PlatformKind::Desktop}},
                      SettingsCase{"platform EDITOR", {.platform = PlatformKind::Editor}},
                      SettingsCase{"platform iPhone", {.platform = PlatformKind::IPhone}},
                      SettingsCase{"platform android", {.platform = PlatformKind::Android}},
                      SettingsCase{"screen 2400x1080", {.screen = Vec2{2400, 1080}}}, SettingsCase{"scene Haukila", {.scene = "Haukila"}},
                      SettingsCase{"scene  my scenes/Night Raid.json  # the long one", {.scene = "my scenes/Night Raid.json"}},
                      SettingsCase{"seed 3\nplatform editor\nscene A", {.seed = 3, .platform = PlatformKind::Editor, .scene = "A"}}));

TEST(InputScript, SettingsMayStandAmongCommands) {
    const InputScript script = parseInputScript("0 key down Space\nseed 9\n1 quit\n", "demo.txt");
    EXPECT_EQ(script.settings.seed, 9u);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1], (InputCommand{.time = 1, .kind = Kind::Quit, .line = 3}));
}

// A recording is only as good as the numbers it writes: each must read back
// bit for bit, or a command lands a frame early or late.
TEST(InputScript, FormattedLinesParseBackToTheSameValues) {
    const double frame = 1.0 / 60.0;
    // Short output would spoil many of these values: 0.1 + 0.2 is 0.30000000000000004 as a double,
    // and a float can need up to nine digits to come back unchanged. Tiny, huge and negative
    // numbers, and a path with a space, are here for the same reason. No entry sets its line,
    // since that follows from where the text ends up; the loop below fills it in.
    const std::vector<InputCommand> commands = {
        {.time = 7 * frame, .kind = Kind::KeyDown, .key = Key::Space},
        {.time = 0.1 + 0.2, .kind = Kind::KeyUp, .key = Key::W},
        {.time = 1e-7, .kind = Kind::Axis, .axis = "Horizontal", .value = -1.0f / 3.0f},
        {.time = 2, .kind = Kind::Axis, .axis = "Vertical", .value = -0.0f},
        {.time = 3, .kind = Kind::PointerMove, .x = 640.123456f, .y = -3.0e-5f},
        {.time = 3, .kind = Kind::PointerDown, .button = 2},
        {.time = 3, .kind = Kind::PointerUp, .button = 1},
        {.time = 4, .kind = Kind::TouchDown, .x = 1279.99988f, .y = 1e20f, .touchId = 3},
        {.time = 4, .kind = Kind::TouchMove, .x = 0.1f, .y = 0.2f, .touchId = 3},
        {.time = 4, .kind = Kind::TouchUp, .x = 5, .y = 6, .touchId = 3},
        {.time = 4.5, .kind = Kind::FocusLost},
        {.time = 4.75, .kind = Kind::FocusGained},
        {.time = 4.5, .kind = Kind::PadAxisValue, .value = -0.123456789f, .padAxis = PadAxis::LeftY},
        {.time = 4.5, .kind = Kind::PadAxisValue, .value = 0.5f, .padAxis = PadAxis::LeftTrigger},
        {.time = 4.5, .kind = Kind::PadButtonDown, .padButton = PadButton::Start},
        {.time = 4.5, .kind = Kind::PadButtonUp, .padButton = PadButton::Back},
        {.time = 5, .kind = Kind::Click, .path = "HUD/Pause Button"},
        {.time = 5, .kind = Kind::Dump, .what = "objects", .tagFilter = "Enemy", .nameFilter = "Boss"},
        {.time = 5, .kind = Kind::Dump, .what = "player"},
        {.time = 123456.789, .kind = Kind::Quit},
    };
    // All four settings are given, the seed at its upper limit and the scene with a space. Each
    // becomes one line of text, and the line numbers expected below build on that.
    const InputScriptSettings settings{
        .seed = 18446744073709551615u, .platform = PlatformKind::Desktop, .screen = Vec2{1600, 720}, .scene = "my scenes/a b.json"};
    std::string text;
    for (const std::string& line : formatInputScriptSettings(settings)) text += line + "\n";
    for (const InputCommand& c : commands) text += formatInputCommand(c) + "\n";

    const InputScript parsed = parseInputScript(text, "demo.txt");
    EXPECT_EQ(parsed.settings, settings);
    ASSERT_EQ(parsed.commands.size(), commands.size()) << text;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        InputCommand expected = commands[i];
        expected.line = static_cast<int>(i + 5);
        EXPECT_EQ(parsed.commands[i], expected) << formatInputCommand(commands[i]);
        // -0.0 equals 0.0, so the comparison above cannot see a lost sign. The Vertical axis entry
        // with -0.0 is the one this line is for.
        EXPECT_EQ(std::signbit(parsed.commands[i].value), std::signbit(expected.value)) << formatInputCommand(commands[i]);
    }
    // Default settings must format to no lines at all, so nothing is written for a setting that
    // was not given.
    EXPECT_TRUE(formatInputScriptSettings({}).empty());

    // An hour of frames, each time as the engine adds it up.
    double time = 0;
    // 216000 is 3600 s of 60 frames. Adding the step again and again rounds each time, so the sum
    // drifts away from i / 60.0, and a writer that assumed neat multiples would be caught here.
    for (int i = 0; i < 216000; ++i) {
        time += frame;
        const InputCommand quit{.time = time, .kind = Kind::Quit};
        // Compared without tolerance, since a time that is off by its last bit can fall on the
        // other side of a frame. The assert ends the loop at the first mismatch, which would
        // otherwise repeat for thousands of frames.
        ASSERT_EQ(parseInputScript(formatInputCommand(quit), "demo.txt").commands.at(0).time, time) << formatInputCommand(quit);
    }
}

// The last field need only be a part of the message, so a row can quote just the words that
// matter; the line number is checked apart from it.
struct ErrorCase {
    const char* text;
    int line;
    const char* what;
};

class InputScriptMalformed : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(InputScriptMalformed, NamesFileLineAndFault) {
    const ErrorCase& c = GetParam();
    const std::string message = errorOf(c.text);
    EXPECT_THAT(message, StartsWith("demo.txt:" + std::to_string(c.line) + ": ")) << c.text;
    EXPECT_THAT(message, HasSubstr(c.what)) << c.text;
}

// Some refusals are less plain than others. "-0" counts as negative although it equals 0. 1e400 is
// too large for a double and 1e39 for a float, so both are reported as not finite, while 1e20 is a
// valid coordinate in the round trip above. A trigger takes 0 to 1, a stick axis -1 to 1.
// Unprintable bytes are quoted as an escape. A setting behind a time is an unknown command, and
// one given twice is refused even with the same value, naming the line of the first.
INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptMalformed,
    ::testing::Values(
        // Time
        ErrorCase{"abc quit", 1, "time 'abc' is not a finite number"}, ErrorCase{"1.5s quit", 1, "time '1.5s' is not a finite number"},
        ErrorCase{"+1 quit", 1, "time '+1' is not a finite number"}, ErrorCase{"inf quit", 1, "time 'inf' is not a finite number"},
        ErrorCase{"nan quit", 1, "time 'nan' is not a finite number"}, ErrorCase{"1e400 quit", 1, "time '1e400' is not a finite number"},
        ErrorCase{"-1 quit", 1, "time '-1' is negative"}, ErrorCase{"-0 quit", 1, "time '-0' is negative"},
        ErrorCase{"1", 1, "expected a command after the time '1'"}, ErrorCase{"1 jump", 1, "unknown command 'jump'"},
        ErrorCase{"1 Quit", 1, "unknown command 'Quit'"}, ErrorCase{"1 quit now", 1, "unexpected 'now' after 'quit'"},
        // Keys
        ErrorCase{"1 key", 1, "expected 'down' or 'up' after 'key'"},
        ErrorCase{"1 key press A", 1, "expected 'down' or 'up' after 'key', got 'press'"},
        ErrorCase{"1 key down", 1, "expected a key name after 'key down'"}, ErrorCase{"1 key down Spcae", 1, "unknown key 'Spcae'"},
        ErrorCase{"1 key down space", 1, "unknown key 'space'"}, ErrorCase{"1 key down ab", 1, "unknown key 'ab'"},
        ErrorCase{"1 key down Count", 1, "unknown key 'Count'"}, ErrorCase{"1 key up \x01", 1, "unknown key '\\x01'"},
        ErrorCase{"1 key down A B", 1, "unexpected 'B' after 'key down A'"},
        // Axes
        ErrorCase{"1 axis", 1, "expected 'Horizontal' or 'Vertical' after 'axis'"},
        ErrorCase{"1 axis horizontal 0", 1, "expected 'Horizontal' or 'Vertical' after 'axis', got 'horizontal'"},
        ErrorCase{"1 axis Vertical", 1, "expected axis value after 'axis Vertical'"},
        ErrorCase{"1 axis Horizontal 3", 1, "axis value 3 is outside [-1, 1]"},
        ErrorCase{"1 axis Horizontal -1.001", 1, "axis value -1.001 is outside [-1, 1]"},
        ErrorCase{"1 axis Vertical 0.5x", 1, "axis value '0.5x' is not a finite number"},
        ErrorCase{"1 axis Vertical nan", 1, "axis value 'nan' is not a finite number"},
        ErrorCase{"1 axis Vertical 0 1", 1, "unexpected '1' after 'axis Vertical 0'"},
        // Pointer
        ErrorCase{"1 pointer", 1, "expected 'move', 'down' or 'up' after 'pointer'"}, ErrorCase{"1 pointer press 0", 1, "got 'press'"},
        ErrorCase{"1 pointer move 10", 1, "expected y after 'pointer move 10'"},
        ErrorCase{"1 pointer move inf 2", 1, "x 'inf' is not a finite number"},
        ErrorCase{"1 pointer move 1 1e39", 1, "y '1e39' is not a finite number"},
        ErrorCase{"1 pointer down", 1, "expected a button after 'pointer down'"},
        ErrorCase{"1 pointer down 3", 1, "button '3' is not 0 (left), 1 (right) or 2 (middle)"},
        ErrorCase{"1 pointer up -1", 1, "button '-1' is not 0"}, ErrorCase{"1 pointer up 1.0", 1, "button '1.0' is not 0"},
        // Touch
        ErrorCase{"1 touch tap 0 0 0", 1, "expected 'down', 'move' or 'up' after 'touch', got 'tap'"},
        ErrorCase{"1 touch down -1 0 0", 1, "touch id '-1' is not a whole number >= 0"},
        ErrorCase{"1 touch down 1.5 0 0", 1, "touch id '1.5' is not a whole number >= 0"},
        ErrorCase{"1 touch down 99999999999 0 0", 1, "touch id '99999999999' is not a whole number >= 0"},
        ErrorCase{"1 touch move 0 5", 1, "expected y after 'touch move 0 5'"},
        ErrorCase{"1 touch up 0 1 2 3", 1, "unexpected '3' after 'touch up 0 1 2'"},
        // Focus
        ErrorCase{"1 focus", 1, "expected 'lost' or 'gained' after 'focus'"},
        ErrorCase{"1 focus away", 1, "expected 'lost' or 'gained' after 'focus', got 'away'"},
        ErrorCase{"1 focus Lost", 1, "expected 'lost' or 'gained' after 'focus', got 'Lost'"},
        ErrorCase{"1 focus lost now", 1, "unexpected 'now' after 'focus lost'"}, ErrorCase{"0 quit\n\n2 focus gone", 3, "got 'gone'"},
        // Pad
        ErrorCase{"1 pad", 1, "expected 'axis' or 'button' after 'pad'"},
        ErrorCase{"1 pad stick leftx 1", 1, "expected 'axis' or 'button' after 'pad', got 'stick'"},
        ErrorCase{"1 pad axis", 1, "expected a pad axis after 'pad axis'"},
        ErrorCase{"1 pad axis LeftX 1", 1, "unknown pad axis 'LeftX'; expected leftx, lefty, rightx, righty, lefttrigger or righttrigger"},
        ErrorCase{"1 pad axis leftx", 1, "expected axis value after 'pad axis leftx'"},
        ErrorCase{"1 pad axis leftx 1.5", 1, "axis value 1.5 is outside [-1, 1] for 'leftx'"},
        ErrorCase{"1 pad axis righttrigger -0.1", 1, "axis value -0.1 is outside [0, 1] for 'righttrigger'"},
        ErrorCase{"1 pad axis lefty nan", 1, "axis value 'nan' is not a finite number"},
        ErrorCase{"1 pad axis lefty 0 0", 1, "unexpected '0' after 'pad axis lefty 0'"},
        ErrorCase{"1 pad button", 1, "expected a pad button after 'pad button'"},
        ErrorCase{"1 pad button start", 1, "expected 'down' or 'up' after 'pad button start'"},
        ErrorCase{"1 pad button guide down", 1,
                  "unknown pad button 'guide'; expected a, b, x, y, back, start, leftshoulder, "
                  "rightshoulder, dpup, dpdown, dpleft or dpright"},
        ErrorCase{"1 pad button A down", 1, "unknown pad button 'A'"},
        ErrorCase{"1 pad button a press", 1, "expected 'down' or 'up' after 'pad button a', got 'press'"},
        ErrorCase{"1 pad button a down now", 1, "unexpected 'now' after 'pad button a down'"},
        // Click
        ErrorCase{"1 click", 1, "expected an object path after 'click'"},
        ErrorCase{"1 click  \t # nothing", 1, "expected an object path after 'click'"},
        ErrorCase{"1 clickMenu/Play", 1, "unknown command 'clickMenu/Play'"},
        // Dump
        ErrorCase{"1 dump", 1, "expected what to dump after 'dump'"},
        ErrorCase{"1 dump obj3cts", 1, "what to dump must be a word of letters, got 'obj3cts'"},
        ErrorCase{"1 dump scene tag=", 1, "dump filter 'tag=' has no value"},
        ErrorCase{"1 dump scene tag=A tag=B", 1, "dump filter 'tag' is given twice"},
        ErrorCase{"1 dump scene name=A tag=B name=A", 1, "dump filter 'name' is given twice"},
        ErrorCase{"1 dump scene color=red", 1, "unknown dump filter 'color=red'"},
        ErrorCase{"1 dump scene tag", 1, "unknown dump filter 'tag'"},
        // Settings
        ErrorCase{"seed", 1, "expected a seed after 'seed'"}, ErrorCase{"seed -1", 1, "seed '-1' is not a whole number >= 0"},
        ErrorCase{"seed 1.5", 1, "seed '1.5' is not a whole number >= 0"},
        ErrorCase{"seed 18446744073709551616", 1, "seed '18446744073709551616' is not a whole number >= 0"},
        ErrorCase{"seed 4 5", 1, "unexpected '5' after 'seed 4'"}, ErrorCase{"platform", 1, "expected a platform after 'platform'"},
        ErrorCase{"platform phone", 1, "unknown platform 'phone'; expected android, iphone, editor or desktop"},
        ErrorCase{"screen 2400", 1, "screen '2400' is not WIDTHxHEIGHT in whole pixels, such as 2400x1080"},
        ErrorCase{"screen 0x720", 1, "screen '0x720' is not WIDTHxHEIGHT in whole pixels, such as 2400x1080"},
        ErrorCase{"screen 1280x720 x", 1, "unexpected 'x' after 'screen 1280x720'"},
        ErrorCase{"platform desktop editor", 1, "unexpected 'editor' after 'platform desktop'"},
        ErrorCase{"scene  # none", 1, "expected a scene name or path after 'scene'"}, ErrorCase{"1 seed 4", 1, "unknown command 'seed'"},
        ErrorCase{"seed 1\n0 quit\nseed 1", 3, "'seed' is given twice; first on line 1"},
        ErrorCase{"# x\nplatform editor\nscene A\nplatform editor", 4, "'platform' is given twice; first on line 2"},
        ErrorCase{"scene A\n\nscene B", 3, "'scene' is given twice; first on line 1"},
        // The line number counts blank lines, comments and CRLF lines.
        ErrorCase{"0 quit\r\n\r\n# x\r\n1 key down Spcae\r\n", 4, "unknown key 'Spcae'"},
        ErrorCase{"\n\n1 key up Spcae", 3, "unknown key 'Spcae'"}));

TEST(InputScript, KeepsFileOrderAndLineNumbers) {
    // The times 3, 1, 1 and 0.5 come back in this order: the parser does not sort. Down and up of
    // Space share a time, so their place in the file is all that tells which comes first.
    const std::vector<InputCommand> commands = parseInputScript(
                                                   "# unsorted on purpose\n"
                                                   "3 quit\n"
                                                   "\n"
                                                   "1 key down Space\n"
                                                   "1 key up Space\n"
                                                   "0.5 dump scene\n",
                                                   "demo.txt")
                                                   .commands;
    ASSERT_EQ(commands.size(), 4u);
    const std::vector<std::pair<Kind, int>> expected = {{Kind::Quit, 2}, {Kind::KeyDown, 4}, {Kind::KeyUp, 5}, {Kind::Dump, 6}};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, expected[i].first) << i;
        EXPECT_EQ(commands[i].line, expected[i].second) << i;
    }
    // The first and last times confirm that each time stayed with its own command.
    EXPECT_EQ(commands[0].time, 3.0);
    EXPECT_EQ(commands[3].time, 0.5);
}

// An empty text is a valid script, and so is one with nothing but comments and blank lines, with
// either kind of line end.
TEST(InputScript, EmptyScriptHasNoCommands) {
    EXPECT_TRUE(parseInputScript("", "demo.txt").commands.empty());
    EXPECT_TRUE(parseInputScript("\n# nothing\n\r\n", "demo.txt").commands.empty());
}

// The name is a label for messages: the text is passed in, so no such file has to exist. It
// appears unchanged, with its folder and its space.
TEST(InputScript, ErrorsNameTheGivenFile) { EXPECT_THAT(errorOf("1 jump", "levels/boss run.txt"), StartsWith("levels/boss run.txt:1: ")); }

TEST(InputScript, LongestLineIsAcceptedAndOneByteMoreIsRefused) {
    const std::string prefix = "1 click ";
    // The prefix is 8 bytes, so with the limit of 4096 the path gets 4088 and the line is exactly
    // full.
    const std::string longest = prefix + std::string(inputScriptMaxLineBytes - prefix.size(), 'x');
    // The line end is added on top of the full line and must be accepted, so neither the CR nor
    // the LF counts towards the limit.
    const std::vector<InputCommand> commands = parseInputScript(longest + "\r\n", "demo.txt").commands;
    ASSERT_EQ(commands.size(), 1u);
    // The whole path must arrive, which rules out a parser that accepts the line but cuts it.
    EXPECT_EQ(commands[0].path.size(), inputScriptMaxLineBytes - prefix.size());

    // A comment counts too: the bound is on what is read, not on what is used.
    const std::string tooLong = "0 quit\n#" + std::string(inputScriptMaxLineBytes, ' ') + "\n";
    EXPECT_EQ(errorOf(tooLong), "demo.txt:2: line is 4097 bytes long; the limit is 4096");
}

TEST(InputScript, RefusesScriptOverTheSizeLimit) {
    // Short comment lines, so only the total size can be at fault.
    std::string script;
    while (script.size() < inputScriptMaxBytes) script += "# filler\n";
    // A filler line is 9 bytes, so the loop runs past the limit: for 4 MiB, 4194304 bytes, it
    // stops at 4194306. The cut brings the script down to exactly the limit but leaves the last
    // comment without its line end.
    script.resize(inputScriptMaxBytes);
    // Closes the cut comment again. Without it, the quit appended below would become part of that
    // comment.
    script.back() = '\n';
    // Exactly at the limit is still accepted.
    EXPECT_TRUE(parseInputScript(script, "demo.txt").commands.empty());

    // Adds a line that is valid in itself, so the refusal can come only from the total size.
    script += "0 quit\n";
    // The size is a fault of the whole script, so the message carries no line number.
    EXPECT_EQ(errorOf(script), "demo.txt: script is larger than 4 MiB");
}

// Gives each test an empty folder of its own under GoogleTest's temporary directory, with helpers
// to write a script into it and to catch the error of loading one.
class InputScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the folder's name, so tests of this fixture that run at the
        // same time in separate processes do not share files.
        dir_ = std::filesystem::path(::testing::TempDir()) / (std::string("InputScript_") + test->name());
        // Clears what an aborted earlier run left behind, as TearDown does not run after a crash.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = dir_ / name;
        // Binary mode keeps CRLF line ends as they are on each platform. The stream is a temporary
        // that closes at the end of this statement, so the file is complete before a test loads
        // it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Does for files what errorOf does for text: the fallback makes an unexpected success fail the
    // comparison.
    std::string loadError(const std::filesystem::path& file) const {
        try {
            loadInputScript(file);
        } catch (const InputScriptError& e) {
            return e.what();
        }
        return "(no error)";
    }

    std::filesystem::path dir_;
};

TEST_F(InputScriptFile, LoadsAndParsesTheFile) {
    // The same rules must hold for text from disk: CRLF ends are dropped, the lowercase key is
    // accepted, and lines count from 1.
    const std::filesystem::path file = write("run.txt", "0 key down a\r\n2 quit\r\n");
    const std::vector<InputCommand> commands = loadInputScript(file).commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (InputCommand{.time = 0, .kind = Kind::KeyDown, .line = 1, .key = Key::A}));
    EXPECT_EQ(commands[1], (InputCommand{.time = 2, .kind = Kind::Quit, .line = 2}));
}

TEST_F(InputScriptFile, ParseErrorNamesThePath) {
    const std::filesystem::path file = write("run.txt", "0 quit\n1 key down Spcae\n");
    // The path takes the place of the label that the other tests pass by hand, so an error in a
    // loaded script leads to its file and line.
    EXPECT_EQ(loadError(file), file.string() + ":2: unknown key 'Spcae'");
}

TEST_F(InputScriptFile, UnreadableFileIsNamed) {
    const std::filesystem::path missing = dir_ / "missing.txt";
    // SetUp has just emptied the folder, so this file cannot exist and opening it fails.
    EXPECT_EQ(loadError(missing), "cannot open input script '" + missing.string() + "'");
    // A folder does exist, so it is reported as something that cannot be read, with a wording of
    // its own. A change that merges the two failures breaks this line.
    EXPECT_EQ(loadError(dir_), "cannot read input script '" + dir_.string() + "'");
}

TEST_F(InputScriptFile, RefusesFileOverTheSizeLimit) {
    // One byte over the limit. The content is nothing but blank lines, which would parse well, so
    // only the size can be refused.
    const std::filesystem::path file = write("big.txt", std::string(inputScriptMaxBytes + 1, '\n'));
    // As for text passed in directly, the message names the file but no line.
    EXPECT_EQ(loadError(file), file.string() + ": script is larger than 4 MiB");
}

}  // namespace
}  // namespace engine
