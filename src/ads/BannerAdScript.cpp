/*
 * Requests a banner on Start and gives it up on OnDestroy. LoadAd creates the view when none is
 * held and reuses it for later loads.
 */
#include "ads/BannerAdScript.h"

#include "ads/AdConfig.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"

BannerAdScript::BannerAdScript() : bannerUnitId(AdConfig::Get("bannerAdUnitId")) {}

void BannerAdScript::Start() {
    LoadAd();
}

void BannerAdScript::OnDestroy() {
    DestroyBanner();
}

void BannerAdScript::LoadAd() {
    if (!bannerView) CreateBanner();
    // Tested again because creation may have left no view.
    if (bannerView) bannerView->LoadAd(host::AdRequest{});
}

void BannerAdScript::CreateBanner() {
    bannerView = GetEngine().Ads().CreateBanner(bannerUnitId, host::BannerPosition::Top);
}

void BannerAdScript::DestroyBanner() {
    // Makes a second call, or one before the first load, do nothing.
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

HOST_REGISTER_COMPONENT(BannerAdScript);
