// A host's screen: after its frame changes size (a window resized, a phone
// turned), the pictures read from then on are made for the new frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "platform/common/Screen.h"

namespace {

TEST(Screen, PicturesReadAfterTheFrameChangesSizeAreMadeForIt) {
    testing_support::GameHarness game({720, 1280});
    engine::TextureCache::getInstance()->clear();
    // A full-screen background of the game (768x1024 units), read before
    // and after the frame grows to a tall phone's.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* tall = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, SDL_PIXELFORMAT_RGBA32);
    {
        platform::Screen screen;
        screen.renderer = SDL_CreateSoftwareRenderer(small);
        ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
        screen.makeDrawer();
        auto before = engine::TextureCache::getInstance()->fetch("L1_01_bg.png");
        EXPECT_EQ(before->sampledWidth(), 720);
        EXPECT_EQ(before->sampledHeight(), 1280);
        SDL_Renderer* old = screen.renderer;
        screen.renderer = SDL_CreateSoftwareRenderer(tall);
        ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
        screen.texturesLost();  // a drawer for the new renderer, for the frame it draws
        SDL_DestroyRenderer(old);
        auto after = engine::TextureCache::getInstance()->fetch("main_bg.png");
        EXPECT_EQ(after->sampledWidth(), 1080);
        EXPECT_EQ(after->sampledHeight(), 2340);
        EXPECT_EQ(before->sampledWidth(), 720) << "a picture read before keeps its size";
    }
    SDL_FreeSurface(tall);
    SDL_FreeSurface(small);
    engine::TextureCache::getInstance()->clear();
}

}  // namespace
