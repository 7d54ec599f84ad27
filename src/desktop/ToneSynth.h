#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Placeholder sounds for names that have no file: a short tone whose pitch, length and shape
// come from a hash of the name, so every sound is recognisably different. Music ("BGM/...")
// gets a soft four-note phrase that loops cleanly.
struct ToneShape {
    float frequency = 440;  // Hz of the first note
    float seconds = 0.25f;
    int notes = 1;
    float step = 1;  // frequency ratio from one note to the next
};

std::uint32_t HashName(const std::string& name);
ToneShape ShapeFor(const std::string& name);
// Interleaved signed 16-bit samples of the placeholder at the given rate and channel count.
std::vector<std::int16_t> SynthesizeTone(const ToneShape& shape, int rate, int channels);
// Linear resampling of interleaved frames: pitch 2 plays twice as fast and an octave higher.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& samples, int channels,
                                   float pitch);
