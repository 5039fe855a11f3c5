#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Identity of a game object or component: a slot index plus the slot's
// generation when the object took it. Index 0 is never used, so a zero id is
// null. A destroyed object's slot gets a new generation, and every old id of it
// then resolves to nothing.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

// The process-wide table of live objects, shared by every scene so that
// handles stay valid when an object moves to the set kept across loads.
class ObjectTable {
public:
    static ObjectId add(Object* object);
    static void remove(ObjectId id);
    static Object* resolve(ObjectId id) {
        if (id.index >= slots().size()) return nullptr;
        const Slot& slot = slots()[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
};

// Base of everything a Handle can point at.
class Object {
public:
    Object() : id_(ObjectTable::add(this)) {}
    virtual ~Object() { ObjectTable::remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
