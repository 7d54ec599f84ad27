#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct AdRequest {};

// A loaded full-screen ad (interstitial or rewarded).
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // Shows the ad. onReward: the player earned the reward (rewarded ads only); onClosed: the ad
    // was closed. Either may be called from another thread.
    virtual void Show(std::function<void()> onReward, std::function<void()> onClosed) = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;
};

enum class BannerPosition { Top, Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
    virtual bool IsShown() const = 0;
};

// The mobile ads SDK. Load completions carry either an ad or an error text; they may arrive on
// another thread, so callers hand them to the main thread (Engine::Post) before acting.
class AdsSdk {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::string error)>;
    virtual ~AdsSdk() = default;
    virtual void Initialize(std::function<void()> onDone) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                     BannerPosition position) = 0;
    // Per frame, on the main thread, with the engine's clock.
    virtual void Tick(double /*now*/) {}
};

// A scriptable SDK for tests, the driver and the desktop build.
class SimulatedAdsSdk : public AdsSdk {
  public:
    struct Settings {
        bool fill = true;             // a load brings an ad
        std::string error;            // non-empty: a load ends with this error
        double loadSeconds = 0.5;     // from load to completion
        double readyAfter = 0;        // from completion until CanShowAd (negative: never)
        bool reward = true;           // a shown rewarded ad grants the reward
        bool callbackThread = false;  // deliver completions and rewards from another thread
        double showSeconds = 0;       // a shown ad closes after this long (0: at once)
    };
    Settings settings;
    // Log sink for "ad ..." events; set by the engine's owner.
    std::function<void(const std::string&)> log;
    // Shows of full-screen ads are handed to this when set (the desktop overlay); otherwise they
    // complete by the settings.
    std::function<void(bool rewarded, std::function<void()> onReward,
                       std::function<void()> onClosed)>
        presenter;

    int initializeCalls = 0;
    int loads = 0;
    int shows = 0;
    int bannersCreated = 0;
    int bannersDestroyed = 0;

    void Initialize(std::function<void()> onDone) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCallback done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadCallback done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                             BannerPosition position) override;
    void Tick(double now) override;

    double Now() const { return now; }
    void Deliver(std::function<void()> fn);
    void Log(const std::string& line) const {
        if (log) log(line);
    }
    void After(double delay, std::function<void()> fn);

  private:
    void Load(const char* kind, bool rewarded, LoadCallback done);
    struct Pending {
        double due;
        std::function<void()> fn;
    };
    std::vector<Pending> pending;
    double now = 0;
};

}  // namespace host
