/*
 * Builds a three-page sample dialog through DialogsManager, adding the pages before Show(), which
 * throws without them.
 */
#include "game/dialogs/DemoDialog.h"

#include "engine/services/Log.h"
#include "game/dialogs/DialogsManager.h"

namespace game {

void DemoDialog::describe(engine::Fields<DemoDialog>& f) { f.method("DempPageExecute", &DemoDialog::DempPageExecute); }

// Without a manager Instance() has already said so in the log.
void DemoDialog::DempPageExecute() {
    DialogsManager* manager = DialogsManager::Instance();
    PageableDialog* dialog = manager ? manager->CreatePageableDialog() : nullptr;
    if (!dialog) return;
    dialog->AddPage("Hello there 1");
    dialog->AddPage("Hello there 2");
    dialog->AddPage("Hello there 3");
    // The accept action runs later, on a click, so it holds a handle that can tell whether the
    // dialog still exists; a raw pointer could not.
    engine::Handle<PageableDialog> self(dialog);
    dialog
        ->OnAccept("Accept!",
                   [self] {
                       engine::Log::info("FINISHED");
                       if (self) self->Hide();
                   })
        .SetTitle("Some NPC")
        .SetSubtitle("Some quest")
        .Show();
}

}  // namespace game
