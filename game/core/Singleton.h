/*
 * Hands out one shared component for each type T. Instance() gives null once the shutdown flag is
 * up; otherwise it returns the held component, else one found in the scene, else one it makes.
 * Flag and handle are PerRun values, so a new engine starts with both reset.
 */
#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/core/PerRun.h"

namespace game {

// A scene component of which one instance is handed out, created on first
// use on an object of its own that outlives scene loads.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (*m_ShuttingDown) {
            engine::Log::warning("[Singleton] Instance '" + typeName() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
        engine::Engine* e = engine::Engine::current();
        // Searching first lets a component already placed in the scene be used instead of a second
        // one. Without a current engine both steps are skipped, so callers must be ready for null.
        if (!*m_Instance && e) {
            if (T* found = e->findObjectOfType<T>()) *m_Instance = found;
        }
        if (!*m_Instance && e) {
            engine::GameObject* holder = e->scene().createObject(typeName() + " (Singleton)");
            *m_Instance = holder->addComponent<T>();
            e->keepAcrossLoads(holder);
        }
        return m_Instance->get();
    }

    void onApplicationQuit() override { *m_ShuttingDown = true; }
    // After this the component is not made again in the same run.
    void onDestroy() override { *m_ShuttingDown = true; }

protected:
    static inline PerRun<bool> m_ShuttingDown{false};
    static inline std::mutex m_Lock;
    static inline PerRun<engine::Handle<T>> m_Instance{engine::Handle<T>()};

private:
    static std::string typeName() {
        const engine::ComponentType* t = engine::Registry::global().find(typeid(T));
        return t ? t->name : "Singleton";
    }
};

}  // namespace game
