#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Clock readings are sums of frame durations; this absorbs their round-off so
// that a 0.2 s wait at 60 frames a second ends on the twelfth frame.
constexpr double dueTolerance = 1e-9;
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : entries_) release(*e);
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // Listed before its first part runs, so that the part may already stop it
    // (by deactivating its own object, say).
    entries_.push_back(std::make_unique<Entry>());
    Entry& entry = *entries_.back();
    entry.owner = &owner;
    entry.routine = h;
    if (!resume(entry) || entry.cancelled) {
        release(entry);
        return;
    }
    arm(entry);
}

void Scheduler::invoke(Component& owner, std::function<void()> fn, double delay, double period) {
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->call = std::move(fn);
    entry->period = period;
    entry->due = time_.time() + std::max(0.0, delay);
    entries_.push_back(std::move(entry));
}

void Scheduler::invokeUnowned(std::function<void()> fn, double delay) {
    auto entry = std::make_unique<Entry>();
    entry->owned = false;
    entry->call = std::move(fn);
    entry->due = time_.time() + std::max(0.0, delay);
    entries_.push_back(std::move(entry));
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owned && e->routine && e->owner.id() == owner.id()) {
            e->cancelled = true;
            if (!e->running) release(*e);
        }
    }
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owned && e->call && e->owner.id() == owner.id()) e->cancelled = true;
    }
}

void Scheduler::forget(const Component& owner) {
    stopRoutines(owner);
    cancelInvokes(owner);
}

std::size_t Scheduler::pendingRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->routine && !e->cancelled; }));
}

void Scheduler::arm(Entry& entry) {
    const Wait& w = entry.routine.promise().wait;
    entry.clock = w.kind;
    switch (w.kind) {
        case WaitKind::NextFrame: entry.readyFrame = time_.frameCount() + 1; break;
        case WaitKind::GameSeconds: entry.due = time_.time() + w.seconds; break;
        case WaitKind::RealSeconds: entry.due = time_.unscaledTime() + w.seconds; break;
    }
}

bool Scheduler::isDue(const Entry& entry) const {
    if (entry.call) return time_.time() + dueTolerance >= entry.due;
    switch (entry.clock) {
        case WaitKind::NextFrame: return time_.frameCount() >= entry.readyFrame;
        case WaitKind::GameSeconds: return time_.time() + dueTolerance >= entry.due;
        case WaitKind::RealSeconds: return time_.unscaledTime() + dueTolerance >= entry.due;
    }
    return false;
}

bool Scheduler::ownerAlive(const Entry& entry) const { return !entry.owned || static_cast<bool>(entry.owner); }

bool Scheduler::resume(Entry& entry) {
    entry.running = true;
    entry.routine.resume();
    entry.running = false;
    if (auto failure = entry.routine.promise().failure) {
        guarded("a timed routine", [&] { std::rethrow_exception(failure); });
        return false;
    }
    return !entry.routine.done();
}

void Scheduler::release(Entry& entry) {
    if (entry.routine) entry.routine.destroy();
    entry.routine = {};
    entry.call = nullptr;
    entry.cancelled = true;
}

void Scheduler::runDue() {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled) continue;
        if (!ownerAlive(e)) {
            release(e);
            continue;
        }
        if (!isDue(e)) continue;
        if (e.routine) {
            if (!resume(e) || e.cancelled) {
                release(e);
            } else {
                arm(e);
            }
        } else {
            // The call may cancel itself or start others; keep it alive while it runs.
            std::function<void()> fn = e.call;
            if (e.period >= 0) {
                e.due += e.period;
            } else {
                e.cancelled = true;
            }
            guarded("a timed call", fn);
        }
    }
    --depth_;
    if (depth_ == 0) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](auto& e) {
                                          if (e->cancelled) {
                                              if (e->routine) e->routine.destroy();
                                              return true;
                                          }
                                          return false;
                                      }),
                       entries_.end());
    }
}

}  // namespace engine
