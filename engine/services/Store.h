#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Persistent integers (settings, story flags) kept in one small JSON file.
// Every write goes straight to disk and replaces the file atomically, so a
// crash or power cut leaves either the old or the new file, never a torn one.
// Several running copies may share the folder: each save takes the folder's
// lock, reads the file again and changes only the keys this copy set since its
// last save, so no copy undoes another's progress.
// A file that was read and is not a store file is moved aside; one that cannot
// be read (no permission, not a regular file) is left alone, and the session
// plays with defaults without saving. Not thread-safe within one process.
class Store {
public:
    // Tells the player something on screen (the engine's notices).
    using TellPlayer = std::function<void(const std::string& message)>;

    // The store lives in `directory`/progress.json; the folder is created if
    // missing. An empty `directory` means there is nowhere to keep progress:
    // the session runs with defaults and saves nothing. Loading happens here: a
    // missing file means an empty store. `afterSave` runs after each save that
    // reached the file, for a platform whose files live in memory until pushed
    // on (the browser's, to its own storage). `tellPlayer` hears when progress
    // cannot be saved: once while saves keep failing (at the second failure in
    // a row), or at the first change of a session that saves nothing.
    explicit Store(std::filesystem::path directory, std::function<void()> afterSave = {}, TellPlayer tellPlayer = {});

    int getInt(std::string_view key, int defaultValue) const;
    // Writes through to disk at once. A failed write is logged, the value is
    // kept in memory for this session and the save is tried again with the next
    // one (and retrySave); it never throws.
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    const std::filesystem::path& filePath() const;

    // Saves in a row that failed since the last one that reached the file.
    int failedSaves() const { return failedSaves_; }
    // Tries a failed save again; nothing to do when the file holds every change
    // or saving is off for the session. The engine calls it a little after a
    // failure and on quit.
    void retrySave();

private:
    void load();
    void save();
    // Returns why the save failed, or an empty string.
    std::string writeChanges();
    void turnSavingOff(const std::string& reason);
    // Returns why the file could not be moved aside, or an empty string.
    std::string moveAside(const std::string& reason);
    void tellPlayerOnce(const std::string& reason);

    std::filesystem::path path_;
    std::function<void()> afterSave_;
    TellPlayer tellPlayer_;
    std::map<std::string, int, std::less<>> values_;
    // Keys set since the last save that reached the file: what a save writes over the file's own.
    std::set<std::string, std::less<>> changed_;
    std::string savingOff_;  // why nothing is saved this session; empty while saving works
    int failedSaves_ = 0;
    bool toldPlayer_ = false;
};

}  // namespace engine
