// The voice and delay rules that the desktop mixer and the browser's sound share.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "audio/SoundQueue.h"

using audio::SoundQueue;
using audio::SoundRequest;

namespace {

SoundRequest Effect(const std::string& path, bool noDuplicates = false) {
    return {0, path, 1, 1, false, noDuplicates, false};
}

SoundRequest Music(const std::string& path) {
    return {0, path, 1, 1, true, true, true};
}

std::vector<std::string> Paths(const std::vector<SoundRequest>& list) {
    std::vector<std::string> out;
    for (const SoundRequest& r : list) out.push_back(r.path);
    return out;
}

}  // namespace

TEST(SoundQueue, ADelayedRequestWaitsForTheClockAndStopsDropWhatWaits) {
    SoundQueue q;
    EXPECT_TRUE(q.Add(Effect("SE/now"), 10, 0));  // no delay: starts at once, nothing waits
    EXPECT_TRUE(q.Empty());
    EXPECT_FALSE(q.Add(Effect("SE/b"), 10, 0.5f));
    EXPECT_FALSE(q.Add(Effect("SE/a"), 10, 0.25f));
    EXPECT_FALSE(q.Add(Music("BGM/m"), 10, 0.25f));
    EXPECT_TRUE(q.TakeDue(10.2).empty());
    EXPECT_EQ(Paths(q.TakeDue(10.25)), (std::vector<std::string>{"SE/a", "BGM/m"}));
    EXPECT_EQ(Paths(q.TakeDue(11)), (std::vector<std::string>{"SE/b"}));
    EXPECT_TRUE(q.Empty());

    for (const char* path : {"SE/a", "SE/b", "SE/a"}) q.Add(Effect(path), 0, 1);
    q.Add(Music("SE/a"), 0, 1);  // music of the same name is not an effect
    q.DropEffect("SE/a");
    EXPECT_EQ(Paths(q.TakeDue(5)), (std::vector<std::string>{"SE/b", "SE/a"}));
    q.Add(Effect("SE/a"), 0, 1);
    q.Add(Music("BGM/m"), 0, 1);
    q.DropMusic();
    EXPECT_EQ(Paths(q.TakeDue(5)), (std::vector<std::string>{"SE/a"}));
    q.Add(Effect("SE/a"), 0, 1);
    q.Add(Music("BGM/m"), 0, 1);
    q.DropEffects();
    EXPECT_EQ(Paths(q.TakeDue(5)), (std::vector<std::string>{"BGM/m"}));
}

TEST(SoundQueue, NoDuplicatesLooksOnlyAtTheVoicesOfItsKind) {
    // What plays on each of four voices: voice 0 is the music's.
    const std::set<std::pair<int, std::string>> playing = {{0, "BGM/m"}, {2, "SE/a"}};
    const auto on = [&](int v, const std::string& path) { return playing.count({v, path}) > 0; };
    const struct {
        SoundRequest request;
        bool dropped;
    } cases[] = {
        {Effect("SE/a", true), true},                            // plays on an effect voice
        {Effect("SE/a", false), false},                          // duplicates allowed
        {Effect("BGM/m", true), false},                          // only the music voice has it
        {Music("BGM/m"), true},         {Music("SE/a"), false},  // only an effect voice has it
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundQueue::IsDuplicate(c.request, 4, on), c.dropped)
            << c.request.path << (c.request.music ? " as music" : " as effect");
}
