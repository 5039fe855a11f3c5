#include "engine/core/MessageText.h"

namespace engine {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 character of a printable code point
// that starts `text`, or 0.
std::size_t printableCharacter(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead == 0xc2) {
        length = 2;
        low = 0xa0;  // U+0080 to U+009F are the C1 control codes
    } else if (lead > 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(i))) return 0;
    }
    return length;
}

}  // namespace

std::string printableText(std::string_view text) {
    static constexpr std::string_view hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t length = printableCharacter(text);
        if (length > 0) {
            out += text.substr(0, length);
        } else {
            const auto byte = static_cast<unsigned char>(text.front());
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
            length = 1;
        }
        text.remove_prefix(length);
    }
    return out;
}

// Appended: GCC 12 at -O3 falsely flags "'" + text + "'" under -Wrestrict.
std::string quotedText(std::string_view text) {
    std::string out = "'";
    out += printableText(text);
    out += '\'';
    return out;
}

}  // namespace engine
