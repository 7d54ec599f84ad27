/*
 * Holds the one journal that probes share, and exposes their fields and methods by name.
 */
#include "Probe.h"

#include "host/ComponentRegistry.h"

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Describe(host::Fields& f) {
    f("tag", tag);
    f("count", count);
    f("target", target);
    f("values", values);
    f.Method("Hit", [this] { Hit(); });
    f.Method("HitWith", [this](int n) { HitWith(n); });
}

void Probe::Update() {
    ++count;
    // Written before the callback, so hooks the callback triggers are listed after this entry.
    Journal().push_back(tag + ".Update");
    if (onUpdate) onUpdate();
}

HOST_REGISTER_COMPONENT(Probe);
