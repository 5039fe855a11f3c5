#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Timed routines, delayed calls and repeating calls, all on the engine's
// clocks. Each entry has an owner component; a routine ends when its owner is
// destroyed or deactivated, a call only when its owner is destroyed.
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

private:
    struct Entry {
        Handle<Component> owner;
        bool owned = true;
        Routine::Handle routine;       // a routine, or
        std::function<void()> call;    // a call
        double period = -1;            // repeating calls only
        WaitKind clock = WaitKind::GameSeconds;
        double due = 0;
        std::int64_t readyFrame = 0;   // NextFrame waits
        bool cancelled = false;
        bool running = false;
    };

    void arm(Entry& entry);
    bool isDue(const Entry& entry) const;
    bool ownerAlive(const Entry& entry) const;
    // Resumes once; returns false when the routine is finished.
    bool resume(Entry& entry);
    void release(Entry& entry);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;  // runDue or start is on the stack: defer erasing
};

}  // namespace engine
