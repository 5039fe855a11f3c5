#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// What a script's dump line narrows its dump to.
struct DumpRequest {
    std::string tag;
    std::string name;
};

// What a script's `dump <what>` line can write, by name: the engine's "objects"
// and whatever the game adds ("player", "state", "stats").
class Dumps {
public:
    using Provider = std::function<nlohmann::json(Engine&, const DumpRequest&)>;

    explicit Dumps(std::map<std::string, Provider> extra = {});

    bool has(const std::string& what) const { return providers_.count(what) > 0; }
    // What the dump line would write now; throws GameError for a name nothing dumps under.
    nlohmann::json write(Engine& engine, const std::string& what, const DumpRequest& request) const;

private:
    std::map<std::string, Provider> providers_;
};

}  // namespace engine
