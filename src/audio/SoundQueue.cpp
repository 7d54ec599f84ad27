/*
 * Keeps waiting music and effect requests together in one vector, told apart by their music flag;
 * Add hands a request without a delay straight back to the caller.
 */
#include "audio/SoundQueue.h"

#include <utility>

#include "host/DueItems.h"

namespace audio {

bool SoundQueue::Add(const SoundRequest& request, double now, float delay) {
    if (delay <= 0) return true;
    pending.push_back(request);
    // Replaces any due time the request carried: now 10 with delay 0.5 gives 10.5.
    pending.back().due = now + delay;
    return false;
}

std::vector<SoundRequest> SoundQueue::TakeDue(double now) {
    return host::TakeDue(pending, now);
}

void SoundQueue::DropMusic() {
    std::erase_if(pending, [](const SoundRequest& r) { return r.music; });
}

void SoundQueue::DropEffect(const std::string& path) {
    std::erase_if(pending, [&](const SoundRequest& r) { return !r.music && r.path == path; });
}

void SoundQueue::DropEffects() {
    std::erase_if(pending, [](const SoundRequest& r) { return !r.music; });
}

bool SoundQueue::IsDuplicate(const SoundRequest& r, int voices,
                             const std::function<bool(int, const std::string&)>& playing) {
    if (!r.noDuplicates) return false;
    // With 8 voices, music checks voice 0 and effects check 1 to 7.
    for (int v = FirstVoice(r.music); v < EndVoice(r.music, voices); ++v)
        if (playing(v, r.path)) return true;
    return false;
}

}  // namespace audio
