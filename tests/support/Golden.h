#pragma once
// Comparing a screenshot with a checked-in picture.
//
// The two must have the same size; at most 0.2 % of the pixels may differ clearly (a
// channel off by more than 24) and the mean difference per channel must stay below 1.
// With GILD_UPDATE_GOLDEN=1 in the environment the screenshot becomes the new picture
// and the test is skipped with a note (after a deliberate change of the look).

#include <filesystem>
#include <gtest/gtest.h>

namespace gild::test {

/// Checks `shot` against `golden` (or rewrites `golden`, see above).
void ExpectMatchesGolden(const std::filesystem::path& shot, const std::filesystem::path& golden);

} // namespace gild::test

/// Use at the end of a test: returns from it when the picture was rewritten.
#define GILD_EXPECT_GOLDEN(shot, golden)                                                           \
    do {                                                                                           \
        if (std::getenv("GILD_UPDATE_GOLDEN")) {                                                   \
            std::filesystem::copy_file(shot, golden,                                               \
                                       std::filesystem::copy_options::overwrite_existing);         \
            GTEST_SKIP() << "wrote " << (golden);                                                  \
        }                                                                                          \
        ::gild::test::ExpectMatchesGolden(shot, golden);                                           \
    } while (false)
