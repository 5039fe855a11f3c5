/*
 * Keeps entries sorted by order and turns leavers into null holes until compaction, so that a run
 * in progress keeps its index. A join in the middle shifts later entries, and inserts_ tells the
 * run to find its place again.
 */
#include "engine/core/PhaseList.h"

#include <algorithm>

namespace engine {

std::size_t PhaseList::firstAtOrAfter(std::uint64_t order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order, [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void PhaseList::join(Component& component, std::uint64_t order) {
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({order, &component});
        return;
    }
    const std::size_t at = firstAtOrAfter(order);
    if (at < entries_.size() && entries_[at].order == order) {
        // Its old place, left earlier and not yet compacted.
        if (!entries_[at].component) --holes_;
        entries_[at].component = &component;
        return;
    }
    // With orders 2, 5 and 9, a join at 7 gets index 2 and goes in before the 9.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, &component});
    ++inserts_;
}

void PhaseList::leave(std::uint64_t order) {
    const std::size_t at = firstAtOrAfter(order);
    // An order that is absent or already a hole is ignored, so holes_ counts each hole once.
    if (at >= entries_.size() || entries_[at].order != order || !entries_[at].component) return;
    entries_[at].component = nullptr;
    ++holes_;
}

void PhaseList::clear() {
    entries_.clear();
    holes_ = 0;
}

void PhaseList::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

}  // namespace engine
