/*
 * Blinks a note off and on in a coroutine: tell starts flash unless one is already running, and a
 * flag shared by the two keeps a second tap from starting another.
 */
#include "game/missions/LockHint.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
// Three rounds of 0.12 seconds off and 0.12 on take about 0.72 seconds.
constexpr int flashes = 3;
constexpr double flashSeconds = 0.12;
}  // namespace

void LockHint::describe(engine::Fields<LockHint>& f) { f("note", &LockHint::note); }

void LockHint::tell() {
    if (!note || flashing_) return;
    startRoutine(flash());
}

engine::Routine LockHint::flash() {
    flashing_ = true;
    for (int i = 0; i < flashes; ++i) {
        if (note) note->setActive(false);
        co_await engine::realSeconds(flashSeconds);
        if (note) note->setActive(true);
        co_await engine::realSeconds(flashSeconds);
    }
    flashing_ = false;
}

}  // namespace game
