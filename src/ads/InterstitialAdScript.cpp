#include "ads/InterstitialAdScript.h"

#include "ads/AdConfig.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "shell/Fade.h"

bool InterstitialAdScript::iAd = false;
std::shared_ptr<host::FullScreenAd> InterstitialAdScript::_interstitialAd;

InterstitialAdScript::InterstitialAdScript() : adUnitId(AdConfig::Get(kConfigKey)) {}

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
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    host::Engine& engine = GetEngine();
    // The SDK may complete on a thread of its own: the completion runs on the main thread.
    engine.Ads().LoadInterstitial(
        adUnitId, host::AdRequest{},
        [&engine, self = this, alive = alive](std::shared_ptr<host::FullScreenAd> ad,
                                              std::string error) {
            engine.Post([self, alive, ad = std::move(ad), error = std::move(error)] {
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
        co_await wait;
        if (_interstitialAd && _interstitialAd->CanShowAd()) {
            if (Fade::instance && Fade::instance->fadePanelCanvas)
                Fade::instance->fadePanelCanvas->alpha = 0;
            _interstitialAd->Show(nullptr, nullptr);
            if (loading) loading->SetActive(false);
            co_return;
        }
        if (i == kChecks - 1) {
            if (Fade::instance) Fade::instance->FadeIn();
            if (loading) loading->SetActive(false);
        }
    }
}

HOST_REGISTER_COMPONENT(InterstitialAdScript);
