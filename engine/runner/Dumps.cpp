/*
 * Finds a named function in a table and runs it on the engine to get the dump's JSON.
 */
#include "engine/runner/Dumps.h"

#include <utility>

#include "engine/runner/ObjectDump.h"
#include "engine/services/GameError.h"

namespace engine {

Dumps::Dumps(std::map<std::string, Provider> extra) : providers_(std::move(extra)) {
    // Set after the game's entries, so it replaces one of the same name.
    providers_["objects"] = [](Engine& e, const DumpRequest& r) { return dumpObjects(e, r.tag, r.name); };
}

nlohmann::json Dumps::write(Engine& engine, const std::string& what, const DumpRequest& request) const {
    const auto found = providers_.find(what);
    if (found == providers_.end()) throw GameError("nothing to dump under '" + what + "'");
    return found->second(engine, request);
}

}  // namespace engine
