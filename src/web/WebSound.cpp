/*
 * Plays music and effects on numbered voices through the functions of web/sound.js. PlayBGM and
 * PlaySE build a request; Schedule starts it at once or leaves it pending, and Tick starts what
 * has come due. Both ways meet in Start, which drops duplicates, picks a voice, gets the clip and
 * sets the gain. Stopping also drops pending requests, so that a delayed sound does not begin
 * after its stop.
 */
#include "web/WebSound.h"

#include <algorithm>

#include "audio/Synthesizer.h"
#include "host/SoundManager.h"

namespace {

constexpr int kRate = 44100, kChannels = 1;

extern "C" {
// web/sound.js
int web_sound_clip(const std::int16_t* samples, int frames, int channels, int rate);
void web_sound_play(int voice, int clip, float gain, float rate, int loop);
void web_sound_stop(int voice);
void web_sound_fade(int voice, float seconds);
void web_sound_gain(int voice, float gain);
int web_sound_playing(int voice);
}

}  // namespace

std::vector<std::int16_t> SoundSamples(const std::string& path, int rate, int channels, bool loop) {
    return audio::SoundPcm(path, rate, channels, loop);
}

WebSound::WebSound() = default;

// The samples are made at the first use of a sound and the clip's number is kept from then on.
// Looped and unlooped forms are separate entries because loop goes into making the samples.
int WebSound::ClipFor(const std::string& path, bool loop) {
    const auto key = std::make_pair(path, loop);
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    const std::vector<std::int16_t> samples = SoundSamples(path, kRate, kChannels, loop);
    const int frames = static_cast<int>(samples.size() / kChannels);
    return clips[key] = web_sound_clip(samples.data(), frames, kChannels, kRate);
}

// A voice keeps its path after the sound has ended, so the path alone does not prove that it is
// playing.
bool WebSound::PlayingOn(int voice, const std::string& path) const {
    return voices[voice].path == path && web_sound_playing(voice);
}

// Gives -1 when all the effect voices are busy; Start then drops the new effect rather than
// cutting another off.
int WebSound::FreeEffectVoice() const {
    for (int v = 1; v < kVoices; ++v)
        if (!web_sound_playing(v)) return v;
    return -1;
}

void WebSound::ApplyVolume(int voice) {
    const float base = voice == 0 ? bgmVolume : seVolume;
    // The rate kept from the voice's last request lets a new base volume reach a sound that is
    // already playing.
    web_sound_gain(voice, host::ChannelGain(base, voices[voice].volumeRate));
}

void WebSound::Start(const Request& r) {
    const auto playing = [this](int v, const std::string& path) { return PlayingOn(v, path); };
    if (audio::SoundQueue::IsDuplicate(r, kVoices, playing)) return;
    const int voice = r.music ? 0 : FreeEffectVoice();
    if (voice < 0) return;
    voices[voice] = Voice{r.path, r.volumeRate};
    const float base = r.music ? bgmVolume : seVolume;
    web_sound_play(voice, ClipFor(r.path, r.loop), host::ChannelGain(base, r.volumeRate),
                   std::clamp(r.pitch, 0.1f, 4.0f), r.loop);
}

void WebSound::Schedule(const Request& r, float delay) {
    // now is the time of the last Tick, so a delay counts from there and not from the moment of
    // the call.
    if (pending.Add(r, now, delay)) Start(r);
}

void WebSound::Tick(double t) {
    now = t;
    for (const Request& r : pending.TakeDue(t)) Start(r);
}

void WebSound::PlayBGM(const std::string& path, float volumeRate, float delay, float pitch,
                       bool loop, bool noDuplicates) {
    Schedule({0, path, volumeRate, pitch, loop, noDuplicates, true}, delay);
}

void WebSound::StopBGM() {
    pending.DropMusic();
    web_sound_stop(0);
}

void WebSound::FadeOutBGM(float seconds) {
    pending.DropMusic();
    web_sound_fade(0, std::max(0.001f, seconds));
    voices[0].path.clear();  // the same music may start again at once
}

void WebSound::PlaySE(const std::string& path, float volumeRate, float delay, float pitch,
                      bool loop, bool noDuplicates) {
    Schedule({0, path, volumeRate, pitch, loop, noDuplicates, false}, delay);
}

void WebSound::StopSE(const std::string& path) {
    pending.DropEffect(path);
    for (int v = 1; v < kVoices; ++v)
        if (PlayingOn(v, path)) web_sound_stop(v);
}

void WebSound::StopAllSE() {
    pending.DropEffects();
    for (int v = 1; v < kVoices; ++v) web_sound_stop(v);
}

void WebSound::SetBaseVolumeSE(float v) {
    seVolume = v;
    for (int voice = 1; voice < kVoices; ++voice) ApplyVolume(voice);
}

void WebSound::SetBaseVolumeBGM(float v) {
    bgmVolume = v;
    ApplyVolume(0);
}
