#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runner/ObjectDump.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/TiledExport.h"

using namespace engine;
using testing_support::GameTestEngine;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> mapFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(fs::path(SNOWFRONT_CONTENT_DIR) / "maps", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == ".tmj") names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class TiledMaps : public ::testing::TestWithParam<std::string> {};

// Each map of content/maps reads the same after Tiled has opened and written
// it again: nothing in it depends on how our tools wrote the file.
TEST_P(TiledMaps, ReadTheSameAfterTiledsOwnExport) {
    TempFolder out;
    const fs::path exported =
        testing_support::exportWithTiled(fs::path(SNOWFRONT_CONTENT_DIR) / "maps" / (GetParam() + ".tmj"), out.path());
    ASSERT_FALSE(exported.empty()) << "tiled --export-map failed (scripts/setup installs tiled)";
    GameTestEngine original(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    original->loadSceneNow(GetParam());
    GameTestEngine copy(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    copy->loadSceneFileNow(exported);
    EXPECT_EQ(dumpObjects(*copy, "", ""), dumpObjects(*original, "", ""));
}

INSTANTIATE_TEST_SUITE_P(Content, TiledMaps, ::testing::ValuesIn(mapFiles()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });
// The maps arrive in their own step; until then the list is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TiledMaps);

}  // namespace
