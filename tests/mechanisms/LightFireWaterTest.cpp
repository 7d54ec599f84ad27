/*
 * Plays the timed sequences of candle, bulb, drain, waterfall and raft on a simulated clock and
 * checks the scene at chosen moments. A test builds its nodes, runs a first frame so the
 * components can set themselves up, notes the time in t0, starts a sequence and then steps forward
 * with RunFor. Many checks come in pairs just before and just after a change, which pins its time
 * to a few frames. The reload tests set a progress flag, save it, destroy the scene halfway
 * through a sequence and expect the rebuilt scene to show the finished state from the record
 * alone.
 */
#include "MechanismFixture.h"
#include "exploration/SubCamera2.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/Tween.h"
#include "mechanisms/BulbSocket.h"
#include "mechanisms/Candle.h"
#include "mechanisms/LightBulb.h"
#include "mechanisms/Raft.h"
#include "mechanisms/RedButton.h"
#include "mechanisms/Waterfall.h"

namespace {

class LightFireWater : public MechanismFixture {
  protected:
    double t0 = 0;
    // Call this after the scene is built and before the sequence starts. The frame lets the
    // components set up, the back button is locked so that a later unlock must come from the
    // sequence, and earlier sounds are dropped so that the timeline holds just the effects of the
    // sequence.
    void Begin() {
        h.engine.Frame();
        back->interactable = false;
        h.sound.calls.clear();
        t0 = h.engine.Time();
    }
    // The argument counts from t0, not from the current time, so calls in a test must use rising
    // values: RunFor(0.2) followed by RunFor(1.3) runs 1.1 s more, and a value already passed runs
    // no frames.
    void RunFor(double s) { RunTo(t0 + s); }
    host::Node* Hidden(const std::string& name) {
        host::Node* n = Make(name);
        n->SetActive(false);
        return n;
    }
};

TEST_F(LightFireWater, CandleBurnsTheCordBehindAFadeAndTheCabinetDoorSwingsOpen) {
    host::Node* candleNode = Make("Candle");
    auto* candle = candleNode->Add<Candle>();
    candle->fire = Make("Flame", candleNode)->Add<host::ParticleEffect>();
    candle->light0 = Make("Glow", candleNode)->Add<host::Light>();
    candle->light0->intensity = 0;
    candle->door = Make("CabinetDoor");
    host::Node* niche = Make("Cam_CandleNiche");
    host::Node* cabinet = Hidden("Cam_Cabinet");
    candle->subCamera = {niche, cabinet};
    Begin();

    candle->StartSequence("Fire", candle->Fire());
    RunFor(0.2);
    EXPECT_TRUE(candle->fire->IsPlaying());
    RunFor(1.3);
    EXPECT_NEAR(candle->light0->intensity, 1, 1e-3);
    // The screen is fully dark here while the flame still burns; by 2.2 s it is out, so the change
    // is hidden by the fade.
    RunFor(1.95);
    EXPECT_NEAR(fadeGroup->alpha, 1, 1e-4);
    EXPECT_TRUE(candle->fire->IsPlaying());
    RunFor(2.2);
    EXPECT_FALSE(candle->fire->IsPlaying());
    EXPECT_FALSE(candle->light0->Enabled());
    // The burnt candle must no longer take taps, although its view stays open for another second.
    EXPECT_EQ(candleNode->layer, host::kNoTapLayer);
    EXPECT_TRUE(niche->ActiveSelf());
    RunFor(3.2);
    EXPECT_FALSE(niche->ActiveSelf());
    EXPECT_TRUE(cabinet->ActiveSelf());
    EXPECT_NEAR(fadeGroup->alpha, 0, 1e-4);
    // The pair 5.25 and 5.32 brackets the moment the back button is released, after the door has
    // finished turning.
    RunFor(5.25);
    EXPECT_FALSE(back->interactable);
    RunFor(5.32);
    EXPECT_TRUE(back->interactable);
    ExpectEuler(candle->door, {0, 120, 0});
    ExpectTimeline(Effects(), {{"SE/Fire", 0}, {"SE/PButton", 3.2}, {"SE/Hinge squeak 1", 4.2}},
                   t0);
}

TEST_F(LightFireWater, BurntCandleAndOpenCabinetComeBackAfterAReloadMidSequence) {
    // The same scene is needed twice, because Reload destroys the nodes and leaves the earlier
    // Candle pointer dangling.
    auto build = [this] {
        host::Node* candleNode = Make("Candle");
        auto* candle = candleNode->Add<Candle>();
        candle->door = Make("CabinetDoor");
        candle->subCamera = {Make("Niche"), Hidden("Cabinet")};
        return candle;
    };
    Candle* candle = build();
    Begin();
    // The flag is set and saved by hand, since the sequence is started directly here and the
    // reload must find it in the file.
    Record().C_LanternDoor = true;
    Record().Save();
    candle->StartSequence("Fire", candle->Fire());
    // Two seconds is well before the door starts to move, so the open door seen later can't be a
    // leftover of the sequence.
    RunFor(2);
    Reload();
    candle = build();
    // The saved state is applied during this frame; the checks below depend on it.
    h.engine.Frame();
    EXPECT_EQ(candle->N().layer, host::kNoTapLayer);
    ExpectEuler(candle->door, {0, 120, 0});
}

// The bulb's view with the three bulb states.
class BulbBlink : public LightFireWater {
  protected:
    host::Node* view = nullptr;
    LightBulb* bulb = nullptr;
    host::Node* trigger = nullptr;
    void Build() {
        view = Make("Hall0Camera");
        bulb = view->Add<LightBulb>();
        bulb->bulb = {Make("Plain"), Hidden("Left"), Hidden("Right")};
        trigger = Make("Trig_Lamp");
        bulb->cameraCollider = trigger;
    }
    // Which bulb state is shown: 0 plain, 1 or 2 a signal, -1 a wrong mix.
    int State() const {
        const bool p = bulb->bulb[0]->ActiveSelf(), l = bulb->bulb[1]->ActiveSelf(),
                   r = bulb->bulb[2]->ActiveSelf();
        if (p && !l && !r) return 0;
        if (!p && l && !r) return 1;
        if (!p && !l && r) return 2;
        return -1;
    }
};

TEST_F(BulbBlink, OpeningTheViewBlinksTheCodeFromItsStartAndLeavingShowsThePlainBulb) {
    Record().C_SetLightBulb = true;
    Build();
    // Closed before the first frame, so that the opening below is the one that starts the code and
    // t0 matches its beginning.
    view->SetActive(false);
    h.engine.Frame();
    view->SetActive(true);
    t0 = h.engine.Time();
    // Plain 1 s, then 1 1 2 2 1 2 with 0.5 s plain between, 2 s plain at the end of a cycle.
    const struct {
        double at;
        int state;
    } expected[] = {{0.5, 0},  {1.5, 1},  {2.25, 0}, {3.0, 1},   {3.75, 0}, {4.5, 2},
                    {5.25, 0}, {6.0, 2},  {6.75, 0}, {7.5, 1},   {8.25, 0}, {9.0, 2},
                    {10.0, 0}, {11.4, 0}, {12.0, 1}, {12.75, 0}, {13.5, 1}};
    for (const auto& e : expected) {
        RunFor(e.at);
        EXPECT_EQ(State(), e.state) << "at " << e.at;
    }
    // The last sample left signal 1 showing, so closing has to stop the sequence and also put the
    // plain bulb back, both within this call.
    view->SetActive(false);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(bulb->RunningSequences(), 0);
    view->SetActive(true);
    t0 = h.engine.Time();
    // If the old sequence went on from where it stopped, a signal could show here; a fresh start
    // is plain until 1 s.
    RunFor(0.9);
    EXPECT_EQ(State(), 0) << "each opening starts with the plain second";
    RunFor(1.5);
    EXPECT_EQ(State(), 1);
}

TEST_F(BulbBlink, WithoutTheBulbScrewedInNothingBlinksAndTheTriggerStaysInPlay) {
    Build();
    h.engine.Frame();
    RunTo(h.engine.Time() + 5);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(bulb->RunningSequences(), 0);
    EXPECT_EQ(trigger->layer, host::kDefaultLayer);
    // Closing must also be harmless when no blinking was ever started.
    view->SetActive(false);
    EXPECT_FALSE(bulb->bulb[1]->ActiveSelf());
}

TEST_F(BulbBlink, FittedBulbTakesTheLampTriggerOutOfPlayOnLoad) {
    Record().C_SetLightBulb = true;
    Build();
    // The child is added before the frame to show that the layer change reaches the nodes below
    // the trigger too.
    Make("Frame", trigger);
    h.engine.Frame();
    EXPECT_EQ(trigger->layer, host::kNoTapLayer);
    EXPECT_EQ(trigger->ChildAt(0)->layer, host::kNoTapLayer);
}

TEST_F(LightFireWater, SocketShowsTheLitLampBehindItsBlock) {
    auto* socket = Make("BulbSocket")->Add<BulbSocket>();
    host::Node* close = Make("Cam_Lamp");
    host::Node* wide = Hidden("Cam_LampWide");
    socket->subCamera = {close, wide};
    socket->block = Make("Block")->Add<host::MeshCollider>();
    socket->block->SetEnabled(false);
    Begin();
    socket->StartSequence("SetLightBulb", socket->SetLightBulb());
    // No frame has run since the start, so the block goes up at once and taps can't slip in before
    // the first wait.
    EXPECT_TRUE(socket->block->Enabled());
    RunFor(1.45);
    EXPECT_TRUE(close->ActiveSelf());
    RunFor(1.5);
    EXPECT_TRUE(wide->ActiveSelf());
    EXPECT_FALSE(close->ActiveSelf());
    RunFor(2.45);
    // The block and the back lock outlast the change of view by about a second, and both are
    // released together near 2.5 s.
    EXPECT_TRUE(socket->block->Enabled());
    EXPECT_FALSE(back->interactable);
    RunFor(2.52);
    EXPECT_FALSE(socket->block->Enabled());
    EXPECT_TRUE(back->interactable);
    ExpectTimeline(Effects(), {{"SE/PButton", 1.5}}, t0);
}

// The red button with its three views, the pit's water and the five canal objects.
class Drain : public LightFireWater {
  protected:
    RedButton* button = nullptr;
    host::Light* sun = nullptr;
    void Build() {
        host::Node* node = Make("RedButton");
        button = node->Add<RedButton>();
        button->subCamera = {Make("Cam_RedButton"), Hidden("Cam_PitDrain"), Hidden("Cam_Handle0")};
        button->water = Make("PitWater");
        button->water->SetLocalPosition({0, 0.5f, 0});
        button->block = Make("Block")->Add<host::MeshCollider>();
        button->block->SetEnabled(false);
        // The order matters, as the component handles these by index. After draining, 0 and 2
        // can't be tapped, 1 is hidden, 3 becomes tappable, and 4 returns to the default layer
        // once the sequence is over.
        button->room0Object = {Make("GetWater1"), Make("CanalWater"), Make("GetWater"),
                               Make("Trig_CanalBed"), Make("Trig_Handle0")};
        // Both start out of play, so that the layers checked later must have been set by the
        // button.
        button->room0Object[3]->layer = button->room0Object[4]->layer = host::kNoTapLayer;
        items->Handle0 = Make("Handle0");
        items->Handle0->layer = host::kNoTapLayer;
        sun = Make("Sun")->Add<host::Light>();
        items->directionalLight = sun;
    }
    // Covers the first four canal objects. Object 4 is left out because it differs between the
    // callers: still out of play in the middle of the sequence, but back on the default layer
    // after a reload.
    void ExpectDrained() {
        EXPECT_EQ(button->room0Object[0]->layer, host::kNoTapLayer);
        EXPECT_FALSE(button->room0Object[1]->ActiveSelf());
        EXPECT_EQ(button->room0Object[2]->layer, host::kNoTapLayer);
        EXPECT_EQ(button->room0Object[3]->layer, host::kTapLayer);
    }
};

TEST_F(Drain, DewaterDrainsThePitShowsTheCanalBedAndComesBackToTheButton) {
    Build();
    Begin();
    host::Node* buttonNode = &button->N();
    button->StartSequence("Dewater", button->Dewater());
    EXPECT_TRUE(button->block->Enabled());
    RunFor(0.2);
    EXPECT_GT(buttonNode->LocalPosition().y, 0.05f);
    RunFor(1.1);
    EXPECT_NEAR(buttonNode->LocalPosition().y, 0, 1e-4) << "pressed and back";
    EXPECT_TRUE(button->subCamera[1]->ActiveSelf());
    EXPECT_FALSE(button->subCamera[0]->ActiveSelf());
    // The water sinks for 7 s starting at 2.1 s, so this is the halfway point: from 0.5 to -0.01
    // the middle is 0.245. The move is over by 9.1 s, just before the next check.
    RunFor(2.1 + 3.5);
    EXPECT_NEAR(button->water->LocalPosition().y, (0.5f - 0.01f) / 2, 0.02f);
    RunFor(9.15);
    EXPECT_NEAR(button->water->LocalPosition().y, -0.01f, 1e-4);
    // The screen is dark but the handle is still locked; the canal is changed between this check
    // and the one at 10.65 s.
    RunFor(10.45);
    EXPECT_NEAR(fadeGroup->alpha, 1, 1e-4);
    EXPECT_EQ(items->Handle0->layer, host::kNoTapLayer);
    RunFor(10.65);
    ExpectDrained();
    EXPECT_EQ(items->Handle0->layer, host::kDefaultLayer) << "the handle can be taken now";
    // The sun is off while the third view is shown and must come back on with the return to the
    // button.
    EXPECT_FALSE(sun->Enabled());
    EXPECT_TRUE(button->subCamera[2]->ActiveSelf());
    EXPECT_EQ(button->room0Object[4]->layer, host::kNoTapLayer);
    RunFor(13.05);
    EXPECT_TRUE(button->subCamera[2]->ActiveSelf());
    EXPECT_FALSE(back->interactable);
    RunFor(13.12);
    EXPECT_TRUE(button->subCamera[0]->ActiveSelf());
    EXPECT_FALSE(button->subCamera[2]->ActiveSelf());
    EXPECT_TRUE(sun->Enabled());
    EXPECT_TRUE(back->interactable);
    EXPECT_FALSE(button->block->Enabled());
    EXPECT_EQ(button->room0Object[4]->layer, host::kDefaultLayer);
    ExpectTimeline(Effects(),
                   {{"SE/Push Button Light Switch", 0},
                    {"SE/PButton", 1.1},
                    {"SE/Water-stream-in-park-01_Cut", 1.9}},
                   t0);
}

TEST_F(Drain, DrainedRoomComesBackAfterAReloadMidSequence) {
    Build();
    Begin();
    Record().C_Dewater = true;
    Record().Save();
    button->StartSequence("Dewater", button->Dewater());
    // At 4 s the water is still sinking and the canal is untouched, so everything checked after
    // the reload comes from the saved flag.
    RunFor(4);
    Reload();
    Build();
    h.engine.Frame();
    ExpectDrained();
    // After a reload the water is checked by its layer: it must not take taps any more.
    EXPECT_EQ(button->water->layer, host::kNoTapLayer);
    EXPECT_EQ(button->room0Object[4]->layer, host::kDefaultLayer);
    EXPECT_TRUE(button->subCamera[0]->ActiveSelf());
    EXPECT_TRUE(sun->Enabled());
}

TEST_F(LightFireWater, DropsGrowFallAndVanishInTheirRhythmForever) {
    host::Node* spout = Make("Waterfall");
    auto* fall = spout->Add<Waterfall>();
    for (int i = 0; i < 4; ++i) {
        host::Node* drop = Hidden("Drop" + std::to_string(i));
        // Two start heights are used, so a reset that put every drop at one shared height would
        // fail the checks on drops 1 and 2.
        drop->SetLocalPosition({0, i < 2 ? 0.895f : 0.872f, 0});
        fall->bubbles.push_back(drop);
    }
    h.engine.Frame();
    t0 = h.engine.Time();
    EXPECT_EQ(fall->scale[0], host::Vec3(0));
    EXPECT_EQ(fall->scale[1], host::Vec3(0.01f));
    const auto drop = [&](int i) { return fall->bubbles[i]; };
    RunFor(0.95);
    EXPECT_FALSE(drop(0)->ActiveSelf());
    RunFor(1.05);
    EXPECT_TRUE(drop(0)->ActiveSelf());
    // A drop starts at 1 s, grows for 0.3 s and falls from 1.3 to 3.3 s, so 2.3 s is the middle of
    // the fall, near y = 0.46. It is also when the second drop starts, 1.3 s after the first.
    RunFor(1.3 + 1.0);
    EXPECT_NEAR(drop(0)->LocalPosition().y, (0.895f + 0.024f) / 2, 0.01f) << "halfway down";
    EXPECT_NEAR(drop(0)->LocalScale().x, 0.01f, 1e-4);
    EXPECT_TRUE(drop(1)->ActiveSelf()) << "the next drop grows while the first still falls";
    RunFor(3.32);
    EXPECT_FALSE(drop(0)->ActiveSelf()) << "hidden as its fall ends";
    EXPECT_NEAR(drop(0)->LocalPosition().y, 0.024f, 1e-4);
    // Cycle: 1.3 per drop for the four drops, the second drop again, a rest, the reset.
    RunFor(1 + 4 * 1.3 + 0.01);
    EXPECT_TRUE(drop(1)->ActiveSelf()) << "the second drop grows again";
    EXPECT_NEAR(drop(1)->LocalPosition().y, 0.895f, 1e-4) << "reset while the fourth fell";
    // The cycle is 8.5 s: four starts 1.3 s apart, then 0.3 s of growth, 2 s of fall and 1 s of
    // rest for the repeated drop. After the first second of waiting, the loop therefore restarts
    // at 9.5 s, which the next two checks bracket.
    const double cycle = 4 * 1.3 + 0.3 + 2 + 1;
    RunFor(1 + cycle - 0.02);
    EXPECT_NEAR(drop(2)->LocalPosition().y, 0.872f, 1e-4);
    EXPECT_EQ(drop(0)->LocalScale(), host::Vec3(0));
    RunFor(1 + cycle + 0.02);
    EXPECT_TRUE(drop(0)->ActiveSelf()) << "the loop starts again";
    RunFor(1 + 5 * cycle);
    // One running sequence after five cycles shows that the loop neither ends nor piles up copies
    // of itself.
    EXPECT_EQ(fall->RunningSequences(), 1);
}

// The raft on the canal with its close-up, the tunnel's overlay and light.
class RaftRide : public LightFireWater {
  protected:
    Raft* raft = nullptr;
    host::Node* canal = nullptr;
    SubCamera2* closeUp = nullptr;
    void Build() {
        canal = Make("Cam_Canal");
        host::Node* node = Make("PutRaft");
        node->SetLocalPosition({0, -0.28f, -4});
        raft = node->Add<Raft>();
        // The close-up camera is a child of the raft, so it travels along during the ride.
        host::Node* cam = Make("Cam_Raft", node);
        closeUp = cam->Add<SubCamera2>();
        closeUp->subcamera = canal;
        raft->subCamera = &closeUp->N();
        raft->panel = Make("RaftPanel")->Add<host::Image>();
        // Starts fully transparent, so any darkness seen later was added by the ride.
        raft->panel->color = {0, 0, 0, 0};
        raft->pointLight = Hidden("TunnelLight");
        raft->p4Hint = Make("P4Hint")->Add<host::BoxCollider>();
    }
};

TEST_F(RaftRide, FirstRideGlidesIntoTheDarkTunnelWithTheBackButtonLocked) {
    Build();
    Begin();
    // Begin locked the button; it is unlocked again here so that the lock checked below must come
    // from Go.
    back->interactable = true;
    raft->Go();
    EXPECT_TRUE(closeUp->N().ActiveSelf());
    EXPECT_FALSE(canal->ActiveSelf());
    EXPECT_TRUE(Record().Raft_First);
    // Drops the record held in memory, so the next Record() call has to read the save file.
    // Without this the check would pass on an unsaved flag.
    SaveData::Unload();
    EXPECT_TRUE(Record().Raft_First) << "saved at once";
    EXPECT_FALSE(back->interactable);
    EXPECT_FALSE(raft->p4Hint->Enabled());
    // Midway the raft must be strictly between its start at z = -4 and its end at -13, which rules
    // out a jump straight to the end.
    RunFor(4);
    EXPECT_LT(raft->N().LocalPosition().z, -5);
    EXPECT_GT(raft->N().LocalPosition().z, -12);
    RunFor(6.95);
    EXPECT_FALSE(back->interactable);
    RunFor(7.02);
    EXPECT_TRUE(back->interactable);
    EXPECT_TRUE(raft->p4Hint->Enabled());
    EXPECT_NEAR(raft->N().LocalPosition().z, -13, 1e-4);
    EXPECT_NEAR(raft->panel->color.a, 0.588f, 1e-4);
    // The lantern flag was not set, so the tunnel stays dark: the overlay remains and the light
    // stays off.
    EXPECT_FALSE(raft->pointLight->ActiveSelf());
    ExpectTimeline(Effects(), {{"SE/PButton", 0}, {"SE/WalkInWater_Cut", 1}}, t0);
}

TEST_F(RaftRide, LaterRidesStartAtTheEndDarkOrLitByTheLantern) {
    for (bool lit : {false, true}) {
        Build();
        Record().Raft_First = true;
        Record().C_Lighting = lit;
        Begin();
        back->interactable = true;
        // With Raft_First set, the whole result must be there when Go returns: no frame runs
        // before the checks, the back button is never locked and no sequence is left running.
        raft->Go();
        EXPECT_TRUE(closeUp->N().ActiveSelf());
        ExpectVec(raft->N().LocalPosition(), {0, -0.28f, -13});
        EXPECT_EQ(raft->panel->color, host::Color(0, 0, 0, lit ? 0 : 0.588f));
        EXPECT_EQ(raft->pointLight->ActiveSelf(), lit);
        EXPECT_TRUE(back->interactable);
        EXPECT_EQ(raft->RunningSequences(), 0);
        // Clears this pass's nodes, so the next Build doesn't add a second raft and canal beside
        // them.
        Reload();
    }
}

}  // namespace
