#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/PerRun.h"
#include "game/dialogs/PageableDialog.h"

namespace engine {
class Canvas;
}

namespace game {

// Makes pageable dialogs from a template, under a canvas; one per scene that shows them.
class DialogsManager : public engine::Component {
public:
    engine::Handle<PageableDialog> pdTemplate;
    engine::Handle<engine::Canvas> canvas;

    static void describe(engine::Fields<DialogsManager>& f);

    // The scene's active manager, found on first use and again once it is gone; null when there is none.
    static DialogsManager* Instance();
    // A new dialog without pages, or null without a template.
    PageableDialog* CreatePageableDialog();

private:
    static inline PerRun<engine::Handle<DialogsManager>> instance{engine::Handle<DialogsManager>()};
};

}  // namespace game
