#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Names each case of a parameterised test after its `name` member, so the
// test list reads as the table does:
//
//     INSTANTIATE_TEST_SUITE_P(Suite, Fixture, testing::ValuesIn(kCases),
//                              testing_support::CaseName());
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testing_support
