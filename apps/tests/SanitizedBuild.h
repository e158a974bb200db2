#pragma once
// Whether the test program was built with AddressSanitizer or ThreadSanitizer. A sanitizer lane runs
// one whole run of the job of each kind (the sample, the window path, a bridge, a screw-retained crown,
// one implant alone and under a crown); the tests that repeat such a run with other inputs or other
// endings run in the plain lane only.

#include <gtest/gtest.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KTV_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KTV_SANITIZED_BUILD 1
#endif
#endif

namespace KTV::test
{

#ifdef KTV_SANITIZED_BUILD
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// Whether the running test is the one named (its name within its suite).
inline bool runningTestIs(const char* name)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test && std::string(test->name()) == name;
}

} // namespace KTV::test

// Skips the test in a sanitized build: a whole run that another test of its kind runs there.
#define KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY()                                                                   \
    if (KTV::test::kSanitizedBuild)                                                                          \
    GTEST_SKIP() << "a whole run of a kind the sanitizer lane runs once; the plain lane runs this one"

// The same in a fixture's set-up that runs the job for each of its tests: skips every test but the one
// named.
#define KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY_UNLESS(kept)                                                        \
    if (!KTV::test::runningTestIs(kept))                                                                     \
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY()
