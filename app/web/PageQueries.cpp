#include "app/web/PageQueries.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/runner/HeadlessRunner.h"
#include "engine/services/GameError.h"

namespace {

engine::Engine* queried = nullptr;  // the page's one engine, which lives as long as the page
std::string answer;                 // the last answer, valid until the next query

}  // namespace

void exposePageQueries(engine::Engine& engine) { queried = &engine; }

// A refused query answers {"error": why}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* snowfront_query(const char* what, const char* tag, const char* name) {
    nlohmann::json result;
    if (!queried) {
        result = {{"error", "the game has not started"}};
    } else {
        try {
            result = engine::HeadlessRunner::dump(*queried, what ? what : "", engine::DumpRequest{tag ? tag : "", name ? name : ""});
        } catch (const engine::GameError& e) {
            result = {{"error", e.what()}};
        }
    }
    answer = result.dump();
    return answer.c_str();
}
