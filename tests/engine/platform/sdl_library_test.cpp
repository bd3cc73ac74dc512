#include "engine/platform/sdl/sdl_library.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// Headless runs ask SDL_WasInit every frame (the interface, the gamepads): the answer must not
// cost loading SDL. Once opened, calls reach the library.
TEST(SdlLibrary, AsksNothingOfAnUnopenedLibraryAndCallsThroughOnceOpened) {
    ASSERT_FALSE(sdl::IsOpen(sdl::kSdl)) << "each test runs in its own process";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_FALSE(sdl::IsOpen(sdl::kSdl));

    const char* why = nullptr;
    ASSERT_TRUE(sdl::Open(sdl::kMixer, &why)) << (why ? why : "");
    EXPECT_TRUE(sdl::IsOpen(sdl::kSdl)) << "the mixer opens the SDL it runs on";
    EXPECT_GT(SDL_GetPerformanceFrequency(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace rezo
