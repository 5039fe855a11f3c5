#include "engine/services/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/services/FileLock.h"
#include "engine/services/Log.h"
#include "engine/services/StoreDocument.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.json";
// A save holds the lock for as long as writing and syncing a small file takes;
// waiting longer than this means the other copy hangs.
constexpr double kLockWaitSeconds = 2;

std::string quoted(const fs::path& path) { return std::string("'").append(path.string()).append("'"); }

// Call straight after the failing call, before errno can change.
std::string failed(const char* call, const fs::path& path) {
    const int error = errno;
    return std::string(call) + " " + quoted(path) + ": " + std::strerror(error);
}

fs::path besideStore(const fs::path& store, const char* suffix) {
    fs::path path = store;
    path += suffix;
    return path;
}

// Saving over such a file would destroy it.
std::string notMovedAside(const fs::path& path, const std::string& problem, const std::string& failure) {
    return quoted(path) + " is not a store file (" + problem + ") and could not be moved aside (" + failure + ")";
}

const char* kindOfFile(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Reads at most `limit` bytes; returns false with errno set on a read error.
bool readUpTo(int fd, std::size_t limit, std::string& bytes) {
    char buffer[16 * 1024];
    while (bytes.size() < limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// write(2) may stop short (signals, full disk); keep going until all bytes are out.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// What a look at the store file found. Only a file that was read and refused
// may be moved aside; one that could not be read is none of ours to touch.
struct FileRead {
    enum class Outcome { Missing, Unreadable, Refused, Read };
    Outcome outcome = Outcome::Missing;
    std::string problem;  // why it is unreadable or was refused
    StoreDocument document;
};

FileRead unreadable(std::string problem) { return {FileRead::Outcome::Unreadable, std::move(problem), {}}; }

FileRead readStoreFile(const fs::path& path) {
    // The type first: opening a named pipe or a device could block or do
    // something, and a symbolic link could lead anywhere.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return unreadable(failed("cannot look at", path));
    }
    if (!S_ISREG(info.st_mode)) return unreadable(quoted(path) + " is " + kindOfFile(info.st_mode) + ", not a regular file");
    // Non-blocking and not through a link, and checked again once open: the
    // entry may have been swapped since the look above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return unreadable(failed("cannot open", path));
    }
    std::string bytes;
    std::string readFailure;
    if (::fstat(fd, &info) != 0) {
        readFailure = failed("cannot look at", path);
    } else if (!S_ISREG(info.st_mode)) {
        readFailure = quoted(path) + " is " + kindOfFile(info.st_mode) + ", not a regular file";
    } else if (!readUpTo(fd, StoreDocument::maxBytes + 1, bytes)) {
        // One byte past the cap is enough to tell that the file is too big.
        readFailure = failed("cannot read", path);
    }
    // Nothing was written through this descriptor, so a failed close loses nothing.
    static_cast<void>(::close(fd));
    if (!readFailure.empty()) return unreadable(std::move(readFailure));
    FileRead read;
    read.problem = StoreDocument::parse(bytes, read.document);
    read.outcome = read.problem.empty() ? FileRead::Outcome::Read : FileRead::Outcome::Refused;
    return read;
}

// The rename is only durable once the folder entry itself reaches the disk.
std::string syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed("open folder", folder);
    std::string failure;
    if (::fsync(fd) != 0) failure = failed("fsync folder", folder);
    if (::close(fd) != 0 && failure.empty()) failure = failed("close folder", folder);
    return failure;
}

// Writes `bytes` to a temporary file beside `target`, then renames it over
// `target`, so readers and crashes only ever see the old or the new file.
// Returns why it failed, or an empty string.
std::string replaceFile(const fs::path& target, std::string_view bytes) {
    const fs::path temp = besideStore(target, ".tmp");
    // One left by a copy killed mid-save. unlink removes a link itself, never
    // what it points at, and the exclusive create below never follows one.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return failed("remove the stale", temp);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failed("create", temp);
    std::string failure;
    if (!writeAll(fd, bytes)) failure = failed("write", temp);
    // Without this the rename could reach the disk before the data and a power
    // cut would leave an empty progress.json.
    if (failure.empty() && ::fsync(fd) != 0) failure = failed("fsync", temp);
    if (::close(fd) != 0 && failure.empty()) failure = failed("close", temp);
    if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) failure = failed("rename", temp);
    if (!failure.empty()) {
        if (::unlink(temp.c_str()) != 0) failure += "; also could not " + failed("remove", temp);
        return failure;
    }
    return syncFolder(target.parent_path());
}

}  // namespace

Store::Store(std::filesystem::path directory, std::function<void()> afterSave, TellPlayer tellPlayer)
    : path_(directory.empty() ? fs::path() : directory / kFileName), afterSave_(std::move(afterSave)), tellPlayer_(std::move(tellPlayer)) {
    if (directory.empty()) {
        turnSavingOff("there is no data folder to keep progress in");
        return;
    }
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) Log::error("Store: could not create folder " + quoted(directory) + ": " + error.message());
    load();
}

int Store::getInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Store::setInt(std::string_view key, int value) {
    // JSON holds only UTF-8 text; a key it cannot hold would make every later save fail.
    try {
        static_cast<void>(nlohmann::json(key).dump());
    } catch (const nlohmann::json::type_error& error) {
        Log::error("Store: refused a key that is not valid UTF-8: " + std::string(error.what()));
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    changed_.emplace(key);
    save();
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

const std::filesystem::path& Store::filePath() const { return path_; }

void Store::retrySave() {
    if (savingOff_.empty() && !changed_.empty()) save();
}

void Store::load() {
    FileRead read = readStoreFile(path_);
    FileLock lock;
    if (read.outcome == FileRead::Outcome::Refused) {
        // Moved aside only as read under the lock: another copy may have just
        // saved a good file in its place.
        if (const std::string failure = lock.take(besideStore(path_, ".lock"), kLockWaitSeconds); !failure.empty()) {
            turnSavingOff(notMovedAside(path_, read.problem, failure));
            return;
        }
        read = readStoreFile(path_);
    }
    switch (read.outcome) {
        case FileRead::Outcome::Missing: return;  // first run
        case FileRead::Outcome::Unreadable: turnSavingOff(read.problem); return;
        case FileRead::Outcome::Read: values_ = std::move(read.document.values); return;
        case FileRead::Outcome::Refused:
            if (const std::string failure = moveAside(read.problem); !failure.empty()) {
                turnSavingOff(notMovedAside(path_, read.problem, failure));
            }
            return;
    }
}

void Store::turnSavingOff(const std::string& reason) {
    savingOff_ = reason;
    Log::error("Store: " + reason + "; playing with defaults, and progress will not be saved this session");
}

std::string Store::moveAside(const std::string& reason) {
    for (int n = 1;; ++n) {
        const fs::path aside = besideStore(path_, (".corrupt-" + std::to_string(n)).c_str());
        struct stat existing {};
        if (::lstat(aside.c_str(), &existing) == 0) continue;  // keep every earlier one
        if (errno != ENOENT) return failed("check", aside);
        if (::rename(path_.c_str(), aside.c_str()) != 0) return failed("rename to", aside);
        Log::warning("Store: " + quoted(path_) + " is not a store file (" + reason + "); moved it to " + quoted(aside) +
                     " and starting with defaults");
        return {};
    }
}

void Store::save() {
    if (!savingOff_.empty()) {
        tellPlayerOnce(savingOff_);
        return;
    }
    const std::string failure = writeChanges();
    if (failure.empty()) {
        failedSaves_ = 0;
        toldPlayer_ = false;
        if (afterSave_) afterSave_();
        return;
    }
    ++failedSaves_;
    Log::error("Store: saving " + quoted(path_) + " failed (" + failure +
               "); the change is kept in memory and tried again with the next save");
    // Failing again is no passing hitch: the player must know that progress is not being kept.
    if (failedSaves_ > 1) tellPlayerOnce(failure);
}

std::string Store::writeChanges() {
    FileLock lock;
    if (std::string failure = lock.take(besideStore(path_, ".lock"), kLockWaitSeconds); !failure.empty()) return failure;
    FileRead current = readStoreFile(path_);
    StoreDocument document;
    switch (current.outcome) {
        case FileRead::Outcome::Unreadable: return current.problem;
        case FileRead::Outcome::Refused:
            if (std::string failure = moveAside(current.problem); !failure.empty()) {
                turnSavingOff(notMovedAside(path_, current.problem, failure));
                return failure;
            }
            document.values = values_;
            break;
        // Gone (removed by hand during play): what this copy knows is all there is.
        case FileRead::Outcome::Missing: document.values = values_; break;
        // Another copy may have saved since: only what this copy changed goes over the file's own.
        case FileRead::Outcome::Read:
            document = std::move(current.document);
            for (const std::string& key : changed_) document.values.insert_or_assign(key, values_.find(key)->second);
            break;
    }
    std::string bytes;
    if (std::string problem = document.write(bytes); !problem.empty()) return problem;
    if (std::string failure = replaceFile(path_, bytes); !failure.empty()) return failure;
    values_ = std::move(document.values);
    changed_.clear();
    return {};
}

void Store::tellPlayerOnce(const std::string& reason) {
    if (toldPlayer_ || !tellPlayer_) return;
    toldPlayer_ = true;
    tellPlayer_("progress could not be saved: " + reason);
}

}  // namespace engine
