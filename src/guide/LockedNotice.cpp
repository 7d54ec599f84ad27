/*
 * Shows a localized message for a while through one timer named Hide.
 */
#include "guide/LockedNotice.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"
#include "host/TextTable.h"

void LockedNotice::Describe(host::Fields& f) {
    f("notice", notice);
    f("message", message);
    f("key", key);
    f("seconds", seconds);
    f.Method("Show", [this] { Show(); });
}

void LockedNotice::Show() {
    if (!notice) return;
    if (message) message->SetText(host::Localized(key));
    notice->SetActive(true);
    // Otherwise a timer left from an earlier tap would hide the new notice too soon.
    CancelInvoke("Hide");
    Invoke("Hide", seconds, [this] { notice->SetActive(false); });
}

HOST_REGISTER_COMPONENT(LockedNotice);
