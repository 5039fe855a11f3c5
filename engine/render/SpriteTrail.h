#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRoster.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Engine;

// Prints of a sprite left on the ground behind a moving object: a new print
// wherever the object has gone `spacing` units from the last one, turned as
// the object was then, fading out over the last `fadeOut` seconds of `life`.
// A still object leaves none. One component holds all of its prints, so a
// long trail costs no objects of its own.
class SpriteTrail : public Component {
public:
    struct Print {
        Vec2 at;
        float rotation;  // degrees
        double laid;     // game time
    };

    std::string sprite;
    Color color;
    Vec2 size{1, 1};  // world units, as a SpriteRenderer's
    int sortingOrder = 0;
    float spacing = 0.5f;  // world units
    float life = 60;       // seconds
    float fadeOut = 20;    // seconds
    bool emitting = true;  // off: no new prints; those laid still fade

    // A spacing of nothing would lay a print every frame on the spot.
    static constexpr NumberRange spacingRange{1e-3f, 1e6f};
    static constexpr NumberRange secondsRange{0, 1e9f};

    SpriteTrail();

    const std::deque<Print>& prints() const { return prints_; }
    // The colour of a print laid `age` seconds ago.
    Color colorAt(double age) const;
    // The box around every print, empty when there is none.
    WorldRect worldBounds() const { return bounds_; }
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Every active, enabled trail not being destroyed, of both scenes.
    static void forEachActive(Engine& engine, const std::function<void(SpriteTrail&)>& fn);

    void start() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(Fields<SpriteTrail>& f);

private:
    void lay();
    void recomputeBounds();

    std::deque<Print> prints_;
    Vec2 lastAt_;
    WorldRect bounds_;
    std::uint64_t creationOrder_;
    RosterPlace listed_;
};

}  // namespace engine
