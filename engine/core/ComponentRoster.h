#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class RosterPlace;

// The components of one kind that are active and enabled in an engine,
// listed by the components themselves as they are enabled and disabled, so
// that a system finds them without walking every scene. Joining and leaving
// take constant time; the order is none in particular.
class ComponentRoster {
public:
    // A number of its own for each kind of component that keeps a roster.
    static std::size_t newKind();

    ComponentRoster() = default;
    ComponentRoster(const ComponentRoster&) = delete;
    ComponentRoster& operator=(const ComponentRoster&) = delete;
    ~ComponentRoster();

    std::size_t size() const { return items_.size(); }
    Component& at(std::size_t i) const { return *items_[i].component; }

private:
    friend class RosterPlace;
    struct Item {
        Component* component;
        RosterPlace* place;
    };
    std::vector<Item> items_;
};

// A component's place in a roster; it leaves the roster when the component goes.
class RosterPlace {
public:
    RosterPlace() = default;
    RosterPlace(const RosterPlace&) = delete;
    RosterPlace& operator=(const RosterPlace&) = delete;
    ~RosterPlace() { leave(); }

    void join(ComponentRoster& roster, Component& component);
    void leave();

private:
    friend class ComponentRoster;
    ComponentRoster* roster_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace engine
