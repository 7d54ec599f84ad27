/*
 * Checks what AwakeScript::instance offers once the main scene is up: a back button that starts
 * disabled, and two signs of which the platform language picks one. The language is set before the
 * scene is entered.
 */
#include <gtest/gtest.h>

#include "shell/AwakeScript.h"
#include "shell/ShellFixture.h"

namespace {

using AwakeScriptTest = ShellFixture;

TEST_F(AwakeScriptTest, MainSceneStartsWithTheBackButtonOffAndTheSignOfTheLanguage) {
    h.platform.language = host::SystemLanguage::Japanese;
    EnterMainScene();
    AwakeScript* shared = AwakeScript::instance;
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(shared->backButton, nullptr);
    EXPECT_FALSE(shared->backButton->interactable);
    // Ends the test on a wrong count, so the indexing below stays in range.
    ASSERT_EQ(shared->tmp.size(), 2u);
    EXPECT_TRUE(shared->tmp[0]->ActiveSelf());
    EXPECT_FALSE(shared->tmp[1]->ActiveSelf());
}

TEST_F(AwakeScriptTest, OtherLanguagesShowTheSecondSign) {
    h.platform.language = host::SystemLanguage::Other;
    EnterMainScene();
    EXPECT_FALSE(AwakeScript::instance->tmp[0]->ActiveSelf());
    EXPECT_TRUE(AwakeScript::instance->tmp[1]->ActiveSelf());
}

TEST_F(AwakeScriptTest, EachLoadOfTheMainSceneInstallsItsOwnInstance) {
    EnterMainScene();
    Press("HomeButton");
    RunFor(0.3);
    // Leaving must clear the pointer, so the one found later comes from the second load.
    EXPECT_EQ(AwakeScript::instance, nullptr);
    RunFor(3);
    Press("LoadGame");
    RunFor(1);
    ASSERT_NE(AwakeScript::instance, nullptr);
    EXPECT_TRUE(AwakeScript::instance->IsLive());
}

}  // namespace
