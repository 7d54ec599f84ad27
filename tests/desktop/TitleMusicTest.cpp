// The title's music reaches the sound device: the synthesized music is kept at the rate it is made
// at and written over the music channel while it plays, so a fault there is silence. SDL's disk
// audio driver writes what the device plays into a file, in real time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;  // the device: mono, signed 16 bits

TEST(TitleMusic, IsHeardOnTheDevice) {
    const fs::path dir =
        fs::temp_directory_path() / ("escaperoom-music-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path raw = dir / "device.raw";
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=\"" + raw.string() +
        "\" \"" + ESCAPEROOM_BINARY + "\" --data-dir \"" + (dir / "data").string() +
        "\" --after 4 > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    // The music is made from half a second of play on (a fraction of a second of work): the last
    // second of four is music.
    ASSERT_GT(samples.size(), static_cast<size_t>(2 * kRate)) << "the device played too little";
    const std::vector<std::int16_t> last(samples.end() - kRate, samples.end());
    const auto [low, high] = std::minmax_element(last.begin(), last.end());
    EXPECT_GT(*high, 500);
    EXPECT_LT(*low, -500);
    fs::remove_all(dir);
}

}  // namespace
