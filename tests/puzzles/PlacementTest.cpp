/*
 * Checks objects that take held items or move when pressed: two coin boxes, a button jolt and a
 * gear train that lights a hall. The coin tests put items and a selected slot into the record,
 * press, and see which coin was used; the other tests step the clock and compare positions, views
 * and sounds at set times. A selection lasts for one placing press, so it has to be set again
 * before the next.
 */
#include <algorithm>

#include "LockFixture.h"
#include "host/Layers.h"
#include "host/Tween.h"
#include "puzzles/Placement.h"

namespace {

class Placement : public LockFixture {
  public:
    std::vector<host::Node*> coins;
    host::Node* lid = nullptr;

    template <class Box>
    Box* BuildBox() {
        host::Node* slot = Make("CoinSlot");
        slot->Add<host::BoxCollider>();
        auto* box = slot->Add<Box>();
        box->subcamera = closeUp;
        coins.clear();
        // Walks the three fields through their addresses, so both box types share this builder and
        // coins[i] is always the box's coin i. Coins start hidden; a placed coin shows by becoming
        // active.
        for (host::Node** c : {&box->coin0, &box->coin1, &box->coin2}) {
            *c = Make("coin" + std::to_string(coins.size()));
            (*c)->SetActive(false);
            coins.push_back(*c);
        }
        box->lidTransform = lid = Make("CoinLid");
        return box;
    }

    // Sets both things a placing press needs: the item flags and a selected slot. The slot must be
    // the one the box listens to.
    void Hold(std::initializer_list<bool SaveData::*> held, int slot) {
        for (auto f : held) Record().*f = true;
        items->itemListBtn[slot] = true;
    }
};

}  // namespace

TEST_F(Placement, TheCoinBoxTakesOneCoinPerPressAndSolvesWithTheThird) {
    MetalBoxSetCoins* box = nullptr;
    Load([&] {
        box = BuildBox<MetalBoxSetCoins>();
        box->iLBNumber = 4;
    });
    back->interactable = true;
    // Coin 0 is left out on purpose: the first press must skip it and take coin 1.
    Hold({&SaveData::item_Coin1, &SaveData::item_Coin2}, 4);
    box->SetCoin();
    EXPECT_TRUE(Record().C_CoinBox1) << "the first held coin goes in";
    EXPECT_FALSE(Record().item_Coin1);
    EXPECT_TRUE(coins[1]->ActiveSelf());
    EXPECT_FALSE(coins[2]->ActiveSelf());
    EXPECT_FALSE(items->itemListBtn[4]) << "the selection is used up";
    EXPECT_TRUE(SavedTrue("C_CoinBox1"));
    // Coin 2 is still held, so only the used-up selection can stop this press.
    box->SetCoin();
    EXPECT_FALSE(Record().C_CoinBox2) << "a press without a selection places nothing";

    // Coins 0 and 2 are now both held. The lower number goes first, which leaves coin 2 for the
    // solving press.
    Hold({&SaveData::item_Coin0}, 4);
    box->SetCoin();  // coin 0
    EXPECT_FALSE(Record().C_CoinBox);
    items->itemListBtn[4] = true;
    const size_t mark = Mark();
    box->SetCoin();  // coin 2, the third: solved in the same press
    const double solvedAt = h.engine.Time();
    EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/PButton", "SE/clear"}));
    EXPECT_TRUE(SavedTrue("C_CoinBox"));
    EXPECT_FALSE(back->interactable);
    // No selection is left and all coins are in, so this press must neither solve again nor
    // disturb the running opening.
    box->SetCoin();
    EXPECT_EQ(h.sound.CountOf("se", "SE/clear"), 1) << "no second solve";

    AdvanceTo(solvedAt, 2.1);
    EXPECT_FALSE(back->interactable);
    AdvanceTo(solvedAt, 2.2);
    EXPECT_TRUE(back->interactable);
    EXPECT_NEAR(TimeOf("SE/Deodorant-spray-can-lid-open-01 Cut", mark) - solvedAt, 1, 1.5 / 60);
    ExpectAngles(lid->LocalEulerAngles(), {120, 0, 0}, "open lid");
    EXPECT_EQ(box->N().layer, host::kNoTapLayer);

    Reload();
    for (host::Node* c : coins) EXPECT_TRUE(c->ActiveSelf());
    ExpectAngles(lid->LocalEulerAngles(), {120, 0, 0}, "restored lid");
    EXPECT_EQ(FindAny("CoinSlot")->layer, host::kNoTapLayer);
}

TEST_F(Placement, TheCoinBoxIgnoresPressesWhileItsCloseUpIsHidden) {
    MetalBoxSetCoins* box = nullptr;
    Load([&] { box = BuildBox<MetalBoxSetCoins>(); });
    Hold({&SaveData::item_Coin0}, 0);
    closeUp->SetActive(false);
    box->SetCoin();
    EXPECT_FALSE(Record().C_CoinBox0);
}

TEST_F(Placement, TheSimpleCoinBoxJoltsOnAnEmptyPressAndOpensOncePerLoad) {
    SetCoins* box = nullptr;
    ButtonDown* jolt = nullptr;
    Load([&] {
        box = BuildBox<SetCoins>();
        jolt = box->N().Add<ButtonDown>();
        // The jolt sits on the same node as the box and also moves that node.
        jolt->button = &box->N();
        jolt->x = 0, jolt->y = -0.02f, jolt->z = 0;
    });
    box->SetCoin();
    EXPECT_FLOAT_EQ(Last("SE/putting1")->pitch, 3) << "the refusal jolt";
    h.engine.Advance(0.1);
    Hold({&SaveData::item_Coin0, &SaveData::item_Coin1, &SaveData::item_Coin2}, 2);
    for (int k = 0; k < 3; ++k) {
        // Each placing press uses up the selection, so it is renewed in every round.
        items->itemListBtn[2] = true;
        box->SetCoin();
    }
    EXPECT_TRUE(SavedTrue("C_CoinBox"));
    EXPECT_EQ(h.sound.CountOf("se", "SE/putting1"), 1) << "a placing press does not jolt";
    box->SetCoin();
    EXPECT_EQ(h.sound.CountOf("se", "SE/putting1"), 1) << "all placed: no jolt either";

    box->Open();
    ExpectNear(lid->LocalPosition(), {0, -0.078f, 0.334f}, "open lid");
    ExpectAngles(lid->LocalEulerAngles(), {36.63f, 0, 0}, "open lid");
    box->Open();
    // The first count is the refusal jolt, the second the first Open. A repeated Open adds no
    // sound until the scene is loaded again.
    EXPECT_EQ(h.sound.CountOf("se", "SE/putting1"), 2) << "the second Open does nothing";

    Reload();
    box = FindAny("CoinSlot")->Get<SetCoins>();
    for (host::Node* c : coins) EXPECT_TRUE(c->ActiveSelf());
    ExpectNear(lid->LocalPosition(), {0, 0, 0}, "the lid is not restored");
    box->Open();
    ExpectNear(lid->LocalPosition(), {0, -0.078f, 0.334f}, "opens again after a load");
}

TEST_F(Placement, AJoltReturnsTheButtonExactlyToWhereItStood) {
    ButtonDown* jolt = nullptr;
    host::Node* button = nullptr;
    Load([&] {
        button = Make("Button");
        button->SetLocalPosition({0.3f, 0.2f, 0.1f});
        jolt = Make("Jolt")->Add<ButtonDown>();
        jolt->button = button;
        // These are the position to go to, not an offset: the button drops from y 0.2 to 0.15
        // while x and z keep their values.
        jolt->x = 0.3f, jolt->y = 0.15f, jolt->z = 0.1f;
    });
    jolt->Shake();
    ExpectNear(button->LocalPosition(), {0.3f, 0.15f, 0.1f}, "down");
    h.engine.Frame();
    // The button is still down at y 0.15 here. If the second jolt took that as its rest, the
    // button would stay down for good.
    jolt->Shake2();  // a second jolt before the first comes up
    EXPECT_FLOAT_EQ(Last("SE/putting1")->pitch, 2);
    h.engine.Advance(0.2);
    // Compared exactly, without a tolerance, so that repeated jolts cannot let the button creep
    // away.
    EXPECT_EQ(button->LocalPosition(), host::Vec3(0.3f, 0.2f, 0.1f));
    jolt->Down();
    jolt->Up();
    EXPECT_EQ(button->LocalPosition(), host::Vec3(0.3f, 0.2f, 0.1f));
}

TEST_F(Placement, TheGearsTurnForeverAndTheHallIsLitOnTheLightingTimeline) {
    SetGears* gears = nullptr;
    host::Node* window = nullptr;
    host::Node* caption[2] = {};
    Load([&] {
        host::Node* train = Make("SetGears");
        gears = train->Add<SetGears>();
        window = Make("HallWindow");
        // Hidden at first, so that the change from closeUp to this view after 4 s can be seen.
        window->SetActive(false);
        gears->subCamera = {closeUp, window};
        items->SG2 = Make("SG2", train), items->SG3 = Make("SG3", train);
        items->SetGear0 = Make("SetGear0", train), items->SetGear1 = Make("SetGear1", train);
        items->HallDark = Make("HallDark");
        items->directionalLight = Make("Sun")->Add<host::Light>();
        items->directionalLight->SetEnabled(false);
        for (int i = 0; i < 2; ++i)
            awake->tmp.push_back(caption[i] = Make("Dark" + std::to_string(i)));
    });
    gears->StartSequence("Lighting", gears->Lighting());
    const double start = h.engine.Time();
    AdvanceTo(start, 1.05);
    const auto* clock = Last("SE/ClockTowerCut2_fade");
    ASSERT_TRUE(clock);
    EXPECT_FLOAT_EQ(clock->volumeRate, 0.3f);
    EXPECT_FLOAT_EQ(clock->pitch, 1.3f);
    AdvanceTo(start, 2.0);  // half a turn after the start
    ExpectAngles(items->SG2->LocalEulerAngles(), {180, 0, 0}, "half a turn");
    EXPECT_TRUE(closeUp->ActiveSelf());
    // Looks just after the change of view at 4 s. The dark hall is still active then and goes only
    // in the next step, a second later.
    AdvanceTo(start, 4.05);
    EXPECT_FALSE(closeUp->ActiveSelf());
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_FALSE(caption[0]->ActiveSelf());
    EXPECT_FALSE(caption[1]->ActiveSelf());
    EXPECT_TRUE(items->HallDark->ActiveSelf());
    AdvanceTo(start, 5.05);
    EXPECT_FALSE(items->HallDark->ActiveSelf());
    EXPECT_TRUE(items->directionalLight->Enabled());
    EXPECT_TRUE(back->interactable);
    EXPECT_FLOAT_EQ(Last("SE/snapping1")->volumeRate, 0.3f);
    // Well past the end of the lighting sequence, so a turn tied to that sequence would have ended
    // by now.
    h.engine.Advance(20);
    EXPECT_TRUE(h.engine.Tweens().IsTweening(items->SetGear1)) << "the gears never stop";
}
