/*
 * Checks that a number outside its range is refused while the scene file is read, and that numbers
 * on the limits are accepted. Each refusal case writes a scene with one object, loads it through
 * Content and compares the complete message, so path, limits and number formatting are all fixed
 * by the table. Two further tests go beyond loading: one expects a headless run to end as refused,
 * the other loads a scene of extreme values and steps it for several frames. Component types are
 * looked up in the global registry, so registration has to come before any load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Registry.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// Takes the inside of the objects array, so a case supplies just its object and the error paths
// begin with /objects/0.
std::string scene(const std::string& object) { return R"({"format": "snowfront-scene", "version": 1, "objects": [)" + object + "]}"; }

// The name becomes part of the test's name in GoogleTest, so it must be unique and made of
// letters, digits and underscores.
struct RangeCase {
    const char* name;
    std::string object;
    std::string expected;  // the message after "scenes/S.json: "
};

// Each case gets a new fixture and with it an empty folder, while the registry is shared by the
// whole process. SetUp therefore registers the same components again for each case, and
// registration has to accept that.
class ContentRanges : public ::testing::TestWithParam<RangeCase> {
protected:
    void SetUp() override { registerEngineComponents(); }
    TempFolder dir;
};

// Each number a component hands to Box2D, SDL or OpenAL, given outside the
// range that library takes: the file is refused at the number's own place.
TEST_P(ContentRanges, ANumberOutsideItsRangeRefusesTheFileNamingThePlaceAndTheRange) {
    writeFile(dir.path() / "scenes" / "S.json", scene(GetParam().object));
    Content content(dir.path(), Registry::global());
    try {
        content.loadScene("S");
        // FAIL records the failure and returns; it does not throw, so the handler below never sees
        // it.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // The whole text is compared, not a fragment: a changed limit, path or number format
        // breaks the case. Exceptions of other types are not caught and fail the test.
        EXPECT_EQ(std::string(e.what()), "scenes/S.json: " + GetParam().expected);
    }
}

// The limits and the offending number are printed differently: a limit of ten million reads 1e+07,
// while the value 1e7 from the file reads 10000000.0. Values such as 1e39 are too large for a
// float, so they must be checked before they are narrowed or the message could not repeat them. A
// single scale is reported at /scale, one axis of a pair at /scale/1. The last case has the wrong
// type, and its message leaves the range out.
INSTANTIATE_TEST_SUITE_P(
    Fields, ContentRanges,
    ::testing::Values(RangeCase{"NegativeLinearDrag", R"({"components": [{"type": "Rigidbody2D", "linearDrag": -1}]})",
                                "/objects/0/components/0/linearDrag: expected a number in [0, 1e+06], found -1"},
                      RangeCase{"NegativeAngularDrag", R"({"components": [{"type": "Rigidbody2D", "angularDrag": -0.5}]})",
                                "/objects/0/components/0/angularDrag: expected a number in [0, 1e+06], found -0.5"},
                      RangeCase{"HugeMass", R"({"components": [{"type": "Rigidbody2D", "mass": 1e30}]})",
                                "/objects/0/components/0/mass: expected a number in [0, 1e+06], found 1e+30"},
                      RangeCase{"PositionBeyondAFloat", R"({"position": [0, 1e39]})",
                                "/objects/0/position/1: expected a number in [-1e+06, 1e+06], found 1e+39"},
                      RangeCase{"RotationBeyondAFloat", R"({"rotation": 1e39})",
                                "/objects/0/rotation: expected a number in [-1e+07, 1e+07], found 1e+39"},
                      RangeCase{"HugeScale", R"({"scale": 1e20, "components": [{"type": "CircleCollider2D"}]})",
                                "/objects/0/scale: expected a number in [-10000, 10000], found 1e+20"},
                      RangeCase{"HugeScaleOnOneAxis", R"({"scale": [1, 1e20]})",
                                "/objects/0/scale/1: expected a number in [-10000, 10000], found 1e+20"},
                      RangeCase{"HugeBox", R"({"components": [{"type": "BoxCollider2D", "size": [1e20, 1]}]})",
                                "/objects/0/components/0/size/0: expected a number in [0, 10000], found 1e+20"},
                      RangeCase{"NegativeRadius", R"({"components": [{"type": "CircleCollider2D", "radius": -1}]})",
                                "/objects/0/components/0/radius: expected a number in [0, 10000], found -1"},
                      RangeCase{"FarOffset", R"({"components": [{"type": "CircleCollider2D", "offset": [1e7, 0]}]})",
                                "/objects/0/components/0/offset/0: expected a number in [-1e+06, 1e+06], found 10000000.0"},
                      RangeCase{"LoudVolume", R"({"components": [{"type": "AudioSource", "volume": 2}]})",
                                "/objects/0/components/0/volume: expected a number in [0, 1], found 2"},
                      RangeCase{"ZeroPitch", R"({"components": [{"type": "AudioSource", "pitch": 0}]})",
                                "/objects/0/components/0/pitch: expected a number in [0.01, 10], found 0"},
                      RangeCase{"ZeroCamera", R"({"components": [{"type": "Camera", "orthographicSize": 0}]})",
                                "/objects/0/components/0/orthographicSize: expected a number in [1e-04, 1e+06], found 0"},
                      RangeCase{"HugeSprite", R"({"components": [{"type": "SpriteRenderer", "size": [1, 1e9]}]})",
                                "/objects/0/components/0/size/1: expected a number in [-10000, 10000], found 1000000000.0"},
                      RangeCase{"HugeHole", R"({"components": [{"type": "SpriteHole", "radius": 1e5}]})",
                                "/objects/0/components/0/radius: expected a number in [0, 10000], found 100000.0"},
                      RangeCase{"HugeFont", R"({"components": [{"type": "Text", "fontSize": 1e6}]})",
                                "/objects/0/components/0/fontSize: expected a number in [0, 1000], found 1000000.0"},
                      RangeCase{"WrongTypeStillNamedAsSuch", R"({"components": [{"type": "Rigidbody2D", "linearDrag": "slow"}]})",
                                "/objects/0/components/0/linearDrag: expected a number, found \"slow\""}),
    [](const ::testing::TestParamInfo<RangeCase>& param) { return std::string(param.param.name); });

TEST(ContentRangesRun, TheHeadlessRunnerEndsWithStatusTwoBeforeBox2DSeesANegativeDrag) {
    registerEngineComponents();
    TempFolder dir;
    // The object also has a collider and differs from an ordinary crate only in its drag, so the
    // refusal can come from nothing else.
    writeFile(dir.path() / "content" / "scenes" / "Drag.json",
              scene(R"({"name": "Crate", "components": [{"type": "Rigidbody2D", "linearDrag": -1}, {"type": "BoxCollider2D"}]})"));
    RunnerOptions o;
    // Content and data get separate folders inside the same temporary one, so whatever the run
    // stores stays away from the scene files and goes when the folder does.
    o.contentDir = dir.path() / "content";
    o.dataDir = dir.path() / "data";
    o.scene = "Drag";
    o.frames = 5;
    // The result is compared as RunEnd::Refused, which tells a rejected scene apart from a run
    // that got through its frames.
    EXPECT_EQ(HeadlessRunner({.engineSetup = [](Engine& e) { installCoreSystems(e, false); }}).run(o).end, RunEnd::Refused);
}

TEST(ContentRangesRun, NumbersAtTheEdgesOfTheirRangesLoadAndPlay) {
    registerEngineComponents();
    TempFolder dir;
    // Limits are inclusive, and both ends appear: mass and linear drag at the top with angular
    // drag at 0, volume at 0 with pitch at 10, and an offset of -1e6 on one axis and 1e6 on the
    // other. The camera's 0.0001 is the limit that messages print as 1e-04. The box has one side
    // of length 0, so a flat shape has to be accepted too.
    writeFile(dir.path() / "scenes" / "Edges.json", scene(R"({"name": "Crate", "position": [1e6, -1e6], "rotation": -1e7, "scale": 1e4,
        "components": [{"type": "Rigidbody2D", "mass": 1e6, "linearDrag": 1e6, "angularDrag": 0},
                       {"type": "BoxCollider2D", "size": [1e4, 0]}, {"type": "CircleCollider2D", "radius": 1e4, "offset": [-1e6, 1e6]},
                       {"type": "AudioSource", "volume": 0, "pitch": 10}, {"type": "Camera", "orthographicSize": 0.0001}]})"));
    testing_support::TestEngine t(PlatformKind::Android, dir.path());
    // The systems are installed before the scene is loaded, so its components exist alongside them
    // from the first frame.
    installCoreSystems(*t, false);
    t->loadSceneNow("Edges");
    // Loading alone would show only that the reader takes the values. The frames make the
    // installed systems work with them as well.
    t.frames(5);
    ASSERT_NE(t->find("Crate"), nullptr);
}

}  // namespace
