// How the window host tells a GPU's GL from a software rasteriser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/RendererChoice.h"

namespace fs = std::filesystem;

// The AMD string also mentions LLVM, so that word alone must not count as a sign of software
// rendering. An empty string is not taken for software either.
TEST(DesktopRendererChoice, SoftwareRasterisersAreKnownByTheirRendererString) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(DesktopRendererChoice, AGpuIsThereOnlyWithADeviceNode) {
    const fs::path dir = fs::temp_directory_path() /
                         ("mygame-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an earlier run with the same seed may have left, or the first check would find a
    // folder.
    fs::remove_all(dir);
    EXPECT_FALSE(platform::hasGpuDevice(dir.string()));  // no such folder
    // A real device folder can hold such a subfolder, so having some entry is not enough.
    fs::create_directories(dir / "by-path");
    EXPECT_FALSE(platform::hasGpuDevice(dir.string()));  // a folder without devices
    std::ofstream(dir / "renderD128").close();
    EXPECT_TRUE(platform::hasGpuDevice(dir.string()));
    // The render node goes before the card node is made, so the last check shows that either kind
    // is enough alone.
    fs::remove(dir / "renderD128");
    std::ofstream(dir / "card0").close();
    EXPECT_TRUE(platform::hasGpuDevice(dir.string()));
    fs::remove_all(dir);
}
