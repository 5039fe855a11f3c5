#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WindowControl;

// Where the game runs. Phones are the target; the editor kind is the
// development build, which some development switches read.
enum class PlatformKind { Android, IPhone, Editor, Desktop };

std::string_view platformName(PlatformKind kind);
// The platform of that name in any case ("desktop", "Desktop"), or none.
std::optional<PlatformKind> platformFromName(std::string_view name);

struct App {
    std::string version = SNOWFRONT_VERSION;
    PlatformKind platform = PlatformKind::Android;
    // The player can leave the game from its own menus; a browser tab has
    // nothing to quit to (the page closes it).
    bool canQuit = true;
    // The desktop window the game runs in, which it may switch to full screen;
    // null headless, on a phone and in a browser.
    WindowControl* window = nullptr;

    bool isEditor() const { return platform == PlatformKind::Editor; }
    bool isPhone() const { return platform == PlatformKind::Android || platform == PlatformKind::IPhone; }
};

}  // namespace engine
