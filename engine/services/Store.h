#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Persistent integers (settings, story flags) kept in one small JSON file.
// Every write goes straight to disk and replaces the file atomically, so a
// crash or power cut leaves either the old or the new file, never a torn one.
// A file that cannot be read is moved aside, never overwritten.
// Not thread-safe, and one Store per folder: the temporary file name is fixed.
class Store {
public:
    // The store lives in `directory`/progress.json; the folder is created if missing.
    // Loading happens here: a missing file means an empty store. `afterSave` runs
    // after each save that reached the file, for a platform whose files live in
    // memory until pushed on (the browser's, to its own storage).
    explicit Store(std::filesystem::path directory, std::function<void()> afterSave = {});

    int getInt(std::string_view key, int defaultValue) const;
    // Writes through to disk at once. A failed write is logged and the value is
    // still kept in memory for this session; it never throws.
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    const std::filesystem::path& filePath() const;

private:
    void load();
    void moveAside(const std::string& reason);
    void save() const;

    std::filesystem::path path_;
    std::function<void()> afterSave_;
    std::map<std::string, int, std::less<>> values_;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace engine
