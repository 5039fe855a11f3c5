/*
 * Builds a small scene in code with a mini map, a player and objectives, paints the interface into
 * a recording painter and checks where each sprite, dot and text lands. Tests change the map's
 * fields or add objects first and then call the paint helper, which runs the frame that lets the
 * map take them in. With round numbers for the map's place and region, the expected pixels can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/MiniMap.h"
#include "game/hud/MiniMapIndicator.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/RecordingPainter.h"

namespace game {

using namespace engine;
using testing_support::RecordingPainter;

namespace {

// A 200 x 200 map at (100, 100) on the screen showing the world from
// (-10, -10) to (10, 10): 10 pixels per world unit, with no legend under it.
class MiniMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = t.scene().createObject("Canvas");
        // No margin, so the canvas starts at the screen's corner and the map's position is also
        // its pixel position.
        canvas->addComponent<Canvas>()->safeAreaMargin = 0;
        GameObject* mapObject = t.scene().createObject("MiniMap", canvas);
        auto* rect = mapObject->addComponent<RectTransform>();
        // Anchors and pivot in the top left corner make the position below the map's own top left
        // corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {100, 100};
        rect->sizeDelta = {200, 200};
        map = mapObject->addComponent<MiniMap>();
        // With fitting off the region is the one given here. A world point (x, y) then lands at
        // (100 + (x + 10) * 10, 100 + (10 - y) * 10).
        map->fitToScene = false;
        map->worldMin = {-10, -10};
        map->worldMax = {10, 10};
        map->frameWidth = 0;
        map->mapSprite = "field";
        map->playerSprite = "arrow";
        map->legend = "";
        player = t.scene().createObject("Player");
        player->transform().setPosition({-10, 10});
    }

    // An objective at `at` carrying its marker on a child, as tanks and houses do.
    GameObject* objectiveWithMarker(const char* name, Vec2 at, const char* sprite) {
        // The position is set on the parent and the child is returned, so a test can hide the
        // marker alone or reach the objective through parent().
        GameObject* objective = t.scene().createObject(name);
        objective->transform().setPosition(at);
        GameObject* marker = t.scene().createObject("MiniMapIndicator", objective);
        marker->addComponent<MiniMapIndicator>()->sprite = sprite;
        return marker;
    }

    RecordingPainter paint() {
        // The frame comes first so that objects added, hidden or moved since the last paint are
        // taken into account.
        t.frames(1);
        RecordingPainter p;
        t->system<UiSystem>().paintOverlay(p);
        return p;
    }
    // Gives the centre of the first sprite call with that name, or nothing if it was not drawn,
    // which is how the tests tell that something is absent.
    static std::optional<Vec2> centreOf(const RecordingPainter& p, const std::string& sprite) {
        for (const auto& call : p.calls) {
            if (call.kind == "sprite" && call.name == sprite) return call.rect.center();
        }
        return std::nullopt;
    }

    testing_support::GameTestEngine t;
    MiniMap* map = nullptr;
    GameObject* player = nullptr;
};

TEST_F(MiniMapTest, DrawsTheFieldTheMarkersAndThePlayerWhereTheyAreInTheWorld) {
    objectiveWithMarker("Tank", {5, 5}, "tank");
    objectiveWithMarker("FarHouse", {100, -100}, "far");
    RecordingPainter p = paint();
    ASSERT_TRUE(centreOf(p, "field"));
    EXPECT_EQ(*centreOf(p, "field"), (Vec2{200, 200}));
    // x is 100 + 15 * 10 = 250 and y is 100 + 5 * 10 = 150.
    EXPECT_EQ(centreOf(p, "tank"), (Vec2{250, 150})) << "world y grows up, the screen's down";
    // Unclamped, the house would land at (1200, 1200); each axis is held at the map's far edge,
    // 300.
    EXPECT_EQ(centreOf(p, "far"), (Vec2{300, 300})) << "beyond the region: held on the rim";
    EXPECT_EQ(centreOf(p, "arrow"), (Vec2{100, 100}));
    EXPECT_EQ(p.sprites().back(), "arrow") << "the player is drawn over the markers";
}

TEST_F(MiniMapTest, AHiddenMarkerLeavesTheMapAndComesBackWhenShown) {
    GameObject* marker = objectiveWithMarker("House", {0, 0}, "house");
    marker->setActive(false);
    EXPECT_FALSE(centreOf(paint(), "house"));
    marker->setActive(true);
    EXPECT_TRUE(centreOf(paint(), "house"));
    // Destroys the whole objective, not just the marker, to show that the marker goes with its
    // parent.
    t->destroy(marker->parent());
    t.frames(1);
    EXPECT_FALSE(centreOf(paint(), "house"));
}

// Every spot of the colour drawn inside `area`.
int paintedIn(const RecordingPainter& p, Color color, const Rect& area) {
    int n = 0;
    // The colour must match exactly, and a call counts by its centre. A dot may take several
    // rectangles, so callers ask only for more than none.
    for (const auto& call : p.calls) n += call.kind == "rect" && call.color == color && area.contains(call.rect.center()) ? 1 : 0;
    return n;
}

TEST_F(MiniMapTest, EveryMarkerIsADotInTheMapsOneObjectiveColour) {
    map->markerColor = {0, 0, 1, 1};
    objectiveWithMarker("Cannon", {-5, 0}, "");
    objectiveWithMarker("House", {5, 0}, "");
    RecordingPainter p = paint();
    // The cannon at (-5, 0) lands on (150, 200) and the house at (5, 0) on (250, 200); each box
    // reaches 10 pixels round that point.
    EXPECT_GT(paintedIn(p, {0, 0, 1, 1}, {140, 190, 20, 20}), 0) << "the cannon's dot";
    EXPECT_GT(paintedIn(p, {0, 0, 1, 1}, {240, 190, 20, 20}), 0) << "the house's dot, in the same colour";
}

TEST_F(MiniMapTest, TheLegendUnderTheFieldShowsAMarkersDotAndNamesIt) {
    map->markerColor = {0, 0, 1, 1};
    map->legend = "OBJECTIVE";
    map->legendHeight = 30;
    objectiveWithMarker("Tank", {0, -10}, "tank");
    RecordingPainter p = paint();
    // The legend takes 30 of the map's 200 pixels, which leaves the field y from 100 to 270 and
    // the strip from 270 to 300.
    const Rect strip{100, 270, 200, 30};
    const auto text = std::find_if(p.calls.begin(), p.calls.end(), [](const auto& c) { return c.kind == "text"; });
    ASSERT_NE(text, p.calls.end());
    EXPECT_EQ(text->name, "OBJECTIVE");
    EXPECT_TRUE(strip.contains(text->rect.center()));
    // Only the left 40 pixels of the strip are searched, so the tank's own marker at x = 200
    // cannot pass for the legend's dot.
    EXPECT_GT(paintedIn(p, {0, 0, 1, 1}, {100, 270, 40, 30}), 0) << "a dot before the word";
    EXPECT_EQ(centreOf(p, "tank"), (Vec2{200, 270})) << "the field ends above the strip, so no marker hides under it";
}

TEST_F(MiniMapTest, FittedToTheSceneItShowsTheBoxRoundEverySprite) {
    map->fitToScene = true;
    GameObject* ground = t.scene().createObject("Ground");
    // Centred on the origin, the ground spans -20 to 20 across and -10 to 10 up, which becomes the
    // region shown.
    ground->addComponent<SpriteRenderer>()->size = {40, 20};
    GameObject* hidden = t.scene().createObject("FarAway");
    hidden->transform().setPosition({500, 500});
    hidden->addComponent<SpriteRenderer>();
    // Inactive, so it must not count; otherwise the region would stretch out to (500, 500).
    hidden->setActive(false);
    objectiveWithMarker("Tank", {20, -10}, "tank");
    player->transform().setPosition({-10, 5});
    RecordingPainter p = paint();
    EXPECT_EQ(centreOf(p, "tank"), (Vec2{300, 300})) << "the ground's lower right corner";
    // The axes scale separately, 5 pixels per unit across and 10 down: x is 100 + 10 * 5 and y is
    // 100 + 5 * 10, both 150.
    EXPECT_EQ(centreOf(p, "arrow"), (Vec2{150, 150}));
}

TEST_F(MiniMapTest, AnInactivePlayerIsNotDrawn) {
    player->setActive(false);
    EXPECT_FALSE(centreOf(paint(), "arrow"));
}

}  // namespace

}  // namespace game
