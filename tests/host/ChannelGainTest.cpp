/*
 * Checks the loudness worked out from a base volume and a second factor: rising with the level, in
 * proportion between the channels and kept within 0 to 1.
 */
#include <gtest/gtest.h>

#include "host/SoundManager.h"

// The volume table's base volumes (effects, music) of levels 0 to 4.
constexpr float kEffects[] = {0, 0.45f, 0.9f, 1.35f, 1.8f};
// Each level is a third of the effects level, such as 0.45 to 1.35, which the factor 3 below
// relies on.
constexpr float kMusic[] = {0, 0.15f, 0.3f, 0.45f, 0.6f};

TEST(ChannelGain, EveryVolumeLevelIsLouderThanTheOneBelowOnBothChannels) {
    for (int level = 1; level <= 4; ++level) {
        EXPECT_GT(host::ChannelGain(kEffects[level], 1), host::ChannelGain(kEffects[level - 1], 1))
            << level;
        EXPECT_GT(host::ChannelGain(kMusic[level], 1), host::ChannelGain(kMusic[level - 1], 1))
            << level;
    }
    EXPECT_FLOAT_EQ(host::ChannelGain(kEffects[4], 1), 1);
    EXPECT_FLOAT_EQ(host::ChannelGain(kEffects[0], 1), 0);
}

TEST(ChannelGain, KeepsTheEffectsThreeTimesTheMusicAndNeverPassesFullLoudness) {
    EXPECT_FLOAT_EQ(host::ChannelGain(kEffects[3], 1), 3 * host::ChannelGain(kMusic[3], 1));
    EXPECT_FLOAT_EQ(host::ChannelGain(kEffects[3], 0.2f), 0.2f * host::ChannelGain(kEffects[3], 1));
    // A factor of 1.5 at the top level is held at 1.
    EXPECT_FLOAT_EQ(host::ChannelGain(kEffects[4], 1.5f), 1);
    EXPECT_FLOAT_EQ(host::ChannelGain(kEffects[4], -1), 0);
}
