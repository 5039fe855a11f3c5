/*
 * Enters the dialog component types in the global registry under their names, which has to happen
 * before anything looks them up there.
 */
#include "game/dialogs/DialogComponents.h"

#include "engine/core/Registry.h"
#include "game/dialogs/DemoDialog.h"
#include "game/dialogs/DialogsManager.h"
#include "game/dialogs/Page.h"
#include "game/dialogs/PageableDialog.h"

namespace game {

void registerDialogComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<DialogsManager>("DialogsManager");
    r.add<PageableDialog>("PageableDialog");
    r.add<Page>("Page");
    r.add<DemoDialog>("DemoDialog");
}

}  // namespace game
