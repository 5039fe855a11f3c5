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

std::uint64_t ownerKey(ObjectId id) { return (static_cast<std::uint64_t>(id.generation) << 32) | id.index; }

// Soonest on top of the heap.
constexpr auto later = [](const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); };
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : slots_) {
        if (e && e->routine) e->routine.destroy();
    }
}

std::uint32_t Scheduler::add(std::unique_ptr<Entry> entry, const Component* owner) {
    entry->order = ++made_;
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::move(entry));
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = std::move(entry);
    }
    if (owner) byOwner_[ownerKey(owner->id())].push_back(slot);
    return slot;
}

Scheduler::Entry* Scheduler::resolve(std::uint32_t slot, std::uint64_t order) const {
    Entry* e = slot < slots_.size() ? slots_[slot].get() : nullptr;
    return e && e->order == order ? e : nullptr;
}

void Scheduler::queue(Clock clock, double due, const Entry& entry, std::uint32_t slot) {
    Queue& q = queues_[clock];
    q.heap.push_back({due, entry.order, slot});
    std::push_heap(q.heap.begin(), q.heap.end(), later);
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // Listed before its first part runs, so that the part may already stop it
    // (by deactivating its own object, say).
    auto made = std::make_unique<Entry>();
    made->owner = &owner;
    made->routine = h;
    Entry& entry = *made;
    const std::uint32_t slot = add(std::move(made), &owner);
    if (!resume(entry) || entry.cancelled) {
        release(slot);
        return;
    }
    arm(entry, slot);
}

void Scheduler::invoke(Component& owner, std::function<void()> fn, double delay, double period) {
    auto made = std::make_unique<Entry>();
    made->owner = &owner;
    made->call = std::move(fn);
    made->period = period;
    const Entry& entry = *made;
    queue(GameClock, time_.time() + std::max(0.0, delay), entry, add(std::move(made), &owner));
}

void Scheduler::invokeUnowned(std::function<void()> fn, double delay) {
    auto made = std::make_unique<Entry>();
    made->owned = false;
    made->call = std::move(fn);
    const Entry& entry = *made;
    queue(GameClock, time_.time() + std::max(0.0, delay), entry, add(std::move(made), nullptr));
}

std::vector<std::uint32_t> Scheduler::slotsOf(const Component& owner) const {
    auto it = byOwner_.find(ownerKey(owner.id()));
    return it == byOwner_.end() ? std::vector<std::uint32_t>{} : it->second;
}

void Scheduler::stopRoutines(const Component& owner) {
    for (std::uint32_t slot : slotsOf(owner)) {
        Entry* e = slots_[slot].get();
        if (!e || !e->routine || e->cancelled) continue;
        e->cancelled = true;
        // A routine that stops itself is released once it hands control back.
        if (!e->running) release(slot);
    }
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (std::uint32_t slot : slotsOf(owner)) {
        Entry* e = slots_[slot].get();
        if (e && e->call) release(slot);
    }
}

void Scheduler::forget(const Component& owner) {
    // Most components own nothing here; one look-up tells.
    if (!byOwner_.contains(ownerKey(owner.id()))) return;
    stopRoutines(owner);
    cancelInvokes(owner);
}

std::size_t Scheduler::pendingRoutines() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](auto& e) { return e && e->routine && !e->cancelled; }));
}

std::size_t Scheduler::pendingCalls() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](auto& e) { return e && e->call; }));
}

void Scheduler::arm(Entry& entry, std::uint32_t slot) {
    const Wait& w = entry.routine.promise().wait;
    switch (w.kind) {
        case WaitKind::NextFrame: queue(FrameClock, static_cast<double>(time_.frameCount() + 1), entry, slot); break;
        case WaitKind::GameSeconds: queue(GameClock, time_.time() + w.seconds, entry, slot); break;
        case WaitKind::RealSeconds: queue(RealClock, time_.unscaledTime() + w.seconds, entry, slot); break;
    }
}

double Scheduler::now(Clock clock) const {
    switch (clock) {
        case GameClock: return time_.time() + dueTolerance;
        case RealClock: return time_.unscaledTime() + dueTolerance;
        default: return static_cast<double>(time_.frameCount());
    }
}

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

void Scheduler::release(std::uint32_t slot) {
    std::unique_ptr<Entry> e = std::move(slots_[slot]);
    if (e->routine) e->routine.destroy();
    if (e->owned) {
        auto it = byOwner_.find(ownerKey(e->owner.id()));
        if (it != byOwner_.end()) {
            std::erase(it->second, slot);
            if (it->second.empty()) byOwner_.erase(it);
        }
    }
    // Its queue item stays behind, stale, until it surfaces or the queues are compacted.
    freeSlots_.push_back(slot);
}

void Scheduler::takeDue(Clock clock) {
    Queue& q = queues_[clock];
    const double limit = now(clock);
    while (!q.heap.empty()) {
        const Queued top = q.heap.front();
        const bool stale = resolve(top.slot, top.order) == nullptr;
        if (!stale && top.due > limit) break;
        std::pop_heap(q.heap.begin(), q.heap.end(), later);
        q.heap.pop_back();
        if (!stale) due_.push_back(top);
    }
}

void Scheduler::runDue() {
    due_.clear();
    for (int c = 0; c < clockCount; ++c) takeDue(static_cast<Clock>(c));
    std::sort(due_.begin(), due_.end(), [](const Queued& a, const Queued& b) { return a.order < b.order; });
    // Entries made while this runs wait for the next pass; each due one runs
    // once, unless an earlier one has ended it meanwhile.
    std::vector<Queued> due;
    due.swap(due_);
    for (const Queued& item : due) {
        Entry* e = resolve(item.slot, item.order);
        if (!e || e->cancelled) continue;
        if (e->owned && !e->owner) {
            release(item.slot);
            continue;
        }
        if (e->routine) {
            if (!resume(*e) || e->cancelled) {
                release(item.slot);
            } else {
                arm(*e, item.slot);
            }
            continue;
        }
        // The call may cancel itself or start others; keep it alive while it runs.
        std::function<void()> fn = e->call;
        if (e->period >= 0) {
            queue(GameClock, item.due + e->period, *e, item.slot);
        } else {
            release(item.slot);
        }
        guarded("a timed call", fn);
    }
    due.clear();
    due_.swap(due);
    compactQueues();
}

void Scheduler::compactQueues() {
    // Each live entry waits in one queue at most; the rest of the items are stale.
    std::size_t queued = 0;
    for (const Queue& q : queues_) queued += q.heap.size();
    const std::size_t live = slots_.size() - freeSlots_.size();
    if (queued <= 2 * live + 64) return;
    for (Queue& q : queues_) {
        std::erase_if(q.heap, [this](const Queued& item) { return resolve(item.slot, item.order) == nullptr; });
        std::make_heap(q.heap.begin(), q.heap.end(), later);
    }
}

}  // namespace engine
