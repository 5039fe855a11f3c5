#include "tests/support/PhysicsTest.h"

namespace physics_test {
namespace {

using testing_support::ContactLog;
using testing_support::PhysicsTest;

// A soldier standing still for seconds must still feel a blast area or a
// pickup that appears on him.
TEST_F(PhysicsTest, ShapeAppearingOnABodyThatStoodStillForSecondsTouchesIt) {
    engine::GameObject* soldier = object("Soldier", {0, 0});
    soldier->addComponent<engine::Rigidbody2D>();
    circle(soldier, 0.4f);
    ContactLog* heard = log(soldier);
    steps(300);
    for (bool trigger : {true, false}) {
        engine::GameObject* blast = object(trigger ? "Blast" : "Crate", {0.2f, 0});
        circle(blast, 1, trigger);
        steps(2);
        EXPECT_EQ(heard->count(trigger), 1) << (trigger ? "trigger" : "collision");
        t->destroy(blast);
        steps(300);
    }
}

}  // namespace
}  // namespace physics_test
