#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/Fields.h"
#include "host/Node.h"

// A picture of a viewer, named through one of the viewer's picture fields: a list field with the
// index of the entry, or a single field.
template <class Owner>
struct PictureRef {
    std::vector<std::string> Owner::*list = nullptr;
    std::string Owner::*single = nullptr;
    std::size_t index = 0;

    // The picture's name as the scene set it; empty when the list is shorter.
    const std::string& Name(const Owner& owner) const {
        static const std::string none;
        if (single) return owner.*single;
        const std::vector<std::string>& pictures = owner.*list;
        return index < pictures.size() ? pictures[index] : none;
    }
};

template <class Owner>
constexpr PictureRef<Owner> Pic(std::vector<std::string> Owner::*list, std::size_t index) {
    return PictureRef<Owner>{list, nullptr, index};
}

template <class Owner>
constexpr PictureRef<Owner> Pic(std::string Owner::*single) {
    return PictureRef<Owner>{nullptr, single, 0};
}

// Position of the picture named `name` in a cyclic sequence of pictures; none when the name is
// not in it. nameOf gives the name of an entry.
template <class Entry, class NameOf>
std::optional<std::size_t> FindInSequence(std::span<const Entry> sequence, const std::string& name,
                                          NameOf nameOf) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < sequence.size(); ++i)
        if (nameOf(sequence[i]) == name) return i;
    return std::nullopt;
}

// The page counter of a viewer: "2/4" for the second of four pictures.
inline std::string PageLabel(std::size_t index, std::size_t count) {
    return std::to_string(index + 1) + "/" + std::to_string(count);
}

// The menu's hint or answer button: the viewer in place of the menu when the step is unlocked,
// else the ad dialog that offers the unlock.
inline void OpenViewerOrAdDialog(bool unlocked, host::Node* menu, host::Node* viewer,
                                 host::Node* adDialog) {
    if (unlocked) {
        if (menu) menu->SetActive(false);
        if (viewer) viewer->SetActive(true);
    } else if (adDialog) {
        adDialog->SetActive(true);
    }
}

// The picture fields that both viewers carry, one per step, in the order the scene lists them.
// Only the answer viewer has the wet towel and the filled bucket (after wNFLid).
template <class Viewer>
void DescribeStepPictures(host::Fields& f, Viewer& v) {
    f("wRotation", v.wRotation);
    f("wSetRotHandle", v.wSetRotHandle);
    f("wSetLadder", v.wSetLadder);
    f("wOrder6", v.wOrder6);
    f("wColor3", v.wColor3);
    f("wBarrels", v.wBarrels);
    f("wLadder2", v.wLadder2);
    f("wLever", v.wLever);
    f("wOrder2", v.wOrder2);
    f("wSetLightBulb", v.wSetLightBulb);
    f("wPush25", v.wPush25);
    f("wPAxe", v.wPAxe);
    f("wHandle0", v.wHandle0);
    f("wLadder1", v.wLadder1);
    f("wLadder0", v.wLadder0);
    f("wPush9", v.wPush9);
    f("wDewater", v.wDewater);
    f("wButtonLid", v.wButtonLid);
    f("wNumber2", v.wNumber2);
    f("wSetPlasticPanel", v.wSetPlasticPanel);
    f("wPlasticPanel", v.wPlasticPanel);
    f("wSetGears", v.wSetGears);
    f("wColor2", v.wColor2);
    f("wGear0", v.wGear0);
    f("wPDoor", v.wPDoor);
    f("wPush4", v.wPush4);
    f("wABCD", v.wABCD);
    f("wLighting", v.wLighting);
    f("wPutRaft", v.wPutRaft);
    f("wWoodenWall", v.wWoodenWall);
    f("wLantern", v.wLantern);
    f("wLanternDoor", v.wLanternDoor);
    f("wOrder5", v.wOrder5);
    f("wNumber", v.wNumber);
    f("wCI", v.wCI);
    f("wEXIT", v.wEXIT);
    f("wMesh", v.wMesh);
    f("wPosition", v.wPosition);
    f("wPourFlour", v.wPourFlour);
    f("wAxe", v.wAxe);
    f("wDoor3", v.wDoor3);
    f("wColor", v.wColor);
    f("wBB0", v.wBB0);
    f("wBar", v.wBar);
    f("wR5DL", v.wR5DL);
    f("wR0DL", v.wR0DL);
    f("wSnake", v.wSnake);
    f("wCoinBox", v.wCoinBox);
    f("wCoin2", v.wCoin2);
    f("wBridge", v.wBridge);
    f("wNumberF", v.wNumberF);
    f("wNFHint", v.wNFHint);
    f("wNFBucket", v.wNFBucket);
    f("wNFLid", v.wNFLid);
    if constexpr (requires { v.wBucket_Water; }) {
        f("wBucket_Water", v.wBucket_Water);
        f("wTowel_Water", v.wTowel_Water);
    }
    f("wPush", v.wPush);
    f("wOrder", v.wOrder);
    f("wCoin1", v.wCoin1);
    f("wHammerWood", v.wHammerWood);
    f("wDoor1", v.wDoor1);
    f("wWornKey", v.wWornKey);
    f("wCoin0", v.wCoin0);
    f("wBucket", v.wBucket);
    f("wTowel", v.wTowel);
    f("wSmallRock", v.wSmallRock);
    f("wTongs", v.wTongs);
}
