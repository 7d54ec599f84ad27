#pragma once
#include <memory>
#include <string>

#include "host/AdsSdk.h"
#include "host/Component.h"
#include "host/Fields.h"

// The full-screen ad after a return to the title with the home button. The home button raises
// iAd, the fade hands over to ShowInterstitialAd once the title has faded in, and every finished
// load clears iAd. A loaded ad is shown at the first whole second at which it is ready, at most
// 15 s after the load; otherwise the title is faded in and the loading indicator hidden.
class InterstitialAdScript : public host::Component {
    HOST_COMPONENT(InterstitialAdScript)
  public:
    // Seconds between two readiness checks, and the number of checks.
    static constexpr double kWaitSeconds = 1;
    static constexpr int kChecks = 15;
    // Key of the ad-unit identifier in assets/config.json.
    static constexpr const char* kConfigKey = "interstitialAdUnitId";

    // An interstitial is due (raised by the home button, cleared when a load finishes).
    static bool iAd;
    // The last loaded interstitial; it outlives scene loads.
    static std::shared_ptr<host::FullScreenAd> _interstitialAd;

    host::Node* loading = nullptr;  // loading indicator shown while the ad is fetched

    InterstitialAdScript();
    ~InterstitialAdScript() override;

    void Describe(host::Fields& f) override;
    void Start() override;

    // Shows the loading indicator, destroys the held ad and loads a new one.
    void ShowInterstitialAd();

  private:
    // The load completion, on the main thread: clears iAd and keeps a loaded ad (even when the
    // title scene has gone meanwhile); true when an ad came.
    static bool FinishLoad(std::shared_ptr<host::FullScreenAd> ad, const std::string& error);
    // The part of the completion that needs this component: wait for the ad, or give up.
    void OnLoaded(bool loaded);
    host::Sequence Ad();

    const std::string adUnitId;
    const host::Wait wait{kWaitSeconds};
    // False once this component is gone; completions that arrive later skip its part.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
