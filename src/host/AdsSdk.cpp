/*
 * Imitates an ads SDK on the clock that Tick passes in: After queues work with a due time and Tick
 * runs it, so loads and unpresented shows finish only as the clock advances. Load makes an ad or
 * an error from the settings and hands it over through Deliver; the ad's Show uses the same queue
 * for its callbacks. Ads and banners hold a reference to the SDK, which must outlive them.
 */
#include "host/AdsSdk.h"

#include <thread>

#include "host/DueItems.h"

namespace host {

namespace {

class SimulatedFullScreenAd : public FullScreenAd {
  public:
    SimulatedFullScreenAd(SimulatedAdsSdk& sdk, bool rewarded, double readyAt)
        : sdk(sdk), rewarded(rewarded), readyAt(readyAt) {}
    bool CanShowAd() const override {
        // One showing per ad. A negative readyAt means never ready, and the 1e-9 absorbs rounding
        // when the clock lands on readyAt.
        return !destroyed && !shown && readyAt >= 0 && sdk.Now() + 1e-9 >= readyAt;
    }
    void Show(std::function<void()> onReward, std::function<void()> onClosed) override {
        if (!CanShowAd()) return;
        // Set before any callback can run, so a second Show does nothing.
        shown = true;
        ++sdk.shows;
        sdk.Log(rewarded ? "rewarded-show" : "interstitial-show");
        // A presenter takes over both callbacks, and settings.reward and showSeconds no longer
        // apply.
        if (sdk.presenter) {
            sdk.presenter(rewarded, std::move(onReward), std::move(onClosed));
            return;
        }
        const bool grant = rewarded && sdk.settings.reward;
        // The queued closure holds the SDK instead of this, since the ad may be released before it
        // runs.
        SimulatedAdsSdk& s = sdk;
        const bool isRewarded = rewarded;
        sdk.After(sdk.settings.showSeconds, [&s, grant, isRewarded, onReward, onClosed] {
            // The reward comes before the close, so a close handler can already know of it.
            if (grant && onReward) s.Deliver(onReward);
            if (onClosed) s.Deliver(onClosed);
            s.Log(isRewarded ? "rewarded-closed" : "interstitial-closed");
        });
    }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }

  private:
    SimulatedAdsSdk& sdk;
    bool rewarded;
    double readyAt;
    bool destroyed = false;
    bool shown = false;
};

class SimulatedBanner : public BannerView {
  public:
    explicit SimulatedBanner(SimulatedAdsSdk& sdk) : sdk(sdk) {}
    void LoadAd(const AdRequest&) override {
        if (destroyed) return;
        sdk.Log("banner-load");
        shown = sdk.settings.fill && sdk.settings.error.empty();
    }
    void Destroy() override {
        if (destroyed) return;
        destroyed = true;
        shown = false;
        ++sdk.bannersDestroyed;
        sdk.Log("banner-destroy");
    }
    bool IsShown() const override { return shown; }

  private:
    SimulatedAdsSdk& sdk;
    bool shown = false;
    bool destroyed = false;
};

}  // namespace

void SimulatedAdsSdk::Initialize(std::function<void()> onDone) {
    ++initializeCalls;
    Log("initialize");
    if (onDone) Deliver(std::move(onDone));
}

void SimulatedAdsSdk::After(double delay, std::function<void()> fn) {
    pending.push_back({now + delay, std::move(fn)});
}

// Joining the thread keeps calls in order: in both modes Deliver returns after fn has finished.
void SimulatedAdsSdk::Deliver(std::function<void()> fn) {
    if (!settings.callbackThread) {
        fn();
        return;
    }
    // As a real SDK does: the callback runs on a thread of its own.
    std::thread(std::move(fn)).join();
}

void SimulatedAdsSdk::Load(const char* kind, bool rewarded, LoadCallback done) {
    ++loads;
    Log(std::string(kind) + "-load");
    // Fill, error and readyAfter are read at completion, so a change made while loading counts.
    After(settings.loadSeconds, [this, rewarded, done] {
        std::shared_ptr<FullScreenAd> ad;
        std::string error = settings.error;
        if (error.empty() && settings.fill) {
            // With completion at 10.5 and readyAfter 2 the ad is ready at 12.5.
            const double readyAt = settings.readyAfter < 0 ? -1 : now + settings.readyAfter;
            ad = std::make_shared<SimulatedFullScreenAd>(*this, rewarded, readyAt);
        } else if (error.empty()) {
            error = "No fill";
        }
        Deliver([done, ad, error] { done(ad, error); });
    });
}

void SimulatedAdsSdk::LoadInterstitial(const std::string&, const AdRequest&, LoadCallback done) {
    Load("interstitial", false, std::move(done));
}

void SimulatedAdsSdk::LoadRewarded(const std::string&, const AdRequest&, LoadCallback done) {
    Load("rewarded", true, std::move(done));
}

std::shared_ptr<BannerView> SimulatedAdsSdk::CreateBanner(const std::string&, BannerPosition) {
    ++bannersCreated;
    Log("banner-create");
    return std::make_shared<SimulatedBanner>(*this);
}

void SimulatedAdsSdk::Tick(double t) {
    // The clock moves first, so delays started by the callbacks count from t.
    now = t;
    for (auto& p : TakeDue(pending, now)) p.fn();
}

}  // namespace host
