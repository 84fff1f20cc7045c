#pragma once
// What a fuzz target asserts about a reader's result beyond "no crash": a
// broken promise aborts, so libFuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>

// Results stored here cannot be optimised away.
inline volatile long fuzzSink = 0;

#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
