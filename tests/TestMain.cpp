// The main of every test executable: the environment a headless machine needs (no display, no
// sound card, the repo's assets), unless the caller set it already, then GoogleTest.
#include "platform/backend/sdl/LeakCheckSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  platform::KeepGlDriversLoaded();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("GOBBLE_ASSETS", (std::string(GOBBLE_SOURCE_DIR) + "/assets").c_str(), 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
