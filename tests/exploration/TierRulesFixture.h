#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "exploration/TapRule.h"
#include "host/Layers.h"
#include "mechanisms/MechanismFixture.h"

// A pick-up: the tapped node, the flag that must be set first (none: always) and the two flags
// that the take sets.
struct TakeCase {
    const char* node;
    bool SaveData::*needs;
    bool SaveData::*item;
    bool SaveData::*done;
};

// The second- and third-tier close-ups for the rule tables: a shown close-up of each tier over
// its parent view, the tapped nodes in a room, and the item list's nodes made on demand.
class TierRulesFixture : public MechanismFixture {
  protected:
    host::Node* parent2 = nullptr;  // the view tier2 opens from
    SubCamera2* tier2 = nullptr;
    host::Node* parent3 = nullptr;  // the opener of tier3 (its camera's parent)
    SubCamera3* tier3 = nullptr;
    host::Node* room = nullptr;

    void SetUp() override {
        MechanismFixture::SetUp();
        parent2 = Make("ParentView");
        parent2->SetActive(false);
        tier2 = Make("Tier2Camera")->Add<SubCamera2>();
        tier2->subcamera = parent2;
        parent3 = Make("Trig_Tier3");
        tier3 = Make("Tier3Camera", parent3)->Add<SubCamera3>();
        tier3->subcamera2 = parent2;
        room = Make("Room");
        h.engine.Frame();  // the scene's first frame: restores done, close-ups hidden
        tier2->N().SetActive(true);
        tier3->N().SetActive(true);
        back->interactable = true;
        h.sound.calls.clear();  // the music of the scene start
    }

    // A node of the room named name (made the first time).
    host::Node* Thing(const std::string& name) {
        if (host::Node* n = room->Child(name)) return n;
        return Make(name, room);
    }

    // The item list's field bound to a node of the room with that name.
    host::Node* Listed(host::Node* ItemListCameraController::*field, const std::string& name) {
        items->*field = Thing(name);
        return items->*field;
    }

    void Tap2(const std::string& name) {
        tier2->selectedNode = Thing(name);
        ApplyTapRules(SubCamera2::Rules(), *tier2);
    }
    void Tap3(const std::string& name) {
        tier3->selectedNode = Thing(name);
        ApplyTapRules(SubCamera3::Rules(), *tier3);
    }

    void Select(int slot) {
        items->itemListBtn.assign(ItemListCameraController::kSlotCount, false);
        items->itemListBtn[slot] = true;
    }

    // The record as the save file holds it now.
    SaveData OnDisk() const {
        SaveData::Flush();
        std::ifstream in(root / "data" / "SaveData");
        std::stringstream text;
        text << in.rdbuf();
        SaveData disk;
        disk.ReadFrom(text.str());
        return disk;
    }

    std::vector<std::string> Played() const { return h.sound.PlayedEffects(); }
    // A node with a close-up camera child named child, whose controller opens from `from`.
    template <class Tier>
    Tier* CameraChild(const std::string& owner, const std::string& child, host::Node* from) {
        host::Node* cam = Make(child, Thing(owner));
        Tier* tier = cam->Add<Tier>();
        if constexpr (std::is_same_v<Tier, SubCamera2>)
            tier->subcamera = from;
        else
            tier->subcamera2 = from;
        cam->SetActive(false);
        return tier;
    }

    // A take in the close-up of `tier` (2 or 3): nothing before its flag, then both flags, the
    // node and what is under it out of play, "SE/GetItem" and the record saved.
    void ExpectTake(const TakeCase& c, int tier) {
        auto tap = [&](const std::string& name) { tier == 2 ? Tap2(name) : Tap3(name); };
        host::Node* node = Thing(c.node);
        host::Node* child = Make("Part", node);
        if (c.needs) {
            tap(c.node);
            EXPECT_FALSE(Record().*c.item) << "taken before " << c.node << " is free";
            EXPECT_TRUE(Played().empty());
            Record().*c.needs = true;
        }
        tap(c.node);
        EXPECT_TRUE(Record().*c.item);
        EXPECT_TRUE(Record().*c.done);
        EXPECT_EQ(node->layer, host::kNoTapLayer);
        EXPECT_EQ(child->layer, host::kNoTapLayer);
        EXPECT_EQ(Played(), std::vector<std::string>{"SE/GetItem"});
        EXPECT_TRUE(OnDisk().*c.item);
    }
};
