#include "engine/services/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/services/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kFileName = "progress.json";
constexpr const char* kFormat = "snowfront-store";
constexpr int kVersion = 1;
// Progress is a few hundred flags at most; a bigger file is not one of ours,
// and the cap keeps a stray huge file from being pulled into memory.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Call straight after the failing call, before errno can change.
std::string failed(const char* call, const fs::path& path) {
    const int error = errno;
    return std::string(call) + " " + quoted(path) + ": " + std::strerror(error);
}

bool fitsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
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

// Returns why the bytes are not a store file, or an empty string after filling `values`.
std::string parseStore(const std::string& bytes, std::map<std::string, int, std::less<>>& values) {
    if (bytes.size() > kMaxFileBytes) return "it is larger than 1 MiB";
    Json document;
    try {
        document = Json::parse(bytes);
    } catch (const Json::parse_error& error) {
        return std::string("it is not valid JSON: ") + error.what();
    }
    if (!document.is_object()) return "it is not a JSON object";
    const auto format = document.find("format");
    if (format == document.end() || *format != kFormat) {
        return std::string("its \"format\" is not \"") + kFormat + "\"";
    }
    const auto version = document.find("version");
    if (version == document.end() || *version != kVersion) {
        return "its \"version\" is not " + std::to_string(kVersion);
    }
    const auto stored = document.find("values");
    if (stored == document.end() || !stored->is_object()) return "its \"values\" is not an object";
    for (const auto& [key, value] : stored->items()) {
        if (!fitsInt(value)) return "the value of \"" + key + "\" is not a 32-bit integer";
    }
    for (const auto& [key, value] : stored->items()) values.emplace(key, value.get<int>());
    return {};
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
    fs::path temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

Store::Store(std::filesystem::path directory, std::function<void()> afterSave)
    : path_(directory / kFileName), afterSave_(std::move(afterSave)) {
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
        static_cast<void>(Json(key).dump());
    } catch (const Json::type_error& error) {
        Log::error("Store: refused a key that is not valid UTF-8: " + std::string(error.what()));
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    save();
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

const std::filesystem::path& Store::filePath() const { return path_; }

void Store::load() {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;  // first run
        moveAside(failed("cannot open", path_));
        return;
    }
    std::string bytes;
    // One byte past the cap is enough to tell that the file is too big.
    const bool readOk = readUpTo(fd, kMaxFileBytes + 1, bytes);
    const std::string readFailure = readOk ? "" : failed("cannot read", path_);
    // Nothing was written through this descriptor, so a failed close loses nothing.
    static_cast<void>(::close(fd));
    const std::string failure = readOk ? parseStore(bytes, values_) : readFailure;
    if (!failure.empty()) moveAside(failure);
}

void Store::moveAside(const std::string& reason) {
    for (int n = 1;; ++n) {
        fs::path aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        struct stat existing {};
        if (::lstat(aside.c_str(), &existing) == 0) continue;  // keep every earlier one
        const bool unused = errno == ENOENT;
        if (unused && ::rename(path_.c_str(), aside.c_str()) == 0) {
            Log::warning("Store: " + quoted(path_) + " is unreadable (" + reason + "); moved it to " + quoted(aside) +
                         " and starting with defaults");
            return;
        }
        const std::string failure = failed(unused ? "rename to" : "check", aside);
        saveBlocked_ = true;
        Log::error("Store: " + quoted(path_) + " is unreadable (" + reason + ") and could not be moved aside (" + failure +
                   "); progress will not be saved this session");
        return;
    }
}

void Store::save() const {
    if (saveBlocked_) {
        Log::error("Store: not saving " + quoted(path_) + ": it holds an unreadable file that could not be moved aside");
        return;
    }
    Json stored = Json::object();
    for (const auto& [key, value] : values_) stored[key] = value;
    const Json document = {{"format", kFormat}, {"version", kVersion}, {"values", stored}};
    const std::string failure = replaceFile(path_, document.dump(4) + "\n");
    if (!failure.empty()) {
        Log::error("Store: saving " + quoted(path_) + " failed (" + failure + "); the value is kept in memory");
        return;
    }
    if (afterSave_) afterSave_();
}

}  // namespace engine
