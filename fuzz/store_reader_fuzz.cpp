// Feeds arbitrary bytes to the store's reader. Every input must either be read
// or be refused with a reason; whatever is read must be written back as a file
// that reads to the same values and other keys, so that no save ever writes
// what the next start would move aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/StoreDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::StoreDocument read;
    const std::string refused = engine::StoreDocument::parse(bytes, read);
    if (!refused.empty()) {
        // A refusal leaves the document as it was.
        if (!read.values.empty() || !read.otherKeys.empty()) std::abort();
        return 0;
    }
    std::string written;
    if (!read.write(written).empty()) std::abort();
    engine::StoreDocument again;
    if (!engine::StoreDocument::parse(written, again).empty()) std::abort();
    if (again.values != read.values || again.otherKeys != read.otherKeys) std::abort();
    // Writing is stable: a second save of the same document writes the same bytes.
    std::string rewritten;
    if (!again.write(rewritten).empty() || rewritten != written) std::abort();
    return 0;
}
