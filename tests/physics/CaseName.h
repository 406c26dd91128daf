#pragma once
// CaseName: names a parameterised test after its case's `name`, as CTest shows it.

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace gild::test {

struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string s = info.param.name;
        for (char& ch : s) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return s;
    }
};

} // namespace gild::test
