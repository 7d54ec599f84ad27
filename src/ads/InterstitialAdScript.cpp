/*
 * Loads a full-screen ad on request and polls until it can be shown. The completion is posted to
 * the main thread, where FinishLoad first updates the static state and OnLoaded then starts the Ad
 * sequence if the component still exists. The request flag and the held ad are static, so they are
 * shared by all instances and survive any one of them.
 */
#include "ads/InterstitialAdScript.h"

#include "ads/AdConfig.h"
#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"

bool InterstitialAdScript::iAd = false;
std::shared_ptr<host::FullScreenAd> InterstitialAdScript::_interstitialAd;

InterstitialAdScript::InterstitialAdScript() : adUnitId(AdConfig::Get(kConfigKey)) {}

// Pending completions hold their own copy of the shared flag, so they can still read it after this
// object is gone.
InterstitialAdScript::~InterstitialAdScript() {
    *alive = false;
}

void InterstitialAdScript::Describe(host::Fields& f) {
    f("loading", loading);
}

void InterstitialAdScript::Start() {
    if (iAd && loading) loading->SetActive(true);
}

void InterstitialAdScript::ShowInterstitialAd() {
    if (loading) loading->SetActive(true);
    // The old ad is released before the new load, and the pointer is cleared so that Ad() cannot
    // pick up a destroyed one.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    // Taken now because the completion may run when this component no longer exists to ask for its
    // engine.
    host::Engine& engine = GetEngine();
    // The SDK may complete on a thread of its own: the completion runs on the main thread.
    engine.Ads().LoadInterstitial(
        adUnitId, host::AdRequest{},
        [&engine, self = this, alive = alive](std::shared_ptr<host::FullScreenAd> ad,
                                              std::string error) {
            engine.Post([self, alive, ad = std::move(ad), error = std::move(error)] {
                // Static and run before the alive check, so an ad that arrives late is still kept;
                // self is touched only after that check.
                const bool loaded = FinishLoad(ad, error);
                if (*alive) self->OnLoaded(loaded);
            });
        });
}

bool InterstitialAdScript::FinishLoad(std::shared_ptr<host::FullScreenAd> ad,
                                      const std::string& error) {
    iAd = false;
    if (!ad || !error.empty()) return false;
    _interstitialAd = std::move(ad);
    return true;
}

void InterstitialAdScript::OnLoaded(bool loaded) {
    if (loaded) {
        StartSequence("Ad", Ad());
        return;
    }
    if (loading) loading->SetActive(false);
}

host::Sequence InterstitialAdScript::Ad() {
    for (int i = 0; i < kChecks; ++i) {
        // Waiting comes before checking, so i = 0 is tested after 1 s and i = 14, the last, after
        // 15 s.
        co_await wait;
        if (_interstitialAd && _interstitialAd->CanShowAd()) {
            ClearFadePanel();
            _interstitialAd->Show(nullptr, nullptr);
            if (loading) loading->SetActive(false);
            co_return;
        }
        if (i == kChecks - 1) {
            FadeInScreen();
            if (loading) loading->SetActive(false);
        }
    }
}

HOST_REGISTER_COMPONENT(InterstitialAdScript);

void RequestInterstitialAd() {
    InterstitialAdScript::iAd = true;
}

bool InterstitialAdRequested() {
    return InterstitialAdScript::iAd;
}

// Returns null when the node or its component is absent, in which case no load was started.
InterstitialAdScript* ShowInterstitialAd() {
    host::Node* node = host::Engine::Current().Find("Interstitial Ad");
    InterstitialAdScript* ad = node ? node->Get<InterstitialAdScript>() : nullptr;
    if (ad) ad->ShowInterstitialAd();
    return ad;
}
