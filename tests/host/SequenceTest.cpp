/*
 * Runs coroutine sequences and delayed invokes on a simulated clock and checks the frame in which
 * each step happens. The fixture's coroutines append a label and frame number to a shared list,
 * which the tests compare after advancing the engine. Sequences and invokes belong to a component,
 * so the tests also change or destroy its node to see which pending work survives.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/HeadlessHost.h"
#include "host/Sequence.h"

using namespace host;

namespace {

struct Sequences : ::testing::Test {
    HeadlessHost h;
    std::vector<std::pair<std::string, long>> marks;  // label, frame
    Probe* owner = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        node = h.engine.CreateNode("Owner");
        owner = node->Add<Probe>();
    }
    void Mark(const std::string& label) { marks.push_back({label, h.engine.FrameCount()}); }

    // The labels give the total time since the start: the second wait begins when the first has
    // ended, so 1 + 0.5 ends at 1.5.
    Sequence TwoWaits() {
        Mark("start");
        co_await Wait(1);
        Mark("after 1");
        co_await Wait(0.5);
        Mark("after 1.5");
    }
    Sequence Inner() {
        Mark("inner start");
        co_await Wait(0.25);
        Mark("inner end");
    }
    Sequence Outer() {
        co_await Inner();
        Mark("outer resumed");
        co_await NextFrame();
        Mark("outer next frame");
    }
};

}  // namespace

TEST_F(Sequences, WaitResumesInFirstFrameAtOrAfterItsEnd) {
    owner->StartSequence("TwoWaits", TwoWaits());
    ASSERT_EQ(marks.size(), 1u);  // runs to its first wait at once
    // The default step is 1/60 s, so this runs 59 frames and stops one short of the wait's end.
    h.engine.Advance(59.0 / 60);
    EXPECT_EQ(marks.size(), 1u);
    h.engine.Frame();  // t = 1.000
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].second, 60);
    h.engine.Advance(0.5);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[2].second, 90);
    EXPECT_EQ(owner->RunningSequences(), 0);
}

// The 1 s wait ends between frame 3 (0.9) and frame 4 (1.2); it must not resume early, so the mark
// carries frame 4.
TEST_F(Sequences, UnevenFrameTimeResumesOnTheFrameAfterTheEnd) {
    h.engine.SetFrameTime(0.3);
    owner->StartSequence("TwoWaits", TwoWaits());
    h.engine.Advance(0.9);  // t = 0.3, 0.6, 0.9
    EXPECT_EQ(marks.size(), 1u);
    h.engine.Frame();  // t = 1.2
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].second, 4);
}

TEST_F(Sequences, StopWhenTheirNodeBecomesInactiveOrIsDestroyed) {
    owner->StartSequence("TwoWaits", TwoWaits());
    h.engine.Advance(0.5);
    node->SetActive(false);
    EXPECT_EQ(owner->RunningSequences(), 0);
    // Reactivating the node does not revive the stopped sequence; it has to be started again.
    node->SetActive(true);
    h.engine.Advance(2);
    EXPECT_EQ(marks.size(), 1u);

    owner->StartSequence("TwoWaits", TwoWaits());
    h.engine.DestroyImmediate(node);
    h.engine.Advance(2);
    EXPECT_EQ(marks.size(), 2u);  // only the second start
}

// The end of the inner sequence resumes the outer one in the same frame, at no extra cost, while
// NextFrame costs exactly one frame.
TEST_F(Sequences, AwaitedSequenceRunsInsideItsParent) {
    owner->StartSequence("Outer", Outer());
    h.engine.Advance(0.25);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].first, "inner end");
    EXPECT_EQ(marks[2].first, "outer resumed");
    EXPECT_EQ(marks[1].second, marks[2].second);
    h.engine.Frame();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[3].second, marks[2].second + 1);
}

TEST_F(Sequences, LogShowsStartAndEndWithSimulatedTimes) {
    std::vector<std::string> log;
    h.engine.logSink = [&](const std::string& l) { log.push_back(l); };
    owner->StartSequence("TwoWaits", TwoWaits());
    h.engine.Advance(2);
    // Entries carry the simulated seconds, the component type and the name given to StartSequence.
    EXPECT_EQ(log, (std::vector<std::string>{"0.000 seq-start Probe.TwoWaits",
                                             "1.500 seq-end Probe.TwoWaits"}));
}

TEST_F(Sequences, InvokeRunsByNameAfterItsDelayAndSurvivesDeactivation) {
    std::vector<std::string> log;
    h.engine.logSink = [&](const std::string& l) { log.push_back(l); };
    int calls = 0;
    owner->Invoke("Open", 1, [&] { ++calls; });
    EXPECT_TRUE(owner->IsInvoking("Open"));
    // Unlike a sequence, a pending invoke is not dropped when its node is deactivated.
    node->SetActive(false);
    h.engine.Advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner->IsInvoking("Open"));
    EXPECT_EQ(log.back(), "1.000 invoke Probe.Open");
}

TEST_F(Sequences, InvokeIsCancelledByNameAndOnDestroy) {
    int calls = 0;
    owner->Invoke("A", 0.5, [&] { ++calls; });
    // Adding 10 instead of 1 lets the total show which callback ran: 10 means B alone, 11 would
    // mean both.
    owner->Invoke("B", 0.5, [&] { calls += 10; });
    owner->CancelInvoke("A");
    h.engine.Advance(1);
    EXPECT_EQ(calls, 10);
    owner->Invoke("A", 0.5, [&] { ++calls; });
    h.engine.DestroyImmediate(node);
    h.engine.Advance(1);
    EXPECT_EQ(calls, 10);
}

// Running the second call in the same frame would let an invoke that reschedules itself with zero
// delay loop forever within one frame.
TEST_F(Sequences, ZeroDelayInvokeScheduledByAnInvokeWaitsForTheNextFrame) {
    std::vector<long> frames;
    owner->Invoke("First", 0.1, [&] {
        frames.push_back(h.engine.FrameCount());
        owner->Invoke("Second", 0, [&] { frames.push_back(h.engine.FrameCount()); });
    });
    h.engine.Advance(0.5);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}
