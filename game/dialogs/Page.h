#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// One page of a pageable dialog: its text, shown or hidden through its canvas group.
class Page : public engine::Component {
public:
    engine::Handle<engine::Text> pageText;

    static void describe(engine::Fields<Page>& f);

    void awake() override;

    void Show();
    void Hide();

    // Visible is opaque, interactable and blocking touches; hidden is none of the three.
    static void setVisible(engine::CanvasGroup* group, bool visible);

private:
    engine::Handle<engine::CanvasGroup> cg;
};

}  // namespace game
