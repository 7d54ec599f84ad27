/*
 * Checks that A() swaps an image's picture between the two names held in s, and leaves it
 * unchanged when the picture is neither of them or s has too few entries.
 */
#include <gtest/gtest.h>

#include "host/HeadlessHost.h"
#include "ui/testscript.h"

namespace {

TEST(testscriptTest, ATogglesBetweenTheTwoClearPicturesOnly) {
    host::HeadlessHost h;
    host::Node* node = h.engine.CreateNode("Toggle");
    testscript* t = node->Add<testscript>();
    t->image = node->Add<host::Image>();
    t->s = {"Clear", "Clear1"};
    // Each pair is the picture before the call and the one expected after it.
    const char* const cases[][2] = {
        {"Clear", "Clear1"}, {"Clear1", "Clear"}, {"Other", "Other"}, {"", ""}};
    for (const auto& c : cases) {
        t->image->picture = c[0];
        t->A();
        EXPECT_EQ(t->image->picture, c[1]) << c[0];
    }
    t->s = {"Clear"};  // a short array changes nothing
    t->image->picture = "Clear";
    t->A();
    EXPECT_EQ(t->image->picture, "Clear");
}

}  // namespace
