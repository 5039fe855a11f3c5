/*
 * Records the start of collisions and trigger contacts on the object it is attached to. Both
 * engine callbacks feed one list, told apart by a flag, and a test can read the list afterwards or
 * hook in a reaction that runs during the callback.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace testing_support {

// Writes down every contact its object hears of, and may act on it.
class ContactLog : public engine::Component {
public:
    struct Entry {
        bool trigger;
        std::string other;
        engine::Vec2 point;
        engine::Vec2 normal;
    };
    std::vector<Entry> entries;
    std::function<void(ContactLog&, const engine::Collision2D&)> react;

    void onCollisionEnter(const engine::Collision2D& c) override { record(false, c); }
    void onTriggerEnter(const engine::Collision2D& c) override { record(true, c); }

    int count(bool trigger) const {
        int n = 0;
        for (const Entry& e : entries) n += e.trigger == trigger ? 1 : 0;
        return n;
    }
    int collisions() const { return count(false); }
    int triggers() const { return count(true); }

private:
    void record(bool trigger, const engine::Collision2D& c) {
        // The name is copied, so an entry stays readable after the other object is destroyed.
        entries.push_back({trigger, c.other ? c.other->name() : std::string("(gone)"), c.point, c.normal});
        // Runs after the entry is stored, so the reaction finds the current contact at the back of
        // the list.
        if (react) react(*this, c);
    }
};

}  // namespace testing_support
