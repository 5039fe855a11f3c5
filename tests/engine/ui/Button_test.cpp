/*
 * Clicks buttons by mouse, touch, submit() and script, and checks how often their handlers and
 * scene bindings ran. The first tests build a canvas in a UiFixture, hook a lambda onto a Button
 * with addClickHandler and feed it input frame by frame. The later ones load scenes whose onClick
 * entries name a target object, a component type and a method; ClickCounter is that component and
 * keeps the tally. Such names resolve through the global registry, so the types are registered
 * before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/content/Content.h"
#include "engine/core/Registry.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/NameFromWhat.h"
#include "tests/support/ScriptedRun.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// The target of the scene's click bindings.
class ClickCounter : public Component {
public:
    int clicks = 0;
    void count() { ++clicks; }
    // Scene bindings go by the strings given here, not by the C++ names: "Count" is found, while
    // "count" is refused, as one of the bad bindings below checks.
    static void describe(Fields<ClickCounter>& f) {
        f("clicks", &ClickCounter::clicks);
        f.method("Count", &ClickCounter::count);
    }
};

// Inside the 200 by 80 button at (100, 100), which covers x 100..300 and y 100..180; the second
// point is well outside it.
constexpr Vec2 onButton{150, 130};
constexpr Vec2 elsewhere{900, 600};

// A row with just what and setup stands for a mouse press and release on the button that must
// click once. A row expecting no click has to spell out the fields before clicks.
struct ClickCase {
    const char* what;
    std::function<void(UiFixture&, GameObject& canvas, Button&)> setup;
    bool touch = false;
    std::optional<Vec2> via = std::nullopt;  // the pointer passes here between down and up
    Vec2 up = onButton;
    bool clicks = true;
};

TEST(UiButton, ClickNeedsDownAndUpOnTheButtonWithNothingBlockingAndEverythingInteractable) {
    auto none = [](UiFixture&, GameObject&, Button&) {};
    const ClickCase cases[] = {
        {"mouse down and up on it", none},
        {"a touch down and up on it", none, true},
        {"mouse comes up elsewhere", none, false, std::nullopt, elsewhere, false},
        {"finger lifts elsewhere", none, true, std::nullopt, elsewhere, false},
        {"mouse leaves and comes back before the up", none, false, elsewhere},
        {"finger slides off and back", none, true, elsewhere},
        {"covered by a later sibling",
         [](UiFixture& f, GameObject& c, Button&) {
             f.image(&c, "Cover", {0, 0, 640, 360});
         },
         false, std::nullopt, onButton, false},
        {"covered by a canvas drawn on top",
         [](UiFixture& f, GameObject&, Button&) {
             f.image(f.canvas("Top", 5), "Cover", {0, 0, 640, 360});
         },
         true, std::nullopt, onButton, false},
        {"cover under a group that lets rays through",
         [](UiFixture& f, GameObject& c, Button&) {
             // The setting sits on the group and the cover is its child, so blocksRaycasts has to
             // reach the graphics below the group.
             GameObject* g = f.rect(&c, "Group", {0, 0, 1280, 720});
             g->addComponent<CanvasGroup>()->blocksRaycasts = false;
             f.image(g, "Cover", {0, 0, 640, 360});
         }},
        {"cover that is no raycast target",
         [](UiFixture& f, GameObject& c, Button&) {
             f.image(&c, "Cover", {0, 0, 640, 360})->raycastTarget = false;
         }},
        {"cover on a canvas without a raycaster",
         [](UiFixture& f, GameObject&, Button&) {
             f.image(f.canvas("Top", 5, false), "Cover", {0, 0, 640, 360});
         }},
        {"the label on it is hit",
         [](UiFixture& f, GameObject&, Button& b) {
             // The text lies over the whole button and takes the hit, so the click has to pass
             // from the child up to the Button on its parent.
             f.rect(&b.gameObject(), "Label", {0, 0, 200, 80})->addComponent<Text>()->text = "Play";
         }},
        {"not interactable", [](UiFixture&, GameObject&, Button& b) { b.interactable = false; }, false, std::nullopt, onButton, false},
        {"under a non-interactable group", [](UiFixture&, GameObject& c, Button&) { c.addComponent<CanvasGroup>()->interactable = false; },
         true, std::nullopt, onButton, false},
        {"game paused (time scale 0)", [](UiFixture& f, GameObject&, Button&) { f.t->time().setTimeScale(0); }},
    };
    for (const ClickCase& c : cases) {
        UiFixture f;
        GameObject* canvas = f.canvas("Canvas");
        Image* img = f.image(canvas, "Button", {100, 100, 200, 80});
        auto* button = img->gameObject().addComponent<Button>();
        int clicks = 0;
        button->addClickHandler([&] { ++clicks; });
        c.setup(f, *canvas, *button);
        f.frame();

        f.frame([&](Input& in) {
            if (c.touch) {
                in.touchDown(3, onButton);
            } else {
                // pressPointer takes no position, so the mouse is moved onto the button first;
                // touchDown carries its own position.
                in.movePointer(onButton);
                in.pressPointer(0);
            }
        });
        // Leaving and returning get a frame each, so the button can see the pointer outside before
        // it comes back.
        if (c.via) {
            f.frame([&](Input& in) { c.touch ? in.touchMove(3, *c.via) : in.movePointer(*c.via); });
            f.frame([&](Input& in) { c.touch ? in.touchMove(3, onButton) : in.movePointer(onButton); });
        }
        f.frame([&](Input& in) {
            if (c.touch) {
                in.touchUp(3, c.up);
            } else {
                // Move and release share a frame, and the release counts at the new position: a
                // mouse up at (900, 600) is no click although the press began on the button.
                in.movePointer(c.up);
                in.releasePointer(0);
            }
        });
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
        // Checked for rows without a click too: a release elsewhere must still end the pressed
        // state.
        EXPECT_FALSE(button->isPressed()) << c.what;
    }
}

// submit() runs right after the setup with no frame between, so it has to judge the state of the
// button and its parents at the call. Its return value must agree with whether the handler ran.
TEST(UiButton, SubmitClicksWithoutAPointerOnlyWhatATapCouldClick) {
    struct Case {
        const char* what;
        std::function<void(GameObject& canvas, Button&)> setup;
        bool clicks;
    };
    const Case cases[] = {
        {"interactable", [](GameObject&, Button&) {}, true},
        {"not interactable", [](GameObject&, Button& b) { b.interactable = false; }, false},
        {"under a non-interactable group", [](GameObject& c, Button&) { c.addComponent<CanvasGroup>()->interactable = false; }, false},
        {"switched off", [](GameObject&, Button& b) { b.setEnabled(false); }, false},
        {"inactive", [](GameObject& c, Button&) { c.setActive(false); }, false},
    };
    for (const Case& c : cases) {
        UiFixture f;
        GameObject* canvas = f.canvas("Canvas");
        auto* button = f.image(canvas, "Button", {100, 100, 200, 80})->gameObject().addComponent<Button>();
        int clicks = 0;
        button->addClickHandler([&] { ++clicks; });
        c.setup(*canvas, *button);
        EXPECT_EQ(button->submit(), c.clicks) << c.what;
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
    }
}

// Going from A to B by mouse and from B to A by touch leaves both counts at 0. The last tap stays
// on B and raises b to 1, so the zeros do not come from an unreachable button.
TEST(UiButton, UpOnAnotherButtonClicksNeither) {
    UiFixture f;
    GameObject* canvas = f.canvas("Canvas");
    int a = 0, b = 0;
    f.image(canvas, "A", {100, 100, 200, 80})->gameObject().addComponent<Button>()->addClickHandler([&] { ++a; });
    f.image(canvas, "B", {400, 100, 200, 80})->gameObject().addComponent<Button>()->addClickHandler([&] { ++b; });
    f.mouseClick({150, 130}, {450, 130});
    f.tap(1, {450, 130}, {150, 130});
    EXPECT_EQ(a + b, 0);
    f.tap(1, {450, 130}, {450, 130});
    EXPECT_EQ(b, 1);
}

// In the first tap "once" removes itself, yet "first" behind it is not skipped. "first" then
// removes "second" before its turn, so it never runs, and adds "added", which waits for the next
// click. In the second tap "first" removes the same id again without effect and adds another copy,
// which again does not run at once, so "added" appears once.
TEST(UiButton, HandlersAddedAndRemovedDuringAClickTakeEffectFromTheNextHandlerOn) {
    UiFixture f;
    auto* button = f.image(f.canvas("Canvas"), "Button", {100, 100, 200, 80})->gameObject().addComponent<Button>();
    std::vector<std::string> calls;
    int second = 0;
    // Declared ahead of the handler because the lambda reads it by reference; the id is known when
    // addClickHandler returns, before any click.
    int onceId = 0;
    onceId = button->addClickHandler([&] {
        calls.push_back("once");
        button->removeClickHandler(onceId);
    });
    button->addClickHandler([&] {
        calls.push_back("first");
        button->removeClickHandler(second);
        button->addClickHandler([&] { calls.push_back("added"); });
    });
    second = button->addClickHandler([&] { calls.push_back("second"); });

    f.tap(0, onButton, onButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "first"}));
    calls.clear();
    f.tap(0, onButton, onButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// Registers ClickCounter before each test body so that scenes naming it can load. The registry is
// global, so the entry outlives the single test.
class UiButtonScene : public ::testing::Test {
protected:
    void SetUp() override { Registry::global().add<ClickCounter>("ClickCounter"); }
    static int countOf(Engine& e, const char* path) { return e.find(path)->getComponent<ClickCounter>()->clicks; }
};

TEST_F(UiButtonScene, BindingsFromTheSceneFileCallTheNamedMethod) {
    UiFixture f;
    f.t->loadSceneNow("UiButtons");
    f.frame();
    f.mouseClick({150, 130}, {150, 130});
    f.tap(2, {450, 130}, {450, 130});  // Locked
    EXPECT_EQ(countOf(*f.t, "Counter"), 1);
}

struct BadBinding {
    const char* what;
    const char* binding;
    std::string expected;  // after the file's name
};

class UiButtonBadBinding : public UiButtonScene, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(UiButtonBadBinding, RefusesTheSceneAtLoadNamingThePlace) {
    testing_support::TempFolder dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before loadScene reads it.
    std::ofstream(dir.path() / "scenes" / "Bindings.json") << R"({"format": "snowfront-scene", "version": 1, "objects": [
             {"name": "Counter", "components": [{"type": "ClickCounter"}]},
             {"name": "Plain"},
             {"name": "Go", "components": [{"type": "Button", "onClick": [
               {"target": "Counter", "component": "ClickCounter", "method": "Count"}, )"
                                                           << GetParam().binding << "]}]}]}";
    registerUiComponents();
    Content content(dir.path(), Registry::global());
    try {
        content.loadScene("Bindings");
        FAIL() << "accepted: " << GetParam().what;
    } catch (const ContentError& e) {
        // Indices count from 0: Go is object 2, its Button is component 0, and the valid binding
        // takes onClick/0, so the bad one is onClick/1. The good entry before it must not raise an
        // error.
        EXPECT_EQ(std::string(e.what()), "scenes/Bindings.json: /objects/2/components/0/onClick/1" + GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UiButton, UiButtonBadBinding,
    ::testing::Values(BadBinding{"misspelt component", R"({"target": "Counter", "component": "ClickCountr", "method": "Count"})",
                                 "/component: object 'Counter' has no component 'ClickCountr'"},
                      BadBinding{"component the target lacks", R"({"target": "Plain", "component": "ClickCounter", "method": "Count"})",
                                 "/component: object 'Plain' has no component 'ClickCounter'"},
                      BadBinding{"misspelt method", R"({"target": "Counter", "component": "ClickCounter", "method": "count"})",
                                 "/method: ClickCounter has no method 'count' (its methods: Count)"},
                      BadBinding{"component without methods", R"({"target": "Go", "component": "Button", "method": "Count"})",
                                 "/method: Button has no method 'Count' (it has no methods to call)"},
                      BadBinding{"no target", R"({"component": "ClickCounter", "method": "Count"})",
                                 "/target: expected the object whose component the click calls, found nothing"},
                      BadBinding{"target that is not there", R"({"target": "Countre", "component": "ClickCounter", "method": "Count"})",
                                 "/target: no object at path 'Countre'"}),
    testing_support::NameFromWhat());

TEST_F(UiButtonScene, ABindingWhoseComponentIsGoneAtTheClickLogsItAndTheOthersStillRun) {
    UiFixture f;
    f.t->loadSceneNow("UiButtons");
    GameObject* counter = f.t->find("Counter");
    auto* play = f.t->find("Canvas/Play")->getComponent<Button>();
    GameObject* spare = f.t->scene().createObject("Spare");
    spare->addComponent<ClickCounter>();
    // Inserted in front, so the broken binding comes before the scene's own; a final count of 1
    // then shows that the run went on past it.
    play->onClick.insert(play->onClick.begin(), ClickBinding{spare, "ClickCounter", "Count"});
    f.frame();
    // Just the component goes. Spare itself stays in the scene, so the binding still has its
    // target and fails on looking up the component by name.
    f.t->destroy(spare->getComponent<ClickCounter>());
    f.frame();

    LogCapture log;
    f.mouseClick(onButton, onButton);
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find("object 'Spare' has no component 'ClickCounter'") != std::string::npos;
    }));
    EXPECT_EQ(counter->getComponent<ClickCounter>()->clicks, 1) << "a broken binding does not stop the others";
}

TEST_F(UiButtonScene, ClonedButtonCallsItsOwnCopyOfTheTarget) {
    UiFixture f;
    f.t->loadSceneNow("UiButtons");
    GameObject* dialog = f.t->find("Canvas/Dialog");
    // The dialog carries the counter, and its child Ok has the button that calls it. Cloning the
    // subtree must point the copied binding at the copied counter; with the old target, the
    // original's count would rise instead.
    GameObject* copy = f.t->instantiate(*dialog, {}, 0, f.t->find("Canvas"));
    f.frame();
    auto* ok = copy->findChild("Ok")->getComponent<Button>();
    // As the headless runner's click sends them: straight to the object.
    const PointerEvent e{0, {0, 0}};
    ok->onPointerEnter(e);
    ok->onPointerDown(e);
    ok->onPointerUp(e);
    ok->onPointerExit(e);
    EXPECT_EQ(copy->getComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(dialog->getComponent<ClickCounter>()->clicks, 0);
}

TEST_F(UiButtonScene, HeadlessRunnerClickPressesInteractableButtonsOnly) {
    testing_support::TempFolder dir;
    RunnerOptions o = testing_support::scriptedRunOptions(dir.path(), testing_support::TestEngine::defaultContentDir(), "UiButtons",
                                                          "0.1 click Canvas/Play\n"
                                                          "0.2 click Canvas/Locked\n"
                                                          "0.3 click Canvas/Play\n"
                                                          "0.4 dump objects name=Counter\n"
                                                          "0.5 quit\n");
    registerUiComponents();
    const RunOutcome outcome = HeadlessRunner({.engineSetup = [](Engine& e) { e.addSystem<UiSystem>(e); }}).run(o);
    ASSERT_EQ(outcome.end, RunEnd::Normal) << outcome.problem;

    std::ifstream in(o.traceFile);
    // Stays empty when the trace has no dump line, so a missing dump fails the comparison with 2.
    std::optional<int> count;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // The dump is filtered by the name Counter, so entry 0 is that object. Two clicks on Play
        // and none from Locked give 2.
        if (j["type"] == "dump") count = j["data"][0]["components"]["ClickCounter"]["clicks"].get<int>();
    }
    EXPECT_EQ(count, 2);
}

}  // namespace
