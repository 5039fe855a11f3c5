/*
 * Shows and hides a page through its canvas group alone, leaving the object active.
 */
#include "game/dialogs/Page.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void Page::describe(engine::Fields<Page>& f) { f("pageText", &Page::pageText); }

void Page::awake() { cg = getComponent<engine::CanvasGroup>(); }

void Page::Show() { setVisible(cg.get(), true); }

void Page::Hide() { setVisible(cg.get(), false); }

void Page::setVisible(engine::CanvasGroup* group, bool visible) {
    // The group is looked up in awake(); without one, showing and hiding do nothing.
    if (!group) return;
    group->alpha = visible ? 1.0f : 0.0f;
    group->interactable = visible;
    group->blocksRaycasts = visible;
}

}  // namespace game
