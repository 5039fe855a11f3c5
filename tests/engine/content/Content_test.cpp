/*
 * Checks how scene, template and project files turn into objects, and that broken ones are refused
 * with a message telling where and why. The fixture fills a temporary folder with a project and
 * one template and registers Settings, a component whose fields cover the value types under test;
 * the tests then add scenes of their own. Reading is tested through Content alone when only the
 * error matters, and through a running engine when objects, references or the current scene have
 * to be inspected. The tables cover malformed input, limits on numbers and nesting, and names that
 * point outside the content folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/content/Content.h"
#include "engine/content/SceneName.h"
#include "engine/core/MessageText.h"
#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "tests/support/FileContents.h"
#include "tests/support/NameFromWhat.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::TestEngine;
using testing_support::writeFile;

namespace {

enum class Mood { Calm, Angry };
// The parameter only selects the overload; its value is unused. The table is built once and
// returned by reference, and its numbers must match the enumerators. Names are matched exactly:
// "angry" is refused.
const EnumTable& describeEnum(Mood) {
    static const EnumTable table{"Mood", {{"Calm", 0}, {"Angry", 1}}};
    return table;
}

// A list element with named fields of its own. A key missing from the file leaves the member at
// its initial value, so an entry without a volume has 1.
struct Entry {
    std::string name;
    float volume = 1;
    static void describe(Fields<Entry>& f) {
        f("name", &Entry::name);
        f("volume", &Entry::volume);
    }
};

// Takes part only through describe: the reader knows a member by the name given there, and a key
// that is not listed is refused as an unknown setting. A new member needs both its declaration and
// its line in describe.
class Settings : public Component {
public:
    int count = 0;
    // The byte type sets the accepted range, 0 to 255, which the error cases rely on.
    std::uint8_t level = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    // Can be unset, and the file may say so with null. Any other value has to be a valid Mood
    // name.
    std::optional<Mood> maybeMood;
    Vec2 offset;
    Color tint;
    Handle<GameObject> target;
    // Set from {"prefab": name} rather than from an object path, and refers to a template that is
    // not part of the scene.
    Handle<GameObject> templ;
    // The file names an object, but the handle holds that object's Settings component. A target
    // without one is an error.
    Handle<Settings> other;
    std::vector<Entry> entries;
    SceneName nextScene;
    static void describe(Fields<Settings>& f) {
        f("count", &Settings::count);
        f("level", &Settings::level);
        f("speed", &Settings::speed);
        f("flag", &Settings::flag);
        f("label", &Settings::label);
        f("mood", &Settings::mood);
        f("maybeMood", &Settings::maybeMood);
        f("offset", &Settings::offset);
        f("tint", &Settings::tint);
        f("target", &Settings::target);
        f("templ", &Settings::templ);
        f("other", &Settings::other);
        f("entries", &Settings::entries);
        f("nextScene", &Settings::nextScene);
    }
};

// `objects` is the complete JSON array with its brackets, so a case can hold no objects, several
// or something malformed.
std::string scene(const std::string& objects) { return R"({"format": "snowfront-scene", "version": 1, "objects": )" + objects + "}"; }

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives each test, so this runs again for every test of the fixture and
        // must allow the same name to be added repeatedly.
        Registry::global().add<Settings>("Settings");
        // The order of "layers" gives the numbers: Default is 0 and Enemy is 1.
        writeFile(dir.path() / "project.json",
                  R"({"format": "snowfront-project", "version": 1, "firstScene": "S", "layers": ["Default", "Enemy"]})");
        // The object has no name, so the template's own name stands for its root in paths:
        // "Shell/Tip" is its child Tip. The tests check that this reference stays inside whichever
        // copy it belongs to.
        writeFile(dir.path() / "prefabs" / "Shell.json", R"({"format": "snowfront-prefab", "version": 1, "object":
            {"tag": "Bullet", "components": [{"type": "Settings", "count": 5, "maybeMood": "Angry", "target": "Shell/Tip"}],
             "children": [{"name": "Tip", "position": [0, 1]}]}})");
    }
    // Writes the text as scenes/S.json, replacing an earlier one, and reads it back without an
    // engine. A refused file leaves here as a ContentError.
    LoadedScene load(const std::string& text) {
        writeFile(dir.path() / "scenes" / "S.json", text);
        Content content(dir.path(), Registry::global());
        return content.loadScene("S");
    }
    TempFolder dir;
};

TEST_F(ContentTest, ReadsEverySettingTypeAndResolvesReferencesForwards) {
    // "First" refers to "Second" and "Second/Inner", which come later in the file. Their paths can
    // be resolved only once all objects exist, so a reader that resolved them on the way would
    // fail here. "Second" sets maybeMood to null, the written form of an unset value.
    writeFile(dir.path() / "scenes" / "S.json", scene(R"([
        {"name": "First", "layer": "Enemy", "position": [1, 2], "rotation": 45, "components": [{"type": "Settings",
          "count": 3, "level": 255, "speed": 2.5, "nextScene": "Second", "flag": true, "label": "hi", "mood": "Angry", "maybeMood": "Calm", "offset": [1, -1],
          "tint": "#ff000080", "target": "Second/Inner", "templ": {"prefab": "Shell"}, "other": "Second",
          "entries": [{"name": "a", "volume": 0.5}, {"name": "b"}]}]},
        {"name": "Second", "components": [{"type": "Settings", "maybeMood": null}], "children": [{"name": "Inner"}]}
    ])"));
    TestEngine t(PlatformKind::Android, dir.path());
    t->loadSceneNow("S");
    GameObject* first = t->find("First");
    ASSERT_NE(first, nullptr);
    auto* s = first->getComponent<Settings>();
    EXPECT_EQ(s->count, 3);
    EXPECT_EQ(s->level, 255);
    EXPECT_EQ(s->nextScene.name, "Second");
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->maybeMood, Mood::Calm);
    EXPECT_EQ(t->find("Second")->getComponent<Settings>()->maybeMood, std::nullopt);
    EXPECT_EQ(s->offset, (Vec2{1, -1}));
    // The colour is written as red, green, blue, alpha. The last pair, 80 in hexadecimal, is 128,
    // so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(s->target.get(), t->find("Second/Inner"));
    // The same path text gives an object for `target` but a component for `other`; the field's
    // type decides.
    EXPECT_EQ(s->other.get(), t->find("Second")->getComponent<Settings>());
    // Checked with ASSERT because the next lines go through the handle.
    ASSERT_TRUE(s->templ);
    EXPECT_EQ(s->templ->scene(), nullptr) << "templates stay outside the scene";
    // The template's own reference leads to its own child, although the template is not in any
    // scene.
    EXPECT_EQ(s->templ->getComponent<Settings>()->target.get(), s->templ->findChild("Tip"));
    ASSERT_EQ(s->entries.size(), 2u);
    EXPECT_FLOAT_EQ(s->entries[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(s->entries[1].volume, 1.0f);
    // "Enemy" is second in the project's layer list, hence index 1.
    EXPECT_EQ(first->layer(), 1);
    EXPECT_FLOAT_EQ(first->transform().rotation(), 45);
}

TEST_F(ContentTest, TemplateInstanceTakesOverridesAndKeepsItsInnerReferences) {
    // The instance is renamed from Shell to Shell1, while the template's reference was written as
    // "Shell/Tip". It must still end at Shell1's own child, so it cannot be looked up again by its
    // written path.
    writeFile(dir.path() / "scenes" / "S.json", scene(R"([
        {"prefab": "Shell", "name": "Shell1", "position": [4, 0], "components": [{"type": "Settings", "speed": 9}]}
    ])"));
    TestEngine t(PlatformKind::Android, dir.path());
    t->loadSceneNow("S");
    GameObject* shell = t->find("Shell1");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->tag(), "Bullet");
    // Overrides are matched by component type. Adding a second Settings would leave `count` and
    // `speed` on different components, and getComponent would show only one of them.
    ASSERT_EQ(shell->getComponents<Settings>().size(), 1u) << "the override sets the template's component";
    auto* s = shell->getComponent<Settings>();
    // Not mentioned in the override, so the template's value stays. Only `speed` changes.
    EXPECT_EQ(s->count, 5);
    EXPECT_FLOAT_EQ(s->speed, 9);
    EXPECT_EQ(s->maybeMood, Mood::Angry);
    EXPECT_EQ(s->target.get(), t->find("Shell1/Tip"));
    // Instantiating the template at run time remaps the same way.
    GameObject* copy = t->instantiate(*shell, {0, 0}, 0);
    // The copy must point at its own Tip. If the handle were copied as it is, it would still point
    // into the original shell.
    EXPECT_EQ(copy->getComponent<Settings>()->target.get(), copy->findChild("Tip"));
    EXPECT_EQ(copy->getComponent<Settings>()->maybeMood, Mood::Angry);
}

// `what` serves as the description on failure and, through NameFromWhat, as the source of the
// test's name.
struct BadCase {
    const char* what;
    std::string sceneText;
    std::string expected;  // part of the message after "scenes/S.json: "
};

// Uses WithParamInterface because ContentTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentErrors, RefusedWithOneMessageNamingFilePathAndExpectation) {
    const BadCase& c = GetParam();
    try {
        load(c.sceneText);
        FAIL() << "accepted: " << c.what;
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("scenes/S.json: "), std::string::npos) << message;
        // A fragment is enough here, so a case can fix the path and the problem without repeating
        // the full wording.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // printableText replaces unprintable bytes, so a message it leaves unchanged contains
        // none. This runs for every case, not only for those with odd bytes.
        EXPECT_EQ(printableText(message), message) << "the file's raw bytes reach the message";
    }
}

// The brackets are balanced, so the text is well-formed JSON and depth is its only fault: 80 lists
// inside the scene's own levels, against a limit of 64.
std::string deep() {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "[";
    for (int i = 0; i < 80; ++i) s += "]";
    return scene(R"([{"components": [{"type": "Settings", "entries": )" + s + "}]}]");
}

// Whole numbers have to be checked before they are narrowed: 256 stored in a byte would become 0
// and -1 would become 255, both of which look valid. 18446744073709551615 is the largest unsigned
// 64-bit number and must appear in the message unchanged. The escape in the control-byte key
// stands in a raw string, so it is the JSON parser that turns it into a real control byte; the
// malformed case puts raw bytes straight into the file. Misspelt keys such as "cuont" are
// intended.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentErrors,
    ::testing::Values(
        BadCase{"malformed JSON", R"({"format": "snowfront-scene", "version": 1, "objects": [)", "malformed JSON"},
        BadCase{"wrong format tag", R"({"format": "other", "version": 1, "objects": []})", "/format: expected \"snowfront-scene\""},
        BadCase{"unknown top key", R"({"format": "snowfront-scene", "version": 1, "objects": [], "extra": 1})", "/extra: unknown key"},
        BadCase{"unknown component", scene(R"([{"components": [{"type": "Nope"}]}])"),
                "/objects/0/components/0/type: unknown component 'Nope'"},
        BadCase{"unknown setting", scene(R"([{"components": [{"type": "Settings", "cuont": 1}]}])"),
                "/objects/0/components/0/cuont: unknown setting 'cuont'"},
        BadCase{"wrong type", scene(R"([{"components": [{"type": "Settings", "count": "three"}]}])"),
                "/objects/0/components/0/count: expected a whole number, found \"three\""},
        BadCase{"fraction for int", scene(R"([{"components": [{"type": "Settings", "count": 1.5}]}])"), "expected a whole number"},
        BadCase{"bad enum name", scene(R"([{"components": [{"type": "Settings", "mood": "angry"}]}])"),
                "expected one of Mood (Calm, Angry)"},
        BadCase{"bad name for a setting that may be unset", scene(R"([{"components": [{"type": "Settings", "maybeMood": 1}]}])"),
                "/objects/0/components/0/maybeMood: expected one of Mood (Calm, Angry)"},
        BadCase{"dangling reference", scene(R"([{"name": "A", "components": [{"type": "Settings", "target": "A/Missing"}]}])"),
                "/objects/0/components/0/target: no object at path 'A/Missing'"},
        BadCase{"component reference to an object without one",
                scene(R"([{"name": "A", "components": [{"type": "Settings", "other": "B"}]}, {"name": "B"}])"),
                "object 'B' has no Settings"},
        BadCase{"missing template", scene(R"([{"prefab": "Nothing"}])"), "/objects/0/prefab: there is no template named 'Nothing'"},
        BadCase{"template name leaving the folder", scene(R"([{"prefab": "../scenes/S"}])"), "is not a template name"},
        BadCase{"bad list element", scene(R"([{"components": [{"type": "Settings", "entries": [{"name": "a"}, {"volume": "x"}]}]}])"),
                "/objects/0/components/0/entries/1/volume: expected a number"},
        BadCase{"unknown layer", scene(R"([{"layer": "Sky"}])"), "/objects/0/layer: unknown layer 'Sky'"},
        BadCase{"unknown object key", scene(R"([{"nmae": "A"}])"), "/objects/0/nmae: unknown key 'nmae'"},
        BadCase{"bad position", scene(R"([{"position": [1]}])"), "/objects/0/position: expected [x, y]"},
        BadCase{"too deep", deep(), "nesting deeper than 64 levels"},
        BadCase{"whole number past the largest int", scene(R"([{"components": [{"type": "Settings", "count": 18446744073709551615}]}])"),
                "/objects/0/components/0/count: expected a whole number from -2147483648 to 2147483647, found 18446744073709551615"},
        BadCase{"whole number below the smallest int", scene(R"([{"components": [{"type": "Settings", "count": -2147483649}]}])"),
                "/objects/0/components/0/count: expected a whole number from -2147483648 to 2147483647, found -2147483649"},
        BadCase{"whole number past a byte", scene(R"([{"components": [{"type": "Settings", "level": 256}]}])"),
                "/objects/0/components/0/level: expected a whole number from 0 to 255, found 256"},
        BadCase{"negative number for an unsigned setting", scene(R"([{"components": [{"type": "Settings", "level": -1}]}])"),
                "/objects/0/components/0/level: expected a whole number from 0 to 255, found -1"},
        BadCase{"rotation past the float range", scene(R"([{"rotation": 1e300}])"),
                "/objects/0/rotation: expected a number in [-1e+07, 1e+07], found 1e+300"},
        BadCase{"scene name leaving the folder", scene(R"([{"components": [{"type": "Settings", "nextScene": "../../x/Outside.json"}]}])"),
                "/objects/0/components/0/nextScene: expected a scene name (letters, digits, '_' and '-'), found \"../../x/Outside.json\""},
        BadCase{"control bytes in a key", scene(R"([{"\u001b[2J": 1}])"), "/objects/0/\\x1b[2J: unknown key '\\x1b[2J'"},
        BadCase{"raw bytes in malformed JSON", "{\"format\": \x01\xff}", "malformed JSON"}),
    testing_support::NameFromWhat());

TEST_F(ContentTest, SceneNamesThatCouldLeaveTheFolderAreRefused) {
    Content content(dir.path(), Registry::global());
    // Only letters, digits, '_' and '-' may form a name, so separators, dots and spaces are each
    // enough to refuse it. With no dots or slashes, a name cannot lead out of the scenes folder.
    for (const char* name : {"../S", "scenes/S", "", "S S", "a\\b", "S.json", "../../x/Outside.json"}) {
        EXPECT_THROW(content.loadScene(name), ContentError) << name;
    }
}

TEST_F(ContentTest, GameDataOpensScenesByNameOnlyAndTheCommandLineAnyFile) {
    writeFile(dir.path() / "scenes" / "Good.json", scene(R"([{"name": "Here"}])"));
    writeFile(dir.path() / "elsewhere" / "Outside.json", scene(R"([{"name": "Outside"}])"));
    const std::string outside = "../elsewhere/Outside.json";
    {
        Content content(dir.path(), Registry::global());
        // A path given to loadSceneFile is opened as it stands, without the name rule, so the
        // caller decides what may be passed here.
        EXPECT_EQ(content.loadSceneFile(dir.path() / "elsewhere" / "Outside.json").roots.at(0)->name(), "Outside");
    }
    TestEngine t(PlatformKind::Android, dir.path());
    t->loadSceneNow("Good");
    // Only a request: the scene changes during the next frame. The refusal therefore does not come
    // back as an exception but is kept in contentError().
    t->loadScene(outside);  // as a button with that scene to load would ask
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "Good");
    EXPECT_EQ(t->find("Outside"), nullptr);
    ASSERT_TRUE(t->contentError());
    EXPECT_EQ(*t->contentError(),
              "scene '" + outside + "': not a scene name (letters, digits, '_' and '-'); a scene file is named only on the command line");
    // The command line's form: a .json path is a file, anything else a name.
    t->loadStartScene((dir.path() / "elsewhere" / "Outside.json").string());
    // No frame runs between the call and the lookup, so loadStartScene switches at once, unlike
    // loadScene above.
    EXPECT_NE(t->find("Outside"), nullptr);
    t->loadStartScene("Good");
    EXPECT_NE(t->find("Here"), nullptr);
}

// Describes a run of template files T0, T1 and so on, each naming the next. `length` is the number
// of files, so the last one is T(length - 1).
struct TemplateChain {
    const char* what;
    int length;
    // The object of template `i`, which holds template i + 1.
    std::string (*holding)(int i);
    std::string expected;  // empty: the chain loads
};

class TemplateNesting : public ContentTest, public ::testing::WithParamInterface<TemplateChain> {};

TEST_P(TemplateNesting, IsLimitedAcrossFilesAndRefusedWhereTheLastTemplateIsNamed) {
    const TemplateChain& c = GetParam();
    for (int i = 0; i < c.length; ++i) {
        // The last template is an empty object, which ends the chain. For a length of 3, T0 holds
        // T1, T1 holds T2 and T2 is "{}".
        const std::string object = i + 1 < c.length ? c.holding(i + 1) : "{}";
        writeFile(dir.path() / "prefabs" / ("T" + std::to_string(i) + ".json"),
                  R"({"format": "snowfront-prefab", "version": 1, "object": )" + object + "}");
    }
    try {
        LoadedScene loaded = load(scene(R"([{"prefab": "T0"}])"));
        // Reached only when loading succeeded. If a chain that should load is refused, the handler
        // compares its message with the empty string and fails, showing the text.
        EXPECT_TRUE(c.expected.empty()) << "accepted: " << c.what;
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), c.expected);
    }
}

// One of two ways for a template to contain another: as a child object. settingHolding does it
// through a component's setting, and the limit has to count both.
std::string childHolding(int next) { return R"({"children": [{"prefab": "T)" + std::to_string(next) + R"("}]})"; }
std::string settingHolding(int next) {
    return R"({"components": [{"type": "Settings", "templ": {"prefab": "T)" + std::to_string(next) + R"("}}]})";
}
// Taken from Content, while the text below and the file names in the table spell out 16 and T15. A
// change to the limit means changing those by hand.
constexpr int longest = static_cast<int>(Content::maxTemplateDepth);
const std::string tooDeep = "templates nested deeper than 16 levels, from 'T0' down to 'T16'";

// With 16 levels allowed, T0 to T15 load, and T16 is the first too many. The error is placed in
// T15, the file that names it. The chain of 4000 expects the same place as one that is a single
// file too long, so reading must stop at the limit instead of following the chain down to its end.
INSTANTIATE_TEST_SUITE_P(Content, TemplateNesting,
                         ::testing::Values(TemplateChain{"children at the limit", longest, childHolding, ""},
                                           TemplateChain{"settings at the limit", longest, settingHolding, ""},
                                           TemplateChain{"children one past the limit", longest + 1, childHolding,
                                                         "prefabs/T15.json: /object/children/0/prefab: " + tooDeep},
                                           TemplateChain{"thousands of templates in settings", 4000, settingHolding,
                                                         "prefabs/T15.json: /object/components/0/templ: " + tooDeep}),
                         testing_support::NameFromWhat());

TEST_F(ContentTest, OversizeFileIsRefused) {
    // Spaces between the brackets are legal JSON for an empty list, so size is the only reason to
    // refuse this file. The padding alone equals the limit, and the text around it takes the file
    // over.
    std::string big = scene("[" + std::string(Content::maxFileBytes, ' ') + "]");
    try {
        load(big);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
}

TEST_F(ContentTest, BrokenSceneLoadedByNameAtRunTimeLeavesTheCurrentSceneAndKeepsTheMessage) {
    writeFile(dir.path() / "scenes" / "Good.json", scene(R"([{"name": "Here"}])"));
    // Well-formed JSON that fails only at its component type, so the reader has begun on the
    // scene's objects before it gives up.
    writeFile(dir.path() / "scenes" / "Bad.json", scene(R"([{"components": [{"type": "Nope"}]}])"));
    TestEngine t(PlatformKind::Android, dir.path());
    t->loadSceneNow("Good");
    t->loadScene("Bad");
    t.frames(1);
    // The old scene may be dropped only after the new one has been read completely. Otherwise a
    // broken file would leave the game with no scene, and "Here" would be gone.
    EXPECT_EQ(t->activeSceneName(), "Good");
    EXPECT_NE(t->find("Here"), nullptr);
    ASSERT_TRUE(t->contentError());
    EXPECT_NE(t->contentError()->find("scenes/Bad.json: /objects/0/components/0/type"), std::string::npos);
}

}  // namespace
