/*
 * Holds input events in arrival order until the engine's next frame takes them. Pointer and Back
 * add to the queue unless an ad overlay is up, in which case they act on the ad at once and queue
 * nothing; Feed empties the queue a step at a time.
 */
#include "desktop/PointerQueue.h"

#include "desktop/DesktopAds.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/UI.h"

void PointerQueue::Pointer(Kind kind, host::Vec2 pixels) {
    if (!ads.OverlayShown()) {
        // The cast needs Kind and Queued to list Down, Up and Move in the same order.
        queue.push_back({static_cast<Queued>(kind), pixels});
        return;
    }
    const int w = engine.GetPlatform().ScreenWidth(), h = engine.GetPlatform().ScreenHeight();
    if (kind == Kind::Up && DesktopAds::CloseButton(w, h).Contains(pixels)) ads.Close();
}

void PointerQueue::Back() {
    if (ads.OverlayShown())
        ads.Close();
    else
        queue.push_back({Queued::Back, {}});
}

bool PointerQueue::PressByName(const std::string& name) {
    host::Node* node = engine.Find(name);
    auto* rt = node ? node->Get<host::RectTransform>() : nullptr;
    if (!rt) return false;
    const host::Vec2 centre = rt->ScreenRect().Center();
    // Going through Pointer means a shown ad takes this press too, though the result is still
    // true.
    Pointer(Kind::Down, centre);
    Pointer(Kind::Up, centre);
    return true;
}

// Stops after one press or release. With Move, Down, Up queued, the first call hands over Move and
// Down, the second Up.
void PointerQueue::Feed(host::Input& input) {
    while (!queue.empty()) {
        const Event e = queue.front();
        queue.pop_front();
        switch (e.kind) {
            case Queued::Move:
                input.QueuePointerMove(e.position);
                continue;
            case Queued::Back:
                input.QueueBackKey();
                continue;
            case Queued::Down:
                input.QueuePointerDown(e.position);
                return;
            case Queued::Up:
                input.QueuePointerUp(e.position);
                return;
        }
    }
}
