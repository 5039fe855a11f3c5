#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/dialogs/Page.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// A dialog that shows a text page by page: title, subtitle, a previous-page
// button, and a next-page button that on the last page becomes the accept
// button. Filled by chained calls, then shown; Hide() destroys it.
class PageableDialog : public engine::Component {
public:
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> subtitle;
    engine::Handle<engine::Text> nextText;
    engine::Handle<engine::Text> prevText;
    engine::Handle<engine::Button> prevButton;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<Page> pageTemplate;
    std::vector<engine::Handle<Page>> pages;

    static void describe(engine::Fields<PageableDialog>& f);

    void awake() override;

    void AddPage(const std::string& pageText);
    PageableDialog& OnAccept(const std::string& text, std::function<void()> action);
    PageableDialog& SetTitle(const std::string& text);
    PageableDialog& SetSubtitle(const std::string& text);
    void Show();
    void ShowPage(int pageNum);
    void Hide();

private:
    void Reset();
    bool isLast(int pageNum) const { return pageNum == static_cast<int>(pages.size()) - 1; }

    std::string acceptText = "Accept Quest";
    std::function<void()> onAcceptAction;
    engine::Handle<engine::CanvasGroup> cg;
    int _currentPage = 0;
    // The accept action is on the next button at most once, however often the last page is shown.
    std::optional<int> acceptHandler;
};

}  // namespace game
