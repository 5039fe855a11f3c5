#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Timed routines, delayed calls and repeating calls, all on the engine's
// clocks. Each entry has an owner component; a routine ends when its owner is
// destroyed or deactivated, a call only when its owner is destroyed.
//
// Entries wait in one queue per clock, ordered by due time, and are listed by
// owner, so a frame touches only what is due and an owner's going touches
// only its own entries. Whatever is due in a frame runs in the order the
// entries were made.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait.
    void start(Component& owner, Routine routine);
    void invoke(Component& owner, std::function<void()> fn, double delay, double period);
    // Calls that no component owns (delayed destruction).
    void invokeUnowned(std::function<void()> fn, double delay);

    void stopRoutines(const Component& owner);
    void cancelInvokes(const Component& owner);
    void forget(const Component& owner);  // both, when the owner goes

    // Resumes every routine whose wait is over and runs every call that is due.
    void runDue();

    std::size_t pendingRoutines() const;
    std::size_t pendingCalls() const;

private:
    struct Entry {
        std::uint64_t order = 0;  // creation order, unique
        Handle<Component> owner;
        bool owned = true;
        Routine::Handle routine;     // a routine, or
        std::function<void()> call;  // a call
        double period = -1;          // repeating calls only
        bool cancelled = false;
        bool running = false;
    };
    // An entry's place in a clock's queue; stale once its entry is gone.
    struct Queued {
        double due;  // seconds on the queue's clock, or a frame number
        std::uint64_t order;
        std::uint32_t slot;
    };
    struct Queue {
        std::vector<Queued> heap;  // soonest first
    };
    enum Clock { GameClock, RealClock, FrameClock, clockCount };

    std::uint32_t add(std::unique_ptr<Entry> entry, const Component* owner);
    Entry* resolve(std::uint32_t slot, std::uint64_t order) const;
    void queue(Clock clock, double due, const Entry& entry, std::uint32_t slot);
    void arm(Entry& entry, std::uint32_t slot);
    double now(Clock clock) const;
    void takeDue(Clock clock);
    void compactQueues();
    // Resumes once; returns false when the routine is finished.
    bool resume(Entry& entry);
    void release(std::uint32_t slot);
    std::vector<std::uint32_t> slotsOf(const Component& owner) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> slots_;  // null where free
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byOwner_;
    Queue queues_[clockCount];
    std::vector<Queued> due_;  // this pass's due entries, reused
    std::uint64_t made_ = 0;
};

}  // namespace engine
