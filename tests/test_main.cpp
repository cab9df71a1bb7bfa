// Main of every test program: headless video and audio, and the built assets and fixtures,
// unless the caller's environment already says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("PIBBET_ASSETS", PIBBET_TEST_ASSETS, 0);
    setenv("PIBBET_TEST_DATA", PIBBET_TEST_DATA_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
