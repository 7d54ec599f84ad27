#pragma once
#include <functional>
#include <string>
#include <vector>

namespace audio {

// A sound the game asked for: music or an effect, with the call's volume rate and pitch.
struct SoundRequest {
    double due = 0;  // the engine time it starts at
    std::string path;
    float volumeRate = 1, pitch = 1;
    bool loop = false, noDuplicates = false, music = false;
};

// The voice and delay rules that every sound output of the game keeps: a request with a delay
// waits until the engine's clock reaches it; the music plays on voice 0 and the effects on the
// voices after it; a no-duplicates request is dropped while its sound already plays on a voice
// of its kind; stopping the music or an effect also drops its waiting requests.
class SoundQueue {
  public:
    // Takes the request at engine time `now`: true when it starts now, false when it waits.
    bool Add(const SoundRequest& request, double now, float delay);
    // Keeps a request waiting without a new time (an output not ready for it yet).
    void Keep(SoundRequest request) { pending.push_back(std::move(request)); }
    // The waiting requests whose time has come by `now`, in the order they were asked.
    std::vector<SoundRequest> TakeDue(double now);
    void DropMusic();
    void DropEffect(const std::string& path);
    void DropEffects();
    bool Empty() const { return pending.empty(); }

    // The voices of the request's kind among `voices`: [first, end).
    static int FirstVoice(bool music) { return music ? 0 : 1; }
    static int EndVoice(bool music, int voices) { return music ? 1 : voices; }
    // Whether the request must be dropped: it asks for no duplicates and `playing(voice, path)`
    // finds its sound on a voice of its kind.
    static bool IsDuplicate(const SoundRequest& request, int voices,
                            const std::function<bool(int, const std::string&)>& playing);

  private:
    std::vector<SoundRequest> pending;
};

}  // namespace audio
