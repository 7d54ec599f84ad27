/*
 * Checks the colour locks on small hand-built scenes: dials are turned through their own press
 * method, and the flag, save text, sounds, colours, colliders and lid pose are compared. Three of
 * the locks share one table-driven test, because the builder hides their panel and dial types
 * behind plain closures and pointers. These locks check the answer when a dial is pressed, whereas
 * the polling form checks it on a frame, which changes when an all-white answer solves. The
 * builder passed to Load is kept and run again by Reload, so it must be able to build the lock
 * from nothing.
 */
#include <functional>
#include <memory>

#include "LockFixture.h"
#include "puzzles/ColorLocks.h"

namespace {

// The first letters of the table the pressed dials step through, in order: white is 0, red 1,
// yellow 2, green 3 and blue 4. The answer {1, 4, 2} therefore shows red, blue, yellow.
const host::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1},
    kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// One colour lock as built for a test: its dials' presses, materials and colliders, its lid.
struct ColorRig {
    // Closures let one test turn dials of different classes that it cannot name in a common type.
    std::vector<std::function<void()>> press;
    std::vector<host::Material*> materials;
    std::vector<host::Collider*> colliders;
    // These point into the dial components, so they are good only until the scene is destroyed;
    // the next build fills the rig afresh.
    std::vector<const int*> values;
    host::Node* lid = nullptr;
};

class ColorLocks : public LockFixture {
  public:
    ColorRig rig;

    template <class Panel, class Dial>
    void Build(const std::vector<int>& answer) {
        // Reload runs the builder a second time, and without this reset the rig would still list
        // the destroyed dials ahead of the new ones.
        rig = {};
        host::Node* box = Make("Box");
        auto* panel = box->Add<Panel>();
        // The flag and open pose come from the lock's own area scene, so the expected poses in the
        // tests are those of the game data, not of this builder.
        TakeSceneFlags(panel);
        panel->correctAnswer = answer;
        panel->lidTransform = rig.lid = Make("Lid", box);
        rig.lid->SetLocalPosition({0, 0.3f, 0});
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Dial" + std::to_string(i), box);
            auto* d = n->Add<Dial>();
            d->subCamera = closeUp;
            d->material = new host::Material();  // owned by the rig's list below
            owned.emplace_back(d->material);
            d->Collider = n->Add<host::BoxCollider>();
            d->Panel = panel;
            // The dial's place in the answer; it matches its index in colorDials and in the rig's
            // lists.
            d->num = static_cast<int>(i);
            panel->colorDials.push_back(d);
            rig.press.push_back([d] { d->ChangeColor(); });
            rig.materials.push_back(d->material);
            rig.colliders.push_back(d->Collider);
            rig.values.push_back(&d->color);
        }
    }

    // Presses dial i `times` times.
    void Press(size_t i, int times) {
        for (int k = 0; k < times; ++k) rig.press[i]();
    }

    // Owns the materials that the dials hold as raw pointers. Rebuilding only appends, so
    // materials of earlier builds stay alive until the fixture goes.
    std::vector<std::unique_ptr<host::Material>> owned;
};

struct ColorCase {
    const char* lock;
    std::function<void(ColorLocks&, const std::vector<int>&)> build;
    // The same flag in two forms: a member pointer to read the live record and a name to find it
    // in the saved text.
    locks::Flag flag;
    const char* flagName;
    std::vector<std::pair<std::string, double>> opening;  // effect and its time after the solve
    double backAt;                                        // back button given back
    host::Vec3 openPosition, openEuler;
};

}  // namespace

TEST_F(ColorLocks, EachColourLockSolvesOnTheLastPressOpensOnItsTimelineAndComesBackOpen) {
    const std::vector<int> answer{1, 4, 2};
    const std::vector<host::Color> shown{kRed, kBlue, kYellow};
    const host::Vec3 closed{0, 0.3f, 0};
    const ColorCase cases[] = {
        {"BoxFormCPanel",
         [](ColorLocks& t, const std::vector<int>& a) { t.Build<BoxFormCPanel, BoxFormCDial>(a); },
         &SaveData::C_Color,
         "C_Color",
         {{"SE/putting1", 1.0}},
         1.0,
         {0, 0.53f, 0.34f},
         {105, 0, 0}},
        {"BoxFormCPanel2",
         [](ColorLocks& t, const std::vector<int>& a) {
             t.Build<BoxFormCPanel2, BoxFormCDial2>(a);
         },
         &SaveData::C_Color2,
         "C_Color2",
         {{"SE/openwood", 0.85}},
         2.0,
         closed,
         {0, 0, -120}},
        {"Color3",
         [](ColorLocks& t, const std::vector<int>& a) { t.Build<Color3, ColorDial3>(a); },
         &SaveData::C_Color3,
         "C_Color3",
         {{"SE/putting1", 1.0}},
         1.0,
         {0.62f, 0.315f, 0},
         {0, 0, 0}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.lock);
        NewGame();
        // The builder captures the case and the answer by reference and runs again in Reload
        // below, which is fine because both outlive this pass of the loop.
        Load([this, &c, &answer] { c.build(*this, answer); });
        // Switched on by hand so that the solve has something to switch off; the later checks on
        // the button rest on this.
        back->interactable = true;
        for (host::Material* m : rig.materials) EXPECT_EQ(m->color, kWhite);

        Press(0, answer[0]);
        Press(1, answer[1]);
        // One press short of the answer: the dials stand at 1, 4, 1, and the next press makes the
        // last one 2.
        Press(2, answer[2] - 1);
        EXPECT_FALSE(Record().*c.flag);
        // Taken before the solving press, so the effects read from here leave out the sounds of
        // the earlier presses.
        const size_t mark = Mark();
        rig.press[2]();
        const double solvedAt = h.engine.Time();
        EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/PButton", "SE/clear"}));
        for (host::Collider* col : rig.colliders) EXPECT_FALSE(col->Enabled());
        EXPECT_TRUE(SavedTrue(c.flagName));
        EXPECT_FALSE(back->interactable);
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(rig.materials[i]->color, shown[i]);

        // The 0.05 s on either side brackets the moment the button comes back: for a lock with
        // backAt 1.0 it must be off at 0.95 s and on at 1.05 s.
        AdvanceTo(solvedAt, c.backAt - 0.05);
        EXPECT_FALSE(back->interactable) << "back button given back too early";
        AdvanceTo(solvedAt, c.backAt + 0.05);
        EXPECT_TRUE(back->interactable);
        for (const auto& [effect, at] : c.opening)
            EXPECT_NEAR(TimeOf(effect, mark) - solvedAt, at, 1.5 / 60) << effect;
        ExpectNear(rig.lid->LocalPosition(), c.openPosition, "open lid position");
        ExpectAngles(rig.lid->LocalEulerAngles(), c.openEuler, "open lid angles");

        // After the restart the dials show the answer's colours although their stored values are
        // 0, so the picture comes from the saved flag and not from the dial values.
        Reload();
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(rig.materials[i]->color, shown[i]) << "restored dial " << i;
            EXPECT_EQ(*rig.values[i], 0) << "the stored colour is not changed";
            EXPECT_FALSE(rig.colliders[i]->Enabled());
        }
        ExpectNear(rig.lid->LocalPosition(), c.openPosition, "restored lid position");
        ExpectAngles(rig.lid->LocalEulerAngles(), c.openEuler, "restored lid angles");
    }
}

TEST_F(ColorLocks, FivePressesBringADialBackToWhiteThroughTheColourTable) {
    // With the answer {0, 1} dial 0 matches again after its fifth press, but dial 1 still stands
    // at 0 and holds the lock shut.
    Load([this] { Build<BoxFormCPanel, BoxFormCDial>({0, 1}); });  // dial 1 keeps it unsolved
    const host::Color expected[] = {kRed, kYellow, kGreen, kBlue, kWhite};
    for (const host::Color& colour : expected) {
        rig.press[0]();
        EXPECT_EQ(rig.materials[0]->color, colour);
    }
    EXPECT_EQ(*rig.values[0], 0);
    EXPECT_FALSE(Record().C_Color);
}

// Both dials match from the start, yet waiting half a second solves nothing, as the answer is
// checked on a press. Four presses take dial 1 to 4; the fifth wraps it to 0 and solves.
TEST_F(ColorLocks, AnAllWhiteAnswerSolvesOnlyWhenAPressBringsTheLastDialBackToWhite) {
    Load([this] { Build<BoxFormCPanel, BoxFormCDial>({0, 0}); });
    h.engine.Advance(0.5);
    EXPECT_FALSE(Record().C_Color);
    for (int k = 0; k < 4; ++k) rig.press[1]();
    EXPECT_FALSE(Record().C_Color);
    rig.press[1]();
    EXPECT_TRUE(Record().C_Color);
}

TEST_F(ColorLocks, APressWhileTheCloseUpIsHiddenChangesNothingAndPlaysNothing) {
    // The answer is a single press away, so a press that got through would show up as a solve.
    Load([this] { Build<BoxFormCPanel, BoxFormCDial>({1}); });
    closeUp->SetActive(false);
    const size_t mark = Mark();
    rig.press[0]();
    EXPECT_TRUE(EffectsFrom(mark).empty());
    EXPECT_EQ(*rig.values[0], 0);
    EXPECT_FALSE(Record().C_Color);
}

TEST_F(ColorLocks, Color3TakesThePickaxeOnlyWhenTheSecondLadderCameFirst) {
    for (bool ladderFirst : {false, true}) {
        SCOPED_TRACE(ladderFirst ? "after the ladder" : "before the ladder");
        // Clears the save of the first pass; otherwise the second lock would come back already
        // solved.
        NewGame();
        Load([this] { Build<Color3, ColorDial3>({1}); });
        Record().item_PAxe = true;
        // This flag decides whether solving also uses up the pickaxe: if set, both item_PAxe and
        // list entry 1 are cleared; if not, both stay.
        Record().C_Ladder2 = ladderFirst;
        items->itemListBtn[1] = true;
        rig.press[0]();
        EXPECT_TRUE(Record().C_Color3);
        EXPECT_EQ(Record().item_PAxe, !ladderFirst);
        EXPECT_EQ(items->itemListBtn[1], !ladderFirst);
        EXPECT_EQ(SavedTrue("item_PAxe"), !ladderFirst) << "the change is saved with the flag";
    }
}

// Here the panel compares the dials on a frame, not in ChangeColor, so a matching answer takes
// effect one frame after the press. Dial 1 already stands at its answer 0, which leaves dial 0 to
// reach 2.
TEST_F(ColorLocks, ThePollingFormSolvesOnItsOwnAndItsDialsFollowTheCloseUp) {
    std::vector<ColorDial*> dials;
    ColorPanel* panel = nullptr;
    Load([&] {
        host::Node* box = Make("Polling");
        panel = box->Add<ColorPanel>();
        panel->correctAnswer = {2, 0};
        for (int i = 0; i < 2; ++i) {
            host::Node* n = Make("PDial" + std::to_string(i), box);
            auto* d = n->Add<ColorDial>();
            d->subCamera = closeUp;
            owned.emplace_back(d->material = new host::Material());
            // A wrong starting colour, so the white seen after the first frame must have been
            // painted by the dial.
            d->material->color = kRed;
            d->Collider = n->Add<host::CapsuleCollider>();
            panel->colorDials.push_back(d);
            dials.push_back(d);
        }
    });
    EXPECT_EQ(dials[0]->material->color, kWhite);
    EXPECT_TRUE(dials[0]->Collider->Enabled());
    closeUp->SetActive(false);
    h.engine.Frame();
    EXPECT_FALSE(dials[0]->Collider->Enabled());
    const size_t mark = Mark();
    dials[0]->ChangeColor();  // turns even while hidden, silently
    EXPECT_TRUE(EffectsFrom(mark).empty());
    EXPECT_EQ(dials[0]->material->color, kRed);
    closeUp->SetActive(true);
    dials[0]->ChangeColor();  // blue is index 2 of the four-colour table
    EXPECT_EQ(dials[0]->material->color, kBlue);
    EXPECT_FALSE(Record().C_Color);
    h.engine.Frame();
    EXPECT_TRUE(Record().C_Color);
    EXPECT_TRUE(SavedTrue("C_Color"));
    EXPECT_EQ(EffectsFrom(mark).back(), "SE/clear");
    // The colliders are checked after one more frame, since the dials react to the solved flag in
    // their own updates.
    h.engine.Frame();
    EXPECT_FALSE(dials[0]->Collider->Enabled()) << "solved: the dials switch themselves off";
    h.engine.Advance(3.1);
    ExpectNear(panel->N().WorldPosition(), {3, 1.25f, 3}, "the panel glided away");
    // Over three seconds of further frames the matching answer must not set off the solve again.
    EXPECT_EQ(h.sound.CountOf("se", "SE/clear"), 1);

    dials[1]->ChangeColor();
    dials[1]->ChangeColor();
    dials[1]->ChangeColor();
    dials[1]->ChangeColor();
    EXPECT_EQ(dials[1]->color, 0) << "four presses bring the polling dial back to white";
}

// The counterpart of the pressed lock with an all-white answer: the frame run inside Load finds 0
// equal to 0 and solves without a press.
TEST_F(ColorLocks, ThePollingFormWithAnAllWhiteAnswerSolvesOnItsFirstFrame) {
    Load([&] {
        auto* panel = Make("Polling")->Add<ColorPanel>();
        panel->correctAnswer = {0};
        auto* d = Make("PDial")->Add<ColorDial>();
        d->subCamera = closeUp;
        panel->colorDials.push_back(d);
    });
    EXPECT_TRUE(Record().C_Color);
}
