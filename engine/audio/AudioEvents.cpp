#include "engine/audio/AudioEvents.h"

#include <map>

namespace engine {
namespace {

struct Listeners {
    std::map<int, AudioEvents::Listener> byId;
    int nextId = 1;
};

Listeners& listeners() {
    static Listeners l;
    return l;
}

}  // namespace

int AudioEvents::addListener(Listener listener) {
    Listeners& l = listeners();
    int id = l.nextId++;
    l.byId.emplace(id, std::move(listener));
    return id;
}

void AudioEvents::removeListener(int id) { listeners().byId.erase(id); }

void AudioEvents::emit(const AudioEvent& event) {
    // A copy, so that a listener may remove itself (or others) while called.
    const auto current = listeners().byId;
    for (const auto& [id, listener] : current) listener(event);
}

}  // namespace engine
