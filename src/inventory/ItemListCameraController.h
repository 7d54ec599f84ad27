#pragma once
#include <vector>

#include "host/Component.h"
#include "host/EventSystem.h"
#include "host/Math.h"
#include "host/Renderables.h"
#include "host/UI.h"
#include "inventory/ItemNews.h"

class Toast;

// The row of five item slots of the main scene: it shows the model of what each slot holds,
// selects a slot on a tap of its button, opens the item close-up on a second tap and writes the
// item's name under it. Once before the first frame it puts the scene back into the state of the
// saved progress. It also keeps the scene nodes that the tap rules, puzzles and sequences reach
// through the shared instance.
class ItemListCameraController : public host::Component {
    HOST_COMPONENT(ItemListCameraController)
  public:
    static constexpr int kSlotCount = 5;

    // The live item list of the main scene; null while no main scene is loaded.
    static ItemListCameraController* instance;

    host::Node* SetRotHandle = nullptr;
    host::Node* SetRot = nullptr;
    std::vector<host::Node*> SetLadder;
    host::Node* Handle1 = nullptr;
    std::vector<host::Node*> Barrels;
    host::Node* Ladder2 = nullptr;
    host::Node* Item_Ladder2 = nullptr;
    host::Node* Spray = nullptr;
    host::Node* Item_Spray = nullptr;
    host::Node* LightBulb = nullptr;
    host::Node* Item_LightBulb = nullptr;
    host::Node* SetLightBulb = nullptr;
    host::Node* PAxe = nullptr;
    host::Node* Item_PAxe = nullptr;
    host::Node* WornKey3 = nullptr;
    host::Node* Item_WornKey3 = nullptr;
    host::Node* Handle0 = nullptr;
    host::Node* Item_Handlex1 = nullptr;
    host::Node* Item_Handlex2 = nullptr;
    host::Node* Ladder1 = nullptr;
    host::Node* Item_Ladder1 = nullptr;
    host::Node* Ladder0 = nullptr;
    host::Node* Item_Ladder0 = nullptr;
    host::Node* ButtonLid = nullptr;
    host::Node* Driver = nullptr;
    host::Node* Item_Driver = nullptr;
    host::Node* SetPlasticPanel = nullptr;
    host::Node* PlasticPanel = nullptr;
    host::Node* Item_PlasticPanel = nullptr;
    host::Node* HallDark = nullptr;
    host::Light* directionalLight = nullptr;
    host::Node* SetGear0 = nullptr;
    host::Node* SetGear1 = nullptr;
    host::Node* SG2 = nullptr;
    host::Node* SG3 = nullptr;
    host::Node* Gear1 = nullptr;
    host::Node* Gear0 = nullptr;
    host::Node* Item_Gearx1 = nullptr;
    host::Node* Item_Gearx2 = nullptr;
    host::Node* FuseBoxDoor = nullptr;
    host::Node* P4Hint = nullptr;
    host::Node* ABCD = nullptr;
    host::Node* Raft = nullptr;
    host::Node* Item_Raft = nullptr;
    host::Node* PutRaft = nullptr;
    host::Node* WoodenWall = nullptr;
    host::Node* Lantern = nullptr;
    host::Node* Lantern1 = nullptr;
    host::Node* Item_Lantern = nullptr;
    host::Node* MatchBox = nullptr;
    host::Node* Item_MatchBox = nullptr;
    host::Node* Match = nullptr;
    host::Node* Item_Match = nullptr;
    host::Node* Item_MatchB = nullptr;
    host::Node* Item_Match2 = nullptr;
    host::Node* WornKey2b = nullptr;
    host::Node* Item_WornKey2b = nullptr;
    host::Node* Item_WornKey2 = nullptr;
    host::Node* WornKey2a = nullptr;
    host::Node* Item_WornKey2a = nullptr;
    host::Node* BrokenBoard = nullptr;
    host::Node* BrokenBoard1 = nullptr;
    host::Node* BB0 = nullptr;
    host::Node* Item_BB0 = nullptr;
    host::Node* Mesh = nullptr;
    host::Node* Pliers = nullptr;
    host::Node* Item_Pliers = nullptr;
    host::Node* PourFlour = nullptr;
    host::Node* PourFlourCamera = nullptr;
    host::Node* Axe = nullptr;
    host::Node* Item_Axe = nullptr;
    host::Node* Axe1 = nullptr;
    host::Node* Door3Wood = nullptr;
    host::Node* Flour = nullptr;
    host::Node* Item_Flour = nullptr;
    host::Node* Bar = nullptr;
    host::Node* Item_Bar = nullptr;
    host::Node* Room0Door = nullptr;
    host::Node* Snake = nullptr;
    host::Node* R0DLock0 = nullptr;
    host::Node* R0DLock1 = nullptr;
    host::Node* a = nullptr;
    host::Node* WornKey1 = nullptr;
    host::Node* Item_WornKey1 = nullptr;
    host::Node* Coin0 = nullptr;
    host::Node* Item_Coinx1 = nullptr;
    host::Node* Coin1 = nullptr;
    host::Node* Item_Coinx2 = nullptr;
    host::Node* Coin2 = nullptr;
    host::Node* Item_Coinx3 = nullptr;
    host::Node* R0_3 = nullptr;
    host::Node* Rope = nullptr;
    host::Node* Bridge = nullptr;
    host::Node* Knife = nullptr;
    host::Node* Item_Knife = nullptr;
    host::Node* NFHint0 = nullptr;
    host::Node* NFHint1 = nullptr;
    host::Node* NFLid = nullptr;
    host::Node* NFSand0 = nullptr;
    host::Node* NFSand1 = nullptr;
    host::Node* Item_TowelWater = nullptr;
    host::Node* Item_BucketWater = nullptr;
    host::Node* Slingshot = nullptr;
    host::Node* Item_Slingshot = nullptr;
    host::Node* HammerWood = nullptr;
    host::Node* Item_HammerWood = nullptr;
    host::Node* Item_Hammer = nullptr;
    host::Node* HammerHead = nullptr;
    host::Node* Item_HammerHead = nullptr;
    host::Node* WornKey = nullptr;
    host::Node* Item_WornKey = nullptr;
    host::Node* Bucket = nullptr;
    host::Node* Item_Bucket = nullptr;
    host::Node* Towel = nullptr;
    host::Node* Item_Towel = nullptr;
    host::Node* SmallRock = nullptr;
    host::Node* Item_SmallRock = nullptr;
    host::Node* Item_SmallRock1 = nullptr;
    host::Node* Tongs = nullptr;
    host::Node* Item_Tongs = nullptr;
    host::Node* itemCamera = nullptr;
    host::EventSystem* eventsystem = nullptr;
    host::Node* itemZoomCamera = nullptr;
    // Selection flag of each slot: the item of slot k is in hand while itemListBtn[k] is set.
    std::vector<bool> itemListBtn = std::vector<bool>(kSlotCount, false);
    host::Node* backButton = nullptr;
    host::Node* leftButton = nullptr;
    host::Node* rightButton = nullptr;
    host::Image* underButtonPanelB = nullptr;
    host::Color underButtonPanelBColor{0, 0, 0, 1};
    host::Text* itemText = nullptr;
    // Where the list tells what was taken, made or used up (none: nothing is told).
    Toast* toast = nullptr;
    // Highlight of each slot, shown exactly while the slot is selected.
    std::vector<host::Node*> Select = std::vector<host::Node*>(kSlotCount, nullptr);
    // Local position of the item close-up camera for each slot.
    std::vector<host::Vec3> zoomCameraPosition = std::vector<host::Vec3>(kSlotCount);

    void Describe(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows or hides every item model of the strip from the held items. Call it right after
    // every change of an item_ flag (or of C_LanternDoor).
    void RefreshItemList();
    // Opens the item close-up on slot i (0 to 4); the caller writes the name with Description(i).
    void ItemZoom(int i);
    // Writes the name of what slot n holds into itemText, in the device language; a slot
    // number outside 0 to 4 writes nothing.
    void Description(int n);

    // Whether slot k holds at least one item (the water of the towel and the bucket does not
    // count by itself).
    static bool SlotHoldsItem(int k);
    // The item flags of the record that are set, slot by slot.
    static std::vector<ItemFlag> HeldItems();
    // The slot an item belongs to (-1 for a flag that is no item).
    static int SlotOf(ItemFlag item);

  private:
    // Takes the nodes of the shared AwakeScript's three buttons and its UI event system.
    void TakeSharedButtons();
    // Puts every node of the restoration table into the state of the saved progress.
    void RestoreScene();
    // A tap on the button of slot k: selects the slot, or opens the close-up when it is
    // selected already; a slot that holds nothing ignores the tap.
    void TapSlot(int k);
    // Tells the toast what changed in the held items since the last refresh.
    void TellNews();

    std::vector<ItemFlag> held;  // the held items at the last refresh
};

// The gear train behind the fuse box turning without end: each of the item list's gears SG2,
// SetGear0, SG3 and SetGear1 one full turn about its local x axis every 2 s (linear, restarting),
// SG2 and SetGear1 the other way round.
void TurnGearTrain(const ItemListCameraController& list);
