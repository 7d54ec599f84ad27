// Texts placed in the world, rendered by the real binary without a screen: a text behind a mesh
// is hidden by it, and a camera whose culling mask lacks the text's layer never shows it, also
// where that camera covers another one that does draw the text (an item or lock close-up over
// the room).
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// White pixels in a region given in fractions of the image, y from the top.
size_t WhitePixels(const unsigned char* rgba, int width, int height, float x0, float y0, float x1,
                   float y1) {
    size_t n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
        for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            n += p[0] + p[1] + p[2] > 600;
        }
    return n;
}

TEST(WorldText, IsHiddenBehindMeshesAndLeftOutByCamerasWithoutItsLayer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path dir =
        fs::temp_directory_path() / ("escaperoom-worldtext-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    const std::string shot = (dir / "shot.png").string();
    const std::string command =
        std::string("\"") + ESCAPEROOM_BINARY + "\" --data-dir \"" + (dir / "data").string() +
        "\" --scene \"" + ESCAPEROOM_ASSETS +
        "/../tests/desktop/fixtures/WorldTextFixture.json\" --after 0.2 --screenshot \"" + shot +
        "\" 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(rgba, nullptr);
    EXPECT_GT(WhitePixels(rgba, w, h, 0.05f, 0.12f, 0.45f, 0.4f), 300u) << "the open text";
    EXPECT_LT(WhitePixels(rgba, w, h, 0.05f, 0.6f, 0.45f, 0.9f), 10u) << "the text behind the box";
    EXPECT_LT(WhitePixels(rgba, w, h, 0.5f, 0, 1, 1), 10u) << "the text under the close camera";
    stbi_image_free(rgba);
    fs::remove_all(dir);
}

}  // namespace
