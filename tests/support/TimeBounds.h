// Upper bounds on waiting in the tests. They only catch a wait that does not
// end (a pause that starves, a thread that never stops, a search that probes
// too much), so they are far above what an unloaded machine needs: the receive
// thread runs at the lowest priority, and on a loaded machine or under a
// sanitizer it may get the processor only every few hundred milliseconds.
// Where a test can check order or progress instead of time, it does.
#pragma once

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define TESTS_INSTRUMENTED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define TESTS_INSTRUMENTED 1
#endif
#endif

#ifdef TESTS_INSTRUMENTED
constexpr int INSTRUMENTED_FACTOR = 3;  // sanitizer builds run several times slower
#else
constexpr int INSTRUMENTED_FACTOR = 1;
#endif

// `ms`, stretched for instrumented builds.
constexpr int Bound(int ms) { return ms * INSTRUMENTED_FACTOR; }

// How long a wait that must end is given before the test calls it stuck.
constexpr int STUCK_MS = Bound(5000);
