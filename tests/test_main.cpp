// The test programs' own main: the environment every test runs in is set
// here, before any test opens SDL or a GL context, so that a test program
// run by hand behaves as it does under ctest.
#include <cstdlib>
#include <gtest/gtest.h>

#ifdef SHAADI_TEST_SANITIZED
// The sanitizers read their options before main runs; these are the build's
// (cmake/Warnings.cmake), which the environment's own ASAN_OPTIONS and the
// like still override.
extern "C" const char* __asan_default_options() {
    return SHAADI_TEST_ASAN_OPTIONS;
}
extern "C" const char* __lsan_default_options() {
    return SHAADI_TEST_LSAN_OPTIONS;
}
extern "C" const char* __ubsan_default_options() {
    return SHAADI_TEST_UBSAN_OPTIONS;
}
#endif

int main(int argc, char** argv) {
    // Drawing goes off screen and sound into SDL's dummy device. Mesa's
    // shader cache stays off: no test writes into the user's ~/.cache, and
    // the cache's writer thread, which Mesa stops at exit while the leak
    // checker walks the threads, made that check crash now and then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#ifdef SHAADI_TEST_SANITIZED
    // The game a test starts (tests/game/ShaadiProcess.h) runs as a player
    // would start it, with none of the tests' lists, but its leak check
    // must be able to run (cmake/Warnings.cmake says why).
    setenv("ASAN_OPTIONS", SHAADI_TEST_CHILD_ASAN_OPTIONS, 0);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
