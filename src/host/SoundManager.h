#pragma once
#include <string>
#include <vector>

namespace host {

// The share of full loudness a sound plays at: its channel's base volume times the call's
// volume rate, over the loudest base volume of the volume setting (the effects at level 4), so
// that every level sounds different and the music keeps its share beside the effects. Never
// above full loudness.
float ChannelGain(float baseVolume, float volumeRate);

// Music channel and effect channel. Paths are sound names such as "SE/clear" or
// "BGM/Ruins of Green".
class SoundManager {
  public:
    virtual ~SoundManager() = default;

    virtual void PlayBGM(const std::string& path, float volumeRate = 1, float delay = 0,
                         float pitch = 1, bool loop = true, bool noDuplicates = true) = 0;
    virtual void StopBGM() = 0;
    virtual void FadeOutBGM(float seconds) = 0;
    virtual void PlaySE(const std::string& path, float volumeRate = 1, float delay = 0,
                        float pitch = 1, bool loop = false, bool noDuplicates = false) = 0;
    virtual void StopSE(const std::string& path) = 0;
    virtual void StopAllSE() = 0;
    virtual void SetBaseVolumeSE(float v) = 0;
    virtual void SetBaseVolumeBGM(float v) = 0;
    virtual float BaseVolumeSE() const = 0;
    virtual float BaseVolumeBGM() const = 0;
    // Per frame: the engine's clock, for delays and fades.
    virtual void Tick(double /*now*/) {}
};

// Sound manager for tests and the driver: records every call (and logs it through the engine).
class RecordingSoundManager : public SoundManager {
  public:
    struct Call {
        std::string kind;  // se, se-stop, se-stop-all, bgm, bgm-stop, bgm-fade
        std::string path;
        float volumeRate = 1, delay = 0, pitch = 1;
        bool loop = false;
        double time = 0;
    };
    std::vector<Call> calls;
    std::string currentBGM;  // music playing now ("" when stopped)

    void PlayBGM(const std::string& path, float volumeRate, float delay, float pitch, bool loop,
                 bool noDuplicates) override;
    void StopBGM() override;
    void FadeOutBGM(float seconds) override;
    void PlaySE(const std::string& path, float volumeRate, float delay, float pitch, bool loop,
                bool noDuplicates) override;
    void StopSE(const std::string& path) override;
    void StopAllSE() override;
    void SetBaseVolumeSE(float v) override { seVolume = v; }
    void SetBaseVolumeBGM(float v) override { bgmVolume = v; }
    float BaseVolumeSE() const override { return seVolume; }
    float BaseVolumeBGM() const override { return bgmVolume; }

    // Effects played (kind "se") in order, by path.
    std::vector<std::string> PlayedEffects() const;
    int CountOf(const std::string& kind, const std::string& path) const;

  private:
    void Record(Call c);
    float seVolume = 1.35f, bgmVolume = 0.45f;
};

}  // namespace host
