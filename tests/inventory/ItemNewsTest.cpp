// What the player is told when the held items change: an item taken, two parts that became one
// thing, an item used up, in both languages; and the toast that shows those lines one after
// another, lighting the slot of the item a line tells of.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/TextTable.h"
#include "inventory/ItemListFixture.h"
#include "inventory/ItemNews.h"
#include "ui/Toast.h"

namespace {

using host::SystemLanguage;

// Adds a way to put the record into a given state and to compare two such states, on top of the
// item list the base fixture builds.
class ItemNewsFixture : public ItemListFixture {
  protected:
    void SetUp() override {
        ItemListFixture::SetUp();
        // One frame passes before a test touches the record, so the list has already started when
        // the first flags are set.
        h.engine.Frame();
    }

    // The held items after setting exactly the flags (separated by spaces) on a fresh record.
    std::vector<ItemFlag> Holding(const char* flags) {
        // Without the delete, flags from the previous call would still be set and the result would
        // hold more than was asked for.
        SaveData::Instance().Delete();
        std::istringstream in(flags);
        // Reading from the stream splits at spaces, and an empty string gives no flags at all,
        // which stands for empty hands. A misspelt flag fails here with its name.
        for (std::string flag; in >> flag;) EXPECT_TRUE(Record().SetField(flag, "true")) << flag;
        list->RefreshItemList();
        return ItemListCameraController::HeldItems();
    }

    // Turns two states into the texts told for the step between them. The first list must be taken
    // before the second call, because that call wipes the record. News is worked out from the two
    // lists alone, so the steps in between do not matter.
    std::vector<std::string> Lines(const char* before, const char* after, SystemLanguage lang) {
        const std::vector<ItemFlag> was = Holding(before);
        const std::vector<ItemFlag> now = Holding(after);
        std::vector<std::string> lines;
        for (const ItemNewsLine& line : ItemNews(was, now, *list, lang)) lines.push_back(line.text);
        return lines;
    }
};

// One change and the lines expected for it, in the order they are told. Empty lists mean that the
// change must stay silent.
struct NewsCase {
    const char* name;
    const char* before;
    const char* after;
    std::vector<std::string> english, japanese;
};

// A single change can give more than one line: going from the tongs to the key tells of the key
// first and then of the tongs that are gone. It can also give fewer lines than items, as with the
// two hammer parts that vanish together. The water flag is not a held item of its own, so soaking
// the towel leaves both lists equal.
const NewsCase kNewsCases[] = {
    {"pick-up", "", "item_Tongs", {"Got: Tongs"}, {"火ばさみを手に入れた"}},
    {"key taken with the tongs",
     "item_Tongs",
     "item_WornKey",
     {"Got: Key", "The tongs stay in the fire."},
     {"鍵を手に入れた", "火ばさみは火の中に残った。"}},
    {"hammer made",
     "item_HammerHead",
     "item_HammerHead item_HammerWood",
     {"The stone with a hole and the wood became a hammer."},
     {"穴のあいた石と木の棒でハンマーができた。"}},
    {"slingshot loaded",
     "item_Slingshot",
     "item_Slingshot item_SmallRock",
     {"The small stone sits in the slingshot."},
     {"パチンコに小石をつがえた。"}},
    {"hammer used up: one line for both parts",
     "item_HammerHead item_HammerWood",
     "",
     {"The hammer stays by the broken lid."},
     {"ハンマーは壊したふたのそばに置いた。"}},
    {"second coin: the slot's name",
     "item_Coin0",
     "item_Coin0 item_Coin1",
     {"Got: Coins"},
     {"コインを手に入れた"}},
    {"towel soaked: no news", "item_Towel", "item_Towel item_Towel_Water", {}, {}},
    {"nothing changed", "item_Knife", "item_Knife", {}, {}},
};

TEST_F(ItemNewsFixture, EachChangeIsToldInBothLanguages) {
    for (const NewsCase& c : kNewsCases) {
        EXPECT_EQ(Lines(c.before, c.after, SystemLanguage::English), c.english) << c.name;
        EXPECT_EQ(Lines(c.before, c.after, SystemLanguage::Japanese), c.japanese) << c.name;
    }
}

// A missing row would let an item vanish unseen again.
TEST_F(ItemNewsFixture, EveryItemUsedUpGoesWithALineInBothLanguages) {
    SaveData::Instance().Delete();
    for (std::string_view field : SaveData::FieldNames())
        if (field.rfind("item_", 0) == 0) Record().SetField(field, "true");
    list->RefreshItemList();
    const std::vector<ItemFlag> all = ItemListCameraController::HeldItems();
    // The loop below would pass without checking anything if the list were empty, so a minimum
    // size is required first.
    ASSERT_GT(all.size(), 30u);
    for (ItemFlag item : all)
        for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::Japanese}) {
            // Each item is lost alone here, from a list of one to an empty list. Even one half of
            // a pair must then give exactly one line.
            const std::vector<ItemNewsLine> lines = ItemNews({item}, {}, *list, lang);
            ASSERT_EQ(lines.size(), 1u) << "slot " << ItemListCameraController::SlotOf(item);
            // Searching backwards from position 0 tests just the beginning of the text, so a line
            // that starts like a text key fails.
            EXPECT_EQ(lines[0].text.rfind("item.", 0), std::string::npos) << lines[0].text;
            EXPECT_FALSE(lines[0].slot);
        }
}

TEST_F(ItemNewsFixture, TheToastShowsTheLinesOneAfterAnotherAndLightsTheItemsSlot) {
    host::Node* node = h.engine.CreateNode("Toast");
    node->SetActive(false);  // awakes with its fields set, as from a scene
    auto* toast = node->Add<Toast>();
    toast->banner = node->AddChild("Banner");
    toast->text = toast->banner->AddChild("Text")->Add<host::Text>();
    for (int k = 0; k < 5; ++k) toast->marks.push_back(node->AddChild("Mark"));
    // The list gets its toast before the node is switched on, so both ends are connected when the
    // first news arrives.
    list->toast = toast;
    node->SetActive(true);
    h.engine.Frame();
    EXPECT_FALSE(toast->banner->ActiveSelf()) << "nothing to tell at the start";

    // Both refreshes happen without a frame between them, so the toast has to queue. The first
    // brings one line for the tongs, the second two more for the key and the tongs left behind,
    // which makes three lines waiting in order.
    Record().item_Tongs = true;
    list->RefreshItemList();
    Record().item_Tongs = false;
    Record().item_WornKey = true;
    list->RefreshItemList();
    std::vector<std::string> shown;
    std::vector<int> marks;  // the one mark shown, -1 none
    std::vector<double> times;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        // A step is recorded only when the text differs from the last one seen. The first pass
        // always records, because nothing has been seen yet.
        if (shown.empty() || shown.back() != toast->Current()) {
            shown.push_back(toast->Current());
            times.push_back(h.engine.Time());
            // Stays -1 when no mark is lit and becomes 99 when a second lit one is found, so two
            // marks at once can never look like a valid slot.
            int shownMark = -1;
            for (int k = 0; k < 5; ++k)
                if (toast->marks[k]->ActiveSelf()) shownMark = shownMark == -1 ? k : 99;
            marks.push_back(shownMark);
            // The banner must be visible exactly while there is a text, so it has to go away with
            // the final empty line.
            EXPECT_EQ(toast->banner->ActiveSelf(), !shown.back().empty());
            EXPECT_EQ(toast->text->text, shown.back());
        }
        h.engine.Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Got: Tongs", "Got: Key",
                                               "The tongs stay in the fire.", ""}));
    // Tongs and key both belong to slot 0, so the first two lines light the same mark. The line
    // about the lost tongs and the silence after it light none.
    EXPECT_EQ(marks, (std::vector<int>{0, 0, -1, -1}));
    // Four entries are required before they are indexed below. Fewer would mean that the last line
    // had not ended within the frames run.
    ASSERT_EQ(times.size(), 4u);
    // Half as long while more lines wait, the last line its whole time.
    EXPECT_NEAR(times[1] - times[0], 1.1, 0.05);
    EXPECT_NEAR(times[2] - times[1], 1.1, 0.05);
    EXPECT_NEAR(times[3] - times[2], 2.2, 0.05);
}

}  // namespace
