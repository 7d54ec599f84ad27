// A sound kept at the rate it was made at and read at the full rate while it plays gives the
// same samples as the sound made at the full rate, and the music kept that way is a quarter of
// the memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "audio/Synthesizer.h"

namespace {

constexpr int kRate = 44100;

struct Case {
    const char* name;
    bool loop;
    std::size_t step;  // the rate it is kept at: the full rate divided by this
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DrawnPcmReading : public ::testing::TestWithParam<Case> {};

TEST_P(DrawnPcmReading, GivesTheFullRateSamples) {
    const Case& c = GetParam();
    const audio::DrawnPcm drawn = audio::DrawnSoundPcm(c.name, kRate, c.loop);
    const std::vector<std::int16_t> full = audio::SoundPcm(c.name, kRate, 1, c.loop);
    ASSERT_EQ(drawn.step, c.step);
    ASSERT_EQ(drawn.frames, full.size());
    EXPECT_LE(drawn.samples.size(), drawn.frames / c.step + 1);
    for (std::size_t i = 0; i < full.size(); ++i) ASSERT_EQ(drawn.At(i), full[i]) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Sounds, DrawnPcmReading,
                         ::testing::Values(Case{"BGM/Ruins of Green", true, 4},
                                           Case{"SE/Fire", true, 1}, Case{"SE/PButton", false, 1}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(DrawnPcm, UnknownNamesAreEmpty) {
    EXPECT_TRUE(audio::DrawnSoundPcm("SE/no such sound", kRate, false).samples.empty());
    EXPECT_TRUE(audio::DrawnSoundPcm("BGM/Ruins of Green", 0, true).samples.empty());
}

}  // namespace
