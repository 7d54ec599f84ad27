#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/Recipe.h"

namespace audio {

// Mono samples (-1 ... 1) of a recipe at `rate` Hz. The seed varies the noise and the timing
// of a recipe's grains. A looping family rendered with `loop` ends where it began, so it repeats
// without a seam; otherwise it fades in and out.
std::vector<float> Render(const Recipe& recipe, int rate, bool loop, std::uint32_t seed);

// The game's sound of this name as interleaved signed 16-bit PCM at `rate` Hz with `channels`
// channels (every channel the same): rendered from the name's recipe in the sound book, seeded
// by the name. Empty when the book has no recipe for the name.
std::vector<std::int16_t> SoundPcm(std::string_view name, int rate, int channels, bool loop);

// A sound kept at the rate it was drawn at (the music at a quarter of the rate), read at the full
// rate by linear interpolation: frame i of SoundPcm's channel is At(i). Looping sounds wrap.
struct DrawnPcm {
    std::vector<std::int16_t> samples;  // mono, at the full rate divided by step
    std::size_t step = 1;
    std::size_t frames = 0;  // at the full rate
    std::int16_t At(std::size_t i) const;
};
// The game's sound of this name as DrawnPcm (empty samples when the book has no recipe).
DrawnPcm DrawnSoundPcm(std::string_view name, int rate, bool loop);

// Linear resampling of interleaved frames: pitch 2 plays twice as fast and an octave higher.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& samples, int channels,
                                   float pitch);

}  // namespace audio
