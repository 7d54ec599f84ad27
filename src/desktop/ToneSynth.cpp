/*
 * Makes up sounds from names: ShapeFor turns a hash of the name into pitch, length and notes,
 * SynthesizeTone renders that shape to samples, and Resample changes the speed and pitch of a
 * sample buffer. Nothing is stored between calls, so the same name and format give the same
 * samples.
 */
#include "desktop/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kAttack = 0.01f;
}  // namespace

std::uint32_t HashName(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

ToneShape ShapeFor(const std::string& name) {
    const std::uint32_t h = HashName(name);
    ToneShape s;
    // Semitones over 220 Hz, so different names land on audibly different notes.
    s.frequency = 220.0f * std::pow(2.0f, static_cast<float>(h % 30) / 12.0f);
    if (name.rfind("BGM/", 0) == 0) {
        // Music starts an octave lower, at 110 Hz or more, and climbs 3 to 5 semitones from each
        // of its four notes to the next.
        s.frequency *= 0.5f;
        s.notes = 4;
        s.seconds = 2.4f;
        s.step = std::pow(2.0f, static_cast<float>(3 + (h >> 8) % 3) / 12.0f);
        return s;
    }
    s.seconds = 0.12f + static_cast<float>((h >> 8) % 5) * 0.05f;
    s.notes = 1 + static_cast<int>((h >> 16) % 2);
    s.step = (h >> 20) % 2 ? 1.25f : 0.8f;
    return s;
}

std::vector<std::int16_t> SynthesizeTone(const ToneShape& shape, int rate, int channels) {
    const int frames = std::max(1, static_cast<int>(shape.seconds * rate));
    const int perNote = std::max(1, frames / std::max(1, shape.notes));
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * channels);
    float phase = 0;
    for (int i = 0; i < frames; ++i) {
        // Frames left over by the division keep the pitch of the last note.
        const int note = std::min(i / perNote, shape.notes - 1);
        const float f = shape.frequency * std::pow(shape.step, static_cast<float>(note));
        // Adding up the phase, rather than computing it from the time, keeps the wave continuous
        // where the pitch changes.
        phase += 2 * kPi * f / static_cast<float>(rate);
        const float t = static_cast<float>(i % perNote) / static_cast<float>(rate);
        const float noteSeconds = static_cast<float>(perNote) / static_cast<float>(rate);
        // Quick attack, then a decay to silence at the end of the note (no clicks).
        const float envelope = std::min(1.0f, t / kAttack) * std::pow(1.0f - t / noteSeconds, 1.5f);
        // The two sines together stay within 1.3, and 1.3 * 0.3 = 0.39, so the product with 32767
        // fits well inside 16 bits.
        const float v = (std::sin(phase) + 0.3f * std::sin(2 * phase)) * 0.3f * envelope;
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(i) * channels + c] = static_cast<std::int16_t>(v * 32767);
    }
    return out;
}

std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& samples, int channels,
                                   float pitch) {
    const size_t frames = samples.size() / channels;
    if (frames < 2 || pitch <= 0) return samples;
    // Keeps the last read position inside the input: 5 frames at pitch 2 give 4 / 2 + 1 = 3
    // frames, read at 0, 2 and 4.
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames - 1) / pitch) + 1;
    std::vector<std::int16_t> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        const double src = static_cast<double>(i) * pitch;
        const size_t a = std::min(static_cast<size_t>(src), frames - 1);
        const size_t b = std::min(a + 1, frames - 1);
        const double w = src - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            const double v = samples[a * channels + c] * (1 - w) + samples[b * channels + c] * w;
            out[i * channels + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    return out;
}
