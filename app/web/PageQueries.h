#pragma once

#include "engine/runner/Dumps.h"

namespace engine {
class Engine;
}

// Test pages only: lets the page ask the running game for what a script's
// `dump` line would write (`Module.ccall("snowfront_query", "string",
// ["string", "string", "string"], [what, tag, name])`, JSON text), or where an
// object lies on the page (what "rect", name its path), so that a browser test
// can tap the game's controls and read the player's record. `dumps` are what
// a script's dump lines could name.
void exposePageQueries(engine::Engine& engine, const engine::Dumps& dumps);
