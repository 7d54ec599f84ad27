/*
 * Builds four kinds of button lock in a LockFixture scene, presses them through the buttons' own
 * handlers, and checks the saved flag, the sounds, the lid and the state after a reload. The build
 * functions hide the differences between the lock types: each fills one PushRig with closures that
 * press button i or tell whether it is pushed, so one table test can run them all. A lock has to
 * be built, inside Load, before the rig is used. The smaller tests cover toggling, clue flags,
 * latching, restored lights and the close-up condition.
 */
#include <functional>
#include <memory>

#include "LockFixture.h"
#include "puzzles/PushLocks.h"

namespace {

// These become pos[0] and pos[1] of a two-position button, so a pushed button sits 0.05 further
// along z.
const host::Vec3 kOut{0, 0, 0}, kIn{0, 0, 0.05f};

// One button lock as built for a test.
struct PushRig {
    std::vector<std::function<void()>> press;   // a whole press of button i
    std::vector<std::function<bool()>> pushed;  // button i pushed in (lit)
    std::vector<host::Node*> buttons;
    std::vector<host::Collider*> colliders;
    host::Node* lid = nullptr;
    // Stays null unless BuildSlingshotBox ran; the table test uses that to skip the slingshot and
    // camera checks.
    host::Node* slingshot = nullptr;
};

class PushLocks : public LockFixture {
  public:
    PushRig rig;
    // The lit panel and its renderers keep the addresses of these materials, so they live in the
    // fixture and not in a build function.
    host::Material lit, dark;

    host::Node* Box() {
        // Clears the closures and pointers of an earlier build. Without this, push_back would add
        // the new buttons behind the old ones and press[0] would still reach an old node.
        rig = {};
        host::Node* box = Make("Box");
        rig.lid = Make("Lid", box);
        rig.lid->SetLocalPosition({0, 0.3f, 0});
        return box;
    }

    // The answer sets both the number of buttons and the pattern. Panel and Button may be any pair
    // with the member names used here.
    template <class Panel, class Button>
    Panel* BuildTwoPosition(const std::vector<bool>& answer) {
        auto* panel = Box()->template Add<Panel>();
        TakeSceneFlags(panel);
        panel->lidTransform = rig.lid;
        panel->correctAnswer = answer;
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Button" + std::to_string(i), &panel->N());
            auto* b = n->Add<Button>();
            b->subCamera = closeUp;
            b->button = n;
            b->Collider = n->Add<host::BoxCollider>();
            b->pos = {kOut, kIn};
            b->Panel = panel;
            b->num = static_cast<int>(i);
            panel->pushButtons.push_back(b);
            // Up alone is a whole press for this kind of button, unlike the latches, which need
            // Down first.
            rig.press.push_back([b] { b->Up(); });
            rig.pushed.push_back([b] { return b->push; });
            rig.buttons.push_back(n);
            rig.colliders.push_back(b->Collider);
        }
        return panel;
    }

    void BuildSlingshotBox(const std::vector<bool>& answer) {
        auto* panel = BuildTwoPosition<BoxFormPPanel, BoxFormPButton>(answer);
        panel->subcamera = closeUp;
        rig.slingshot = Make("Slingshot", &panel->N());
        rig.slingshot->Add<host::BoxCollider>();
        items->Slingshot = rig.slingshot;
    }

    void BuildLatches(const std::vector<bool>& answer) {
        auto* panel = Box()->Add<BoxFormPPanel9>();
        TakeSceneFlags(panel);
        panel->lidTransform = rig.lid;
        panel->correctAnswer = answer;
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Latch" + std::to_string(i), &panel->N());
            // The height 0.2 is the rest position. It is given only to the node, and the latch
            // test expects the button to have read it from there into upos.
            n->SetLocalPosition({0.1f * i, 0.2f, 0});
            auto* b = n->Add<BoxFormPButton9>();
            b->subCamera = closeUp;
            b->button = n;
            b->Collider = n->Add<host::BoxCollider>();
            // x, y and z give the position while held, and Ly the height once latched. Button 1
            // thus rests at y 0.2, is held at 0.1 and latches at 0.15.
            b->x = 0.1f * i, b->y = 0.1f, b->z = 0, b->Ly = 0.15f;
            b->Panel = panel;
            b->num = static_cast<int>(i);
            panel->pushButtons.push_back(b);
            rig.press.push_back([b] {
                b->Down();
                b->Up();
            });
            rig.pushed.push_back([b] { return b->push; });
            rig.buttons.push_back(n);
            rig.colliders.push_back(b->Collider);
        }
    }

    void BuildLitButtons(const std::vector<bool>& answer) {
        auto* panel = Box()->Add<Push25Panel>();
        TakeSceneFlags(panel);
        panel->lidTransform = rig.lid;
        panel->correctAnswer = answer;
        panel->on = &lit;
        panel->off = &dark;
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Lit" + std::to_string(i), &panel->N());
            auto* b = n->Add<Push25Button>();
            b->subCamera = closeUp;
            b->button = n->Add<host::MeshRenderer>();
            b->button->SetMaterial(&dark);
            b->bc = n->Add<host::BoxCollider>();
            b->panel = panel;
            panel->push25Buttons.push_back(b);
            rig.press.push_back([b] { b->P25Button(); });
            // Compares the material and not the button's own on field, because a restored panel
            // lights its buttons while that field stays false.
            rig.pushed.push_back([b] { return b->button->GetMaterial() == b->panel->on; });
            rig.buttons.push_back(n);
            rig.colliders.push_back(b->bc);
        }
    }

    // Presses just the buttons that the answer wants in, among the first upTo. For {true, false,
    // true, true} and 3 it presses buttons 0 and 2.
    void PressAnswer(const std::vector<bool>& answer, size_t upTo) {
        for (size_t i = 0; i < upTo; ++i)
            if (answer[i]) rig.press[i]();
    }
};

struct PushCase {
    const char* lock;
    std::function<void(PushLocks&, const std::vector<bool>&)> build;
    // The flag is kept twice: as a member pointer for the live record and, below, as a name for
    // looking it up in the save.
    locks::Flag flag;
    const char* flagName;
    std::vector<locks::Flag> prerequisites;
    const char* pressSound;
    // Sounds of the opening, each with its time in seconds after the solving press; backAt counts
    // from the same moment.
    std::vector<std::pair<std::string, double>> opening;
    double backAt;
    host::Vec3 openPosition, openEuler;
    // Kept apart from openPosition because the first lock's lid comes back from a reload at
    // another place than where its opening ends.
    host::Vec3 restoredPosition;
};

}  // namespace

TEST_F(PushLocks, EachButtonLockSolvesOnTheLastPressOpensOnItsTimelineAndComesBackOpen) {
    // The last entry must be true, since the solving press below is that of button 3.
    const std::vector<bool> answer{true, false, true, true};
    const PushCase cases[] = {
        {"BoxFormPPanel",
         [](PushLocks& t, const std::vector<bool>& a) { t.BuildSlingshotBox(a); },
         &SaveData::C_Push,
         "C_Push",
         {},
         "SE/Wood switch",
         {{"SE/Wood drawer open", 0.9}},
         2.8,
         {0, 0.3f, 2.3f},
         {0, 0, 0},
         {1.32f, 0.545f, 2.3f}},
        {"BoxFormPPanel4",
         [](PushLocks& t, const std::vector<bool>& a) {
             t.BuildTwoPosition<BoxFormPPanel4, BoxFormPButton4>(a);
         },
         &SaveData::C_Push4,
         "C_Push4",
         {&SaveData::C_Lighting, &SaveData::C_ABCD},
         "SE/Wood switch",
         {{"SE/putting1", 1.0}},
         1.0,
         {0.52f, 0.25f, 0},
         {0, 25, -100},
         {0.52f, 0.25f, 0}},
        {"BoxFormPPanel9",
         [](PushLocks& t, const std::vector<bool>& a) { t.BuildLatches(a); },
         &SaveData::C_Push9,
         "C_Push9",
         {&SaveData::C_Dewater},
         "SE/PButton",
         {{"SE/putting1", 1.0}},
         1.0,
         {0, 0.27f, 0.76f},
         {0, 0, 0},
         {0, 0.27f, 0.76f}},
        {"Push25Panel",
         [](PushLocks& t, const std::vector<bool>& a) { t.BuildLitButtons(a); },
         &SaveData::C_Push25,
         "C_Push25",
         {},
         "SE/button01a",
         {{"SE/putting1", 1.0}},
         1.0,
         {0, 0.83f, -0.27f},
         {0, 0, 0},
         {0, 0.83f, -0.27f}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.lock);
        NewGame();
        Load([this, &c, &answer] { c.build(*this, answer); });
        for (locks::Flag p : c.prerequisites) Record().*p = true;
        // Set to true first, so that finding it false after the solving press shows that solving
        // switched it off.
        back->interactable = true;

        PressAnswer(answer, 3);
        EXPECT_FALSE(Record().*c.flag);
        // Taken after the earlier presses, so the exact sound list below covers the last press
        // alone.
        const size_t mark = Mark();
        rig.press[3]();
        const double solvedAt = h.engine.Time();
        EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{c.pressSound, "SE/clear"}));
        for (host::Collider* col : rig.colliders) EXPECT_FALSE(col->Enabled());
        EXPECT_TRUE(SavedTrue(c.flagName));
        EXPECT_FALSE(back->interactable);
        if (rig.slingshot) {
            EXPECT_FALSE(locks::BoxColliderOf(rig.slingshot)->Enabled());
        }

        // The two checks bracket the moment by 0.05 s: with backAt 2.8 the back button is still
        // off at 2.75 and on at 2.85.
        AdvanceTo(solvedAt, c.backAt - 0.05);
        EXPECT_FALSE(back->interactable) << "back button given back too early";
        if (rig.slingshot) {
            EXPECT_FALSE(locks::BoxColliderOf(rig.slingshot)->Enabled());
        }
        AdvanceTo(solvedAt, c.backAt + 0.05);
        EXPECT_TRUE(back->interactable);
        for (const auto& [effect, at] : c.opening)
            EXPECT_NEAR(TimeOf(effect, mark) - solvedAt, at, 1.5 / 60) << effect;
        ExpectNear(rig.lid->LocalPosition(), c.openPosition, "open position");
        ExpectAngles(rig.lid->LocalEulerAngles(), c.openEuler, "open angles");
        if (rig.slingshot) {
            EXPECT_TRUE(locks::BoxColliderOf(rig.slingshot)->Enabled());
            ExpectNear(closeUp->LocalPosition(), {0.1f, 0.85f, -0.25f}, "moved camera");
            ExpectAngles(closeUp->LocalEulerAngles(), {50, 0, 0}, "moved camera");
        }

        Reload();
        for (size_t i = 0; i < answer.size(); ++i) {
            EXPECT_EQ(rig.pushed[i](), answer[i]) << "restored button " << i;
            EXPECT_FALSE(rig.colliders[i]->Enabled());
        }
        ExpectNear(rig.lid->LocalPosition(), c.restoredPosition, "restored position");
        ExpectAngles(rig.lid->LocalEulerAngles(), c.openEuler, "restored angles");
        if (rig.slingshot) {
            ExpectNear(closeUp->LocalPosition(), {0.1f, 0.85f, -0.25f}, "restored camera");
            ExpectAngles(closeUp->LocalEulerAngles(), {50, 0, 0}, "restored camera");
        }
    }
}

TEST_F(PushLocks, ATwoPositionButtonPressedTwiceIsOutAgain) {
    // Both buttons are in the answer, so pressing only button 0 cannot solve the lock and it stays
    // free to be pressed again.
    Load([this] { BuildTwoPosition<BoxFormPPanel4, BoxFormPButton4>({true, true}); });
    rig.press[0]();
    ExpectNear(rig.buttons[0]->LocalPosition(), kIn, "pushed in");
    EXPECT_TRUE(rig.pushed[0]());
    rig.press[0]();
    ExpectNear(rig.buttons[0]->LocalPosition(), kOut, "out");
    EXPECT_FALSE(rig.pushed[0]());
}

TEST_F(PushLocks, TheLetterLockWaitsForBothCluesThenSolvesWhenAButtonIsPressedTwice) {
    Load([this] { BuildTwoPosition<BoxFormPPanel4, BoxFormPButton4>({false, true, true, false}); });
    Record().C_Lighting = true;
    rig.press[1]();
    rig.press[2]();
    EXPECT_FALSE(Record().C_Push4);
    Record().C_ABCD = true;
    // The pattern was already right, but setting a clue flag does not trigger a check; only a
    // press does. This press makes the pattern 0111, which is wrong, and the next brings back 0110
    // with both clues present.
    rig.press[3]();
    EXPECT_FALSE(Record().C_Push4);
    rig.press[3]();
    EXPECT_TRUE(Record().C_Push4);
}

TEST_F(PushLocks, ALatchButtonIsHeldWhileDownThenLatchesAndComesOutOnTheNextPress) {
    // Button 0 is never pressed, so latching button 1 leaves the panel unsolved.
    Load([this] { BuildLatches({true, true}); });
    host::Node* b = rig.buttons[1];
    auto* latch = b->Get<BoxFormPButton9>();
    ExpectNear(latch->upos, {0.1f, 0.2f, 0}, "rest taken from the node");
    latch->Down();
    ExpectNear(b->LocalPosition(), {0.1f, 0.1f, 0}, "held");
    EXPECT_FALSE(latch->push) << "the state changes only on Up";
    latch->Up();
    ExpectNear(b->LocalPosition(), {0.1f, 0.15f, 0}, "latched");
    EXPECT_TRUE(latch->push);
    latch->Down();
    ExpectNear(b->LocalPosition(), {0.1f, 0.1f, 0}, "held again");
    latch->Up();
    ExpectNear(b->LocalPosition(), {0.1f, 0.2f, 0}, "out");
    EXPECT_FALSE(latch->push);
}

TEST_F(PushLocks, ARestoredLitPanelLightsExactlyTheAnswerWhileTheButtonsStayOff) {
    // Set before Load, because the panel restores its solved state while the scene comes up.
    Record().C_Push25 = true;
    Load([this] { BuildLitButtons({true, false, true}); });
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.pushed[i](), i != 1);
        EXPECT_FALSE(rig.buttons[i]->Get<Push25Button>()->on);
    }
}

TEST_F(PushLocks, ALitButtonTogglesAloneAndOnlyWhileItsCloseUpIsShown) {
    Load([this] { BuildLitButtons({true, true}); });
    rig.press[0]();
    EXPECT_TRUE(rig.pushed[0]());
    EXPECT_FALSE(rig.pushed[1]());
    // With button 0 lit, button 1 would complete the answer. With the close-up hidden, its press
    // must change neither the light nor the sounds.
    closeUp->SetActive(false);
    const size_t mark = Mark();
    rig.press[1]();
    EXPECT_FALSE(rig.pushed[1]());
    EXPECT_TRUE(EffectsFrom(mark).empty());
}
