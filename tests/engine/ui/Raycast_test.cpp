/*
 * Builds small UI trees in code and asks which graphics lie under one fixed point, top-most first.
 * Each case gets a fresh fixture, its build function fills it, and the names of the hit objects
 * are compared in order with the expected list. The same point is then put to isOverUi(), which
 * has to agree on whether the list is empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

struct RayCase {
    const char* what;
    std::function<void(UiFixture&)> build;
    std::vector<std::string> hits;  // top-most first
};

constexpr Rect big{0, 0, 400, 400};
// Well inside big, and for the last case exactly on the edge where two of the rects end.
constexpr Vec2 point{200, 200};

TEST(UiRaycast, ListsTheGraphicsUnderThePointTopMostFirst) {
    const RayCase cases[] = {
        {"later siblings and children are above",
         [](UiFixture& f) {
             // Drawn A, A1, B: a child comes over its parent, and the next sibling over that whole
             // branch; the hits read the other way.
             GameObject* c = f.canvas("C");
             f.image(&f.image(c, "A", big)->gameObject(), "A1", big);
             f.image(c, "B", big);
         },
         {"B", "A1", "A"}},
        {"a higher sorting order wins over scene order",
         [](UiFixture& f) {
             // The winner is created first, so scene order alone would give L, H.
             f.image(f.canvas("Hi", 2), "H", big);
             f.image(f.canvas("Lo", 0), "L", big);
         },
         {"H", "L"}},
        {"same sorting order: the later canvas is above",
         [](UiFixture& f) {
             f.image(f.canvas("X"), "X", big);
             f.image(f.canvas("Y"), "Y", big);
         },
         {"Y", "X"}},
        {"left out: no raycast target, inactive, disabled, non-blocking group, canvas without raycaster",
         [](UiFixture& f) {
             GameObject* c = f.canvas("C");
             f.image(c, "Kept", big);
             f.image(c, "NoTarget", big)->raycastTarget = false;
             f.image(c, "Inactive", big)->gameObject().setActive(false);
             f.image(c, "Disabled", big)->setEnabled(false);
             GameObject* g = f.rect(c, "Group", big);
             g->addComponent<CanvasGroup>()->blocksRaycasts = false;
             // The setting on the group reaches down to this child image.
             f.image(g, "Passed", big);
             f.image(f.canvas("Deaf", 9, false), "Deaf", big);
         },
         {"Kept"}},
        {"a group that is not interactable still blocks",
         [](UiFixture& f) {
             GameObject* c = f.canvas("C");
             f.image(c, "Under", big);
             f.image(c, "Over", big)->gameObject().addComponent<CanvasGroup>()->interactable = false;
         },
         {"Over", "Under"}},
        {"rects end before their right and bottom edges",
         [](UiFixture& f) {
             GameObject* c = f.canvas("C");
             // LeftOf covers x from 0 to 200 and Above y from 0 to 200, both without 200 itself;
             // Holds begins there and takes the point.
             f.image(c, "LeftOf", {0, 0, 200, 400});
             f.image(c, "Above", {0, 0, 400, 200});
             f.image(c, "Holds", {200, 200, 1, 1});
         },
         {"Holds"}},
    };
    for (const RayCase& c : cases) {
        UiFixture f;
        c.build(f);
        std::vector<std::string> names;
        for (const RaycastResult& r : f.ui.raycast(point)) names.push_back(r.gameObject->name());
        EXPECT_EQ(names, c.hits) << c.what;
        EXPECT_EQ(f.ui.isOverUi(point), !c.hits.empty()) << c.what;
    }
}

}  // namespace
