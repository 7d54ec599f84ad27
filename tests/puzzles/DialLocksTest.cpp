/*
 * Checks three locks whose dials are knobs with four stops, handles with four orientations and
 * letters in a cycle of eight. Each builder makes a panel, links it with its dials in both
 * directions and leaves pointers in the fixture for the tests to use. A test turns the dials
 * directly, notes the time of the solving press and then steps to moments just before or after an
 * expected event. Knobs and letters come back solved after a restart, while the hatch ends the
 * game and comes back unsolved.
 */
#include <algorithm>

#include "LockFixture.h"
#include "host/Layers.h"
#include "puzzles/DialLocks.h"

namespace {

class DialLocks : public LockFixture {
  public:
    std::vector<PositionDial*> knobs;
    std::vector<RotationDial*> handles;
    std::vector<CharacterInputDial*> letters;
    host::Node* lid = nullptr;
    host::Node* rise = nullptr;

    void BuildKnobs(const std::vector<int>& answer) {
        // The builder runs again on Reload, when the old pointers refer to destroyed nodes;
        // clearing keeps the index equal to the knob's place in the answer.
        knobs.clear();
        host::Node* desk = Make("MillDesk");
        auto* panel = desk->Add<PositionPanel>();
        TakeSceneFlags(panel);
        panel->correctAnswer = answer;
        panel->drawer = lid = Make("Drawer", desk);
        lid->Add<host::BoxCollider>();
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Knob" + std::to_string(i), desk);
            n->Add<host::BoxCollider>();
            auto* d = n->Add<PositionDial>();
            d->positionPanel = panel;
            d->button = Make("Slider", n);
            // The stops lie 0.1 apart along x, so a slider's x tells its stop: 0.2 is stop 2 and
            // 0.3 is stop 3.
            for (int s = 0; s < 4; ++s) d->vector3[s] = {0.1f * s, 0, 0};
            d->num = static_cast<int>(i);
            panel->positionDials.push_back(d);
            knobs.push_back(d);
        }
    }

    // Takes no flags from a scene, unlike the other two builders, because solving the hatch is not
    // recorded.
    RotationPanel* BuildHatch(const std::vector<int>& answer) {
        handles.clear();
        host::Node* hatch = Make("Hatch");
        auto* panel = Make("RotationPanel", hatch)->Add<RotationPanel>();
        panel->correctAnswer = answer;
        rise = Make("HatchRise");
        rise->Add<host::Camera>();
        // The block and its camera both start hidden, so that the test can see the solve show
        // them.
        Make("block", rise)->SetActive(false);
        rise->SetActive(false);
        // The order counts: the first camera is the close-up that the solve hides, the second the
        // one it shows for the rise.
        panel->subCamera = {closeUp, rise};
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Handle" + std::to_string(i), hatch);
            auto* d = n->Add<RotationDial>();
            d->subCamera = closeUp;
            d->boxCollider = n->Add<host::BoxCollider>();
            d->panel = panel;
            d->rotObject = n;
            // One quarter turn per press, indexed by the handle's orientation number; orientation
            // 3 is -270 degrees.
            d->angle = {{0, 0, 0}, {0, 0, -90}, {0, 0, -180}, {0, 0, -270}};
            panel->rotationDials.push_back(d);
            handles.push_back(d);
        }
        return panel;
    }

    void BuildLetters(const std::vector<std::string>& answer) {
        letters.clear();
        host::Node* box = Make("CIBox");
        auto* panel = box->Add<CharacterInputPanel>();
        TakeSceneFlags(panel);
        panel->answer = answer;
        panel->lidTransform = lid = Make("Lid", box);
        for (size_t i = 0; i < answer.size(); ++i) {
            host::Node* n = Make("Letter" + std::to_string(i), box);
            n->Add<host::BoxCollider>();
            auto* d = n->Add<CharacterInputDial>();
            d->subCamera = closeUp;
            d->text = n->Add<host::Text>();
            // The starting point of the cycle A D E I O T X Z; the press counts in the tests are
            // reckoned from it.
            d->text->text = "A";
            d->panel = panel;
            d->num = static_cast<int>(i);
            panel->dial.push_back(d);
            letters.push_back(d);
        }
    }
};

}  // namespace

TEST_F(DialLocks, TheKnobsSolveSlideTheDrawerOutAndComeBackAtTheAnswer) {
    Load([this] { BuildKnobs({2, 0, 3}); });
    back->interactable = true;
    // Knob 1 goes the full round back to its answer 0, which also shows that passing through other
    // stops does no harm. With two presses each, knobs 0 and 2 then stand at 2 and 2, one press
    // short of {2, 0, 3}.
    for (int k = 0; k < 4; ++k) knobs[1]->Move();
    EXPECT_EQ(knobs[1]->number, 0) << "four presses come back to stop 0";
    knobs[0]->Move(), knobs[0]->Move();
    knobs[2]->Move(), knobs[2]->Move();
    ExpectNear(knobs[0]->button->LocalPosition(), {0.2f, 0, 0}, "knob at stop 2");
    EXPECT_FALSE(Record().C_Position);
    const size_t mark = Mark();
    knobs[2]->Move();
    const double solvedAt = h.engine.Time();
    EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/Wood switch", "SE/clear"}));
    // The mark was taken just before the solving press, so the call at that index is the knob's
    // own switch sound.
    EXPECT_FLOAT_EQ(h.sound.calls[mark].pitch, 1.2f);
    EXPECT_TRUE(SavedTrue("C_Position"));
    EXPECT_FALSE(locks::BoxColliderOf(&knobs[0]->N())->Enabled());
    EXPECT_FALSE(back->interactable);
    // The call count serves as proof of silence: if it has not grown, the press made no recorded
    // sound call at all.
    const size_t after = Mark();
    knobs[0]->Move();
    EXPECT_EQ(Mark(), after) << "a solved knob ignores presses";
    EXPECT_EQ(knobs[0]->number, 2);
    AdvanceTo(solvedAt, 1.65);
    EXPECT_FALSE(back->interactable);
    AdvanceTo(solvedAt, 1.75);
    EXPECT_TRUE(back->interactable);
    // Only z is compared while the drawer slides, since this builder leaves it at the origin
    // rather than at its place in the game. The restore sets the whole open position, which is why
    // all three coordinates are checked after the reload.
    EXPECT_NEAR(lid->LocalPosition().z, 0.14f, 1e-4);
    EXPECT_FALSE(locks::BoxColliderOf(lid)->Enabled());
    Reload();
    ExpectNear(knobs[2]->button->LocalPosition(), {0.3f, 0, 0}, "restored knob");
    EXPECT_FALSE(locks::BoxColliderOf(&knobs[2]->N())->Enabled());
    ExpectNear(lid->LocalPosition(), {0.5270813f, 0.5884488f, 0.14f}, "restored drawer");
}

TEST_F(DialLocks, AKnobOutsideItsFourStopsStaysWhereItIs) {
    Load([this] { BuildKnobs({1}); });
    // Stops run from 0 to 3. A number beyond them must neither wrap round nor be used to look up a
    // slider position.
    knobs[0]->number = 7;
    knobs[0]->Move();
    EXPECT_EQ(knobs[0]->number, 7);
    EXPECT_FALSE(Record().C_Position);
}

TEST_F(DialLocks, TheHatchHandsOverToTheGameClearWithNothingSaved) {
    Load([this] { BuildHatch({1, 3}); });
    back->interactable = true;
    // Four presses bring handle 0 back to 0 and a fifth sets it to its answer 1. Handle 1 then
    // needs three presses to reach 3, and the last of these solves.
    for (int k = 0; k < 4; ++k) handles[0]->Rot();
    EXPECT_EQ(handles[0]->rot, 0) << "four presses come back to orientation 0";
    handles[0]->Rot();
    ExpectAngles(handles[0]->N().LocalEulerAngles(), {0, 0, -90}, "turned at once");
    handles[1]->Rot(), handles[1]->Rot();
    const size_t mark = Mark();
    handles[1]->Rot();
    const double solvedAt = h.engine.Time();
    EXPECT_EQ(EffectsFrom(mark), (std::vector<std::string>{"SE/Metal On Switch", "SE/clear"}));
    EXPECT_FALSE(handles[0]->boxCollider->Enabled());
    EXPECT_FALSE(back->interactable);

    // From here the test follows one fixed timeline: the camera change by 1.05 s, the lid sound
    // and the layer change by 2.25 s, the start of the rise by 3.75 s and the music fade between
    // 6.65 and 6.75 s.
    AdvanceTo(solvedAt, 1.05);
    EXPECT_FALSE(closeUp->ActiveSelf());
    EXPECT_TRUE(rise->ActiveSelf());
    EXPECT_TRUE(rise->Child("block")->ActiveSelf());
    EXPECT_FLOAT_EQ(Last("SE/PButton")->pitch, 1.3f);
    AdvanceTo(solvedAt, 2.25);
    EXPECT_FLOAT_EQ(Last("SE/Replace Glass Lid from Casserole Dish")->pitch, 0.5f);
    // Both the hatch node and a handle below it are checked, so the change of layer has to reach
    // the children.
    EXPECT_EQ(FindAny("Hatch")->layer, host::kNoTapLayer);
    EXPECT_EQ(FindAny("Handle1")->layer, host::kNoTapLayer);
    AdvanceTo(solvedAt, 3.75);
    EXPECT_NEAR(rise->LocalPosition().z, -0.57f, 1e-3) << "the camera moved under the hatch";
    EXPECT_NEAR(rise->LocalPosition().y, 3, 0.05) << "and begins to rise";
    ExpectAngles(rise->LocalEulerAngles(), {-90, 0, 0}, "looking up");
    AdvanceTo(solvedAt, 6.65);
    EXPECT_TRUE(std::none_of(h.sound.calls.begin(), h.sound.calls.end(),
                             [](const auto& c) { return c.kind == "bgm-fade"; }));
    AdvanceTo(solvedAt, 6.75);
    EXPECT_TRUE(std::any_of(h.sound.calls.begin(), h.sound.calls.end(), [](const auto& c) {
        return c.kind == "bgm-fade";
    })) << "GameClear.GC ran";
    EXPECT_FALSE(back->interactable) << "the back button stays off";
    // A save file that does not exist also reads as empty text, so this holds whether no file was
    // written or an empty one.
    EXPECT_EQ(SavedText(), "") << "the last lock records nothing";

    Reload();
    EXPECT_EQ(handles[0]->rot, 0);
    EXPECT_TRUE(handles[0]->boxCollider->Enabled()) << "after a restart the hatch is live again";
}

TEST_F(DialLocks, AHandleIgnoresPressesWhileItsCloseUpIsHidden) {
    // One press would solve this hatch, so an accepted press could not go unnoticed.
    Load([this] { BuildHatch({1}); });
    closeUp->SetActive(false);
    const size_t mark = Mark();
    handles[0]->Rot();
    EXPECT_EQ(handles[0]->rot, 0);
    EXPECT_EQ(Mark(), mark);
}

TEST_F(DialLocks, EightPressesBringALetterRoundTheCycleBackToItself) {
    Load([this] { BuildLetters({"Z"}); });
    // The seventh press shows Z, which is the answer. With the sign unmended that does not solve
    // the box, so the letter can be turned on to A.
    Record().C_EXIT = false;
    std::string seen;
    for (int k = 0; k < 8; ++k) {
        letters[0]->ChangeCharacter();
        seen += letters[0]->text->text;
    }
    EXPECT_EQ(seen, "DEIOTXZA");
    letters[0]->text->text = "Q";
    letters[0]->ChangeCharacter();
    EXPECT_EQ(letters[0]->text->text, "Q") << "a letter outside the cycle stays";
}

TEST_F(DialLocks, TheLetterBoxWaitsForTheSignThenSolvesAndComesBackOpen) {
    Load([this] { BuildLetters({"E", "X"}); });
    back->interactable = true;
    letters[0]->ChangeCharacter(), letters[0]->ChangeCharacter();  // A D E
    for (int k = 0; k < 6; ++k) letters[1]->ChangeCharacter();     // ... X
    EXPECT_EQ(letters[1]->text->text, "X");
    EXPECT_FALSE(Record().C_CI) << "the EXIT sign is not mended";
    // Setting the flag does not solve the box by itself, although both letters match; a press has
    // to check them. Seven presses take the second letter from X round to T, and the eighth
    // returns it to X.
    Record().C_EXIT = true;
    for (int k = 0; k < 7; ++k) letters[1]->ChangeCharacter();
    EXPECT_FALSE(Record().C_CI);
    letters[1]->ChangeCharacter();
    const double solvedAt = h.engine.Time();
    EXPECT_TRUE(SavedTrue("C_CI"));
    EXPECT_FALSE(locks::BoxColliderOf(&letters[0]->N())->Enabled());
    AdvanceTo(solvedAt, 1.05);
    EXPECT_TRUE(back->interactable);
    ExpectNear(lid->LocalPosition(), {0.5f, -0.228f, 0.715f}, "open lid");
    // The builder sets the letters to A again, so the E and X seen next are put there by the
    // restore.
    Reload();
    EXPECT_EQ(letters[0]->text->text, "E");
    EXPECT_EQ(letters[1]->text->text, "X");
    EXPECT_FALSE(locks::BoxColliderOf(&letters[1]->N())->Enabled());
    ExpectAngles(lid->LocalEulerAngles(), {0, 5, 0}, "restored lid");
}
