#include "app/web/PageQueries.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/services/GameError.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Engine* queried = nullptr;   // the page's one engine, which lives as long as the page
std::optional<engine::Dumps> dumps;  // what the queries may name, kept with the engine
std::string answer;                  // the last answer, valid until the next query

// Where the object at `path` lies on the page, in CSS pixels, for a test's finger.
nlohmann::json rectOnPage(engine::Engine& engine, const std::string& path) {
    const engine::GameObject* object = engine.find(path);
    if (!object) throw engine::GameError("no object at '" + path + "'");
    const engine::SdlWindow& window = engine::SdlWindow::current();
    const float scale = window.windowSize().x / window.gameSize().x;
    const engine::Rect r = engine::RectTransform::rectOf(*object);
    return {{"x", r.x * scale}, {"y", r.y * scale}, {"w", r.w * scale}, {"h", r.h * scale}, {"active", object->activeInHierarchy()}};
}

}  // namespace

void exposePageQueries(engine::Engine& engine, const engine::Dumps& names) {
    queried = &engine;
    dumps = names;
}

// "rect" with an object's path as `name` answers where it lies on the page;
// anything else, what a script's dump line would. A refused query answers
// {"error": why}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* snowfront_query(const char* what, const char* tag, const char* name) {
    nlohmann::json result;
    if (!queried) {
        result = {{"error", "the game has not started"}};
    } else {
        try {
            const std::string kind = what ? what : "";
            const engine::DumpRequest request{tag ? tag : "", name ? name : ""};
            result = kind == "rect" ? rectOnPage(*queried, request.name) : dumps->write(*queried, kind, request);
        } catch (const engine::GameError& e) {
            result = {{"error", e.what()}};
        }
    }
    answer = result.dump();
    return answer.c_str();
}
