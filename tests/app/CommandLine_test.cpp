/*
 * Feeds argument lists to CommandLine::parse and checks what comes back: an action, a mode, the
 * options of that mode, or an error text. The headless runner and the window have separate option
 * structs over a shared LaunchOptions base, so the tests read `line.headless` or `line.window`
 * only after the action and mode are checked, or where the line is known to be good. Refusals are
 * compared by their full wording, and the help text is checked against the options that parse
 * accepts.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using engine::PlatformKind;
using engine::Vec2;

namespace {

// The list begins with the first option; no program name goes in front. Without a second argument
// the defaults are those of a plain LaunchOptions.
CommandLine parse(const std::vector<const char*>& args, const engine::LaunchOptions& defaults = {}) {
    return CommandLine::parse(args, defaults);
}

TEST(CommandLine, ReadsEveryOptionOfTheHeadlessRunner) {
    // `--headless` comes last on purpose: options such as `--dt` and `--trace`, which are refused
    // without it, stand before it. So parse can't judge whether an option fits the mode until it
    // has read the whole line.
    const CommandLine line =
        parse({"--scene",  "MainMenu",  "--seed",        "42",     "--data-dir", "d",       "--editor",   "--dt",       "0.02",
               "--frames", "10",        "--input",       "in.txt", "--trace",    "t.jsonl", "--autoplay", "--platform", "iPhone",
               "--screen", "2400x1080", "--frame-times", "f.txt",  "--seconds",  "2.5",     "--content",  "c",          "--headless"});
    // An ASSERT, so a refused line ends the test with its error text instead of a row of
    // mismatched fields.
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    ASSERT_EQ(line.mode, CommandLine::Mode::Headless) << "--headless anywhere picks the mode";
    const engine::RunnerOptions& o = line.headless;
    EXPECT_EQ(o.platform, PlatformKind::IPhone);
    EXPECT_EQ(o.screen, (Vec2{2400, 1080}));
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_TRUE(o.editor);
    // 0.02 has no exact binary form, hence the comparison with a small tolerance; 2.5 below has
    // one and can be compared directly.
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.frameTimesFile, "f.txt");
    EXPECT_TRUE(o.autoplay);
}

TEST(CommandLine, ReadsEveryOptionOfTheWindow) {
    // With no `--headless` the mode is the window. `--fullscreen`, `--screenshot` and `--record`
    // belong to this mode alone, while options such as `--seed`, `--frames` and `--platform` are
    // taken by both.
    const CommandLine line =
        parse({"--scene",      "Haukila",       "--fullscreen", "--editor",   "--data-dir", "saves",    "--content", "c",
               "--screenshot", "s.png",         "--frames",     "30",         "--seed",     "9",        "--record",  "run.txt",
               "--autoplay",   "--frame-times", "f.txt",        "--platform", "desktop",    "--screen", "800x600"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    ASSERT_EQ(line.mode, CommandLine::Mode::Window);
    const engine::WindowedOptions& o = line.window;
    EXPECT_EQ(o.scene, "Haukila");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.editor);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.record, "run.txt");
    EXPECT_EQ(o.frameTimesFile, "f.txt");
    EXPECT_EQ(o.platform, PlatformKind::Desktop);
    EXPECT_EQ(o.screen, (Vec2{800, 600}));
    EXPECT_TRUE(o.autoplay);
}

TEST(CommandLine, BothModesStartFromTheSameDefaults) {
    engine::LaunchOptions defaults;
    defaults.contentDir = "game/content";
    defaults.dataDir = "progress";
    // An empty line and a lone `--headless` are the shortest lines for each mode, so what the
    // options hold afterwards comes from the defaults.
    for (const std::vector<const char*>& args : {std::vector<const char*>{}, std::vector<const char*>{"--headless"}}) {
        const CommandLine line = parse(args, defaults);
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
        // The two option structs are siblings, so one branch is cast to their base to give the
        // conditional a common type. The reference then binds to the struct inside `line`, with no
        // copy.
        const engine::LaunchOptions& o =
            line.mode == CommandLine::Mode::Headless ? static_cast<const engine::LaunchOptions&>(line.headless) : line.window;
        EXPECT_EQ(o.contentDir, "game/content");
        EXPECT_EQ(o.dataDir, "progress");
        EXPECT_FALSE(o.seed);
        EXPECT_FALSE(o.frames);
        // `platform` holds nothing until the option is given, which keeps "not chosen" apart from
        // every real platform.
        EXPECT_FALSE(o.platform);
        EXPECT_FALSE(o.autoplay);
    }
    EXPECT_FALSE(parse({}).window.fullscreen);
    EXPECT_TRUE(parse({}).window.record.empty());
    EXPECT_DOUBLE_EQ(parse({"--headless"}).headless.dt, 1.0 / 60);
}

TEST(CommandLine, TakesFrameTimesAtTheEndsOfTheirRange) {
    // Both ends belong to the range. The refusals in the next test lie just outside it: 0.00009 is
    // too short and 1.5 too long.
    for (const char* dt : {"0.0001", "1"}) {
        const CommandLine line = parse({"--headless", "--dt", dt});
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
        // The expected value is read from the same text, so it carries the same rounding as a
        // correct parse.
        EXPECT_DOUBLE_EQ(line.headless.dt, std::stod(dt));
    }
}

TEST(CommandLine, RefusesWhatItDoesNotTakeNamingTheOption) {
    // One refused line and the whole message it must give, so a change of wording in the parser
    // has to be made here too.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The cases sit on the edges of the rules. 1e-300 is above zero but still too small for
    // `--dt`; "12x" starts with a number but must be one to its end; `--record` with nothing after
    // it and `--record` with an empty text get different messages. The last four are well-formed
    // options given in the wrong mode, one of them with `--headless` after the option it rules
    // out.
    const Case cases[] = {
        {{"--headless", "--dt", "0"}, "--dt needs seconds from 0.0001 to 1, not '0'"},
        {{"--headless", "--dt", "1e-300"}, "--dt needs seconds from 0.0001 to 1, not '1e-300'"},
        {{"--headless", "--dt", "0.00009"}, "--dt needs seconds from 0.0001 to 1, not '0.00009'"},
        {{"--headless", "--dt", "1.5"}, "--dt needs seconds from 0.0001 to 1, not '1.5'"},
        {{"--headless", "--seconds", "x"}, "--seconds needs a number >= 0, not 'x'"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number >= 0, not '-1'"},
        {{"--headless", "--frames", "-1"}, "--frames needs a whole number >= 0, not '-1'"},
        {{"--frames", "-1"}, "--frames needs a whole number >= 0, not '-1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed needs a whole number >= 0, not 'x'"},
        {{"--seed", "12x"}, "--seed needs a whole number >= 0, not '12x'"},
        {{"--platform", "phone"}, "--platform needs android, iphone, editor or desktop, not 'phone'"},
        {{"--headless", "--screen", "2400 1080"}, "--screen needs WIDTHxHEIGHT in whole pixels, such as 2400x1080, not '2400 1080'"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--frame-times", ""}, "--frame-times needs a file name"},
        {{"--headless", "--trace", ""}, "--trace needs a file name"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "Haukila"}, "unknown option 'Haukila'"},
        {{"--trace", "t.jsonl"}, "--trace is an option of the headless runner: it needs --headless"},
        {{"--dt", "0.1"}, "--dt is an option of the headless runner: it needs --headless"},
        {{"--fullscreen", "--headless"}, "--fullscreen is an option of the window, not of --headless"},
        {{"--headless", "--screenshot", "s.png"}, "--screenshot is an option of the window, not of --headless"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        // The expected error doubles as the label, since nothing else tells which case of the loop
        // failed.
        EXPECT_EQ(line.action, CommandLine::Action::Refuse) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLine, HelpAndVersionAnswerWhateverElseTheLineSays) {
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::Help);
    // An unknown option or a bad value earlier on the line must not end the parse at once:
    // `--bogus` comes first here, and `--frames -1` before `--version` below, and still the answer
    // wins.
    EXPECT_EQ(parse({"--bogus", "--headless", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(parse({"--frames", "-1", "--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
    const std::string help = CommandLine::help();
    // `rfind` with position 0 can match only at the start, so this asks whether the help begins
    // with the usage line.
    EXPECT_EQ(help.rfind("usage: snowfront", 0), 0u) << help;
    // Kept by hand: a new option is checked against the help only once it is added here.
    const char* all[] = {"--help",    "--version",  "--headless", "--scene",      "--content",     "--data-dir", "--seed",
                         "--editor",  "--platform", "--screen",   "--frames",     "--frame-times", "--autoplay", "--dt",
                         "--seconds", "--input",    "--trace",    "--fullscreen", "--screenshot",  "--record"};
    for (const char* name : all) {
        int lines = 0;
        std::istringstream in(help);
        for (std::string text; std::getline(in, text);) {
            // The two spaces in front and the one behind make this a match of the whole name at
            // the start of a line. Without the last space, `--screen` would also count the line of
            // `--screenshot` and come to 2.
            if (text.rfind("  " + std::string(name) + " ", 0) == 0) ++lines;
        }
        // In the parse check that follows, a refusal for another reason is fine: `--trace 1` fails
        // for want of `--headless`, yet that shows the option is known.
        EXPECT_EQ(lines, 1) << name << " in\n" << help;
        // Every option the help lists is one the line takes.
        EXPECT_EQ(parse({name, "1"}).error.find("unknown option '" + std::string(name) + "'"), std::string::npos) << name;
    }
    // These two texts pin down the layout: the value's placeholder after the name, and the mode in
    // front of the description.
    EXPECT_NE(help.find("  --trace FILE"), std::string::npos);
    EXPECT_NE(help.find("headless  write the run's trace"), std::string::npos) << "the mode that takes it";
}

}  // namespace
