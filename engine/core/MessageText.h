#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text read from a file often ends up in an error message. Control bytes
// (C0, DEL and the C1 range) and bytes that are not UTF-8 are written as
// \xNN, so that a stray one cannot garble the log or the terminal; every
// other character, backslashes included, stays as it is.
std::string printableText(std::string_view text);
// The same in single quotes: 'Spcae'.
std::string quotedText(std::string_view text);

}  // namespace engine
