#include "engine/physics/LoneKinematicBodies.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Box2DInterop.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

bool positiveZero(float f) { return f == 0 && !std::signbit(f); }

// How far a dynamic body's broad-phase boxes may reach past its fixtures'
// own: the tree keeps a box until it is five margins too wide, and widens it
// ahead by four times the last move of the body's origin, which is the move
// of its centre (at most Box2D's cap per step) plus the swing of its centre
// of mass about the origin.
float broadPhaseReach(const b2Body& body) {
    const float swing = 2 * body.GetLocalCenter().Length();
    return 5 * b2_aabbExtension + b2_aabbMultiplier * (b2_maxTranslation + swing);
}

}  // namespace

void LoneKinematicBodies::setAside(const std::vector<PhysicsBody*>& bodies, const b2World& world) {
    dynamic_.clear();
    for (PhysicsBody* record : bodies) {
        const b2Body& body = *record->body();
        if (!body.IsEnabled() || body.GetType() == b2_staticBody) continue;
        if (body.GetType() == b2_dynamicBody) {
            // Asleep too: a contact with it that Box2D leaves alone would come alive with an awake neighbour.
            dynamic_.push_back(&body);
            record->stillAtLastStep = false;
        } else if (body.IsAwake() && standsApart(*record)) {
            record->setAside = true;
            aside_.push_back(record);
        }
    }
    if (aside_.empty()) return;
    for (const b2Body* body : dynamic_) keepReachable(*body, world);
    std::erase_if(aside_, [](const PhysicsBody* record) { return !record->setAside; });
    for (PhysicsBody* record : aside_) record->body()->SetAwake(false);
}

void LoneKinematicBodies::restore() {
    for (PhysicsBody* record : aside_) {
        record->body()->SetAwake(true);
        record->setAside = false;
    }
    aside_.clear();
}

bool LoneKinematicBodies::standsApart(PhysicsBody& record) const {
    const b2Body& body = *record.body();
    const b2Vec2 v = body.GetLinearVelocity();
    // Putting a body to sleep writes a positive zero over its velocity.
    const bool still = positiveZero(v.x) && positiveZero(v.y) && positiveZero(body.GetAngularVelocity());
    // A body that moved in its last step has not yet taken the end of that step as the start of the next.
    if (!std::exchange(record.stillAtLastStep, still) || !still) return false;
    // Anything it touches may join its island.
    if (body.GetContactList() || body.GetJointList()) return false;
    // The solve adds a zero move to the pose, which turns a negative zero
    // positive, and takes the origin back from the centre of mass, which rounds.
    const b2Vec2 centre = body.GetWorldCenter();
    const float angle = body.GetAngle();
    const b2Vec2 local = body.GetLocalCenter();
    return centre.x != 0 && centre.y != 0 && !(angle == 0 && std::signbit(angle)) && local.x == 0 && local.y == 0;
}

void LoneKinematicBodies::keepReachable(const b2Body& dynamic, const b2World& world) {
    const b2Fixture* first = dynamic.GetFixtureList();
    if (!first) return;
    b2AABB box = first->GetAABB(0);
    for (const b2Fixture* f = first; f; f = f->GetNext()) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) box.Combine(f->GetAABB(child));
    }
    const float reach = broadPhaseReach(dynamic);
    const b2Vec2 margin(reach, reach);
    forEachFixtureIn(world, b2AABB{box.lowerBound - margin, box.upperBound + margin}, [](b2Fixture& near) {
        recordOf(*near.GetBody())->setAside = false;
        return true;
    });
}

}  // namespace engine
