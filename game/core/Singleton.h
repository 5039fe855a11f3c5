#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/services/Log.h"

// A scene component of which one instance is handed out, created on first
// use on an object of its own that outlives scene loads.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        resetForNewRun();
        if (m_ShuttingDown) {
            engine::Log::warning("[Singleton] Instance '" + typeName() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
        if (!m_Instance) {
            if (T* found = m_Engine->findObjectOfType<T>()) m_Instance = found;
        }
        if (!m_Instance) {
            engine::GameObject* holder = m_Engine->scene().createObject(typeName() + " (Singleton)");
            m_Instance = holder->addComponent<T>();
            m_Engine->keepAcrossLoads(holder);
        }
        return m_Instance.get();
    }

    void onApplicationQuit() override { m_ShuttingDown = true; }
    void onDestroy() override { m_ShuttingDown = true; }

protected:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline engine::Handle<T> m_Instance;

private:
    static std::string typeName() {
        const engine::ComponentType* t = engine::Registry::global().find(typeid(T));
        return t ? t->name : "Singleton";
    }
    // A new engine is a new run of the game (tests start many in one
    // process): the shutdown of the last one must not carry over.
    static void resetForNewRun() {
        engine::Engine* current = engine::Engine::current();
        if (current != m_Engine || (current && current->serial() != m_EngineSerial)) {
            m_Engine = current;
            m_EngineSerial = current ? current->serial() : 0;
            m_ShuttingDown = false;
            m_Instance = nullptr;
        }
    }
    static inline engine::Engine* m_Engine = nullptr;
    static inline std::uint64_t m_EngineSerial = 0;
};
