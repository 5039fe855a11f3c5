/*
 * Hands out slots of one table to live objects and takes them back through a free list, last freed
 * first reused. The generation tells successive users of a slot apart.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    // Slot 0 stays empty so that a zero id is null.
    static std::vector<Slot> table(1);
    return table;
}

ObjectId ObjectTable::add(Object* object) {
    auto& table = slots();
    auto& free = freeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.emplace_back();
    }
    table[index].object = object;
    return {index, table[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    auto& table = slots();
    if (id.index == 0 || id.index >= table.size() || table[id.index].generation != id.generation) return;
    table[id.index].object = nullptr;
    // Slot 5 given out as {5, 1} goes out next as {5, 2}, so the old id, or a second remove with
    // it, finds no match.
    ++table[id.index].generation;
    freeSlots().push_back(id.index);
}

}  // namespace engine
