#include "ui/testscript.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"

void testscript::Describe(host::Fields& f) {
    f("image", image);
    f("s", s);
    f.Method("A", [this] { A(); });
}

namespace {

// The picture on show, and the entry of s that replaces it.
struct Toggle {
    const char* shown;
    std::size_t next;
};
constexpr Toggle kToggles[] = {{"Clear", 1}, {"Clear1", 0}};

}  // namespace

void testscript::A() {
    if (!image) return;
    for (const Toggle& t : kToggles) {
        if (image->picture != t.shown) continue;
        if (t.next < s.size()) image->picture = s[t.next];
        return;
    }
}

HOST_REGISTER_COMPONENT(testscript);
