/*
 * Copies an object tree in two passes. The first walks the tree depth first, building objects and
 * default components while recording, by slot index, which copy stands for which original. The
 * second copies settings through each type's registered fields, handing them the finished map.
 */
#include "engine/core/Cloner.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/GameError.h"

namespace engine {
namespace {

struct Pair {
    const Component* original;
    Component* copy;
};

std::unique_ptr<GameObject> copyStructure(const GameObject& original, CloneMap& map, std::vector<Pair>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setActive(original.activeSelf());
    copy->transform().setLocalPosition(original.transform().localPosition());
    copy->transform().setLocalRotation(original.transform().localRotation());
    copy->transform().setLocalScale(original.transform().localScale());
    map.copies[original.id().index] = copy.get();
    for (const auto& c : original.components()) {
        // The type is needed twice, to instantiate the copy here and to find its fields in the
        // second pass, so one unregistered component fails the whole clone.
        if (!c->type()) throw GameError("cannot clone '" + original.path() + "': a component class is not registered");
        Component* made = copy->addComponent(Registry::global().instantiate(*c->type()));
        made->setEnabled(c->enabled());
        map.copies[c->id().index] = made;
        // Pairs are only collected here: a setting may refer to a sibling or later child that has
        // no entry in the map yet.
        pairs.push_back({c.get(), made});
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        std::unique_ptr<GameObject> child = copyStructure(*original.child(i), map, pairs);
        copy->addChild(std::move(child));
    }
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> cloneTree(const GameObject& original) {
    CloneMap map;
    std::vector<Pair> pairs;
    std::unique_ptr<GameObject> root = copyStructure(original, map, pairs);
    // Settings are copied once every copy exists, so inner references can be remapped.
    for (const Pair& p : pairs) {
        const ComponentType& type = *p.original->type();
        // The field functions cast their untyped pointers straight to the described type, so both
        // sides go through the type's own conversion first.
        type.fields.copy(type.selfConst(p.original), type.self(p.copy), map);
    }
    return root;
}

}  // namespace engine
