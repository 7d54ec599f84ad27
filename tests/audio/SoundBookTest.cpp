// The game's sounds: every name the game plays has a recipe, the families sound different from
// each other, loops join without a click and the music is long enough to not tire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "audio/SoundBook.h"
#include "audio/Synthesizer.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 22050;

// Every quoted "SE/..." and "BGM/..." in the game's sources.
std::set<std::string> NamesInSources() {
    const std::regex quoted("\"((?:SE|BGM)/[^\"]+)\"");
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ESCAPEROOM_ASSETS) / "../src")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), quoted), end; m != end; ++m)
            names.insert((*m)[1]);
    }
    return names;
}

// The names the escape plays along the whole playthrough are checked by the playthrough test
// itself, which plays it anyway.
TEST(SoundBook, EveryNameInTheSourcesHasARecipeAndEveryRecipeIsPlayed) {
    const std::set<std::string> inSources = NamesInSources();
    for (const auto& name : inSources) EXPECT_NE(audio::FindRecipe(name), nullptr) << name;
    for (const auto& entry : audio::SoundBook())
        EXPECT_TRUE(inSources.count(std::string(entry.name))) << entry.name << " is never played";
}

// Magnitude spectrum by a radix-2 FFT of a power-of-two block.
std::vector<float> Spectrum(std::vector<std::complex<float>> x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const auto w = std::polar(1.0f, -2 * 3.14159265f / static_cast<float>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    std::vector<float> mag(n / 2);
    for (size_t i = 0; i < n / 2; ++i) mag[i] = std::abs(x[i]);
    return mag;
}

struct Features {
    float centroid = 0;  // octaves over 1 Hz, energy-weighted over the sound
    float flatness = 0;  // 0 tonal ... 1 noise
    float sounding = 0;  // log2 of the seconds the sound is above a tenth of its loudest
    float attack = 0;    // log2 of the seconds to its loudest 10 ms
};

Features Measure(const std::vector<float>& s) {
    constexpr size_t kBlock = 1024;
    double weighted = 0, energy = 0, flat = 0, flatWeight = 0;
    for (size_t at = 0; at + kBlock <= s.size(); at += kBlock / 2) {
        std::vector<std::complex<float>> block(kBlock);
        for (size_t i = 0; i < kBlock; ++i) {
            const float hann = 0.5f - 0.5f * std::cos(2 * 3.14159265f * i / kBlock);
            block[i] = s[at + i] * hann;
        }
        const auto mag = Spectrum(block);
        double e = 0, ef = 0, logSum = 0;
        for (size_t k = 1; k < mag.size(); ++k) {
            const double p = static_cast<double>(mag[k]) * mag[k] + 1e-12;
            e += p;
            ef += p * static_cast<double>(k) * kRate / kBlock;
            logSum += std::log(p);
        }
        if (e < 1e-6) continue;
        weighted += ef;
        energy += e;
        const double mean = e / static_cast<double>(mag.size() - 1);
        flat += e * std::exp(logSum / static_cast<double>(mag.size() - 1)) / mean;
        flatWeight += e;
    }
    std::vector<float> rms;
    constexpr size_t kWindow = kRate / 100;
    for (size_t at = 0; at + kWindow <= s.size(); at += kWindow) {
        double sum = 0;
        for (size_t i = 0; i < kWindow; ++i) sum += s[at + i] * s[at + i];
        rms.push_back(static_cast<float>(std::sqrt(sum / kWindow)));
    }
    const auto loudest = std::max_element(rms.begin(), rms.end());
    const auto above =
        std::count_if(rms.begin(), rms.end(), [&](float v) { return v > *loudest / 10; });
    Features f;
    f.centroid = static_cast<float>(std::log2(weighted / std::max(energy, 1e-12)));
    f.flatness = static_cast<float>(flat / std::max(flatWeight, 1e-12));
    f.sounding = std::log2(0.01f * static_cast<float>(above));
    f.attack = std::log2(0.01f * static_cast<float>(loudest - rms.begin() + 1));
    return f;
}

// How far apart two sounds are, in units of a just noticeable step of the feature that differs
// most: a third of an octave of brightness, a quarter of flatness, 40 % of length or attack.
float Distance(const Features& a, const Features& b) {
    return std::max(
        {std::abs(a.centroid - b.centroid) / 0.33f, std::abs(a.flatness - b.flatness) / 0.25f,
         std::abs(a.sounding - b.sounding) / 0.5f, std::abs(a.attack - b.attack) / 0.5f});
}

TEST(SoundBook, FamiliesDifferMeasurably) {
    std::map<audio::Family, std::pair<std::string, Features>> families;
    for (const auto& entry : audio::SoundBook())
        if (entry.recipe.family != audio::Family::Music && !families.count(entry.recipe.family))
            families[entry.recipe.family] = {std::string(entry.name),
                                             Measure(audio::Render(entry.recipe, kRate, false, 7))};
    EXPECT_GE(families.size(), 20u);
    for (auto a = families.begin(); a != families.end(); ++a)
        for (auto b = std::next(a); b != families.end(); ++b)
            EXPECT_GE(Distance(a->second.second, b->second.second), 1.0f)
                << a->second.first << " and " << b->second.first << " sound alike";
}

TEST(SoundBook, LoopsJoinWithoutAClickAndTheMusicLastsAMinute) {
    for (const auto& entry : audio::SoundBook()) {
        if (!audio::Loops(entry.recipe.family)) continue;
        const auto s = audio::Render(entry.recipe, kRate, true, 3);
        ASSERT_EQ(s.size(), static_cast<size_t>(entry.recipe.seconds * kRate)) << entry.name;
        // The step from the last sample to the first is no bigger than the steps inside.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 999 / 1000]) << entry.name;
    }
    const audio::Recipe* music = audio::FindRecipe("BGM/Ruins of Green");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->family, audio::Family::Music);
    EXPECT_GE(music->seconds, 60);
}

TEST(SoundBook, PcmIsInterleavedRepeatableAndEmptyForUnknownNames) {
    const auto stereo = audio::SoundPcm("SE/PButton", 48000, 2, false);
    ASSERT_EQ(stereo.size(), 2 * static_cast<size_t>(0.15f * 48000));
    for (size_t i = 0; i < stereo.size(); i += 2) ASSERT_EQ(stereo[i], stereo[i + 1]);
    EXPECT_EQ(stereo, audio::SoundPcm("SE/PButton", 48000, 2, false));
    EXPECT_NE(stereo, audio::SoundPcm("SE/button01a", 48000, 2, false));
    EXPECT_GT(*std::max_element(stereo.begin(), stereo.end()), 20000);
    // A one-shot starts and ends in silence.
    EXPECT_EQ(stereo.front(), 0);
    EXPECT_EQ(stereo.back(), 0);
    EXPECT_TRUE(audio::SoundPcm("SE/no such sound", 48000, 2, false).empty());
}

}  // namespace
