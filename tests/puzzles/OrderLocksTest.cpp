/*
 * Checks locks that open on a fixed order of presses. Transition tables cover the single steps:
 * for each cell a fresh lock is put into a state by writing its counter, pressed once and
 * compared. Further tests enter whole sequences, then follow the opening over time and the state
 * after a reload. Presses call the lock's methods directly, so colliders and layers are only
 * observed and never stand in the way of a press.
 */
#include <array>
#include <functional>

#include "LockFixture.h"
#include "host/Layers.h"
#include "puzzles/OrderLocks.h"

namespace {

// Negative, so it cannot be confused with a state number in a table, as those start at 0.
constexpr int X = -1;  // the press solves

class OrderLocks : public LockFixture {
  public:
    // The moving part of the lock built last. Only the three-button and five-button builders set
    // it; tests of the other locks must not read it.
    host::Node* lid = nullptr;

    host::BoxCollider* Button(const std::string& name, host::Node* parent) {
        return Make(name, parent)->Add<host::BoxCollider>();
    }

    BoxFormOPanel* BuildThreeButtons() {
        host::Node* box = Make("OrderBox");
        auto* p = box->Add<BoxFormOPanel>();
        TakeSceneFlags(p);
        p->subCamera = closeUp;
        p->L = Button("L", box), p->C = Button("C", box), p->R = Button("R", box);
        p->lidTransform = lid = Make("Lid", box);
        return p;
    }

    BoxFormOPanel5* BuildFiveButtons() {
        host::Node* box = Make("Drawers");
        auto* p = box->Add<BoxFormOPanel5>();
        TakeSceneFlags(p);
        p->subCamera = closeUp;
        p->B0 = Button("B0", box), p->B1 = Button("B1", box), p->B2 = Button("B2", box);
        p->B3 = Button("B3", box), p->B4 = Button("B4", box);
        p->drawer = lid = Make("Drawer", box);
        // The opening is expected to switch this collider off, both live and after a reload, so
        // the drawer needs one of its own.
        lid->Add<host::BoxCollider>();
        return p;
    }

    Order2* BuildSafe() {
        host::Node* safe = Make("Safe");
        auto* p = safe->Add<Order2>();
        TakeSceneFlags(p);
        p->subCamera = closeUp;
        p->rotObj = Make("Dial", safe);
        p->rightArrow = Make("RightArrow", safe);
        p->leftArrow = Make("LeftArrow", safe);
        // A child under the arrow lets the test see that a layer change reaches the whole subtree
        // and not just the arrow's own node.
        Make("Tip", p->rightArrow);
        return p;
    }

    Order6* BuildPictures() {
        host::Node* wall = Make("PictureWall");
        auto* p = Make("Order6", wall)->Add<Order6>();
        TakeSceneFlags(p);
        p->UL = Button("UL", wall), p->UR = Button("UR", wall);
        p->LL = Button("LL", wall), p->LR = Button("LR", wall);
        p->picture1 = Make("picture1");
        // Starts untappable; solving is expected to move it to the default layer, which is how the
        // reveal shows.
        p->picture1->layer = host::kNoTapLayer;
        return p;
    }

    // Runs every row of a step table: from each state, each press leads to the expected state
    // (X: the press solves, the counter is then 0 and `solved` tells whether the flag was set).
    template <class Lock, size_t Presses, size_t States>
    void ExpectSteps(const int (&expected)[States][Presses], const std::function<Lock*()>& build,
                     int Lock::*counter, const std::function<void(Lock&, int)>& press,
                     locks::Flag flag, bool solves) {
        // The row and column counts are deduced from the table, so a 5 by 3 table runs 15 separate
        // games. A new game for each cell keeps a flag or a switched-off collider from one solve
        // out of the next cell.
        for (size_t s = 0; s < States; ++s)
            for (size_t p = 0; p < Presses; ++p) {
                SCOPED_TRACE("state " + std::to_string(s) + " press " + std::to_string(p));
                NewGame();
                Lock* lock = nullptr;
                Load([&] { lock = build(); });
                // Writing the counter directly reaches a state without the presses before it, so a
                // mistake in one row does not spoil the rows after it.
                lock->*counter = static_cast<int>(s);
                press(*lock, static_cast<int>(p));
                const int want = expected[s][p];
                EXPECT_EQ(lock->*counter, want == X ? 0 : want);
                EXPECT_EQ(Record().*flag, want == X && solves);
            }
    }
};

}  // namespace

TEST_F(OrderLocks, TheThreeButtonTableSolvesOnlyAtTheLastCentreOnceTheDoorIsOpen) {
    // Rows are the count before the press, columns left, centre and right. The way through is left
    // 1, centre 2, right 3, right 4, centre solves. Left leads to 1 from each row because it also
    // begins a new attempt.
    const int steps[5][3] = {{1, 0, 0}, {1, 2, 0}, {1, 0, 3}, {1, 0, 4}, {1, X, 0}};
    const std::function<void(BoxFormOPanel&, int)> press = [](BoxFormOPanel& l, int p) {
        if (p == 0) l.LeftButton();
        if (p == 1) l.CenterButton();
        if (p == 2) l.RightButton();
    };
    for (bool doorOpen : {true, false}) {
        SCOPED_TRACE(doorOpen ? "door open" : "door shut");
        ExpectSteps<BoxFormOPanel>(
            steps,
            [&] {
                // Has to be set inside the builder: ExpectSteps starts a new game for each cell,
                // and a flag set ahead of the call would not last.
                Record().C_Door1 = doorOpen;
                return BuildThreeButtons();
            },
            &BoxFormOPanel::count, press, &SaveData::C_Order, doorOpen);
    }
}

TEST_F(OrderLocks, TheThreeButtonLockOpensItsLidAfterASecondAndComesBackOpen) {
    BoxFormOPanel* p = nullptr;
    Load([&] { p = BuildThreeButtons(); });
    Record().C_Door1 = true;
    back->interactable = true;
    // By the table this runs 1, 2, 3, then left falls back to 1 and centre gives 2. The next
    // attempt can follow at once, since its first left leads from 2 to 1.
    p->LeftButton(), p->CenterButton(), p->RightButton(), p->LeftButton(), p->CenterButton();
    EXPECT_FALSE(Record().C_Order) << "left, centre, right, left, centre is the old form's order";
    const size_t mark = Mark();
    p->LeftButton(), p->CenterButton(), p->RightButton(), p->RightButton(), p->CenterButton();
    const double solvedAt = h.engine.Time();
    EXPECT_TRUE(SavedTrue("C_Order"));
    EXPECT_EQ(EffectsFrom(mark).back(), "SE/clear");
    // Five presses of the failed attempt and five of the right one: wrong presses click too.
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 10);
    for (host::Collider* c : {p->L, p->C, p->R})
        EXPECT_FALSE(static_cast<host::Collider*>(c)->Enabled());
    EXPECT_FALSE(back->interactable);
    AdvanceTo(solvedAt, 1.05);
    EXPECT_NEAR(TimeOf("SE/putting1", mark) - solvedAt, 1, 1.5 / 60);
    EXPECT_TRUE(back->interactable);
    ExpectNear(lid->LocalPosition(), {0, 0.247f, 0.27f}, "open lid");
    Reload();
    ExpectNear(lid->LocalPosition(), {0, 0.247f, 0.27f}, "restored lid");
    ExpectAngles(lid->LocalEulerAngles(), {95, 0, 0}, "restored lid");
    EXPECT_FALSE(FindAny("C")->Get<host::BoxCollider>()->Enabled());
}

TEST_F(OrderLocks, TheFiveButtonTableResetsOnEveryWrongPressAndButtonFourAlways) {
    // Rows are the count before the press, columns the button. Button 0 gives 1 from each row, as
    // it is the first press of the order; apart from it only the button matching the count moves
    // on. With a count of 3, button 3 gives 4 and button 2 gives 0.
    const int steps[5][5] = {
        {1, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 0, 3, 0, 0}, {1, 0, 0, 4, 0}, {1, 0, 0, 0, X}};
    const std::function<void(BoxFormOPanel5&, int)> press = [](BoxFormOPanel5& l, int p) {
        const std::array<void (BoxFormOPanel5::*)(), 5> buttons = {
            &BoxFormOPanel5::Button0, &BoxFormOPanel5::Button1, &BoxFormOPanel5::Button2,
            &BoxFormOPanel5::Button3, &BoxFormOPanel5::Button4};
        (l.*buttons[static_cast<size_t>(p)])();
    };
    ExpectSteps<BoxFormOPanel5>(
        steps, [&] { return BuildFiveButtons(); }, &BoxFormOPanel5::count, press,
        &SaveData::C_Order5, true);
}

TEST_F(OrderLocks, TheFiveButtonDrawerSlidesOutAndComesBackOpen) {
    BoxFormOPanel5* p = nullptr;
    Load([&] { p = BuildFiveButtons(); });
    back->interactable = true;
    // The repeated button 3 drops the count from 4 to 0, so the final button 4 finds nothing to
    // complete.
    p->Button0(), p->Button1(), p->Button2(), p->Button3(), p->Button3(), p->Button4();
    EXPECT_FALSE(Record().C_Order5);
    p->Button0(), p->Button1(), p->Button2(), p->Button3();
    // Taken after the four leading presses, so the effects compared below come from the solving
    // press alone.
    const size_t mark = Mark();
    p->Button4();
    const double solvedAt = h.engine.Time();
    EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/PButton", "SE/clear"}));
    AdvanceTo(solvedAt, 1.65);
    EXPECT_FALSE(back->interactable);
    AdvanceTo(solvedAt, 1.75);
    EXPECT_TRUE(back->interactable);
    EXPECT_NEAR(TimeOf("SE/Dresser-drawer-opening-03", mark) - solvedAt, 0.9, 1.5 / 60);
    EXPECT_NEAR(lid->LocalPosition().z, -0.3f, 1e-4);
    EXPECT_FALSE(lid->Get<host::BoxCollider>()->Enabled());
    Reload();
    // The restored x and y differ from where the drawer was built; only the z of -0.3 matches the
    // end of the slide.
    ExpectNear(lid->LocalPosition(), {-0.4706192f, 0.5884488f, -0.3f}, "restored drawer");
    EXPECT_FALSE(lid->Get<host::BoxCollider>()->Enabled());
    EXPECT_FALSE(FindAny("B2")->Get<host::BoxCollider>()->Enabled());
}

TEST_F(OrderLocks, TheSafeTableRunsEveryRowAndSixStaysSix) {
    // Rows are num before the press, columns left and right. The way to 6 is left, left, right,
    // right, left, right. A left in state 5 gives 2 and not 0, because together with the left
    // before it the order's first two presses are already made.
    const int steps[7][2] = {{1, 0}, {2, 0}, {1, 3}, {1, 4}, {5, 0}, {2, 6}, {6, 6}};
    for (size_t s = 0; s < 7; ++s)
        for (int arrow = 0; arrow < 2; ++arrow) {
            SCOPED_TRACE("state " + std::to_string(s) + (arrow ? " right" : " left"));
            NewGame();
            Order2* safe = nullptr;
            Load([&] { safe = BuildSafe(); });
            safe->num = static_cast<int>(s);
            arrow ? safe->Right() : safe->Left();
            EXPECT_EQ(safe->num, steps[s][arrow]);
            // The spin lasts 0.8 s and its outcome is settled at the end, so the flag and the
            // arrows' layer mean something only after that.
            h.engine.Advance(0.9);
            EXPECT_FALSE(Record().C_Order2) << "the lamp is not fitted";
            EXPECT_EQ(safe->rightArrow->layer, host::kDefaultLayer);
        }
}

TEST_F(OrderLocks, TheSafeSpinsOnEveryPressAndOpensAfterTheBulbIsFitted) {
    Order2* safe = nullptr;
    Load([&] { safe = BuildSafe(); });
    back->interactable = true;
    // The dial rests tilted to face the player, as in the basement.
    const host::Quat rest = host::QuatFromEuler({90, 0, 0});
    safe->rotObj->SetLocalRotation(rest);
    auto spin = [&](bool right) {
        right ? safe->Right() : safe->Left();
        EXPECT_EQ(safe->rightArrow->Child("Tip")->layer, host::kNoTapLayer);
        EXPECT_EQ(safe->leftArrow->layer, host::kNoTapLayer);
        EXPECT_FALSE(back->interactable);
        // Half of the 0.8 s spin. A full turn in that time is about 7.5 degrees a frame at 60
        // frames a second, and the 0.05 allowed on the reversed axis is about 18 degrees, so a
        // frame or two of delay passes.
        h.engine.Advance(0.4);
        // Half a turn around the dial's own axis: the rest tilt stays, so it still faces out.
        const host::Quat q = safe->rotObj->LocalRotation();
        EXPECT_NEAR(glm::dot(q * host::Vec3(0, 1, 0), rest * host::Vec3(0, 1, 0)), 1, 1e-3);
        EXPECT_NEAR(glm::dot(q * host::Vec3(1, 0, 0), rest * host::Vec3(1, 0, 0)), -1, 0.05)
            << "half a turn";
        h.engine.Advance(0.45);
        // The absolute value is needed because a whole turn can end on the negated quaternion,
        // which is the same orientation.
        EXPECT_NEAR(std::abs(glm::dot(safe->rotObj->LocalRotation(), rest)), 1, 1e-4)
            << "back at rest after the whole turn";
    };
    // Runs 0, 1, 2, 1: a third left does not count as two fresh ones.
    for (bool right : {false, false, false}) spin(right);
    EXPECT_EQ(safe->num, 1) << "left, left, left is state 1";
    safe->num = 0;
    // Follows the table through 1, 2, 3, 4, 5 to 6. Without the bulb the finished order opens
    // nothing, yet the arrows and the back button are given back.
    for (bool right : {false, false, true, true, false, true}) spin(right);
    EXPECT_EQ(safe->num, 6);
    EXPECT_FALSE(Record().C_Order2);
    EXPECT_EQ(safe->rightArrow->layer, host::kDefaultLayer);
    EXPECT_TRUE(back->interactable);

    Record().C_SetLightBulb = true;
    const size_t mark = Mark();
    // State 6 is kept on either arrow, so a single press after fitting the bulb is enough and the
    // order need not be entered again.
    safe->Right();
    const double pressedAt = h.engine.Time();
    AdvanceTo(pressedAt, 0.85);
    EXPECT_TRUE(SavedTrue("C_Order2"));
    EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/se_kinko_kagi01", "SE/clear"}));
    EXPECT_EQ(safe->rightArrow->layer, host::kNoTapLayer) << "the arrows stay untappable";
    // The opening begins when the 0.8 s spin ends and holds the back button for 2 s more, so it
    // returns about 2.8 s after the press.
    AdvanceTo(pressedAt, 0.8 + 1.95);
    EXPECT_FALSE(back->interactable);
    AdvanceTo(pressedAt, 0.8 + 2.05);
    EXPECT_TRUE(back->interactable);
    // One frame more than elsewhere, since the spin and the wait before this effect follow each
    // other and both can end a little late.
    EXPECT_NEAR(TimeOf("SE/openwood", mark) - pressedAt, 0.8 + 0.85, 2.5 / 60);
    ExpectAngles(safe->N().LocalEulerAngles(), {0, 0, -120}, "the safe swung open");
    Reload();
    safe = FindAny("Safe")->Get<Order2>();
    ExpectAngles(safe->N().LocalEulerAngles(), {0, 0, -120}, "restored safe");
    EXPECT_EQ(safe->leftArrow->layer, host::kNoTapLayer);
}

TEST_F(OrderLocks, ThePictureTableSolvesOnTheSecondUpperLeftAndRevealsPicture1) {
    // Columns are upper left, upper right, lower left and lower right. The way through is UL 1, LL
    // 2, LR 3, UR 4, LL 5, UL solves. UL restarts at 1 from every row but the last, where it
    // completes the order.
    const int steps[6][4] = {{1, 0, 0, 0}, {1, 0, 2, 0}, {1, 0, 0, 3},
                             {1, 4, 0, 0}, {1, 0, 5, 0}, {X, 0, 0, 0}};
    const std::function<void(Order6&, int)> press = [](Order6& l, int p) {
        const std::array<void (Order6::*)(), 4> pictures = {&Order6::UL0, &Order6::UR1,
                                                            &Order6::LL2, &Order6::LR3};
        (l.*pictures[static_cast<size_t>(p)])();
    };
    ExpectSteps<Order6>(
        steps, [&] { return BuildPictures(); }, &Order6::count, press, &SaveData::C_Order6, true);

    NewGame();
    Order6* p = nullptr;
    Load([&] { p = BuildPictures(); });
    back->interactable = true;
    const size_t mark = Mark();
    p->UL0(), p->LL2(), p->LR3(), p->UR1(), p->LL2(), p->UL0();
    const double solvedAt = h.engine.Time();
    // Only the solving sound is expected: pressing a picture makes no click here, unlike the
    // button locks.
    EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/clear"}));
    EXPECT_TRUE(SavedTrue("C_Order6"));
    EXPECT_FALSE(p->UL->Enabled());
    AdvanceTo(solvedAt, 1.05);
    const auto* pan = Last("SE/putting_a_frying_pan");
    ASSERT_TRUE(pan);
    EXPECT_FLOAT_EQ(pan->pitch, 0.7f);
    // The wall and the pictures under it all leave the tap layer, while picture1 stands outside
    // the wall and becomes tappable.
    EXPECT_EQ(FindAny("PictureWall")->layer, host::kNoTapLayer);
    EXPECT_EQ(FindAny("UR")->layer, host::kNoTapLayer);
    EXPECT_EQ(p->picture1->layer, host::kDefaultLayer);
    EXPECT_TRUE(back->interactable);
    Reload();
    EXPECT_EQ(FindAny("LL")->layer, host::kNoTapLayer);
    EXPECT_FALSE(FindAny("LL")->Get<host::BoxCollider>()->Enabled());
    EXPECT_EQ(FindAny("picture1")->layer, host::kDefaultLayer);
}

TEST_F(OrderLocks, APressedPictureTiltsForAFiftiethOfASecondAndReturns) {
    Order6Rotation* tilt = nullptr;
    host::Node* paint = nullptr;
    Load([&] {
        paint = Make("Paint");
        paint->SetLocalEulerAngles({10, 20, 0});
        tilt = Make("Tilt")->Add<Order6Rotation>();
        tilt->paint = paint;
        tilt->z = 8;
    });
    paint->SetLocalEulerAngles({0, 0, 0});  // moved after its first frame: the rest stays
    tilt->Shake();
    // x and y come from the rest remembered earlier, not from the zero angles set just before. The
    // rest has z 0, so the tilt shows as 8.
    ExpectAngles(paint->LocalEulerAngles(), {10, 20, 8}, "tilted");
    EXPECT_FLOAT_EQ(Last("SE/putting1")->pitch, 3);
    h.engine.Advance(0.1);
    ExpectAngles(paint->LocalEulerAngles(), {10, 20, 0}, "back at rest");
}

TEST_F(OrderLocks, TheOldThreeButtonFormSolvesWithLeftCentreRightLeftCentre) {
    OrderPanel* p = nullptr;
    Load([&] {
        host::Node* box = Make("OldOrder");
        p = box->Add<OrderPanel>();
        p->subCamera = closeUp;
        p->L = Make("L", box)->Add<host::CapsuleCollider>();
        p->C = Make("C", box)->Add<host::CapsuleCollider>();
        p->R = Make("R", box)->Add<host::CapsuleCollider>();
    });
    // Each row: the entry set before (-1 none), the press, the entry set after (9 solves).
    const int rows[][3] = {{-1, 0, 0}, {-1, 1, -1}, {-1, 2, -1}, {0, 0, 0}, {0, 1, 1},
                           {0, 2, -1}, {1, 0, 0},   {1, 1, -1},  {1, 2, 2}, {2, 0, 3},
                           {2, 1, -1}, {2, 2, -1},  {3, 0, 0},   {3, 1, 9}, {3, 2, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE("entry " + std::to_string(row[0]) + " press " + std::to_string(row[1]));
        // Unlike ExpectSteps, all rows share one scene, so the flag and the entries are reset by
        // hand. No frame runs between rows, so the lock gets no chance to begin its opening after
        // the row that solves.
        Record().C_Order = false;
        p->count.assign(4, false);
        if (row[0] >= 0) p->count[row[0]] = true;
        (row[1] == 0 ? p->LeftButton() : row[1] == 1 ? p->CenterButton() : p->RightButton());
        // At most one of the four entries may be set. For row {2, 0, 3} only entry 3 is true; for
        // -1 and for 9 no index matches, so all four must be false.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p->count[k], row[2] == k) << "entry " << k;
        EXPECT_EQ(Record().C_Order, row[2] == 9);
    }
    Record().C_Order = false;
    p->count.assign(4, false);
    p->LeftButton(), p->CenterButton(), p->RightButton(), p->LeftButton(), p->CenterButton();
    EXPECT_TRUE(SavedTrue("C_Order"));
    h.engine.Frame();
    EXPECT_FALSE(p->L->Enabled()) << "solved: the buttons switch themselves off";
    h.engine.Advance(2.1);
    EXPECT_NEAR(p->N().WorldPosition().z, 2, 1e-3);
}
