/*
 * Runs the banner and the ad start-up component in a headless engine whose ad service counts what
 * it creates, destroys and initializes. The tests run frames before they look at the banner view
 * or the counters.
 */
#include <gtest/gtest.h>

#include "ads/AdConfig.h"
#include "ads/AdsStartup.h"
#include "ads/BannerAdScript.h"
#include "host/HeadlessHost.h"

namespace {

TEST(BannerAdTest, BannerLivesAsLongAsItsNode) {
    host::HeadlessHost h;
    host::Node* node = h.engine.CreateNode("Banner");
    auto* banner = node->Add<BannerAdScript>();
    EXPECT_EQ(banner->bannerUnitId, AdConfig::ReadFile(AdConfig::DefaultFile(), "bannerAdUnitId"));
    // Two empty strings would also be equal, so the match above needs this check.
    EXPECT_FALSE(banner->bannerUnitId.empty());
    h.engine.Frame();
    ASSERT_NE(banner->bannerView, nullptr);
    EXPECT_TRUE(banner->bannerView->IsShown());
    banner->LoadAd();  // a second load keeps the banner
    EXPECT_EQ(h.ads.bannersCreated, 1);
    h.engine.DestroyImmediate(node);
    EXPECT_EQ(h.ads.bannersDestroyed, 1);

    host::Node* again = h.engine.CreateNode("Banner");
    auto* second = again->Add<BannerAdScript>();
    h.engine.Frame();
    EXPECT_EQ(h.ads.bannersCreated, 2);
    EXPECT_NE(second->bannerView, nullptr);
}

TEST(BannerAdTest, FailedBannerShowsNothing) {
    host::HeadlessHost h;
    h.ads.settings.fill = false;
    auto* banner = h.engine.CreateNode("Banner")->Add<BannerAdScript>();
    h.engine.Frame();
    // A load without fill still leaves a view object; IsShown tells the difference.
    ASSERT_NE(banner->bannerView, nullptr);
    EXPECT_FALSE(banner->bannerView->IsShown());
}

TEST(BannerAdTest, AdsStartupInitializesTheSdkOnce) {
    host::HeadlessHost h;
    h.engine.CreateNode("Ads")->Add<AdsStartup>();
    // A simulated second covers many frames, so initializing per frame would push the count past
    // 1.
    h.engine.Advance(1);
    EXPECT_EQ(h.ads.initializeCalls, 1);
}

}  // namespace
