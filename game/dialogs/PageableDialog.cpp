/*
 * Runs a dialog whose next button turns into the accept button on the last page. awake() wires
 * both buttons, AddPage() copies the page template, and Show() makes the dialog visible and opens
 * page 0, throwing if there are no pages. All page changes go through ShowPage(), which keeps
 * _currentPage, the buttons and the pages' visibility in step. Hide() ends the dialog by
 * destroying its object.
 */
#include "game/dialogs/PageableDialog.h"

#include "engine/runtime/Engine.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

void PageableDialog::describe(engine::Fields<PageableDialog>& f) {
    f("title", &PageableDialog::title);
    f("subtitle", &PageableDialog::subtitle);
    f("nextText", &PageableDialog::nextText);
    f("prevText", &PageableDialog::prevText);
    f("prevButton", &PageableDialog::prevButton);
    f("nextButton", &PageableDialog::nextButton);
    f("pageTemplate", &PageableDialog::pageTemplate);
    f("pages", &PageableDialog::pages);
}

void PageableDialog::awake() {
    cg = getComponent<engine::CanvasGroup>();
    _currentPage = 0;
    if (prevButton) {
        prevButton->addClickHandler([this] {
            if (_currentPage > 0) ShowPage(_currentPage - 1);
        });
    }
    if (nextButton) {
        // This handler stays on the button for good; on the last page the check turns it off and
        // leaves the click to the accept handler.
        nextButton->addClickHandler([this] {
            if (!isLast(_currentPage)) ShowPage(_currentPage + 1);
        });
    }
}

void PageableDialog::AddPage(const std::string& pageText) {
    if (!pageTemplate) {
        engine::Log::error("PageableDialog: no page template");
        return;
    }
    engine::GameObject* copy = engine().instantiate(pageTemplate->gameObject(), {}, 0, &gameObject());
    copy->setActive(true);
    Page* page = copy->getComponent<Page>();
    if (page->pageText) page->pageText->text = pageText;
    // Visibility is not set here: the next ShowPage() shows or hides the new page along with the
    // others.
    pages.emplace_back(page);
}

PageableDialog& PageableDialog::OnAccept(const std::string& text, std::function<void()> action) {
    // The label is read when the last page is shown, the action only at the click, so call this
    // before Show().
    acceptText = text;
    onAcceptAction = std::move(action);
    return *this;
}

PageableDialog& PageableDialog::SetTitle(const std::string& text) {
    if (title) title->text = text;
    return *this;
}

PageableDialog& PageableDialog::SetSubtitle(const std::string& text) {
    if (subtitle) subtitle->text = text;
    return *this;
}

void PageableDialog::Show() {
    gameObject().setAsLastSibling();
    Page::setVisible(cg.get(), true);
    if (pages.empty())
        throw engine::GameError("We have an error, m4te! Wrong implementation. You have to add pages to the dialog before showing it.");
    ShowPage(0);
}

// An out-of-range page shows the first one, not the last.
void PageableDialog::ShowPage(int pageNum) {
    // With three pages, 7 and -1 both become 0, while 2 is kept as the last page.
    if (pageNum < 0 || pageNum >= static_cast<int>(pages.size())) pageNum = 0;
    _currentPage = pageNum;
    if (prevButton) prevButton->gameObject().setActive(pageNum != 0);
    if (isLast(pageNum)) {
        if (nextText) nextText->text = acceptText;
        // The stored id tells that the action is already attached; a second handler would run it
        // twice for one click.
        if (nextButton && !acceptHandler) {
            acceptHandler = nextButton->addClickHandler([this] {
                if (onAcceptAction) onAcceptAction();
            });
        }
    } else {
        if (nextText) nextText->text = "Next Page";
        if (nextButton && acceptHandler) nextButton->removeClickHandler(*acceptHandler);
        // Cleared on leaving the last page, so that coming back to it attaches the action again.
        acceptHandler.reset();
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (Page* page = pages[i].get()) {
            if (static_cast<int>(i) == pageNum) {
                page->Show();
            } else {
                page->Hide();
            }
        }
    }
}

void PageableDialog::Hide() {
    Page::setVisible(cg.get(), false);
    Reset();
    // A hidden dialog cannot be shown again; ask the manager for a new one, and hold this one by
    // handle.
    engine().destroy(&gameObject());
}

void PageableDialog::Reset() {
    for (const engine::Handle<Page>& page : pages) {
        if (page) page->Hide();
    }
    _currentPage = 0;
}

}  // namespace game
