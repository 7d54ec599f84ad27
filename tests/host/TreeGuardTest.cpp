// The engine guards its tree: hooks that run while a node's children are walked (activation,
// destruction) may add children to it — they join at the end of the walk — but cannot move nodes
// in or out of it; nothing reads freed memory.
#include <gtest/gtest.h>

#include <functional>

#include "host/Engine.h"
#include "host/HeadlessHost.h"

using namespace host;

namespace {

// Runs its hook on disable and on destroy.
class Hook : public Component {
    HOST_COMPONENT(Hook)
  public:
    std::function<void(Hook&)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

struct TreeGuard : ::testing::Test {
    HeadlessHost h;
    Node* room = h.engine.CreateNode("Room");
    Node* shelf = room->AddChild("Shelf");
    Hook* hook = shelf->Add<Hook>();
};

}  // namespace

TEST_F(TreeGuard, ChildrenAddedToAParentBeingDestroyedJoinItAndGoWithIt) {
    std::vector<Node*> late;
    hook->onDestroy = [&](Hook& self) {
        // Enough children that the parent's child list must grow while it is walked.
        for (int i = 0; i < 64; ++i) late.push_back(self.GetNode()->Parent()->AddChild("Late"));
    };
    for (int i = 0; i < 3; ++i) room->AddChild("Other");
    h.engine.Destroy(room);  // between frames: at once
    ASSERT_EQ(late.size(), 64u);
    EXPECT_EQ(h.engine.Find("Room"), nullptr);
    EXPECT_EQ(h.engine.Find("Late"), nullptr) << "the late children went with their parent";
}

TEST_F(TreeGuard, ChildrenAddedDuringADeactivationWalkJoinAtItsEndAndFollowTheParent) {
    Node* added = nullptr;
    hook->onDisable = [&](Hook& self) { added = self.GetNode()->Parent()->AddChild("Late"); };
    for (int i = 0; i < 8; ++i) room->AddChild("Other");
    room->SetActive(false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), room);
    EXPECT_EQ(room->ChildAt(room->ChildCount() - 1), added) << "joins at the end of the list";
    EXPECT_FALSE(added->ActiveInHierarchy()) << "it takes the state of its inactive parent";
    room->SetActive(true);
    EXPECT_TRUE(added->ActiveInHierarchy());
    hook->onDisable = nullptr;  // the engine's teardown disables the hook after `added` is gone
}

TEST_F(TreeGuard, MovingANodeOutOfAParentWhoseChildrenAreWalkedIsRefused) {
    Node* box = room->AddChild("Box");
    Node* floor = h.engine.CreateNode("Floor");
    hook->onDisable = [&](Hook&) { box->SetParent(floor); };
    testing::internal::CaptureStderr();
    room->SetActive(false);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(box->Parent(), room);
    EXPECT_EQ(floor->ChildCount(), 0u);
    EXPECT_NE(message.find("Room/Box"), std::string::npos) << message;
    box->SetParent(floor);  // once the walk is over, the move is fine
    EXPECT_EQ(box->Parent(), floor);
}

TEST_F(TreeGuard, ASiblingDestroyedDuringAWalkLeavesAtItsEndAndNoOtherChildIsSkipped) {
    Node* middle = room->AddChild("Middle");
    Node* last = room->AddChild("Last");
    int lastDisabled = 0;
    last->Add<Hook>()->onDisable = [&](Hook&) { ++lastDisabled; };
    middle->Add<Hook>()->onDisable = [&](Hook&) { h.engine.DestroyImmediate(shelf); };
    room->SetActive(false);
    EXPECT_EQ(lastDisabled, 1) << "the walk went on past the destroyed sibling";
    ASSERT_EQ(room->ChildCount(), 2u);
    EXPECT_EQ(room->ChildAt(0), middle);
    EXPECT_EQ(room->ChildAt(1), last);
}
