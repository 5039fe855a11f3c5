#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// A marker on the mini map at its object's world position, in the map's one
// objective colour. Objectives carry it on a child that they name as their
// MiniMapIndicator: deactivating that child (a destroyed tank, a burnt house)
// takes the marker off the map.
class MiniMapIndicator : public engine::Component {
public:
    float size = 16;     // canvas units
    std::string sprite;  // empty: a dot with a dark rim

    static void describe(engine::Fields<MiniMapIndicator>& f);

    void onEnable() override;
    void onDisable() override;

    // The markers that are active and enabled now, in the order they came.
    static const std::vector<engine::Handle<MiniMapIndicator>>& shown();
};

}  // namespace game
