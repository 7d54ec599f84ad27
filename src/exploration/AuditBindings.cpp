#include "exploration/AuditBindings.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "exploration/SubCameraController.h"
#include "host/Camera.h"
#include "host/PressHandler.h"
#include "host/ReachabilityAudit.h"

namespace {

template <class Tier>
bool InRules(const std::string& name) {
    for (const TapRule<Tier>& rule : Tier::Rules())
        if (rule.node == name) return true;
    return false;
}

bool AnswersTaps(const host::Node& n) {
    if (n.Get<host::PressHandler>()) return true;
    for (size_t i = 0; i < n.ChildCount(); ++i)
        if (n.ChildAt(i)->Get<host::Camera>()) return true;
    return InRules<SubCameraController>(n.name) || InRules<SubCamera2>(n.name) ||
           InRules<SubCamera3>(n.name);
}

using Mark = host::ReachabilityAudit::ClueMark;
using Marks = std::vector<Mark>;

// One mark per node: `under` + each name.
Marks Each(const std::string& under, std::initializer_list<std::string> names) {
    Marks out;
    for (const std::string& name : names) out.push_back({name, {under + name}});
    return out;
}

// Nodes named `under` + prefix + a number from `first` to `last`, one mark each.
Marks Numbered(const std::string& under, const std::string& prefix, int first, int last,
               int digits = 1) {
    Marks out;
    for (int i = first; i <= last; ++i) {
        std::string n = std::to_string(i);
        n.insert(0, size_t(std::max(0, digits - int(n.size()))), '0');
        out.push_back({prefix + n, {under + prefix + n}});
    }
    return out;
}

// One mark drawn by several nodes (the strokes of a letter).
Mark Joined(const std::string& name, const std::string& under,
            std::initializer_list<std::string> names) {
    Mark m{name, {}};
    for (const std::string& n : names) m.paths.push_back(under + n);
    return m;
}

Marks operator+(Marks a, const Marks& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The marks a player reads for each lock's answer, as docs/world.md's lock table names them.
std::vector<host::ReachabilityAudit::Clue> LockClues() {
    const std::string stakes = "Canal/MooringStakes/", flap = "Cellar/ABCDHinge/ABCD/FlapText/";
    Marks stakeDots;
    for (int stake = 1; stake <= 5; ++stake)
        stakeDots = stakeDots +
                    Numbered(stakes, "MooringStake" + std::to_string(stake) + "Dot", 0, stake - 1);
    Marks barrels;  // each barrel's stone and its white marks, one more per barrel
    for (int b = 0; b <= 5; ++b) {
        const std::string barrel = "Barrel" + std::to_string(b);
        const std::string under = (b < 4 ? "Hall/Chamber/" : "Hall/Basement/") + barrel + "/";
        barrels.push_back({barrel + " stone", {under + "Contents"}});
        for (int m = 0; m <= b; ++m)
            barrels.push_back(
                {barrel + " mark " + std::to_string(m), {under + "Mark" + std::to_string(m)}});
    }
    return {
        {"BoxFormOPanel", Numbered("Canal/OrderTablet/", "TabletNotch", 1, 5)},
        {"BoxFormPPanel", Numbered(stakes, "MooringStake", 1, 5) + stakeDots},
        {"BoxFormNPanel1", Marks{{"I 4", {"Cellar/NFHint1/NFHint1Text"}},
                                 {"II 7", {"Cellar/NFSand1/NFSand1Text"}},
                                 {"III 2", {"Cellar/WoodBox/WoodBoxText"}}}},
        {"MetalBoxSetCoins", Numbered("Canal/CoinBox/CoinBoxLock/CoinLid/", "CoinRecess", 0, 2)},
        {"BoxFormCPanel", Numbered("Canal/Passage/", "ColourJar", 0, 3)},
        {"PositionPanel", Numbered("Mill/Room/PositionPanel/PourFlour/Mountain/", "Heap", 0, 2) +
                              Numbered("Mill/Room/PositionPanel/FlourPlate/", "PlateNotch0", 0, 3) +
                              Numbered("Mill/Room/PositionPanel/FlourPlate/", "PlateNotch1", 0, 3) +
                              Numbered("Mill/Room/PositionPanel/FlourPlate/", "PlateNotch2", 0, 3)},
        {"CharacterInputPanel",
         Each("Mill/Yard/BrokenBoard1/", {"LetterE", "LetterX", "LetterI", "LetterT"})},
        {"BoxFormNPanel", Numbered("Mill/Yard/HorsePlinth/Plate815/", "Digit", 0, 2)},
        {"BoxFormOPanel5", Each("Mill/Yard/Frieze/", {"Plaque0Fox", "Plaque1Frog", "Plaque2Owl",
                                                      "Plaque3Crow", "Plaque4Boar"})},
        {"BoxFormPPanel4",
         Marks{
             Joined("painted A", "Canal/P4Hint/", {"LetterA1", "LetterA2", "LetterA3"}),
             Joined("painted D", "Canal/P4Hint/",
                    {"LetterD1", "LetterD2", "LetterD3", "LetterD4", "LetterD5", "LetterD6"}),
             Joined("flap C", flap, {"FlapGlyph0a", "FlapGlyph0d", "FlapGlyph0e", "FlapGlyph0f"}),
             Joined("flap A", flap,
                    {"FlapGlyph1a", "FlapGlyph1b", "FlapGlyph1c", "FlapGlyph1e", "FlapGlyph1f",
                     "FlapGlyph1g"}),
             Joined("flap d", flap,
                    {"FlapGlyph2b", "FlapGlyph2c", "FlapGlyph2d", "FlapGlyph2e", "FlapGlyph2g"}),
             Joined("flap b", flap,
                    {"FlapGlyph3c", "FlapGlyph3d", "FlapGlyph3e", "FlapGlyph3f", "FlapGlyph3g"})}},
        {"BoxFormCPanel2", Numbered("Mill/Yard/Pennants/", "Pennant", 0, 2)},
        {"SetGears", Each("Mill/Room6/FuseBox/GearTrain/", {"SetGear0Outline", "SetGear1Outline"})},
        {"BoxFormNPanel2", Each("Hall/DigitGrid/", {"Digit01", "Digit12", "Digit20", "Digit33"})},
        {"BoxFormPPanel9", Numbered("Hall/Basement/FishTiles/", "FishTile", 0, 8)},
        {"Push25Panel", Numbered("Hall/Basement/Mosaic/", "Mosaic", 0, 24, 2)},
        {"Order2", Each("Hall/Basement/LampHousing/", {"LensLeft", "LensRight"})},
        {"Color3", barrels},
        {"Order6", Numbered("Hall/Basement/CatShelf/Concrete_Cat1/Diagram/", "PathStep", 1, 6) +
                       Numbered("Hall/Basement/CatShelf/Concrete_Cat1/Diagram/", "Path", 1, 5)},
        {"RotationPanel", Each("Hall/Basement/picture1/", {"HandleL", "HandleR"})},
    };
}

}  // namespace

void BindAudit(host::ReachabilityAudit& audit) {
    audit.answersTaps = AnswersTaps;
    audit.clues = LockClues();
}
