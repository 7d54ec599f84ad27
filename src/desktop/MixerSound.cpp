/*
 * Plays music and effects through SDL_mixer. A play call becomes a request in the pending queue;
 * Start runs it at once or when Tick finds it due, takes a cached clip from ClipFor and puts it on
 * a channel. Channel 0 belongs to the music and the others to effects, and voices remembers what
 * each channel was last given. Music without a sound file is made on worker threads, and the audio
 * thread then streams it over a silent loop. If Open fails, requests are ignored, though logging
 * still records them.
 */
#include "desktop/MixerSound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "audio/SoundBook.h"
#include "audio/Synthesizer.h"
#include "host/Engine.h"

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;
constexpr double kMusicAfter = 0.5;  // engine seconds before the music is made
// Every sound of the game is mono; a mono device keeps the minute of music in half the memory.
constexpr int kDeviceChannels = 1;
constexpr double kStreamLoopSeconds = 1;  // the silence a streamed clip's channel loops

// Pitch is keyed in hundredths, so nearly equal pitches share a clip: 1.0 and 1.004 both give 100.
// The clamp keeps keys between 10 and 400.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100));
}

}  // namespace

MixerSound::MixerSound(std::string soundsFolder) : folder(std::move(soundsFolder)) {}

MixerSound::~MixerSound() {
    if (open) {
        // Channels stop before their chunks are freed, and chunks are freed before the mixer
        // closes. The sample memory itself belongs to the clips and goes with them.
        Mix_HaltChannel(-1);
        for (auto& [key, clip] : clips)
            if (clip->chunk) Mix_FreeChunk(clip->chunk);
        Mix_CloseAudio();
    }
    // Also covers an Open that started the audio subsystem but could not open the device.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The 0 allows no change of format, so SDL converts if the hardware differs. The rest of the
    // class relies on samples being 16-bit.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr, 0) != 0)
        return false;
    Mix_Init(MIX_INIT_OGG);
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // effects never take the music channel
    voices.assign(kChannels, Voice{});
    open = true;
    PrepareMusic();
    return true;
}

// The music takes a tenth of a second and megabytes to make: it is made on a worker thread once
// the first frames are out (their shader compiles are the other big start-up cost), and a request
// to play it waits until it is ready.
void MixerSound::PrepareMusic() {
    for (const auto& entry : audio::SoundBook()) {
        const std::string name(entry.name);
        // An empty future marks a piece whose making has not begun. Music that has a file is left
        // out and loaded like other sounds.
        if (entry.recipe.family == audio::Family::Music && FileFor(name).empty())
            preparing.emplace(name, std::future<audio::DrawnPcm>());
    }
}

void MixerSound::StartMakingMusic() {
    for (auto& [name, made] : preparing)
        if (!made.valid())
            made = std::async(std::launch::async, [name = name, r = rate] {
                return audio::DrawnSoundPcm(name, r, true);
            });
}

bool MixerSound::StillPreparing(const Request& r) const {
    const auto it = preparing.find(r.path);
    // Only looping requests wait, since the music is made as a loop. Waiting zero seconds just
    // polls and never holds up the frame.
    return r.loop && it != preparing.end() &&
           (!it->second.valid() ||
            it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
}

std::string MixerSound::FileFor(const std::string& path) const {
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string file = folder + "/" + path + ext;
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) return file;
    }
    return "";
}

double MixerSound::Now() const {
    return host::Engine::HasCurrent() ? host::Engine::Current().Time() : now;
}

// A sound file wins over the recipe, and one that cannot be loaded falls back to it. The unknown
// set limits the complaint about a missing sound to one per path.
std::vector<std::int16_t> MixerSound::Samples(const std::string& path, bool loop) {
    if (const std::string file = FileFor(path); !file.empty()) {
        if (Mix_Chunk* loaded = Mix_LoadWAV(file.c_str())) {  // converted to the device's format
            std::vector<std::int16_t> samples(loaded->alen / sizeof(std::int16_t));
            std::memcpy(samples.data(), loaded->abuf, samples.size() * sizeof(std::int16_t));
            Mix_FreeChunk(loaded);
            return samples;
        }
        std::cerr << "sound: cannot load " << file << ": " << Mix_GetError() << "\n";
    }
    auto made = audio::SoundPcm(path, rate, channels, loop);
    if (made.empty() && unknown.insert(path).second)
        std::cerr << "sound: no file and no recipe for \"" << path << "\"\n";
    return made;
}

// The music made on the worker thread, kept at its own rate: the clip's chunk is a second of
// silence that loops, and the music channel's effect writes the music over it.
bool MixerSound::StreamPrepared(const std::string& path, Clip& clip) {
    const auto it = preparing.find(path);
    if (it == preparing.end() || !it->second.valid()) return false;
    // get() would block on unfinished music; Start avoids that by asking StillPreparing first. It
    // also empties the future, so the entry must go, or StartMakingMusic would make the piece
    // again.
    clip.stream = it->second.get();
    preparing.erase(it);
    if (!clip.Streamed()) return false;
    clip.samples.assign(static_cast<size_t>(rate * kStreamLoopSeconds) * channels, 0);
    return true;
}

// Runs on the audio thread for each block of the music channel and replaces the silence with the
// next frames: 2048 bytes of mono are 1024 frames. The place wraps at the end of the piece,
// independent of the length of the silent loop, and is atomic because Start resets it from another
// thread.
void MixerSound::FillMusic(int, void* stream, int bytes, void* self) {
    MusicStream& m = *static_cast<MusicStream*>(self);
    if (!m.pcm || m.pcm->frames == 0) return;
    auto* out = static_cast<std::int16_t*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / sizeof(std::int16_t) / m.channels;
    size_t at = m.at.load();
    for (size_t i = 0; i < frames; ++i, at = (at + 1) % m.pcm->frames)
        std::fill_n(out + i * m.channels, m.channels, m.pcm->At(at));
    m.at.store(at);
}

// Returns the cached clip for this path, pitch and loop flag, or makes it. A pitched clip is
// resampled from the unpitched one if that is cached. A streamed base holds only silence, so then
// the samples are fetched afresh.
const MixerSound::Clip* MixerSound::ClipFor(const std::string& path, float pitch, bool loop) {
    const ClipKey key{path, PitchKey(pitch), loop};
    if (auto it = clips.find(key); it != clips.end()) return it->second.get();
    auto clip = std::make_unique<Clip>();
    auto base = clips.find(ClipKey{path, 100, loop});
    if (key.pitch == 100 && loop && StreamPrepared(path, *clip)) {
        // streamed: the samples are its silence
    } else if (key.pitch == 100 || base == clips.end() || base->second->Streamed()) {
        clip->samples = Samples(path, loop);
        if (key.pitch != 100)
            clip->samples = audio::Resample(clip->samples, channels, key.pitch / 100.0f);
    } else {
        clip->samples = audio::Resample(base->second->samples, channels, key.pitch / 100.0f);
    }
    // A clip without samples gets no chunk but is cached all the same, so an unknown sound is not
    // looked up again at each request.
    if (!clip->samples.empty())
        clip->chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                              static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    return (clips[key] = std::move(clip)).get();
}

bool MixerSound::PlayingOn(int channel, const std::string& path) const {
    // A voice keeps its path after its sound has ended, so the channel must be playing as well.
    return Mix_Playing(channel) && voices[channel].path == path;
}

void MixerSound::ApplyVolume(int channel) {
    const float base = channel == kMusicChannel ? bgmVolume : seVolume;
    const float v = host::ChannelGain(base, voices[channel].volumeRate);
    // The gain is scaled to the mixer's 0 to 128: 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerSound::Start(const Request& r) {
    const auto playing = [this](int c, const std::string& path) { return PlayingOn(c, path); };
    if (audio::SoundQueue::IsDuplicate(r, kChannels, playing)) return;
    // Puts the request back into the queue for a later Tick instead of blocking on the worker.
    if (StillPreparing(r)) return pending.Keep(r);
    const Clip* clip = ClipFor(r.path, r.pitch, r.loop);
    if (!clip || !clip->chunk) return;
    // Only the music channel streams: it stops before its effect and its place are set anew.
    if (clip->Streamed() && !r.music) return;
    // Halting also removes the channel's effect, so FillMusic cannot write over the next piece if
    // that one is not streamed, and the audio thread is off music.pcm before it changes.
    if (r.music) Mix_HaltChannel(kMusicChannel);
    if (clip->Streamed()) {
        music.pcm = &clip->stream;
        music.channels = channels;
        music.at.store(0);
        Mix_RegisterEffect(kMusicChannel, FillMusic, nullptr, &music);
    }
    // -1 picks a free channel outside the reserved one. If none is free the call returns -1 and
    // the effect is dropped. A loop count of -1 repeats without end.
    const int channel = Mix_PlayChannel(r.music ? kMusicChannel : -1, clip->chunk, r.loop ? -1 : 0);
    if (channel < 0) return;
    voices[channel] = Voice{r.path, r.volumeRate};
    ApplyVolume(channel);
}

void MixerSound::Schedule(const Request& r, float delay) {
    if (!open) return;
    if (pending.Add(r, Now(), delay)) Start(r);
}

void MixerSound::Tick(double t) {
    now = t;
    if (t >= kMusicAfter) StartMakingMusic();
    if (pending.Empty()) return;
    for (const Request& r : pending.TakeDue(t)) Start(r);
}

void MixerSound::PlayBGM(const std::string& path, float volumeRate, float delay, float pitch,
                         bool loop, bool noDuplicates) {
    if (log) recorder.PlayBGM(path, volumeRate, delay, pitch, loop, noDuplicates);
    Schedule({0, path, volumeRate, pitch, loop, noDuplicates, true}, delay);
}

void MixerSound::StopBGM() {
    if (log) recorder.StopBGM();
    // Music still waiting for its delay or its worker is dropped too, or it would start after the
    // stop.
    pending.DropMusic();
    if (open) Mix_HaltChannel(kMusicChannel);
}

void MixerSound::FadeOutBGM(float seconds) {
    if (log) recorder.FadeOutBGM(seconds);
    pending.DropMusic();
    if (!open) return;
    // At least 1 ms, because a time such as 0.0004 s would be cut to 0.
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
    pending.DropEffect(path);
    if (!open) return;
    // Starts at 1, so music with the same path plays on.
    for (int c = 1; c < kChannels; ++c)
        if (PlayingOn(c, path)) Mix_HaltChannel(c);
}

void MixerSound::StopAllSE() {
    if (log) recorder.StopAllSE();
    pending.DropEffects();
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
