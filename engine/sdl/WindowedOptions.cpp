/*
 * Turns command line arguments into options in one pass from left to right, starting from the
 * caller's defaults. Each option that takes a value pulls the next argument through a shared
 * helper, which moves the loop on past it. The first mistake ends the parse with a message in
 * `error` and no options, so a caller never sees a half-filled result. When an option is repeated,
 * the last one wins.
 */
#include "engine/sdl/WindowedOptions.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "engine/core/Screen.h"

namespace engine {
namespace {

bool parseWhole(std::string_view text, long long& out) {
    // from_chars takes no leading space or plus sign, and the end check refuses trailing text:
    // "12" passes, "12x" does not. "-3" parses but fails the sign test, and a number too large for
    // long long comes back as an error.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

std::optional<WindowedOptions> parseWindowedArguments(int argc, const char* const* argv, std::string& error, WindowedOptions defaults) {
    WindowedOptions o = std::move(defaults);
    // Starts at 0, so argv must come without the program's name, which would be refused as an
    // unknown option.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view v;
        // Takes the next argument as it stands, even one that begins with dashes. On failure
        // `error` is already set, so the branches below just return.
        auto value = [&] {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // A missing value keeps the message from value(); only text that is not a number gets the
        // one here.
        auto whole = [&](long long& out) {
            if (!value()) return false;
            if (parseWhole(v, out)) return true;
            error = std::string(arg) + " needs a whole number >= 0, not '" + std::string(v) + "'";
            return false;
        };
        long long n = 0;
        if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--editor") {
            o.editor = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--platform") {
            if (!value()) return std::nullopt;
            // An unknown name leaves o.platform empty, which is how the mistake is noticed.
            o.platform = platformFromName(v);
            if (!o.platform) {
                error = "--platform needs android, iphone, editor or desktop, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--screen") {
            if (!value()) return std::nullopt;
            const std::optional<Vec2> size = Screen::parseSize(v);
            if (!size) {
                error =
                    "--screen needs WIDTHxHEIGHT in whole pixels, such as "
                    "2400x1080, not '" +
                    std::string(v) + "'";
                return std::nullopt;
            }
            o.screen = *size;
        } else if (arg == "--scene") {
            if (!value()) return std::nullopt;
            o.scene = v;
        } else if (arg == "--content") {
            if (!value()) return std::nullopt;
            o.contentDir = v;
        } else if (arg == "--data-dir") {
            if (!value()) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--screenshot") {
            if (!value()) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--record") {
            if (!value()) return std::nullopt;
            // An empty argument counts as a value, so it gets past value() and has to be refused
            // here.
            if (v.empty()) {
                error = "--record needs a file name";
                return std::nullopt;
            }
            o.record = v;
        } else if (arg == "--frame-times") {
            if (!value()) return std::nullopt;
            if (v.empty()) {
                error = "--frame-times needs a file name";
                return std::nullopt;
            }
            o.frameTimes = v;
        } else if (arg == "--seed") {
            if (!whole(n)) return std::nullopt;
            // parseWhole let no negative through, so the cast keeps the number as typed.
            o.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--frames") {
            if (!whole(n)) return std::nullopt;
            o.frames = n;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
