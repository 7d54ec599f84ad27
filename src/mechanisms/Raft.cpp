/*
 * Runs the canal trip from Go, which branches on the saved Raft_First flag. The first call locks
 * the back control and starts GO1, which moves the raft, darkens the overlay and unlocks at the
 * end. Later calls skip the ride and set position and darkness directly.
 */
#include "mechanisms/Raft.h"

#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Tween.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(Raft);

using host::Wait;

namespace {
constexpr float kTunnelEnd = -13;
constexpr float kDark = 0.588f;
constexpr double kRide = 6;
}  // namespace

void Raft::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("panel", panel);
    f("pointLight", pointLight);
    f("p4Hint", p4Hint);
}

void Raft::Awake() {
    slip = N().LocalPosition();
}

void Raft::BackToSlip() {
    N().SetLocalPosition(slip);
}

void Raft::Go() {
    ZoomCloseUp(subCamera);
    SaveData& save = SaveData::Instance();
    if (save.Raft_First) {
        // BackToSlip may have moved the raft since the last visit, so the tunnel position is set
        // again.
        N().SetLocalPosition({0, -0.28f, kTunnelEnd});
        if (save.C_Lighting)
            Lighting();
        else
            SetPanelAlpha(kDark);
        return;
    }
    // Saved before the ride, so quitting halfway makes the next visit start at the tunnel end.
    save.Raft_First = true;
    save.Save();
    LockBack(this);
    StartSequence("GO1", GO1());
}

host::Sequence Raft::GO1() {
    SetComponentEnabled(p4Hint, false);
    co_await Wait(1);
    Sound("SE/WalkInWater_Cut");
    host::Tweens::LocalMoveAxis(GetNode(), 2, kTunnelEnd, kRide).SetEase(host::Ease::InOutSine);
    if (panel) host::Tweens::ImageAlpha(panel, kDark, kRide).SetEase(host::Ease::InOutSine);
    // As long as both tweens, so control returns when the raft arrives.
    co_await Wait(kRide);
    UnlockBack(this);
    SetComponentEnabled(p4Hint, true);
}

void Raft::Lighting() {
    if (pointLight) pointLight->SetActive(true);
    SetPanelAlpha(0);
}

void Raft::SetPanelAlpha(float alpha) const {
    if (panel) panel->color = {0, 0, 0, alpha};
}
