/*
 * Exercises DiskCache as a keyed store of bytes, first alone and then behind SoundLoader. The
 * cache tests write under a key, look at or damage the file that appears, and read the key again;
 * a bad file must count as a miss, so the caller can make the data anew. The loader test follows
 * the same path with a real recipe, where a miss means synthesising the samples. Each test works
 * in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundLoader.h"
#include "engine/services/DiskCache.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Uses EXPECT because ASSERT needs a function that returns void. With no file at all it returns an
// empty path, and with several the first one listed.
std::filesystem::path onlyFileIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u) << "no temporary file is left beside the kept one";
    return files.empty() ? std::filesystem::path() : files.front();
}

TEST(DiskCache, KeepsWhatIsWrittenAndMissesWhatIsNot) {
    TempFolder folder;
    const DiskCache cache(folder.path() / "cache");
    EXPECT_FALSE(cache.read("sprite-1").has_value());
    ASSERT_TRUE(cache.write("sprite-1", bytesOf("pixels")));
    EXPECT_EQ(cache.read("sprite-1"), bytesOf("pixels"));
    EXPECT_FALSE(cache.read("sprite-2").has_value());
    ASSERT_TRUE(cache.write("sprite-1", bytesOf("other pixels")));
    EXPECT_EQ(cache.read("sprite-1"), bytesOf("other pixels"));
    // Two writes under one key must leave one file: the second replaces the first.
    onlyFileIn(folder.path() / "cache");
}

// A run that died mid-write, a disk that flipped a bit, a file of someone else's: each reads as missing and is removed.
TEST(DiskCache, ADamagedFileReadsAsMissingAndIsRemoved) {
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path&);
    };
    // The damages cover length and content separately: some change the file's size, and one keeps
    // the size and changes a byte.
    const Case cases[] = {
        {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 3); }},
        {"cut inside the header", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 5); }},
        {"empty", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }},
        {"a byte changed",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites the second-to-last byte, so the size stays right and a length check
             // alone would not notice.
             io.seekp(-2, std::ios::end);
             io.put('#');
         }},
        {"longer than it says",
         [](const std::filesystem::path& f) {
             // Appending leaves the original bytes whole, so a reader that stopped at the stated
             // length would accept the file.
             std::ofstream out(f, std::ios::binary | std::ios::app);
             out << "more";
         }},
        {"not one of ours",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "hello there, cache"; }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const DiskCache cache(folder.path());
        ASSERT_TRUE(cache.write("sound-abc", bytesOf("a long enough payload of samples")));
        const std::filesystem::path file = onlyFileIn(folder.path());
        c.damage(file);
        EXPECT_FALSE(cache.read("sound-abc").has_value()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
        // The damage must not block the key: a new write has to work and read back.
        ASSERT_TRUE(cache.write("sound-abc", bytesOf("made again"))) << c.what;
        EXPECT_EQ(cache.read("sound-abc"), bytesOf("made again")) << c.what;
    }
}

TEST(DiskCache, IsOffWithoutAFolderAndRefusesKeysThatAreNoPlainName) {
    const DiskCache off;
    EXPECT_FALSE(off.write("sprite-1", bytesOf("x")));
    EXPECT_FALSE(off.read("sprite-1").has_value());
    TempFolder folder;
    const DiskCache cache(folder.path());
    // An empty key, a path separator and even a single dot are refused, and a refused write leaves
    // nothing in the folder.
    for (const char* key : {"", "../escape", "a/b", "dot.ted"}) EXPECT_FALSE(cache.write(key, bytesOf("x"))) << key;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(DiskCache, HashesTellContentAndSeedsApart) {
    EXPECT_EQ(DiskCache::hash(bytesOf("snow")), DiskCache::hash(bytesOf("snow")));
    EXPECT_NE(DiskCache::hash(bytesOf("snow")), DiskCache::hash(bytesOf("snov")));
    EXPECT_NE(DiskCache::hash(bytesOf("snow"), 1), DiskCache::hash(bytesOf("snow"), 2));
    // Padded with zeros to 16 digits, the full width of 64 bits: 0xabc gives 13 zeros and then
    // "abc".
    EXPECT_EQ(DiskCache::hex(0xabcull), "0000000000000abc");
}

// A recipe's samples are kept: the second load reads them, the same samples,
// and a damaged kept file is synthesised again.
TEST(SoundLoaderCache, KeepsSynthesisedSamplesAndRebuildsADamagedFile) {
    TempFolder folder;
    const std::filesystem::path sounds = folder.path() / "sounds";
    std::filesystem::create_directories(sounds);
    // The unnamed stream closes at the end of the statement, so the recipe is complete on disk
    // before the loader opens it.
    std::ofstream(sounds / "beep.json") << R"({"format": "snowfront-sound", "version": 1, "duration": 0.2,
        "layers": [{"wave": "square", "frequency": 440, "envelope": {"release": 0.1}}]})";
    const DiskCache cache(folder.path() / "cache");
    const PcmSound made = SoundLoader::load(sounds, "beep", cache);
    // Also proves that the first load left exactly one file in the cache.
    const std::filesystem::path kept = onlyFileIn(folder.path() / "cache");
    EXPECT_EQ(SoundLoader::load(sounds, "beep", cache).samples, made.samples);
    std::filesystem::resize_file(kept, std::filesystem::file_size(kept) / 2);
    EXPECT_EQ(SoundLoader::load(sounds, "beep", cache).samples, made.samples);
    // A cache without a folder keeps nothing, so this load synthesises from scratch and shows that
    // the same recipe gives the same samples each time.
    EXPECT_EQ(SoundLoader::load(sounds, "beep", DiskCache()).samples, made.samples);
    // A changed recipe is a new key: never the old samples.
    std::ofstream(sounds / "beep.json") << R"({"format": "snowfront-sound", "version": 1, "duration": 0.1,
        "layers": [{"wave": "sine", "frequency": 220}]})";
    // The duration went from 0.2 to 0.1, so comparing the sample counts is enough to tell new
    // samples from old.
    EXPECT_NE(SoundLoader::load(sounds, "beep", cache).samples.size(), made.samples.size());
}

}  // namespace
