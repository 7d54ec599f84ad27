#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/AdsSdk.h"
#include "host/UI.h"

// The simulated ads SDK with the desktop's presentation: a shown interstitial or rewarded ad
// covers the screen with a countdown; when it ends a rewarded ad grants its reward and the close
// button appears. Loaded banners show as a strip at the top. Delays and failures come from the
// "simulatedAds" object of assets/config.json.
class DesktopAds : public host::SimulatedAdsSdk {
  public:
    DesktopAds();
    double countdownSeconds = 5;

    // Reads the "simulatedAds" settings; a missing file or key keeps the defaults. False (with
    // the reason) when the file is not a JSON object or a setting has the wrong type.
    bool LoadConfig(const std::string& file, std::string& error);
    bool ParseConfig(const std::string& text, std::string& error);

    void Tick(double now) override;
    std::shared_ptr<host::BannerView> CreateBanner(const std::string& unitId,
                                                   host::BannerPosition position) override;

    bool OverlayShown() const { return shown; }
    bool OverlayRewarded() const { return rewarded; }
    // Whole seconds left on the countdown (0 once it has run out).
    int SecondsLeft() const;
    bool CanClose() const { return shown && SecondsLeft() == 0; }
    // Closes the overlay once the countdown is over; false while it runs.
    bool Close();
    bool BannerShown() const;

    // Where the overlay's close button and the banner sit on a screen of w x h pixels.
    static host::Rect CloseButton(int width, int height);
    static host::Rect BannerStrip(int width, int height);

  private:
    void Present(bool rewardedAd, std::function<void()> onReward, std::function<void()> onClosed);

    bool shown = false;
    bool rewarded = false;
    bool rewardGiven = false;
    double endsAt = 0;
    std::function<void()> onReward, onClosed;
    std::vector<std::weak_ptr<host::BannerView>> banners;
};
