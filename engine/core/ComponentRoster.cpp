/*
 * Keeps the list dense: joining appends, and leaving moves the last item into the gap.
 */
#include "engine/core/ComponentRoster.h"

namespace engine {

std::size_t ComponentRoster::newKind() {
    static std::size_t kinds = 0;
    return kinds++;
}

ComponentRoster::~ComponentRoster() {
    // Components that outlive the engine must not try to leave it later.
    for (Item& item : items_) item.place->roster_ = nullptr;
}

void RosterPlace::join(ComponentRoster& roster, Component& component) {
    if (roster_ == &roster) return;
    leave();
    roster_ = &roster;
    slot_ = roster.items_.size();
    roster.items_.push_back({&component, this});
}

void RosterPlace::leave() {
    if (!roster_) return;
    auto& items = roster_->items_;
    // With A, B, C listed, A leaving slot 0 gives C, B, and C's place must learn its new slot 0
    // before the list shrinks.
    items[slot_] = items.back();
    items[slot_].place->slot_ = slot_;
    items.pop_back();
    roster_ = nullptr;
}

}  // namespace engine
