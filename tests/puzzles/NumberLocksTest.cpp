/*
 * Builds digit locks in a small scene, presses their dials and checks when each one solves, how
 * its lid or drawer moves and what a reload brings back. The builders reduce the different panel
 * and dial types to a common set of callbacks, colliders and nodes kept in the fixture, so a
 * single timeline test can run over every lock in its table. Those callbacks hold raw pointers
 * into the scene, so a builder has to run inside Load before anything is pressed or read. Times
 * are measured from the press that solves.
 */
#include <functional>

#include "LockFixture.h"
#include "puzzles/NumberLocks.h"

namespace {

// One number lock as built for a test.
struct NumberRig {
    // Index i in press, shown and colliders is the same dial, and also position i of the answer.
    // The builders keep this by pushing to all three once per dial.
    std::vector<std::function<void()>> press;
    std::vector<std::function<std::string()>> shown;  // what dial i shows
    std::vector<host::Collider*> colliders;
    host::Node* lid = nullptr;    // lid or drawer
    // Stays null for the text-dial locks, as does block. The timeline test uses that to skip the
    // checks that only the case needs.
    host::Node* view1 = nullptr;  // the case's second close-up
    host::MeshCollider* block = nullptr;
};

class NumberLocks : public LockFixture {
  public:
    NumberRig rig;

    template <class Panel, class Dial>
    Panel* BuildBox() {
        // One test builds several locks in turn on the same fixture. Without this reset the new
        // callbacks would queue up behind the old ones, and press[0] would still call into a dial
        // of the previous scene.
        rig = {};
        host::Node* box = Make("Box");
        auto* panel = box->Add<Panel>();
        TakeSceneFlags(panel);
        rig.lid = Make("Lid", box);
        rig.lid->Add<host::BoxCollider>();
        // The start height shows up in the expectations: the drawer ends its slide at {0, 0.3,
        // -0.3}, so only z has moved, while the case lid keeps this position and only turns.
        rig.lid->SetLocalPosition({0, 0.3f, 0});
        return panel;
    }

    // A text-dial lock: BoxFormNPanel (drawer) or BoxFormNPanel1 (lid).
    template <class Panel, class Dial>
    void BuildText(const std::vector<int>& answer, host::Node* Panel::*lidField) {
        Panel* panel = BuildBox<Panel, Dial>();
        // A pointer to member is needed because the two panels keep the moving node under
        // different names, drawer and lidTransform.
        panel->*lidField = rig.lid;
        panel->correctAnswer = answer;
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Dial" + std::to_string(i), &panel->N());
            auto* d = n->Add<Dial>();
            d->subCamera = closeUp;
            d->numberText = n->Add<host::Text>();
            d->numberText->text = "0";
            d->Collider = n->Add<host::BoxCollider>();
            d->Panel = panel;
            // This is the dial's place in the answer, not the digit it shows; the digit starts at
            // 0 through the text.
            d->num = static_cast<int>(i);
            panel->numberDials.push_back(d);
            rig.press.push_back([d] { d->ChangeNumber(); });
            rig.shown.push_back([d] { return d->numberText->text; });
            rig.colliders.push_back(d->Collider);
        }
    }

    // The wheel case.
    void BuildCase(const std::vector<int>& answer) {
        auto* panel = BuildBox<BoxFormNPanel2, BoxFormNDial2>();
        panel->lidTransform = rig.lid;
        panel->correctAnswer = answer;
        rig.view1 = Make("CaseOpen");
        rig.view1->Add<host::Camera>();
        // Starts hidden so that the later switch from closeUp to this view can be observed; both
        // are listed in subcamera, in that order.
        rig.view1->SetActive(false);
        panel->subcamera = {closeUp, rig.view1};
        rig.block = Make("Block", &panel->N())->Add<host::MeshCollider>();
        // Starts off, so the test can see it go on while the case opens and off again once the
        // back button returns.
        rig.block->SetEnabled(false);
        panel->block = rig.block;
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Wheel" + std::to_string(i), &panel->N());
            auto* d = n->Add<BoxFormNDial2>();
            d->subCamera = closeUp;
            d->dial = Make("Rim", n);
            d->dial->SetLocalEulerAngles(WheelAngles(0));
            d->Collider = n->Add<host::BoxCollider>();
            d->Panel = panel;
            d->num = static_cast<int>(i);
            panel->numberDials.push_back(d);
            rig.press.push_back([d] { d->ChangeNumber(); });
            rig.shown.push_back([d] {
                // The digit is read back from the rim's rotation. Quaternions are compared because
                // the same orientation can have several Euler forms, and the absolute value is
                // taken because q and -q are the same rotation. A dot product above 0.9999 means
                // within about 1.6 degrees, far less than the 36 degrees between digits.
                const host::Vec3 e = d->dial->LocalEulerAngles();
                for (int n = 0; n < kDigitCount; ++n)
                    if (std::abs(glm::dot(host::QuatFromEuler(e),
                                          host::QuatFromEuler(WheelAngles(n)))) > 0.9999f)
                        return std::to_string(n);
                // A rim standing between two digits gives a text that equals no digit, so the
                // comparison in the test fails visibly.
                return std::string("?");
            });
            rig.colliders.push_back(d->Collider);
        }
    }

    // Presses are relative: dial i moves on by digits[i] from whatever it shows. Only on a freshly
    // built lock do the arguments equal the digits shown afterwards. Dials are worked in index
    // order, so the last one finishes the entry.
    void Dial(const std::vector<int>& digits) {
        for (size_t i = 0; i < digits.size(); ++i)
            for (int k = 0; k < digits[i]; ++k) rig.press[i]();
    }
};

struct NumberCase {
    const char* lock;
    std::function<void(NumberLocks&, const std::vector<int>&)> build;
    // A pointer to a member of the save record, applied as Record().*flag; flagName is the same
    // flag as text, for looking it up in the saved data.
    locks::Flag flag;
    const char* flagName;
    std::vector<locks::Flag> prerequisites;
    std::vector<std::pair<std::string, double>> opening;  // effect and its time after the solve
    // Seconds from the solving press until the back button works again. The test looks 0.05 s
    // before and after it.
    double backAt;
    host::Vec3 openPosition, openEuler;
    bool lidColliderOff;  // the drawer's collider goes off with the opening
};

}  // namespace

TEST_F(NumberLocks, EachNumberLockSolvesOnTheLastDigitOpensOnItsTimelineAndComesBackOpen) {
    const std::vector<int> answer{8, 1, 5};
    const host::Vec3 closed{0, 0.3f, 0};
    const NumberCase cases[] = {
        {"BoxFormNPanel",
         [](NumberLocks& t, const std::vector<int>& a) {
             t.BuildText<BoxFormNPanel, BoxFormNDial>(a, &BoxFormNPanel::drawer);
         },
         &SaveData::C_Number,
         "C_Number",
         {},
         {{"SE/Dresser-drawer-opening-03", 0.9}},
         1.7,
         {0, 0.3f, -0.3f},
         {0, 0, 0},
         true},
        {"BoxFormNPanel1",
         [](NumberLocks& t, const std::vector<int>& a) {
             t.BuildText<BoxFormNPanel1, BoxFormNDial1>(a, &BoxFormNPanel1::lidTransform);
         },
         &SaveData::C_NumberF,
         "C_NumberF",
         {&SaveData::C_NFBucket, &SaveData::C_NFLid, &SaveData::C_NFHint},
         {{"SE/putting1", 1.0}},
         1.0,
         {0.17f, -0.31f, 0.747f},
         {0, 15, 0},
         false},
        {"BoxFormNPanel2",
         [](NumberLocks& t, const std::vector<int>& a) { t.BuildCase(a); },
         &SaveData::C_Number2,
         "C_Number2",
         {&SaveData::C_SetPlasticPanel},
         {{"SE/OpenBox", 1.5}},
         2.35,
         closed,
         {150, 0, 0},
         false},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.lock);
        NewGame();
        Load([this, &c, &answer] { c.build(*this, answer); });
        // Set after the lock is built but before the first press, so the prerequisites are already
        // met when the last digit falls into place.
        for (locks::Flag p : c.prerequisites) Record().*p = true;
        back->interactable = true;

        // One press short of {8, 1, 5}. The single press of dial 2 below therefore solves the
        // lock, and its moment is the zero point of the timeline.
        Dial({8, 1, 4});
        EXPECT_FALSE(Record().*c.flag);
        const size_t mark = Mark();
        rig.press[2]();
        const double solvedAt = h.engine.Time();
        // Wrapping one side in std::string compares the characters; two plain const char pointers
        // would be compared by address.
        const char* click = c.lock == std::string("BoxFormNPanel2") ? "SE/click_1" : "SE/PButton";
        EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{click, "SE/clear"}));
        for (host::Collider* col : rig.colliders) EXPECT_FALSE(col->Enabled());
        EXPECT_TRUE(SavedTrue(c.flagName));
        EXPECT_FALSE(back->interactable);
        for (size_t i = 0; i < answer.size(); ++i)
            EXPECT_EQ(rig.shown[i](), std::to_string(answer[i]));

        if (rig.view1) {  // the case: the view changes to the second close-up after 1 s
            AdvanceTo(solvedAt, 0.95);
            EXPECT_TRUE(closeUp->ActiveSelf());
            AdvanceTo(solvedAt, 1.05);
            EXPECT_FALSE(closeUp->ActiveSelf());
            EXPECT_TRUE(rig.view1->ActiveSelf());
            EXPECT_TRUE(rig.block->Enabled());
        }
        AdvanceTo(solvedAt, c.backAt - 0.05);
        EXPECT_FALSE(back->interactable) << "back button given back too early";
        AdvanceTo(solvedAt, c.backAt + 0.05);
        EXPECT_TRUE(back->interactable);
        if (rig.block) {
            EXPECT_FALSE(rig.block->Enabled());
        }
        // The tolerance is one and a half frames at 60 frames a second, since an effect can only
        // start on a frame.
        for (const auto& [effect, at] : c.opening)
            EXPECT_NEAR(TimeOf(effect, mark) - solvedAt, at, 1.5 / 60) << effect;
        ExpectNear(rig.lid->LocalPosition(), c.openPosition, "open position");
        ExpectAngles(rig.lid->LocalEulerAngles(), c.openEuler, "open angles");
        EXPECT_EQ(locks::BoxColliderOf(rig.lid)->Enabled(), !c.lidColliderOff);

        Reload();
        for (size_t i = 0; i < answer.size(); ++i) {
            EXPECT_EQ(rig.shown[i](), std::to_string(answer[i])) << "restored dial " << i;
            EXPECT_FALSE(rig.colliders[i]->Enabled());
        }
        // The slide ended at {0, 0.3, -0.3} but the restored drawer shares only z with that.
        // Restoring sets a fixed position instead of repeating the slide from where the drawer was
        // built.
        if (c.lock == std::string("BoxFormNPanel"))  // the drawer's own final position
            ExpectNear(rig.lid->LocalPosition(), {0.02829475f, 0.6005293f, -0.3f}, "drawer");
        else
            ExpectNear(rig.lid->LocalPosition(), c.openPosition, "restored position");
        ExpectAngles(rig.lid->LocalEulerAngles(), c.openEuler, "restored angles");
        EXPECT_EQ(locks::BoxColliderOf(rig.lid)->Enabled(), !c.lidColliderOff);
    }
}

TEST_F(NumberLocks, TheRightDigitsTooEarlyDoNothingAndTheNextChangeAfterThePrerequisiteSolves) {
    Load([this] { BuildCase({2, 6, 0, 9}); });
    Dial({2, 6, 0, 9});
    EXPECT_FALSE(Record().C_Number2);
    for (host::Collider* c : rig.colliders) EXPECT_TRUE(c->Enabled());
    Record().C_SetPlasticPanel = true;
    // Dial 1 stands at 6, so nine presses run through 7, 8, 9, 0 and on to 5 without meeting the
    // right digit. This shows that the flag alone does not solve the lock: the full answer has to
    // appear again through a change.
    for (int k = 0; k < 9; ++k) rig.press[1]();
    EXPECT_FALSE(Record().C_Number2);
    rig.press[1]();  // ten presses: back to 6
    EXPECT_TRUE(Record().C_Number2);
}

TEST_F(NumberLocks, TheHearthLockNeedsAllThreeCluesUncovered) {
    const locks::Flag clues[] = {&SaveData::C_NFBucket, &SaveData::C_NFLid, &SaveData::C_NFHint};
    for (locks::Flag missing : clues) {
        NewGame();
        Load([this] {
            BuildText<BoxFormNPanel1, BoxFormNDial1>({4, 7, 2}, &BoxFormNPanel1::lidTransform);
        });
        // Leaves exactly one clue false in each round, so each flag is shown to be needed by
        // itself.
        for (locks::Flag f : clues) Record().*f = f != missing;
        Dial({4, 7, 2});
        EXPECT_FALSE(Record().C_NumberF);
        // Longer than the 1 s after which a solved lid of this type has opened, so a wrongly
        // started opening would be visible.
        h.engine.Advance(1.5);
        ExpectNear(rig.lid->LocalPosition(), {0, 0.3f, 0}, "the lid stays closed");
    }
}

TEST_F(NumberLocks, TenPressesBringADigitBackToZeroAndAHiddenCloseUpOnlySilencesTheClick) {
    // Two digits are used so that dial 0 can pass through 5 without solving: dial 1 stays at 0
    // throughout.
    Load([this] { BuildText<BoxFormNPanel, BoxFormNDial>({5, 5}, &BoxFormNPanel::drawer); });
    for (int k = 0; k < 9; ++k) rig.press[0]();
    EXPECT_EQ(rig.shown[0](), "9");
    rig.press[0]();
    EXPECT_EQ(rig.shown[0](), "0");
    closeUp->SetActive(false);
    const size_t mark = Mark();
    rig.press[0]();
    EXPECT_EQ(rig.shown[0](), "1");
    EXPECT_TRUE(EffectsFrom(mark).empty());
}

TEST_F(NumberLocks, AWheelStandsAtNinetyMinusThirtySixDegreesPerDigit) {
    Load([this] { BuildCase({9}); });
    auto* wheel = rig.colliders[0]->GetNode()->Child("Rim");
    // Entry n - 1 belongs to digit n and is 90 - 36 * n; digit 3 gives 90 - 108 = -18. The loop
    // stops at 8 because a ninth press would complete the answer {9}, so that angle is checked on
    // WheelAngles alone.
    const int expected[] = {54, 18, -18, -54, -90, -126, -162, -198, -234};
    for (int n = 1; n <= 8; ++n) {
        rig.press[0]();
        ExpectAngles(wheel->LocalEulerAngles(), {static_cast<float>(expected[n - 1]), 0, 0},
                     "digit " + std::to_string(n));
        EXPECT_FLOAT_EQ(WheelAngles(n).x, static_cast<float>(expected[n - 1]));
    }
    EXPECT_FLOAT_EQ(WheelAngles(9).x, -234);
    EXPECT_EQ(Last("SE/click_1")->pitch, 2);
}

TEST_F(NumberLocks, ThePollingFormSolvesOnItsOwnAndGlidesAway) {
    NumberPanel* panel = nullptr;
    NumberDial* dial = nullptr;
    Load([&] {
        host::Node* box = Make("Polling");
        panel = box->Add<NumberPanel>();
        panel->correctAnswer = {3};
        host::Node* n = Make("PDial", box);
        dial = n->Add<NumberDial>();
        dial->subCamera = closeUp;
        dial->numberText = n->Add<host::Text>();
        dial->Collider = n->Add<host::BoxCollider>();
        panel->numberDials = {dial};
    });
    h.engine.Frame();
    EXPECT_TRUE(dial->Collider->Enabled());
    dial->ChangeNumber();
    dial->ChangeNumber();
    dial->ChangeNumber();
    EXPECT_EQ(dial->numberText->text, "3");
    EXPECT_FALSE(Record().C_Number) << "the panel checks on its own, in its next frame";
    h.engine.Frame();
    EXPECT_TRUE(Record().C_Number);
    EXPECT_TRUE(SavedTrue("C_Number"));
    // The dial's collider is checked one frame after the solve, not in the same one, because this
    // form reacts frame by frame.
    h.engine.Frame();
    EXPECT_FALSE(dial->Collider->Enabled());
    h.engine.Advance(3.1);
    ExpectNear(panel->N().WorldPosition(), {0, 1, 3}, "the panel glided away");
    // The answer stays dialled while the panel keeps running for over three seconds, so a count of
    // one shows that it does not solve again on later frames.
    EXPECT_EQ(h.sound.CountOf("se", "SE/clear"), 1);
}
