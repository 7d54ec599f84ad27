#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/SoundQueue.h"
#include "host/SoundManager.h"

// The game's sound through Web Audio (web/sound.js): one music voice and fifteen effect voices,
// each a buffer source behind its own gain. Browsers start audio only after the player's first
// tap or key, so what is asked before that stays silent. Volume is the channel's base volume
// times the call's volume rate (clamped to 1); pitch is the playback rate; delays follow the
// engine's clock; loops repeat until stopped; no-duplicates skips a sound already playing.
class WebSound : public host::SoundManager {
  public:
    WebSound();

    void PlayBGM(const std::string& path, float volumeRate, float delay, float pitch, bool loop,
                 bool noDuplicates) override;
    void StopBGM() override;
    void FadeOutBGM(float seconds) override;
    void PlaySE(const std::string& path, float volumeRate, float delay, float pitch, bool loop,
                bool noDuplicates) override;
    void StopSE(const std::string& path) override;
    void StopAllSE() override;
    void SetBaseVolumeSE(float v) override;
    void SetBaseVolumeBGM(float v) override;
    float BaseVolumeSE() const override { return seVolume; }
    float BaseVolumeBGM() const override { return bgmVolume; }
    void Tick(double now) override;

  private:
    static constexpr int kVoices = 16;  // voice 0 is the music
    using Request = audio::SoundRequest;
    struct Voice {
        std::string path;
        float volumeRate = 1;
    };

    int ClipFor(const std::string& path, bool loop);
    void Start(const Request& r);
    void Schedule(const Request& r, float delay);
    bool PlayingOn(int voice, const std::string& path) const;
    int FreeEffectVoice() const;
    void ApplyVolume(int voice);

    float seVolume = 1.35f, bgmVolume = 0.45f;
    double now = 0;
    std::map<std::pair<std::string, bool>, int> clips;  // sound name, looped -> clip of sound.js
    audio::SoundQueue pending;
    std::array<Voice, kVoices> voices;
};

// The PCM of a sound name: interleaved signed 16-bit frames at the given rate.
std::vector<std::int16_t> SoundSamples(const std::string& path, int rate, int channels, bool loop);
