/*
 * Opens and closes a lid with tweens, counts the openings and shows them on a label. Opening is a
 * sequence whose second wait lasts as long as its tweens, while closing starts its tweens and
 * returns at once.
 */
#include "host/DemoBox.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "host/UI.h"

namespace host {

void DemoBox::Describe(Fields& f) {
    f("lid", lid);
    f("label", label);
    f("opened", opened);
    f.Method("Open", [this] { Open(); });
    f.Method("Close", [this] { Close(); });
}

void DemoBox::Open() {
    // A running sequence blocks a second one, so presses during the opening neither restart it nor
    // count twice.
    if (RunningSequences() > 0 || !lid) return;
    StartSequence("OpenLid", OpenLid());
}

Sequence DemoBox::OpenLid() {
    GetEngine().Sound().PlaySE("SE/putting1", 1, 0, 1);
    co_await Wait(0.5);
    Tweens::LocalRotate(lid, {-110, 0, 0}, 1).SetEase(Ease::InOutSine);
    Tweens::LocalMoveAxis(lid, 1, lid->LocalPosition().y + 0.2f, 1);
    co_await Wait(1);
    ++opened;
    if (label) label->SetText("Opened " + std::to_string(opened));
    GetEngine().Sound().PlaySE("SE/clear", 1, 0, 1);
}

void DemoBox::Close() {
    if (!lid) return;
    Tweens::LocalRotate(lid, {0, 0, 0}, 0.5);
    Tweens::LocalMoveAxis(lid, 1, 0.55f, 0.5);
    if (label) label->SetText("Closed");
}

HOST_REGISTER_COMPONENT(DemoBox);

}  // namespace host
