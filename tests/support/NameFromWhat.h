#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// Names a parameterised test after its case's `what`, each character that a
// test name may not hold turned into '_'.
struct NameFromWhat {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string n = info.param.what;
        for (char& ch : n) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    }
};

}  // namespace testing_support
