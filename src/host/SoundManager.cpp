/*
 * Records sound requests as a list of calls instead of playing them, and scales volumes to a gain.
 * The play, stop and fade methods build a Call for Record, which stamps the time, logs it and
 * stores it; the query methods search that list.
 */
#include "host/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "host/Engine.h"

namespace host {

namespace {
constexpr float kLoudestBase = 1.8f;  // the effect channel at volume level 4
}

float ChannelGain(float baseVolume, float volumeRate) {
    // A base of 0.9 at rate 1 gives 0.5; a product above 1.8 is capped at 1.
    return std::clamp(baseVolume * volumeRate / kLoudestBase, 0.0f, 1.0f);
}

namespace {
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
}  // namespace

void RecordingSoundManager::Record(Call c) {
    const bool engine = Engine::HasCurrent();
    // Without a current engine the call is still stored, at time 0 and unlogged.
    c.time = engine ? Engine::Current().Time() : 0;
    if (engine) {
        std::string details = c.path;
        if (c.kind == "se") details += " " + Num(c.volumeRate) + " " + Num(c.pitch);
        // A fade logs its length, carried in delay, in place of the path.
        if (c.kind == "bgm-fade") details = Num(c.delay);
        Engine::Current().Log(c.kind, details);
    }
    calls.push_back(std::move(c));
}

void RecordingSoundManager::PlayBGM(const std::string& path, float volumeRate, float delay,
                                    float pitch, bool loop, bool /*noDuplicates*/) {
    currentBGM = path;
    Record({"bgm", path, volumeRate, delay, pitch, loop});
}

void RecordingSoundManager::StopBGM() {
    currentBGM.clear();
    Record({"bgm-stop", ""});
}

void RecordingSoundManager::FadeOutBGM(float seconds) {
    // Recorded before the clear, so the call still names the music being faded.
    Record({"bgm-fade", currentBGM, 1, seconds});
    currentBGM.clear();
}

void RecordingSoundManager::PlaySE(const std::string& path, float volumeRate, float delay,
                                   float pitch, bool loop, bool /*noDuplicates*/) {
    Record({"se", path, volumeRate, delay, pitch, loop});
}

void RecordingSoundManager::StopSE(const std::string& path) {
    Record({"se-stop", path});
}

void RecordingSoundManager::StopAllSE() {
    Record({"se-stop-all", ""});
}

// Keeps call order and repeats.
std::vector<std::string> RecordingSoundManager::PlayedEffects() const {
    std::vector<std::string> out;
    for (auto& c : calls)
        if (c.kind == "se") out.push_back(c.path);
    return out;
}

int RecordingSoundManager::CountOf(const std::string& kind, const std::string& path) const {
    int n = 0;
    for (auto& c : calls)
        if (c.kind == kind && c.path == path) ++n;
    return n;
}

}  // namespace host
