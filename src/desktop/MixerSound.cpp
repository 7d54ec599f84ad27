#include "desktop/MixerSound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "desktop/ToneSynth.h"
#include "host/Engine.h"

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

int PitchKey(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100));
}

}  // namespace

MixerSound::MixerSound(std::string soundsFolder) : folder(std::move(soundsFolder)) {}

MixerSound::~MixerSound() {
    if (open) {
        Mix_HaltChannel(-1);
        for (auto& [key, clip] : clips) Mix_FreeChunk(clip->chunk);
        Mix_CloseAudio();
    }
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // effects never take the music channel
    voices.assign(kChannels, Voice{});
    open = true;
    return true;
}

double MixerSound::Now() const {
    return host::Engine::HasCurrent() ? host::Engine::Current().Time() : now;
}

std::vector<std::int16_t> MixerSound::Samples(const std::string& path) {
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string file = folder + "/" + path + ext;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());  // converted to the device's format
        if (!loaded) continue;
        std::vector<std::int16_t> samples(loaded->alen / sizeof(std::int16_t));
        std::memcpy(samples.data(), loaded->abuf, samples.size() * sizeof(std::int16_t));
        Mix_FreeChunk(loaded);
        return samples;
    }
    return SynthesizeTone(ShapeFor(path), rate, channels);
}

const MixerSound::Clip* MixerSound::ClipFor(const std::string& path, float pitch) {
    const auto key = std::make_pair(path, PitchKey(pitch));
    if (auto it = clips.find(key); it != clips.end()) return it->second.get();
    auto clip = std::make_unique<Clip>();
    const auto plain = std::make_pair(path, 100);
    auto base = clips.find(plain);
    if (key.second == 100 || base == clips.end()) {
        clip->samples = Samples(path);
        if (key.second != 100)
            clip->samples = Resample(clip->samples, channels, key.second / 100.0f);
    } else {
        clip->samples = Resample(base->second->samples, channels, key.second / 100.0f);
    }
    clip->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                          static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    return (clips[key] = std::move(clip)).get();
}

bool MixerSound::PlayingOn(int channel, const std::string& path) const {
    return Mix_Playing(channel) && voices[channel].path == path;
}

void MixerSound::ApplyVolume(int channel) {
    const float base = channel == kMusicChannel ? bgmVolume : seVolume;
    const float v = host::ChannelGain(base, voices[channel].volumeRate);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerSound::Start(const Request& r) {
    if (r.music) {
        if (r.noDuplicates && PlayingOn(kMusicChannel, r.path)) return;
    } else if (r.noDuplicates) {
        for (int c = 1; c < kChannels; ++c)
            if (PlayingOn(c, r.path)) return;
    }
    const Clip* clip = ClipFor(r.path, r.pitch);
    if (!clip || !clip->chunk) return;
    const int channel = Mix_PlayChannel(r.music ? kMusicChannel : -1, clip->chunk, r.loop ? -1 : 0);
    if (channel < 0) return;
    voices[channel] = Voice{r.path, r.volumeRate};
    ApplyVolume(channel);
}

void MixerSound::Schedule(Request r, float delay) {
    if (!open) return;
    if (delay <= 0) return Start(r);
    r.due = Now() + delay;
    pending.push_back(std::move(r));
}

void MixerSound::Tick(double t) {
    now = t;
    if (pending.empty()) return;
    std::vector<Request> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= t + 1e-9) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const Request& r : due) Start(r);
}

void MixerSound::PlayBGM(const std::string& path, float volumeRate, float delay, float pitch,
                         bool loop, bool noDuplicates) {
    if (log) recorder.PlayBGM(path, volumeRate, delay, pitch, loop, noDuplicates);
    Schedule({0, path, volumeRate, pitch, loop, noDuplicates, true}, delay);
}

void MixerSound::StopBGM() {
    if (log) recorder.StopBGM();
    std::erase_if(pending, [](const Request& r) { return r.music; });
    if (open) Mix_HaltChannel(kMusicChannel);
}

void MixerSound::FadeOutBGM(float seconds) {
    if (log) recorder.FadeOutBGM(seconds);
    std::erase_if(pending, [](const Request& r) { return r.music; });
    if (!open) return;
    Mix_FadeOutChannel(kMusicChannel, std::max(1, static_cast<int>(seconds * 1000)));
    voices[kMusicChannel].path.clear();  // the same music may start again at once
}

void MixerSound::PlaySE(const std::string& path, float volumeRate, float delay, float pitch,
                        bool loop, bool noDuplicates) {
    if (log) recorder.PlaySE(path, volumeRate, delay, pitch, loop, noDuplicates);
    Schedule({0, path, volumeRate, pitch, loop, noDuplicates, false}, delay);
}

void MixerSound::StopSE(const std::string& path) {
    if (log) recorder.StopSE(path);
    std::erase_if(pending, [&](const Request& r) { return !r.music && r.path == path; });
    if (!open) return;
    for (int c = 1; c < kChannels; ++c)
        if (PlayingOn(c, path)) Mix_HaltChannel(c);
}

void MixerSound::StopAllSE() {
    if (log) recorder.StopAllSE();
    std::erase_if(pending, [](const Request& r) { return !r.music; });
    if (!open) return;
    for (int c = 1; c < kChannels; ++c) Mix_HaltChannel(c);
}

void MixerSound::SetBaseVolumeSE(float v) {
    if (v == seVolume) return;
    seVolume = v;
    if (open)
        for (int c = 1; c < kChannels; ++c) ApplyVolume(c);
}

void MixerSound::SetBaseVolumeBGM(float v) {
    if (v == bgmVolume) return;
    bgmVolume = v;
    if (open) ApplyVolume(kMusicChannel);
}
