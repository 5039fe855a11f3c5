#pragma once
#include <gtest/gtest.h>

#include <string>

namespace physics_test {

// Names parameterised tests after their cases' own `name`.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

}  // namespace physics_test
