#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// The per-frame hooks a frame runs over every component that has one.
enum class Phase : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t phaseCount = 3;
inline constexpr std::uint8_t allPhases = (1u << phaseCount) - 1;
constexpr std::uint8_t phaseBit(Phase phase) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase)); }

// Which hooks a component class overrides: the others are empty, and its
// components need not be visited for them.
template <class T>
constexpr std::uint8_t phasesOverriddenBy() {
    using Hook = void (Component::*)();
    std::uint8_t bits = 0;
    if (!std::is_same_v<decltype(&T::fixedUpdate), Hook>) bits |= phaseBit(Phase::FixedUpdate);
    if (!std::is_same_v<decltype(&T::update), Hook>) bits |= phaseBit(Phase::Update);
    if (!std::is_same_v<decltype(&T::lateUpdate), Hook>) bits |= phaseBit(Phase::LateUpdate);
    return bits;
}

// The components of a scene that take part in one phase, in the order they
// joined the scene (each has a number that only grows), so that a phase runs
// them as a walk of the scene's whole list would. Joining at the end and
// leaving are cheap; a component that joins in the middle of a run is met
// if it comes after the one being run, as in that walk.
class PhaseList {
public:
    void join(Component& component, std::uint64_t order);
    void leave(std::uint64_t order);
    // Everyone leaves at once (a scene torn down); their own marks are theirs to drop.
    void clear();

    // Calls fn on every member whose order is below `limit` (those that joined
    // the scene during the run wait for the next one) and that `runnable`
    // still accepts when its turn comes.
    template <class Runnable, class Fn>
    void run(std::uint64_t limit, Runnable&& runnable, Fn&& fn);

private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null once it left
    };
    std::size_t firstAtOrAfter(std::uint64_t order) const;
    void compact();

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::uint64_t inserts_ = 0;  // joins that moved later entries
    int running_ = 0;
};

template <class Runnable, class Fn>
void PhaseList::run(std::uint64_t limit, Runnable&& runnable, Fn&& fn) {
    if (running_ == 0 && holes_ > entries_.size() / 4) compact();
    ++running_;
    std::size_t i = 0;
    std::uint64_t seen = inserts_;
    std::uint64_t last = 0;
    bool any = false;
    while (true) {
        // A join in the middle moved the entries: find the place again by order.
        if (seen != inserts_) {
            seen = inserts_;
            i = any ? firstAtOrAfter(last + 1) : 0;
        }
        if (i >= entries_.size() || entries_[i].order >= limit) break;
        const Entry entry = entries_[i++];
        last = entry.order;
        any = true;
        if (entry.component && runnable(*entry.component)) fn(*entry.component);
    }
    --running_;
}

}  // namespace engine
