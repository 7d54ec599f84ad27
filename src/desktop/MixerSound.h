#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/SoundQueue.h"
#include "audio/Synthesizer.h"
#include "host/SoundManager.h"

// The sound manager of the desktop: SDL_mixer with one channel for music and fifteen for
// effects. Sounds are assets/sounds/<path>.ogg or .wav; a sound without a file is made by the
// game's synthesizer from its recipe (once per name, pitch and looping, on first use). Pitch
// resamples the sound; delays follow the engine's clock. Without an audio device it stays silent
// and keeps every setting. The synthesized music stays at the rate it is made at (a quarter of
// the device's) and is read at the full rate while it plays, on the music channel.
class MixerSound : public host::SoundManager {
  public:
    explicit MixerSound(std::string soundsFolder);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Opens the audio device; false (silent from then on) when there is none.
    bool Open();
    bool Silent() const { return !open; }
    // Log every call the way the headless build does (--log).
    bool log = false;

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
    struct Clip {
        std::vector<std::int16_t> samples;  // silence that loops when the clip is streamed
        Mix_Chunk* chunk = nullptr;
        audio::DrawnPcm stream;  // what the music channel plays instead of the samples
        bool Streamed() const { return !stream.samples.empty(); }
    };
    using Request = audio::SoundRequest;
    // The streamed clip on the music channel and the next full-rate frame to play (the audio
    // thread reads and advances it).
    struct MusicStream {
        const audio::DrawnPcm* pcm = nullptr;
        int channels = 1;
        std::atomic<std::size_t> at{0};
    };
    static void FillMusic(int channel, void* stream, int bytes, void* self);
    struct Voice {
        std::string path;
        float volumeRate = 1;
    };

    struct ClipKey {
        std::string path;
        int pitch = 100;  // percent
        bool loop = false;
        auto operator<=>(const ClipKey&) const = default;
    };

    const Clip* ClipFor(const std::string& path, float pitch, bool loop);
    std::vector<std::int16_t> Samples(const std::string& path, bool loop);
    bool StreamPrepared(const std::string& path, Clip& clip);
    std::string FileFor(const std::string& path) const;
    void PrepareMusic();
    void StartMakingMusic();
    bool StillPreparing(const Request& r) const;
    void Start(const Request& r);
    void Schedule(const Request& r, float delay);
    bool PlayingOn(int channel, const std::string& path) const;
    void ApplyVolume(int channel);
    double Now() const;

    std::string folder;
    bool open = false;
    int rate = 44100, channels = 1;
    float seVolume = 1.35f, bgmVolume = 0.45f;
    double now = 0;
    std::map<ClipKey, std::unique_ptr<Clip>> clips;
    std::set<std::string> unknown;  // names reported as having no sound
    std::map<std::string, std::future<audio::DrawnPcm>> preparing;  // music being made
    MusicStream music;
    audio::SoundQueue pending;
    std::vector<Voice> voices;
    host::RecordingSoundManager recorder;  // the log lines of --log
};
