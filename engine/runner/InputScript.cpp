/*
 * Turns the text of an input script into settings and timed commands, and formats both back into
 * text. loadInputScript reads a file and hands it to parseInputScript, which checks the size
 * limits, cuts lines and comments, and gives each line to a LineParser of its own. Inside it,
 * next() moves the cursor pos_ forward token by token, and the parse functions carry on from
 * wherever it stands. The first error throws, so a caller gets a whole script or none. The words
 * parsed here and those written by the format functions must stay in step, or recordings would no
 * longer play back.
 */
#include "engine/runner/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <type_traits>

#include "engine/core/MessageText.h"
#include "engine/core/NumberText.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

using Kind = InputCommand::Kind;

constexpr std::string_view blanks = " \t";

// Cuts the ends only: in "  a b " the first non-blank is at 2 and the last at 4, so 4 - 2 + 1 = 3
// characters remain, "a b". An all-blank view gives an empty one, which parseSetting and
// parseClick report as a missing name or path.
std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

InputScriptError errorAt(std::string_view fileName, int line, const std::string& what) {
    return InputScriptError(std::string(fileName) + ":" + std::to_string(line) + ": " + what);
}

// The whole token must be the number; from_chars alone would stop at trailing
// junk.
template <class T>
std::optional<T> parseNumber(std::string_view token) {
    if constexpr (std::is_same_v<T, double>) {
        return parseDouble(token);
    } else if constexpr (std::is_same_v<T, float>) {
        return parseFloat(token);
    } else {
        T value{};
        const char* end = token.data() + token.size();
        const auto [stop, ec] = std::from_chars(token.data(), end, value);
        // For 12px from_chars reads 12 and stops at the p, short of end, so the token is refused.
        // A number too big for T comes back with ec set.
        if (ec != std::errc{} || stop != end) return std::nullopt;
        return value;
    }
}

bool isLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Scripts may write letter keys in lower case; every other name is exact.
std::optional<Key> keyFromScriptName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // The letter keeps its offset in the alphabet: 'w' - 'a' is 22, and 'A' + 22 is 'W'. The
        // view of this local char only has to last for the call.
        const char upper = static_cast<char>(name[0] - 'a' + 'A');
        return keyFromName(std::string_view(&upper, 1));
    }
    return keyFromName(name);
}

std::string position(const InputCommand& c) { return shortestText(c.x) + " " + shortestText(c.y); }

// "a, b or c" from every name of a pad enumeration.
template <class E>
std::string padNames(int count, std::string_view (*nameOf)(E)) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        out += nameOf(static_cast<E>(i));
    }
    return out;
}

// The words that start a setting line rather than a timed command.
constexpr std::array<std::string_view, 4> settingNames = {"seed", "platform", "scene", "screen"};

// Parses one line with its comment already cut off. It walks the line itself
// rather than splitting it up front, because `click` takes the rest of the line
// and messages quote the command words before the offending token.
class LineParser {
public:
    LineParser(std::string_view fileName, int line, std::string_view text) : fileName_(fileName), line_(line), text_(text) {}

    // Adds the line's command or setting to `script`; a blank line adds nothing.
    // `settingLines` holds the line of each setting seen so far.
    void parseInto(InputScript& script, std::map<std::string, int, std::less<>>& settingLines) {
        const std::optional<std::string_view> first = next();
        if (!first) return;
        if (std::find(settingNames.begin(), settingNames.end(), *first) != settingNames.end()) {
            // The map outlives this one-line parser, so a repeat is found across lines and the
            // message can point at the first.
            if (const auto seen = settingLines.find(*first); seen != settingLines.end()) {
                fail(quotedText(*first) + " is given twice; first on line " + std::to_string(seen->second));
            }
            settingLines.emplace(*first, line_);
            parseSetting(*first, script.settings);
            return;
        }
        script.commands.push_back(parseCommand(*first));
    }

private:
    // Reads the time and the command word, then lets the matching branch take the operands and set
    // kind. expectEnd refuses leftover tokens for all of them in one place, so a new command needs
    // no such check of its own, but it must leave pos_ behind what it consumed.
    InputCommand parseCommand(std::string_view timeToken) {
        InputCommand command;
        command.line = line_;
        command.time = parseTime(timeToken);

        const std::optional<std::string_view> word = next();
        if (!word) fail("expected a command after the time " + quotedText(timeToken));
        // next() leaves pos_ just past the word, so this is where the word starts. In "1.5 key
        // down" pos_ is 7 and the word is 3 long, giving 4; messages quote from there and leave
        // out the time.
        commandStart_ = pos_ - word->size();
        if (*word == "key") {
            parseKey(command);
        } else if (*word == "axis") {
            parseAxis(command);
        } else if (*word == "pointer") {
            parsePointer(command);
        } else if (*word == "touch") {
            parseTouch(command);
        } else if (*word == "focus") {
            parseFocus(command);
        } else if (*word == "pad") {
            parsePad(command);
        } else if (*word == "click") {
            parseClick(command);
        } else if (*word == "dump") {
            parseDump(command);
        } else if (*word == "quit") {
            command.kind = Kind::Quit;
        } else {
            fail("unknown command " + quotedText(*word) + "; expected key, axis, pointer, touch, pad, focus, click, dump or quit");
        }
        expectEnd();
        return command;
    }

    // Settings have no time in front, so the quoted part of a message begins at the setting's
    // name. The scene branch takes the rest of the line and returns early; the others take one
    // token and let expectEnd refuse more.
    void parseSetting(std::string_view name, InputScriptSettings& settings) {
        commandStart_ = pos_ - name.size();
        if (name == "scene") {
            // Scene paths may contain spaces, like object paths.
            const std::string_view scene = trim(text_.substr(pos_));
            if (scene.empty()) fail("expected a scene name or path after 'scene'");
            settings.scene = scene;
            return;
        }
        if (name == "seed") {
            const std::string_view token = need("a seed");
            // The unsigned type makes from_chars refuse a minus sign, so -1 is an error rather
            // than a huge seed.
            const std::optional<std::uint64_t> seed = parseNumber<std::uint64_t>(token);
            if (!seed) fail("seed " + quotedText(token) + " is not a whole number >= 0");
            settings.seed = *seed;
        } else if (name == "screen") {
            const std::string_view token = need("a screen size");
            settings.screen = Screen::parseSize(token);
            if (!settings.screen) fail("screen " + quotedText(token) + " is not WIDTHxHEIGHT in whole pixels, such as 2400x1080");
        } else {
            const std::string_view token = need("a platform");
            settings.platform = platformFromName(token);
            if (!settings.platform) fail("unknown platform " + quotedText(token) + "; expected android, iphone, editor or desktop");
        }
        expectEnd();
    }

    // Hands out tokens as views into text_ and moves pos_ past each. At the end of the line it
    // sets pos_ to the size, so further calls keep returning nothing.
    std::optional<std::string_view> next() {
        const std::size_t start = text_.find_first_not_of(blanks, pos_);
        if (start == std::string_view::npos) {
            pos_ = text_.size();
            return std::nullopt;
        }
        pos_ = std::min(text_.find_first_of(blanks, start), text_.size());
        return text_.substr(start, pos_ - start);
    }

    // The command words in front of `token`, for "after '...'" in messages.
    std::string_view before(std::string_view token) const {
        // token must be a view into text_, as next() returns, because its offset comes from
        // subtracting pointers. In "1.5 key sideways" the token is at 8 and commandStart_ at 4,
        // which leaves "key" after trimming.
        const auto at = static_cast<std::size_t>(token.data() - text_.data());
        return trim(text_.substr(commandStart_, at - commandStart_));
    }

    [[noreturn]] void fail(const std::string& what) const { throw errorAt(fileName_, line_, what); }

    // Takes a token that must be there. When the line ends too soon, the message quotes everything
    // from the command word on, so "2 touch down" reports a missing touch id after touch down.
    std::string_view need(std::string_view what) {
        const std::optional<std::string_view> token = next();
        if (!token) fail("expected " + std::string(what) + " after " + quotedText(trim(text_.substr(commandStart_))));
        return *token;
    }

    [[noreturn]] void wrong(std::string_view what, std::string_view token) const {
        fail("expected " + std::string(what) + " after " + quotedText(before(token)) + ", got " + quotedText(token));
    }

    void expectEnd() {
        if (const std::optional<std::string_view> token = next()) {
            fail("unexpected " + quotedText(*token) + " after " + quotedText(before(*token)));
        }
    }

    double parseTime(std::string_view token) const {
        const std::optional<double> time = parseNumber<double>(token);
        if (!time) fail("time " + quotedText(token) + " is not a finite number");
        // signbit also catches negative zero, which a test for < 0 would let through.
        if (std::signbit(*time)) fail("time " + quotedText(token) + " is negative");
        return *time;
    }

    float finite(std::string_view what, std::string_view token) const {
        const std::optional<float> value = parseNumber<float>(token);
        if (!value) fail(std::string(what) + " " + quotedText(token) + " is not a finite number");
        return *value;
    }

    void parseKey(InputCommand& command) {
        const std::string_view action = need("'down' or 'up'");
        if (action == "down") {
            command.kind = Kind::KeyDown;
        } else if (action == "up") {
            command.kind = Kind::KeyUp;
        } else {
            wrong("'down' or 'up'", action);
        }
        const std::string_view name = need("a key name");
        const std::optional<Key> key = keyFromScriptName(name);
        if (!key) fail("unknown key " + quotedText(name));
        command.key = *key;
    }

    void parseAxis(InputCommand& command) {
        command.kind = Kind::Axis;
        const std::string_view axis = need("'Horizontal' or 'Vertical'");
        if (axis != "Horizontal" && axis != "Vertical") wrong("'Horizontal' or 'Vertical'", axis);
        command.axis = axis;
        const std::string_view token = need("axis value");
        command.value = finite("axis value", token);
        if (command.value < -1 || command.value > 1) fail("axis value " + std::string(token) + " is outside [-1, 1]");
    }

    void parsePointer(InputCommand& command) {
        const std::string_view action = need("'move', 'down' or 'up'");
        if (action == "move") {
            command.kind = Kind::PointerMove;
            command.x = finite("x", need("x"));
            command.y = finite("y", need("y"));
            return;
        }
        if (action == "down") {
            command.kind = Kind::PointerDown;
        } else if (action == "up") {
            command.kind = Kind::PointerUp;
        } else {
            wrong("'move', 'down' or 'up'", action);
        }
        const std::string_view token = need("a button");
        const std::optional<int> button = parseNumber<int>(token);
        // The empty result is tested first, since it has no value to compare. A minus sign is
        // valid for an int, so -1 parses and needs the range check.
        if (!button || *button < 0 || *button > 2) {
            fail("button " + quotedText(token) + " is not 0 (left), 1 (right) or 2 (middle)");
        }
        command.button = *button;
    }

    void parseTouch(InputCommand& command) {
        const std::string_view action = need("'down', 'move' or 'up'");
        if (action == "down") {
            command.kind = Kind::TouchDown;
        } else if (action == "move") {
            command.kind = Kind::TouchMove;
        } else if (action == "up") {
            command.kind = Kind::TouchUp;
        } else {
            wrong("'down', 'move' or 'up'", action);
        }
        // The id and both coordinates are required for all three actions, up included, which is
        // the layout formatInputCommand writes.
        const std::string_view token = need("a touch id");
        const std::optional<int> id = parseNumber<int>(token);
        if (!id || *id < 0) fail("touch id " + quotedText(token) + " is not a whole number >= 0");
        command.touchId = *id;
        command.x = finite("x", need("x"));
        command.y = finite("y", need("y"));
    }

    void parseFocus(InputCommand& command) {
        const std::string_view change = need("'lost' or 'gained'");
        if (change == "lost") {
            command.kind = Kind::FocusLost;
        } else if (change == "gained") {
            command.kind = Kind::FocusGained;
        } else {
            wrong("'lost' or 'gained'", change);
        }
    }

    void parsePad(InputCommand& command) {
        const std::string_view part = need("'axis' or 'button'");
        if (part == "axis") {
            command.kind = Kind::PadAxisValue;
            const std::string_view name = need("a pad axis");
            const std::optional<PadAxis> axis = padAxisFromName(name);
            if (!axis) fail("unknown pad axis " + quotedText(name) + "; expected " + padNames<PadAxis>(padAxisCount, padAxisName));
            command.padAxis = *axis;
            const std::string_view token = need("axis value");
            command.value = finite("axis value", token);
            // The low bound depends on the axis: -0.5 is accepted for an ordinary axis but refused
            // for a trigger, which runs from 0 to 1.
            const float low = isTrigger(*axis) ? 0.0f : -1.0f;
            if (command.value < low || command.value > 1) {
                fail("axis value " + std::string(token) + " is outside [" + (isTrigger(*axis) ? "0" : "-1") + ", 1] for " +
                     quotedText(name));
            }
        } else if (part == "button") {
            const std::string_view name = need("a pad button");
            const std::optional<PadButton> button = padButtonFromName(name);
            if (!button) {
                fail("unknown pad button " + quotedText(name) + "; expected " + padNames<PadButton>(padButtonCount, padButtonName));
            }
            command.padButton = *button;
            const std::string_view action = need("'down' or 'up'");
            if (action == "down") {
                command.kind = Kind::PadButtonDown;
            } else if (action == "up") {
                command.kind = Kind::PadButtonUp;
            } else {
                wrong("'down' or 'up'", action);
            }
        } else {
            wrong("'axis' or 'button'", part);
        }
    }

    // Object names may contain spaces, so the path is everything after "click".
    void parseClick(InputCommand& command) {
        command.kind = Kind::Click;
        // Starts at pos_, just past the word click, and keeps inner blanks, so a path such as Main
        // Menu/Play stays whole.
        const std::string_view path = trim(text_.substr(pos_));
        if (path.empty()) fail("expected an object path after 'click'");
        command.path = path;
        // The path was taken without next(), so the cursor is moved to the end by hand; otherwise
        // expectEnd would report the path as unexpected text.
        pos_ = text_.size();
    }

    void parseDump(InputCommand& command) {
        command.kind = Kind::Dump;
        const std::string_view what = need("what to dump");
        if (!isLetters(what)) fail("what to dump must be a word of letters, got " + quotedText(what));
        command.what = what;
        while (const std::optional<std::string_view> token = next()) {
            const std::size_t equals = token->find('=');
            const std::string_view filter = token->substr(0, equals);
            std::string* field = nullptr;
            if (filter == "tag") field = &command.tagFilter;
            if (filter == "name") field = &command.nameFilter;
            // A bare tag has no equals sign: substr(0, npos) is then the whole token and field
            // gets set, so npos needs its own test. Only the first = splits, so in name=a=b the
            // value is a=b.
            if (field == nullptr || equals == std::string_view::npos) {
                fail("unknown dump filter " + quotedText(*token) + "; expected tag=<Tag> or name=<Name>");
            }
            const std::string_view value = token->substr(equals + 1);
            if (value.empty()) fail("dump filter " + quotedText(*token) + " has no value");
            // An empty field means not given yet, which holds because empty values were refused
            // just above.
            if (!field->empty()) fail("dump filter " + quotedText(filter) + " is given twice");
            *field = value;
        }
    }

    std::string_view fileName_;
    int line_;
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t commandStart_ = 0;
};

}  // namespace

// The result holds copies of the words it took from text, so the script may outlive it;
// loadInputScript needs that, as its buffer is local. Times are not compared between lines, so a
// later line may have an earlier time.
InputScript parseInputScript(std::string_view text, std::string_view fileName) {
    if (text.size() > inputScriptMaxBytes) {
        throw InputScriptError(std::string(fileName) + ": script is larger than " + std::to_string(inputScriptMaxBytes >> 20) + " MiB");
    }
    InputScript script;
    std::map<std::string, int, std::less<>> settingLines;
    int lineNumber = 0;
    // A newline ends a line; it does not start another one.
    for (std::size_t start = 0; start < text.size();) {
        // On a last line without a newline find gives npos, and min ends the line at the end of
        // the text; start then passes the size and the loop stops. "a\nb" and "a\nb\n" both have
        // two lines.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // CRLF files leave a carriage return here, which is not among the blanks and would stick
        // to the last token.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Checked before the comment is cut, so a long comment counts towards the limit too.
        if (line.size() > inputScriptMaxLineBytes) {
            throw errorAt(
                fileName, lineNumber,
                "line is " + std::to_string(line.size()) + " bytes long; the limit is " + std::to_string(inputScriptMaxLineBytes));
        }
        // Without a # find gives npos and substr keeps the whole line. There is no quoting or
        // escape: a # starts a comment wherever it stands, in a path as well.
        line = line.substr(0, line.find('#'));
        LineParser(fileName, lineNumber, line).parseInto(script, settingLines);
    }
    return script;
}

InputScript loadInputScript(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError("cannot open input script '" + fileName + "'");
    // Stop reading once past the limit; parsing then refuses the script.
    std::string text;
    std::array<char, 1 << 16> chunk{};
    // A chunk is 65536 bytes and the test is <=, so a file of exactly the limit is still read to
    // its end, and a larger one stops at most one chunk past it.
    while (in && text.size() <= inputScriptMaxBytes) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file sets the eof and fail bits but not bad, so only a real read
    // error throws here.
    if (in.bad()) throw InputScriptError("cannot read input script '" + fileName + "'");
    return parseInputScript(text, fileName);
}

// Writes the words in the order the parser reads them, so a change on one side needs the same on
// the other. It uses only the fields of c.kind: a pointer button line leaves out the position,
// even where the command has one.
std::string formatInputCommand(const InputCommand& c) {
    std::string words;
    switch (c.kind) {
        case Kind::KeyDown: words = "key down " + std::string(keyName(c.key)); break;
        case Kind::KeyUp: words = "key up " + std::string(keyName(c.key)); break;
        case Kind::Axis: words = "axis " + c.axis + " " + shortestText(c.value); break;
        case Kind::PointerMove: words = "pointer move " + position(c); break;
        case Kind::PointerDown: words = "pointer down " + std::to_string(c.button); break;
        case Kind::PointerUp: words = "pointer up " + std::to_string(c.button); break;
        case Kind::TouchDown: words = "touch down " + std::to_string(c.touchId) + " " + position(c); break;
        case Kind::TouchMove: words = "touch move " + std::to_string(c.touchId) + " " + position(c); break;
        case Kind::TouchUp: words = "touch up " + std::to_string(c.touchId) + " " + position(c); break;
        case Kind::FocusLost: words = "focus lost"; break;
        case Kind::FocusGained: words = "focus gained"; break;
        case Kind::PadAxisValue: words = "pad axis " + std::string(padAxisName(c.padAxis)) + " " + shortestText(c.value); break;
        case Kind::PadButtonDown: words = "pad button " + std::string(padButtonName(c.padButton)) + " down"; break;
        case Kind::PadButtonUp: words = "pad button " + std::string(padButtonName(c.padButton)) + " up"; break;
        case Kind::Click: words = "click " + c.path; break;
        case Kind::Dump:
            words = "dump " + c.what;
            // An empty filter is left out, because the parser refuses tag= without a value.
            if (!c.tagFilter.empty()) words += " tag=" + c.tagFilter;
            if (!c.nameFilter.empty()) words += " name=" + c.nameFilter;
            break;
        case Kind::Quit: words = "quit"; break;
    }
    return shortestText(c.time) + " " + words;
}

// Writes only what was given. The optional is tested rather than the number in it, so a seed of 0
// still gets its line, while an absent seed gets none.
std::vector<std::string> formatInputScriptSettings(const InputScriptSettings& settings) {
    std::vector<std::string> lines;
    if (settings.seed) lines.push_back("seed " + std::to_string(*settings.seed));
    if (settings.platform) lines.push_back("platform " + std::string(platformName(*settings.platform)));
    if (settings.screen) {
        // The parser wants whole pixels, but the size is held as floats: lround makes 1080.0 print
        // as 1080, where to_string on the float would give 1080.000000.
        lines.push_back("screen " + std::to_string(std::lround(settings.screen->x)) + "x" +
                        std::to_string(std::lround(settings.screen->y)));
    }
    if (!settings.scene.empty()) lines.push_back("scene " + settings.scene);
    return lines;
}

}  // namespace engine
