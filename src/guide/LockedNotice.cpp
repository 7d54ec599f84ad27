#include "guide/LockedNotice.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"
#include "shell/Language.h"

void LockedNotice::Describe(host::Fields& f) {
    f("notice", notice);
    f("message", message);
    f("en", en);
    f("ja", ja);
    f("seconds", seconds);
    f.Method("Show", [this] { Show(); });
}

void LockedNotice::Show() {
    if (!notice) return;
    if (message) message->SetText(IsJapanese() ? ja : en);
    notice->SetActive(true);
    CancelInvoke("Hide");
    Invoke("Hide", seconds, [this] { notice->SetActive(false); });
}

HOST_REGISTER_COMPONENT(LockedNotice);
