#pragma once
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Engine.h"

namespace testing_support {

// The scene's objects of that name, less those already being destroyed.
inline std::vector<engine::GameObject*> liveObjectsNamed(engine::Scene& scene, const std::string& name) {
    std::vector<engine::GameObject*> found;
    scene.forEachObject([&](engine::GameObject& o) {
        if (o.name() == name && !o.isDestroying()) found.push_back(&o);
        return true;
    });
    return found;
}

// A still body with a box collider, tagged and on a layer of the content: a
// stone, a wall, a soldier standing in the way.
inline engine::GameObject* boxObstacle(engine::Engine& e, const std::string& tag, engine::Vec2 at, engine::Vec2 size, const char* layer) {
    engine::GameObject* o = e.scene().createObject(tag);
    o->setTag(tag);
    o->setLayer(e.content().layerIndex(layer));
    o->transform().setPosition(at);
    o->addComponent<engine::BoxCollider2D>()->size = size;
    return o;
}

}  // namespace testing_support
