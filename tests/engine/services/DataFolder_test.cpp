/*
 * Checks the order in which defaultDataFolder picks a folder: a non-empty XDG_DATA_HOME, then a
 * non-empty HOME with .local/share below it, then the preference callback, and otherwise an empty
 * path. Each table row becomes one test, which sets both variables, calls the function, and
 * compares the path and the number of times the callback ran. The environment belongs to the whole
 * process, so the guards restore it before the next row runs.
 */
#include "engine/services/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the test, and puts it back after.
class ScopedVariable {
public:
    // A null value clears the variable while "" sets it to empty, and the table has rows for both.
    // The name is kept as a bare pointer, so it must outlive the guard, as the literals here do.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv and unsetenv may invalidate what getenv
        // returned. If the variable was not set, old_ stays empty and the destructor clears it
        // again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    const char* xdgDataHome;  // null: not set
    const char* home;
    bool hasPreferenceFolder;
    const char* preferenceFolder;
    // Paths compare element by element, so a trailing slash counts: "preferences/Snowfront/" must
    // come back with its slash.
    fs::path expected;
    bool asksPreference;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, ComesFromTheEnvironmentThenThePreferenceFolderAndOtherwiseIsNone) {
    const FolderCase& c = GetParam();
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    const ScopedVariable home("HOME", c.home);
    int asked = 0;
    const auto preference = [&] {
        ++asked;
        return fs::path(c.preferenceFolder);
    };
    // With no preference folder the function gets an empty std::function, and calling that would
    // throw.
    EXPECT_EQ(defaultDataFolder(c.hasPreferenceFolder ? std::function<fs::path()>(preference) : nullptr), c.expected);
    EXPECT_EQ(asked, c.asksPreference ? 1 : 0) << "SDL's preference path creates its folder, so it is asked only when needed";
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, DataFolderTest,
    ::testing::Values(
        FolderCase{"XdgDataHome", "xdg-data", "player-home", true, "preferences", "xdg-data/Snowfront/Snowfront", false},
        FolderCase{"Home", nullptr, "player-home", true, "preferences", "player-home/.local/share/Snowfront/Snowfront", false},
        FolderCase{"EmptyXdgDataHome", "", "player-home", true, "preferences", "player-home/.local/share/Snowfront/Snowfront", false},
        FolderCase{"PreferenceFolder", nullptr, nullptr, true, "preferences/Snowfront/", "preferences/Snowfront/", true},
        FolderCase{"EmptyHomeAndPreferenceFolder", "", "", true, "preferences", "preferences", true},
        // Nowhere: nothing is saved, rather than into the folder the game was started from.
        FolderCase{"NoPreferenceFolder", nullptr, nullptr, false, "", "", false},
        FolderCase{"EmptyPreferenceFolder", nullptr, nullptr, true, "", "", true}),
    [](const ::testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
