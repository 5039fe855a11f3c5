/*
 * Tests Store, which keeps named integers in progress.json inside a folder. Most tests put
 * something in a temporary folder, build a Store on it, call setInt, and then check three sides:
 * the bytes on disk, the captured log lines and the values in memory. Three parameterised groups
 * split the trouble by kind: files that read but are refused, folders that break after a good
 * save, and paths that cannot be read at all. The later tests cover several stores on one folder,
 * the size cap, and when the player is told about failed saves.
 */
#include "engine/services/Store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a comparison with expected
// bytes also fails when the file is missing.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so a Store built right afterwards sees all the bytes. The folder
// must already exist.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A directory is listed in no fixed order, so the names are sorted to compare with a fixed list.
std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Tells a replaced file from one rewritten in place, which keeps its inode. stat follows links, so
// the tests that care about the link itself use lstat instead.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// True when one line at `level` mentions every part.
bool logged(const LogCapture& log, LogLevel level, std::initializer_list<std::string> parts) {
    // The level must match exactly, so an Error does not pass for a Warning. The parts may stand
    // in any order, but parts spread over two lines do not count.
    return std::any_of(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
        return line.level == level &&
               std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return line.text.find(part) != std::string::npos; });
    });
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change. The
        // string is read only after the call, when it holds the real folder.
        std::string pattern = (fs::temp_directory_path() / "snowfront-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder_ = pattern;
    }
    void TearDown() override {
        // Clean-up takes an error code so that a failure here does not throw out of the fixture
        // and fail a test that passed.
        std::error_code ignored;
        // A test may have left the folder read-only.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
};

TEST_F(StoreTest, MissingFileIsAnEmptyStoreAndLoadingWritesNothing) {
    // Two levels that do not exist yet. Building the store makes the folders but no file, not even
    // a lock.
    const fs::path folder = folder_ / "saves" / "slot1";
    LogCapture log;
    const Store store(folder);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.filePath(), folder / "progress.json");
    EXPECT_FALSE(store.hasKey("music"));
    EXPECT_EQ(store.getInt("music", -5), -5);
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fileNames(folder).empty());
}

TEST_F(StoreTest, ValuesSurviveIntoANewStoreOnTheSameFolder) {
    const fs::path folder = folder_ / "saves";
    // Covers the empty key, characters that JSON must escape, text beyond ASCII and both ends of
    // int. The zero shows that a stored 0 is not mistaken for a missing key.
    const std::vector<std::pair<std::string, int>> values = {
        {"music", 1},          {"Scene1Haukila", 1}, {"", 7},     {"quote \" slash \\ newline \n", -1}, {"snö ❄", 42},
        {"smallest", INT_MIN}, {"largest", INT_MAX}, {"zero", 0},
    };
    {
        Store writer(folder);
        for (const auto& [key, value] : values) writer.setInt(key, value);
    }
    const Store reader(folder);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reader.hasKey(key));
        // The fallback 12345 is not among the stored values, so a lost key cannot pass by
        // returning it.
        EXPECT_EQ(reader.getInt(key, 12345), value);
    }
    // Lookups take views that need not end where the key does.
    EXPECT_EQ(reader.getInt(std::string_view("music-volume").substr(0, 5), 0), 1);
    // "Scene1" is only the beginning of the stored "Scene1Haukila"; a lookup must match the whole
    // key.
    EXPECT_FALSE(reader.hasKey("Scene1"));
    EXPECT_EQ(reader.getInt("Scene1", 3), 3);
}

// The hook is how the browser pushes its in-memory files on to lasting storage:
// it must see every save that reached the file, and only those, with the file
// already complete.
TEST_F(StoreTest, AfterSaveHookRunsAfterEachSaveThatReachedTheFile) {
    writeBytes(folder_ / "progress.json", R"({"format": "snowfront-store", "version": 1, "values": {"music": 1}})");
    std::vector<std::string> seen;
    // The hook reads the file at the moment it is called, so each entry in seen is a picture of
    // the disk at that time, not of the final state.
    Store store(folder_, [&] { seen.push_back(readBytes(folder_ / "progress.json")); });
    EXPECT_TRUE(seen.empty()) << "loading is not a save";

    store.setInt("music", 0);
    store.setInt("Scene1Haukila", 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("\"music\":0"), std::string::npos) << seen[0];
    // Nothing was written after the last hook call, so a difference here would mean that the hook
    // ran too early.
    EXPECT_EQ(seen[1], readBytes(folder_ / "progress.json"));

    // The temporary file's name taken by a folder: that save fails, and the hook stays quiet.
    fs::create_directory(folder_ / "progress.json.tmp");
    LogCapture log;
    store.setInt("music", 1);
    EXPECT_TRUE(logged(log, LogLevel::Error, {"saving", "failed"}));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StoreTest, EachWriteReplacesTheWholeFileWithCompactVersionedJson) {
    Store store(folder_);
    store.setInt("music", 1);
    store.setInt("Scene1Haukila", 1);
    // Taken while the old file exists. A replacement written beside it must have another inode
    // number, since two files cannot share one at the same time.
    const ino_t before = inodeOf(store.filePath());
    store.setInt("music", 0);

    EXPECT_NE(inodeOf(store.filePath()), before) << "rewritten in place, so a crash could tear it";
    // Keys come out sorted by byte, not in the order they were set, so "Scene1Haukila" stands
    // before "music" because capitals sort first. The file ends with a newline.
    EXPECT_EQ(readBytes(store.filePath()), R"({"format":"snowfront-store","values":{"Scene1Haukila":1,"music":0},"version":1})"
                                           "\n");
    // The lock file stays after a save; only the temporary file must be gone.
    EXPECT_EQ(fileNames(folder_), (std::vector<std::string>{"progress.json", "progress.json.lock"})) << "temporary file left behind";
    EXPECT_EQ(Store(folder_).getInt("music", -1), 0);
}

// A file that opens and reads but whose content the store refuses. Such a file is moved aside,
// unlike those in UnreadableCase, which stay where they are.
struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* reason;  // the warning must say this
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

// Pastes the text in unchecked, so a case can put things under "values" that the store itself
// would not write.
std::string storeWith(const std::string& valuesJson) {
    return R"({"format": "snowfront-store", "version": 1, "values": )" + valuesJson + "}";
}

// StoreTest is a plain fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class StoreCorruptTest : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(StoreCorruptTest, FileIsKeptAsideUnchangedAndTheStoreStartsEmpty) {
    const fs::path file = folder_ / "progress.json";
    // Runs twice on one folder to show that the number at the end goes up: the first file becomes
    // .corrupt-1 and the second .corrupt-2.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // The second file differs so we can tell the two apart.
        const std::string bytes = GetParam().bytes + std::string(static_cast<std::size_t>(n - 1), ' ');
        // The second round adds one space at the end. JSON ignores it, so the file is refused for
        // the same reason but its bytes can be told from the first.
        writeBytes(file, bytes);
        LogCapture log;
        const Store store(folder_);
        const fs::path aside = folder_ / ("progress.json.corrupt-" + std::to_string(n));
        EXPECT_EQ(readBytes(aside), bytes);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(logged(log, LogLevel::Warning, {file.string(), aside.string(), GetParam().reason}))
            << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
        EXPECT_FALSE(store.hasKey("music"));
        EXPECT_EQ(store.getInt("music", 9), 9);
    }
    // Checked again after both rounds, because the second move could have landed on the first
    // copy.
    EXPECT_EQ(readBytes(folder_ / "progress.json.corrupt-1"), GetParam().bytes) << "an earlier copy was overwritten";
}

// The range cases sit one step outside int: 2147483648 is INT_MAX + 1 and -2147483649 is INT_MIN -
// 1. The largest case is a valid store followed by 1 MiB of spaces, so the total goes over the cap
// by the length of the JSON.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreCorruptTest,
    ::testing::Values(CorruptCase{"CutOffJson", R"({"format": "snowfront-store", "version": 1, "values": {"music": )", "parse error"},
                      CorruptCase{"EmptyFile", "", "parse error"},
                      CorruptCase{"NewerVersion", R"({"format": "snowfront-store", "version": 2, "values": {"music": 1}})", "\"version\""},
                      CorruptCase{"OtherFormat", R"({"format": "other-game", "version": 1, "values": {"music": 1}})", "\"format\""},
                      CorruptCase{"NotAnObject", "[1, 2, 3]", "not a JSON object"},
                      CorruptCase{"ValuesNotAnObject", storeWith("[1]"), "\"values\""},
                      CorruptCase{"FractionValue", storeWith(R"({"music": 1.5})"), "\"music\""},
                      CorruptCase{"TextValue", storeWith(R"({"music": "1"})"), "\"music\""},
                      CorruptCase{"BoolValue", storeWith(R"({"music": true})"), "\"music\""},
                      CorruptCase{"AboveInt", storeWith(R"({"music": 2147483648})"), "\"music\""},
                      CorruptCase{"BelowInt", storeWith(R"({"music": -2147483649})"), "\"music\""},
                      // Read as out of range rather than as bad syntax: it once got past the reader and ended the game.
                      CorruptCase{"NumberBeyondADouble", R"({"format": "snowfront-store", "version": 1, "values": {}, "later": [1e400]})",
                                  "number overflow"},
                      // Valid JSON, so only the size cap can refuse it.
                      CorruptCase{"LargerThanOneMiB", storeWith(R"({"music": 1})") + std::string(1024 * 1024, ' '), "1 MiB"}),
    [](const ::testing::TestParamInfo<CorruptCase>& param) { return std::string(param.param.name); });

// Damage done to a folder after one save has worked, so breakFolder may count on progress.json and
// its lock being there.
struct BrokenFolderCase {
    const char* name;
    bool permissionBased;  // root ignores permissions, so these cannot fail for it
    void (*breakFolder)(const fs::path& folder);
    const char* expected;  // the log line says this
};

void PrintTo(const BrokenFolderCase& c, std::ostream* out) { *out << c.name; }

class StoreBrokenFolderTest : public StoreTest, public ::testing::WithParamInterface<BrokenFolderCase> {};

TEST_P(StoreBrokenFolderTest, FailedWriteIsLoggedAndTheValueKeptInMemory) {
    if (GetParam().permissionBased && ::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    Store store(folder_);
    // Leaves 1 on disk and in memory, so the 2 read back below can come only from the save that
    // failed.
    store.setInt("music", 1);
    GetParam().breakFolder(folder_);

    LogCapture log;
    store.setInt("music", 2);
    EXPECT_TRUE(logged(log, LogLevel::Error, {store.filePath().string(), GetParam().expected}))
        << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
    // The failed save does not roll the value back: the session goes on with what the player
    // chose.
    EXPECT_EQ(store.getInt("music", 0), 2);
    EXPECT_FALSE(fs::exists(folder_ / "progress.json.tmp")) << "temporary file left behind";
}

// Read and execute without write lets the folder be listed and its files opened, but nothing can
// be created, renamed or removed in it.
INSTANTIATE_TEST_SUITE_P(Store, StoreBrokenFolderTest,
                         ::testing::Values(
                             // Fails creating the temporary file.
                             BrokenFolderCase{
                                 "ReadOnlyFolder", true,
                                 [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
                                 std::strerror(EACCES)},
                             // Fails reading the file again before the write: what is in the way is left alone.
                             BrokenFolderCase{"FileReplacedByAFolder", false,
                                              [](const fs::path& folder) {
                                                  fs::remove(folder / "progress.json");
                                                  // The inner folder keeps progress.json from being
                                                  // empty, so a plain remove could not clear it out of
                                                  // the way.
                                                  fs::create_directories(folder / "progress.json" / "in-the-way");
                                              },
                                              "is a folder, not a regular file"},
                             // Never written through: a link could lead anywhere.
                             BrokenFolderCase{"FileReplacedByALink", false,
                                              [](const fs::path& folder) {
                                                  fs::rename(folder / "progress.json", folder / "elsewhere.json");
                                                  // The target is relative to the link's own folder
                                                  // and is the good store just renamed, so reading
                                                  // through the link would work. The refusal must come
                                                  // from the link itself.
                                                  fs::create_symlink("elsewhere.json", folder / "progress.json");
                                              },
                                              "is a symbolic link, not a regular file"},
                             BrokenFolderCase{"LockFileReplacedByALink", false,
                                              [](const fs::path& folder) {
                                                  fs::remove(folder / "progress.json.lock");
                                                  // ELOOP is the error that open gives for a link when
                                                  // told not to follow one with O_NOFOLLOW. The target
                                                  // does not exist, so following the link could have
                                                  // created it.
                                                  fs::create_symlink("elsewhere.lock", folder / "progress.json.lock");
                                              },
                                              std::strerror(ELOOP)}),
                         [](const ::testing::TestParamInfo<BrokenFolderCase>& param) { return std::string(param.param.name); });

TEST_F(StoreTest, UnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    const fs::path file = folder_ / "progress.json";
    writeBytes(file, "{not json");
    // The file can still be read and found bad, but moving it aside needs write permission on the
    // folder, so that step fails.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    Store store(folder_);
    // Writable again, but the unreadable file is still in the way.
    fs::permissions(folder_, fs::perms::owner_all);
    // The folder would now allow a save. The store must remember that the old file was never put
    // aside, or this write would destroy the only copy of it.
    store.setInt("music", 1);

    EXPECT_EQ(readBytes(file), "{not json");
    EXPECT_TRUE(logged(log, LogLevel::Error, {file.string(), "could not be moved aside"}));
    EXPECT_EQ(store.getInt("music", 0), 1);
}

TEST_F(StoreTest, KeyThatJsonCannotHoldIsRefusedWithoutStoppingLaterSaves) {
    Store store(folder_);
    LogCapture log;
    // The bytes ff and fe never occur in UTF-8, so JSON text cannot hold this key. It is not kept
    // in memory either, unlike a value whose save failed, since it would then spoil each later
    // save.
    store.setInt("\xff\xfe", 1);
    EXPECT_FALSE(store.hasKey("\xff\xfe"));
    EXPECT_TRUE(logged(log, LogLevel::Error, {"UTF-8"}));

    store.setInt("music", 1);
    EXPECT_EQ(Store(folder_).getInt("music", 0), 1);
}

// Two copies of the game on one folder, taking turns: neither undoes the other.
TEST_F(StoreTest, EachSaveWritesOnlyItsOwnChangesOverWhatAnotherCopySaved) {
    // Both load while the folder is empty, so neither starts out knowing the other's keys. What
    // they learn comes from reading the file again when they save.
    Store first(folder_);
    Store second(folder_);
    first.setInt("Scene1Haukila", 1);
    second.setInt("Scene3Parvavaara", 1);
    first.setInt("music", 0);
    second.setInt("music", 1);  // set later, so it wins

    const Store next(folder_);
    EXPECT_EQ(next.getInt("Scene1Haukila", 0), 1) << "the second copy wrote its whole set over the first's";
    EXPECT_EQ(next.getInt("Scene3Parvavaara", 0), 1);
    EXPECT_EQ(next.getInt("music", -1), 1);
    // A save also brings in what the others saved.
    EXPECT_EQ(second.getInt("Scene1Haukila", 0), 1);
    // The first store picked this key up while saving "music", since the second had saved it by
    // then. The second's later "music" came after that, so the first still has its own 0.
    EXPECT_EQ(first.getInt("Scene3Parvavaara", 0), 1);
    EXPECT_EQ(first.getInt("music", -1), 0) << "the first has not saved since the second set it";
}

TEST_F(StoreTest, TopLevelKeysOfOthersAreKeptThroughASave) {
    const std::string others = R"({"comment":"kept by hand","later":{"ranks":[1,2,3],"x":1.5},"zeta":null})";
    writeBytes(folder_ / "progress.json",
               R"({"format": "snowfront-store", "version": 1, "values": {"music": 1}, "later": {"x": 1.5, "ranks": [1, 2, 3]},)"
               R"( "comment": "kept by hand", "zeta": null})");
    Store store(folder_);
    store.setInt("music", 0);
    // Keys the store does not know come back with their values unchanged, including the fraction
    // and the null that "values" would not allow. Spacing is dropped and keys are sorted at each
    // level, so "ranks" moves before "x".
    EXPECT_EQ(readBytes(store.filePath()),
              R"({"comment":"kept by hand","format":"snowfront-store","later":{"ranks":[1,2,3],"x":1.5},"values":{"music":0},)"
              R"("version":1,"zeta":null})"
              "\n");
}

// A full store: what reads must still be written back as something that reads,
// and what would not read is refused before it reaches the file.
TEST_F(StoreTest, AStoreNearTheSizeCapIsWrittenWithinItAndAKeyBeyondItIsRefused) {
    std::string values = "{";
    // Stops at the first size of 1,007,616 bytes or more, which is 1 MiB less 40 KiB. An entry
    // takes about 80 bytes, so the last one cannot carry the text past the cap.
    for (int n = 0; values.size() < 1024 * 1024 - 40 * 1024; ++n) {
        // The line break and indent after each comma are padding that a compact save drops, which
        // is why the written file must come out smaller than this one.
        values +=
            (n ? ",\n    " : "") + ("\"mission-" + std::to_string(n) + "-objective-" + std::string(40, 'x') + "\": " + std::to_string(n));
    }
    values += "}";
    const std::string indented = R"({"format": "snowfront-store", "version": 1, "values": )" + values + "}";
    ASSERT_LT(indented.size(), 1024u * 1024u);
    writeBytes(folder_ / "progress.json", indented);

    LogCapture log;
    Store store(folder_);
    // Changes a key that is already there from 0 to 7, one digit for another, so the content does
    // not grow.
    store.setInt("mission-0-objective-" + std::string(40, 'x'), 7);
    const std::string written = readBytes(store.filePath());
    EXPECT_LT(written.size(), indented.size());
    EXPECT_EQ(Store(folder_).getInt("mission-0-objective-" + std::string(40, 'x'), 0), 7);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // The key alone is as long as the room left below the cap. The comma, two quotes, colon and
    // digit around it add 5 bytes, so the file would be 1 MiB and 5 bytes.
    store.setInt(std::string(1024 * 1024 - written.size(), 'k'), 1);
    EXPECT_TRUE(logged(log, LogLevel::Error, {store.filePath().string(), "larger than 1 MiB"}));
    EXPECT_EQ(readBytes(store.filePath()), written) << "the file was touched";
    EXPECT_EQ(store.getInt(std::string(1024 * 1024 - written.size(), 'k'), 0), 1) << "kept in memory";
}

// Something at the store's path that the store must not read, or cannot. It stays as it is, and
// saving is off for the session.
struct UnreadableCase {
    const char* name;
    bool permissionBased;  // root ignores permissions, so these cannot fail for it
    // Puts something that cannot be read at the store's path; `outside` is a folder beside the store's.
    void (*plant)(const fs::path& file, const fs::path& outside);
    const char* reason;  // the log line says this
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class StoreUnreadableTest : public StoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Not a file that was read and refused, so none of ours to move or replace.
TEST_P(StoreUnreadableTest, IsLeftAloneAndTheSessionPlaysWithDefaultsWithoutSaving) {
    if (GetParam().permissionBased && ::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    // The store gets its own subfolder so that "outside" lies beside it, and a listing of the
    // store's folder shows only what the case planted or the store added.
    const fs::path folder = folder_ / "data";
    const fs::path outside = folder_ / "outside";
    fs::create_directories(folder);
    fs::create_directories(outside);
    const fs::path file = folder / "progress.json";
    GetParam().plant(file, outside);
    struct stat before {};
    // lstat describes the entry itself. stat would follow a link, and would fail for the one that
    // points to nothing.
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);

    LogCapture log;
    std::vector<std::string> told;
    // The second argument, the after-save hook, is left empty; the third receives the message
    // meant for the player.
    Store store(folder, {}, [&](const std::string& message) { told.push_back(message); });
    // Counted before any setInt: the store finds the problem while loading and says at once that
    // nothing will be saved.
    ASSERT_EQ(log.lines().size(), 1u) << "the reason, in one line";
    EXPECT_TRUE(logged(log, LogLevel::Error, {file.string(), GetParam().reason, "will not be saved"})) << log.lines().front().text;
    EXPECT_FALSE(store.hasKey("music"));

    store.setInt("music", 1);
    // A second change, to show that the player is not told again. Its key appears in none of the
    // planted files, so finding it outside would prove a write through the link.
    store.setInt("soundeffects", 0);
    EXPECT_EQ(store.getInt("music", 0), 1) << "kept in memory";
    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Not even a lock or a temporary file may appear beside the planted entry.
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"progress.json"}) << "moved aside, or something was written";
    for (const auto& entry : fs::directory_iterator(outside)) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(readBytes(entry.path()).find("soundeffects"), std::string::npos) << "written through";
        }
    }
    ASSERT_EQ(told.size(), 1u) << "the player hears once";
    // rfind with position 0 looks only at the start, so this is a prefix test.
    EXPECT_EQ(told[0].rfind("progress could not be saved: ", 0), 0u) << told[0];
    EXPECT_NE(told[0].find(GetParam().reason), std::string::npos) << told[0];
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreUnreadableTest,
    ::testing::Values(
        UnreadableCase{"PermissionDenied", true,
                       [](const fs::path& file, const fs::path&) {
                           writeBytes(file, R"({"format": "snowfront-store", "version": 1, "values": {"music": 0}})");
                           // Taking all permissions from the file does not stop lstat, which needs
                           // access to the folder only.
                           fs::permissions(file, fs::perms::none);
                       },
                       std::strerror(EACCES)},
        UnreadableCase{"LinkToAStoreElsewhere", false,
                       [](const fs::path& file, const fs::path& outside) {
                           // The target is a valid store, so its content gives no reason to refuse
                           // it; only the link does.
                           writeBytes(outside / "progress.json", R"({"format": "snowfront-store", "version": 1, "values": {}})");
                           fs::create_symlink(outside / "progress.json", file);
                       },
                       "is a symbolic link"},
        UnreadableCase{"LinkToNothing", false,
                       [](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside / "none.json", file); },
                       "is a symbolic link"},
        // Opening it to read would wait for a writer forever.
        UnreadableCase{"NamedPipe", false,
                       [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << std::strerror(errno); },
                       "is a named pipe"},
        UnreadableCase{"Folder", false, [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, "is a folder"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) { return std::string(param.param.name); });

// A temporary file planted by someone else, as a link, must not carry the save
// to the link's target; one left by a killed copy is simply replaced.
TEST_F(StoreTest, ATemporaryFileInTheWayIsRemovedAndNeverWrittenThrough) {
    const fs::path victim = folder_ / "victim.txt";
    writeBytes(victim, "keep me");
    const fs::path temp = folder_ / "progress.json.tmp";
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a stale file");
        if (link) {
            fs::create_symlink(victim, temp);
        } else {
            writeBytes(temp, "half a save");
        }
        LogCapture log;
        Store store(folder_);
        // The two rounds share a folder, so the second finds the 1 saved by the first. Saving 2
        // then shows that a new file was really written.
        store.setInt("music", link ? 1 : 2);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_EQ(readBytes(victim), "keep me");
        // symlink_status looks at the entry itself. A plain exists would follow a link and miss
        // one whose target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        // Had the planted link been renamed into place, the store's own path would now be a link
        // to the victim.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.filePath())));
        EXPECT_EQ(Store(folder_).getInt("music", 0), link ? 1 : 2);
    }
}

TEST_F(StoreTest, AFailedSaveIsTriedAgainAndThePlayerToldOnceWhenItStillFails) {
    std::vector<std::string> told;
    int saved = 0;
    Store store(
        folder_, [&] { ++saved; }, [&](const std::string& message) { told.push_back(message); });
    // This save works and brings saved to 1, so the later count of 2 stands for the one retry that
    // succeeds.
    store.setInt("music", 1);
    // A folder where the temporary file goes cannot be removed: every save fails until it goes.
    const fs::path blocker = folder_ / "progress.json.tmp";
    // The inner folder makes the blocker non-empty. The store removes a stale temporary file, but
    // a plain remove fails on a folder with something in it.
    fs::create_directories(blocker / "in-the-way");

    LogCapture log;
    store.setInt("Scene1Haukila", 1);
    EXPECT_EQ(store.failedSaves(), 1);
    EXPECT_TRUE(told.empty()) << "one failure may pass";
    // The second failure in a row is the one that reaches the player.
    store.retrySave();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("progress could not be saved: ", 0), 0u) << told[0];
    EXPECT_NE(told[0].find(blocker.string()), std::string::npos) << told[0];
    store.setInt("Scene2Likoharju", 1);
    store.retrySave();
    EXPECT_EQ(told.size(), 1u) << "told more than once";
    // Failures add up over setInt and retrySave alike: two for Scene1Haukila and two more after
    // Scene2Likoharju.
    EXPECT_EQ(store.failedSaves(), 4);
    EXPECT_EQ(log.lines().size(), 4u) << "each failure is logged";

    fs::remove_all(blocker);
    // One retry writes both waiting keys, sets the failure count back to 0 and runs the hook once.
    store.retrySave();
    EXPECT_EQ(store.failedSaves(), 0);
    EXPECT_EQ(saved, 2);
    const Store next(folder_);
    EXPECT_EQ(next.getInt("Scene1Haukila", 0), 1);
    EXPECT_EQ(next.getInt("Scene2Likoharju", 0), 1);
    store.retrySave();
    EXPECT_EQ(saved, 2) << "nothing was pending";

    // A new run of failures is told again.
    fs::create_directories(blocker / "in-the-way");
    // The good save ended the earlier run, so counting starts over: this is failure one, and the
    // retry after it is failure two, which sends the second message.
    store.setInt("music", 0);
    store.retrySave();
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(StoreTest, WithoutAFolderNothingIsWrittenAnywhere) {
    const fs::path before = fs::current_path();
    // An empty folder path would turn the file into a relative name, which lands in the current
    // folder. Moving there makes such a stray file show up in the listing below.
    fs::current_path(folder_);
    LogCapture log;
    std::vector<std::string> told;
    Store store({}, {}, [&](const std::string& message) { told.push_back(message); });
    store.setInt("music", 0);
    // The current folder is shared by the whole process, so it is put back before the checks and
    // before TearDown deletes folder_.
    fs::current_path(before);

    EXPECT_TRUE(logged(log, LogLevel::Error, {"no data folder", "will not be saved"}));
    EXPECT_EQ(store.getInt("music", 1), 0);
    EXPECT_TRUE(fileNames(folder_).empty());
    // One setInt is enough here: with no folder the player is told without the second failure that
    // a failing save needs.
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace engine
