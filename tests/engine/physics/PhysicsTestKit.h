/*
 * Gives physics tests an engine with a Physics2D system, short helpers that build objects, and a
 * component that records contacts. A test creates an object, adds a body and colliders to it, and
 * then calls steps(); the helpers write their settings after the component has been added. The
 * contacts met in those steps reach ContactLog through its enter callbacks and are counted
 * afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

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
    // Left empty, the log only records. When set, it runs after the entry is stored, so it can
    // already count the contact it is called for.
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
        // Copies the name instead of keeping a pointer, so an entry can still be read after the
        // other object is destroyed.
        entries.push_back({trigger, c.other ? c.other->name() : std::string("(gone)"), c.point, c.normal});
        if (react) react(*this, c);
    }
};

// Names parameterised tests after their cases' own `name`.
struct CaseName {
    // Takes any case type whose `name` converts to std::string. GoogleTest needs the names to be
    // unique within a suite.
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the engine exists before the component
    // types are registered. Registration is repeated for each test.
    PhysicsTest() {
        engine::registerPhysicsComponents();
        engine::Registry::global().add<ContactLog>("PhysicsContactLog");
    }

    // Frames of one physics step each.
    void steps(int n) { t.frames(n, engine::Time::fixedDeltaTime); }

    engine::GameObject* object(const std::string& name, engine::Vec2 position, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = t.scene().createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    engine::Rigidbody2D* rigidbody(engine::GameObject* o, engine::BodyType type) {
        auto* rb = o->addComponent<engine::Rigidbody2D>();
        rb->bodyType = type;
        return rb;
    }
    engine::CircleCollider2D* circle(engine::GameObject* o, float radius, bool trigger = false) {
        auto* c = o->addComponent<engine::CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    engine::BoxCollider2D* box(engine::GameObject* o, engine::Vec2 size, bool trigger = false) {
        auto* c = o->addComponent<engine::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    ContactLog* log(engine::GameObject* o) { return o->addComponent<ContactLog>(); }

    // Has to stay above `physics`, whose initialiser uses it.
    testing_support::TestEngine t;
    engine::Physics2D& physics = t->addSystem<engine::Physics2D>(*t);
};

}  // namespace physics_test
