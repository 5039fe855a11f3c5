#include <gtest/gtest.h>

#include "engine/core/MessageText.h"

using namespace engine;

namespace {

TEST(MessageText, EscapesControlBytesAndBrokenUtf8AndKeepsEveryPrintableCharacter) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Spcae", "Spcae"},
        {"a\\x01", "a\\x01"},  // already escaped text stays as it is
        {"\x1b[2J\r\n\t", "\\x1b[2J\\x0d\\x0a\\x09"},
        {"\x7f", "\\x7f"},
        {"Hyökkäys \xe2\x86\x92 \xf0\x9f\x8e\xaf", "Hyökkäys \xe2\x86\x92 \xf0\x9f\x8e\xaf"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                              // C1 control: a CSI to some terminals
        {"\xff\xfe", "\\xff\\xfe"},                    // never UTF-8
        {"\xc3", "\\xc3"},                             // cut short at the end
        {"\xe2\x86x", "\\xe2\\x86x"},                  // cut short in the middle
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
    EXPECT_EQ(quotedText("key\x01"), "'key\\x01'");
}

}  // namespace
