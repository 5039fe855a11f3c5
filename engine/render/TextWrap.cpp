/*
 * Fills lines greedily: a word joins the current line if the measured result fits, otherwise the
 * line is closed and the word is tried again on an empty one. wrapText splits at newlines and has
 * wrapParagraph append each piece's lines to one list. A word too wide even for an empty line is
 * cut by fittingPrefix, and its rest goes round again.
 */
#include "engine/render/TextWrap.h"

namespace engine {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest start of `word` that fits, cut between characters; at least
// one character, so that every line makes progress.
std::size_t fittingPrefix(std::string_view word, float maxWidth, const std::function<float(std::string_view)>& width) {
    std::size_t fits = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        // The size test comes first, so word[end] is not read past the end.
        if (end < word.size() && continuesCharacter(word[end])) continue;
        if (fits > 0 && width(word.substr(0, end)) > maxWidth) break;
        fits = end;
    }
    return fits;
}

void wrapParagraph(std::string_view paragraph, float maxWidth, const std::function<float(std::string_view)>& width,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        // Spaces are skipped and one is put back on joining, so leading and repeated spaces
        // vanish.
        if (paragraph[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(at, end - at);
        std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (width(joined) <= maxWidth) {
            line = std::move(joined);
            at = end;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            // `at` stays put, so the next pass measures the same word alone.
            continue;  // the word gets a line of its own
        }
        const std::size_t cut = fittingPrefix(word, maxWidth, width);
        if (cut == word.size()) {
            // A single character wider than the line stands alone on it.
            line = std::string(word);
            at = end;
            continue;
        }
        lines.emplace_back(word.substr(0, cut));
        at += cut;
    }
    // Also runs for an empty paragraph, which is how blank lines survive: "a\n\nb" gives "a", ""
    // and "b".
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        wrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxWidth, width, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
