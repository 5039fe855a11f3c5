/*
 * Gives physics tests an engine that has the physics system added and a scene to fill from code. A
 * test makes an object, gives it a body and colliders, attaches a contact log if it wants to hear
 * of contacts, then advances time by whole physics steps and reads the results.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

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
#include "tests/support/ContactLog.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// An engine with physics over an empty scene, and helpers that build bodies in code.
class PhysicsTest : public ::testing::Test {
protected:
    // The engine and the physics system are members, so they are already built when this body
    // registers the component types.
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
    // Attach it before stepping; contacts that began earlier are not in the log.
    ContactLog* log(engine::GameObject* o) { return o->addComponent<ContactLog>(); }

    testing_support::TestEngine t;
    // Must stay below the engine, because members are initialised in declaration order and this
    // one is added to it.
    engine::Physics2D& physics = t->addSystem<engine::Physics2D>(*t);
};

}  // namespace testing_support
