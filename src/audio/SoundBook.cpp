/*
 * Ties sound names to synthesis recipes in one constexpr table and gives two ways into it, the
 * whole table as a span or a search for one name. A recipe holds numbers alone; the sound itself
 * is made elsewhere from its family and tuning. The table has static storage and is never changed,
 * so spans and pointers into it stay valid for the whole run and nobody frees them. Loops stands
 * apart from the table: it answers for a family, whatever names use it.
 */
#include "audio/SoundBook.h"

#include <algorithm>
#include <array>

namespace audio {

namespace {

using F = Family;

// name, {family, seconds, pitch, count, bright}
constexpr std::array kBook = {
    NamedRecipe{"BGM/Ruins of Green", {F::Music, 64, 1, 1, 0.5f}},
    // metal
    NamedRecipe{"SE/Large Metal Sword Hits Metal Shield", {F::MetalHit, 1.6f, 1.3f, 1, 0.9f}},
    NamedRecipe{"SE/Remove Lid from Metal Garbage Can", {F::MetalHit, 1.0f, 0.8f, 2, 0.6f}},
    NamedRecipe{"SE/putting_a_frying_pan", {F::MetalHit, 0.9f, 0.6f, 1, 0.4f}},
    NamedRecipe{"SE/se_kinzoku04", {F::MetalHit, 1.0f, 1.6f, 1, 0.7f}},
    NamedRecipe{"SE/knock_metal_door4", {F::MetalHit, 1.2f, 0.45f, 3, 0.35f}},
    NamedRecipe{"SE/Metal rod_concrete_low tone", {F::MetalHit, 1.2f, 0.35f, 1, 0.3f}},
    NamedRecipe{"SE/jara", {F::MetalHit, 0.8f, 3.0f, 7, 0.8f}},
    NamedRecipe{"SE/Metal door cant open", {F::MetalRattle, 0.7f, 1, 4, 0.5f}},
    NamedRecipe{"SE/Metal door open 2", {F::MetalCreak, 1.6f, 0.8f, 1, 0.5f}},
    NamedRecipe{"SE/Rust1", {F::MetalCreak, 1.2f, 1.2f, 0, 0.6f}},
    NamedRecipe{"SE/Hinge squeak 1", {F::MetalCreak, 0.8f, 1.8f, 0, 0.7f}},
    // latches and clicks
    NamedRecipe{"SE/Clicking metal latch", {F::Latch, 0.35f, 1, 2, 0.6f}},
    NamedRecipe{"SE/Small metal click", {F::Latch, 0.2f, 1.4f, 1, 0.7f}},
    NamedRecipe{"SE/Insert metal part", {F::Latch, 0.35f, 0.7f, 2, 0.4f}},
    NamedRecipe{"SE/Lever", {F::Latch, 0.5f, 0.55f, 3, 0.4f}},
    NamedRecipe{"SE/Metal On Switch", {F::Latch, 0.25f, 0.9f, 1, 0.5f}},
    NamedRecipe{"SE/se_kinko_kagi01", {F::Latch, 0.5f, 1.1f, 3, 0.6f}},
    NamedRecipe{"SE/turning_a_lock2", {F::Latch, 0.45f, 1.2f, 4, 0.55f}},
    NamedRecipe{"SE/Remove Screw Top Off Metal Flashlight Cut", {F::Latch, 0.6f, 1.6f, 5, 0.7f}},
    NamedRecipe{"SE/Deodorant-spray-can-lid-open-01 Cut", {F::Latch, 0.2f, 0.8f, 1, 0.3f}},
    NamedRecipe{"SE/SuihankiClose", {F::Latch, 0.3f, 0.6f, 2, 0.3f}},
    // buttons and switches
    NamedRecipe{"SE/PButton", {F::Button, 0.15f, 1, 1, 0.5f}},
    NamedRecipe{"SE/button01a", {F::Button, 0.15f, 1.2f, 1, 0.6f}},
    NamedRecipe{"SE/click_1", {F::Button, 0.1f, 1.5f, 1, 0.7f}},
    NamedRecipe{"SE/Double Down Click", {F::Button, 0.25f, 1.1f, 2, 0.5f}},
    NamedRecipe{"SE/Push Button Light Switch", {F::Button, 0.2f, 0.8f, 2, 0.4f}},
    // wood
    NamedRecipe{"SE/wood", {F::WoodKnock, 0.35f, 1, 1, 0.5f}},
    NamedRecipe{"SE/Putting a wooden object", {F::WoodKnock, 0.35f, 0.8f, 1, 0.4f}},
    NamedRecipe{"SE/putting1", {F::WoodKnock, 0.3f, 1.2f, 1, 0.45f}},
    NamedRecipe{"SE/Wood switch", {F::WoodKnock, 0.2f, 1.6f, 1, 0.6f}},
    NamedRecipe{"SE/Doka", {F::WoodKnock, 0.45f, 0.5f, 1, 0.25f}},
    NamedRecipe{"SE/Small wooden bridge falls over", {F::WoodKnock, 1.0f, 0.7f, 4, 0.35f}},
    NamedRecipe{"SE/OldDoor", {F::WoodCreak, 1.4f, 0.8f, 1, 0.4f}},
    NamedRecipe{"SE/openwood", {F::WoodCreak, 0.8f, 1.1f, 1, 0.5f}},
    NamedRecipe{"SE/OpenBox", {F::WoodCreak, 0.5f, 1.3f, 1, 0.5f}},
    NamedRecipe{"SE/Break wood 1", {F::WoodBreak, 0.8f, 1, 1, 0.6f}},
    NamedRecipe{"SE/Dresser-drawer-opening-03", {F::DrawerSlide, 0.7f, 1, 1, 0.4f}},
    NamedRecipe{"SE/Wood drawer open", {F::DrawerSlide, 0.6f, 1.2f, 1, 0.45f}},
    NamedRecipe{"SE/PullOut", {F::DrawerSlide, 0.4f, 1.6f, 1, 0.6f}},
    // stone
    NamedRecipe{"SE/Wall", {F::StoneScrape, 1.8f, 0.7f, 1, 0.35f}},
    NamedRecipe{"SE/Place a concrete block on a concrete floor", {F::StoneThud, 0.5f, 1, 1, 0.4f}},
    NamedRecipe{"SE/PutBlock", {F::StoneThud, 0.45f, 1.2f, 1, 0.45f}},
    NamedRecipe{"SE/hardstep", {F::StoneThud, 0.3f, 1.4f, 1, 0.5f}},
    NamedRecipe{"SE/kick2", {F::StoneThud, 0.4f, 0.8f, 1, 0.3f}},
    NamedRecipe{"SE/Break the concrete block with a pickaxe", {F::StoneBreak, 1.4f, 1, 1, 0.6f}},
    // water
    NamedRecipe{"SE/Water-bucket-emptying-01Cut", {F::WaterPour, 1.6f, 1, 1, 0.5f}},
    NamedRecipe{"SE/Gas Sloshing in Plastic Can Cut", {F::Wading, 0.9f, 1.4f, 2, 0.4f}},
    NamedRecipe{"SE/Water-stream-in-park-01_Cut", {F::WaterStream, 4, 1, 1, 0.6f}},
    NamedRecipe{"SE/Water-rippling-02_Cut", {F::WaterRipple, 4, 1, 1, 0.4f}},
    NamedRecipe{"SE/WaterSurfacing", {F::Splash, 1.0f, 1, 1, 0.5f}},
    NamedRecipe{"SE/WalkInWater_Cut", {F::Wading, 1.2f, 1, 2, 0.5f}},
    // fire, air
    NamedRecipe{"SE/Fire", {F::Fire, 4, 1, 1, 0.5f}},
    NamedRecipe{"SE/snake-hiss-95241", {F::Hiss, 1.3f, 1, 1, 0.7f}},
    NamedRecipe{"SE/sprayer1", {F::Spray, 0.6f, 1, 2, 0.6f}},
    // cloth, paper, glass, rope
    NamedRecipe{"SE/Clothes2", {F::Cloth, 0.7f, 1, 2, 0.5f}},
    NamedRecipe{"SE/polishing1", {F::Cloth, 0.9f, 1.2f, 3, 0.55f}},
    NamedRecipe{"SE/Swipe", {F::Cloth, 0.25f, 1, 1, 0.4f}},
    NamedRecipe{"SE/Slapping", {F::Cloth, 0.2f, 0.7f, 1, 0.3f}},
    NamedRecipe{"SE/PourFlour", {F::Cloth, 1.4f, 0.8f, 1, 0.35f}},
    NamedRecipe{"SE/Wallet", {F::Paper, 0.5f, 0.8f, 1, 0.4f}},
    NamedRecipe{"SE/Glass-cup-set-down-01", {F::Glass, 0.8f, 1.2f, 1, 0.7f}},
    NamedRecipe{"SE/Replace Glass Lid from Casserole Dish", {F::Glass, 1.1f, 0.8f, 2, 0.6f}},
    NamedRecipe{"SE/Cut the rope", {F::RopeCut, 0.5f, 1, 1, 0.6f}},
    NamedRecipe{"SE/snapping1", {F::RopeCut, 0.3f, 1.4f, 1, 0.7f}},
    // the game's own signals
    NamedRecipe{"SE/GetItem", {F::PickUp, 0.6f, 1, 3, 0.6f}},
    NamedRecipe{"SE/clear", {F::Chime, 1.6f, 1, 4, 0.6f}},
    NamedRecipe{"SE/ClockTowerCut2_fade", {F::Bell, 3.5f, 1, 2, 0.5f}},
    NamedRecipe{"SE/img11GameClear", {F::Fanfare, 3.5f, 1, 1, 0.6f}},
};

}  // namespace

// The span is a view of the table, not a copy, so calling this costs nothing and the entries come
// in the order they are written above.
std::span<const NamedRecipe> SoundBook() {
    return kBook;
}

// Scans from the top and compares whole strings, so case, spaces and the folder prefix all count:
// "SE/wood" finds its WoodKnock recipe, while "wood" and "SE/Wood" find nothing. If a name were
// entered twice, the first entry would win and the second would never be reached.
const Recipe* FindRecipe(std::string_view name) {
    const auto it = std::find_if(kBook.begin(), kBook.end(),
                                 [&](const NamedRecipe& r) { return r.name == name; });
    // The pointer leads into the static table, so a caller may hold on to it. An unknown name is
    // an ordinary result, not an error, and callers have to test for null before they read the
    // recipe.
    return it == kBook.end() ? nullptr : &it->recipe;
}

// Naming a family here is a promise about how it is drawn: its level must hold steady up to the
// end of the buffer, because the renderer blends the extra tail into the start. A family that dies
// away, such as a struck bell, would leave a dip at the join. A family left out gets its two ends
// faded to silence instead, even when the caller asks for a loop.
bool Loops(Family family) {
    return family == F::WaterStream || family == F::WaterRipple || family == F::Fire ||
           family == F::Music;
}

}  // namespace audio
