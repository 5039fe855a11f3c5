/*
 * Finds the scene's dialog manager and makes dialogs by copying its template. Instance() keeps the
 * manager it found in a PerRun handle and searches again once that handle is empty. The caller
 * fills and shows the new dialog.
 */
#include "game/dialogs/DialogsManager.h"

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"

namespace game {

void DialogsManager::describe(engine::Fields<DialogsManager>& f) {
    f("pdTemplate", &DialogsManager::pdTemplate);
    f("canvas", &DialogsManager::canvas);
}

DialogsManager* DialogsManager::Instance() {
    if (DialogsManager* found = instance->get()) return found;
    engine::Engine* e = engine::Engine::current();
    instance = engine::Handle<DialogsManager>(e ? e->findObjectOfType<DialogsManager>() : nullptr);
    // A failed search is not remembered, so every call without a manager searches and logs again.
    if (!*instance) engine::Log::info("There need to be at least one active DialogsManager on the scene");
    return instance->get();
}

// Without a canvas the dialog goes under the manager itself, which sits on one.
PageableDialog* DialogsManager::CreatePageableDialog() {
    if (!pdTemplate) {
        engine::Log::error("DialogsManager: no dialog template");
        return nullptr;
    }
    engine::GameObject* parent = canvas ? &canvas->gameObject() : &gameObject();
    engine::GameObject* copy = engine().instantiate(pdTemplate->gameObject(), {}, 0, parent);
    // Switching the copy on here lets the template itself stay inactive in the scene.
    copy->setActive(true);
    return copy->getComponent<PageableDialog>();
}

}  // namespace game
