#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Writes down the pointer events its object receives.
class PointerLog : public Component {
public:
    std::vector<std::string> events;
    void onPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
    void onPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void onPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void onPointerUp(const PointerEvent&) override { events.push_back("up"); }
};

// A pointer that misses every graphic goes to what the world picker finds
// under it; a graphic on top keeps the pointer to itself.
TEST(UiWorldPointer, APointerThatMissesTheUiReachesTheWorldObjectUnderIt) {
    UiFixture f;
    auto* crate = f.t.scene().createObject("Crate")->addComponent<PointerLog>();
    auto* panel = f.image(f.canvas("Canvas"), "Panel", {0, 0, 200, 200})->gameObject().addComponent<PointerLog>();
    const Rect crateOnScreen{600, 300, 100, 100};
    f.ui.setWorldPicker([&](Vec2 p) { return crateOnScreen.contains(p) ? &crate->gameObject() : nullptr; });

    f.mouseClick({650, 350}, {650, 350});
    EXPECT_EQ(crate->events, (std::vector<std::string>{"enter", "down", "up"}));
    f.frame([](Input& in) { in.movePointer({900, 350}); });
    EXPECT_EQ(crate->events.back(), "exit");

    crate->events.clear();
    f.tap(3, {100, 100}, {100, 100});
    EXPECT_TRUE(crate->events.empty());
    EXPECT_EQ(panel->events, (std::vector<std::string>{"enter", "down", "up", "exit"}));

    f.tap(4, {650, 350}, {650, 350});
    EXPECT_EQ(crate->events, (std::vector<std::string>{"enter", "down", "up", "exit"})) << "a finger too";
}

}  // namespace
