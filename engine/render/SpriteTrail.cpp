/*
 * Lays prints behind a moving object and drops them when their life is up. start sets the point
 * distance is measured from; each lateUpdate then removes expired prints from the front and lays
 * at most one new one at the back. Prints are added in time order, so expiry can stop at the first
 * live one. The box grows with each print and is rebuilt when some have gone.
 */
#include "engine/render/SpriteTrail.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
const std::size_t rosterKind = ComponentRoster::newKind();
}  // namespace

SpriteTrail::SpriteTrail() : creationOrder_(SpriteRenderer::takeCreationOrder()) {}

Color SpriteTrail::colorAt(double age) const {
    const auto a = static_cast<float>(age);
    // With life 60 and fadeOut 20, age 30 gives 1.5, clamped to 1, and age 50 gives 0.5. A fadeOut
    // of 0 would divide by zero, so the print then stays full until its life ends.
    const float left = fadeOut > 0 ? (life - a) / fadeOut : (a < life ? 1.0f : 0.0f);
    Color c = color;
    c.a *= std::clamp(left, 0.0f, 1.0f);
    return c;
}

void SpriteTrail::forEachActive(Engine& engine, const std::function<void(SpriteTrail&)>& fn) {
    const ComponentRoster& roster = engine.roster(rosterKind);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        auto& t = static_cast<SpriteTrail&>(roster.at(i));
        if (!t.isDestroying()) fn(t);
    }
}

// Lays no print itself: the first one comes once the object is `spacing` away from here.
void SpriteTrail::start() { lastAt_ = transform().position().xy(); }

void SpriteTrail::lateUpdate() {
    const double now = engine().time().time();
    bool expired = false;
    while (!prints_.empty() && now - prints_.front().laid >= life) {
        prints_.pop_front();
        expired = true;
    }
    // A box can be widened print by print but not narrowed, so a removal means going over those
    // left.
    if (expired) recomputeBounds();
    const Vec2 at = transform().position().xy();
    if (emitting && (at - lastAt_).length() >= spacing) lay();
}

void SpriteTrail::lay() {
    const Vec2 at = transform().position().xy();
    lastAt_ = at;
    prints_.push_back({at, transform().rotation(), engine().time().time()});
    // Half the diagonal covers the print at any rotation: a size of 3 by 4 reaches 2.5 each way.
    const Vec2 reach = Vec2{size.length(), size.length()} * 0.5f;
    // A lone print sets the box outright; merging it with the cleared box would take in that box's
    // corners too.
    if (prints_.size() == 1) {
        bounds_ = {at - reach, at + reach};
    } else {
        bounds_.min = {std::min(bounds_.min.x, at.x - reach.x), std::min(bounds_.min.y, at.y - reach.y)};
        bounds_.max = {std::max(bounds_.max.x, at.x + reach.x), std::max(bounds_.max.y, at.y + reach.y)};
    }
}

void SpriteTrail::recomputeBounds() {
    bounds_ = {};
    if (prints_.empty()) return;
    const Vec2 reach = Vec2{size.length(), size.length()} * 0.5f;
    bounds_ = {prints_.front().at - reach, prints_.front().at + reach};
    for (const Print& p : prints_) {
        bounds_.min = {std::min(bounds_.min.x, p.at.x - reach.x), std::min(bounds_.min.y, p.at.y - reach.y)};
        bounds_.max = {std::max(bounds_.max.x, p.at.x + reach.x), std::max(bounds_.max.y, p.at.y + reach.y)};
    }
}

void SpriteTrail::onEnable() { listed_.join(engine().roster(rosterKind), *this); }

void SpriteTrail::onDisable() { listed_.leave(); }

void SpriteTrail::describe(Fields<SpriteTrail>& f) {
    f("sprite", &SpriteTrail::sprite);
    f("color", &SpriteTrail::color);
    f("size", &SpriteTrail::size, SpriteRenderer::sizeRange);
    f("sortingOrder", &SpriteTrail::sortingOrder);
    f("spacing", &SpriteTrail::spacing, spacingRange);
    f("life", &SpriteTrail::life, secondsRange);
    f("fadeOut", &SpriteTrail::fadeOut, secondsRange);
    f("emitting", &SpriteTrail::emitting);
}

}  // namespace engine
