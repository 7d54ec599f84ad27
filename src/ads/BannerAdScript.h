#pragma once
#include <memory>
#include <string>

#include "host/AdsSdk.h"
#include "host/Component.h"

// A standard banner at the top of the screen for as long as its node exists.
class BannerAdScript : public host::Component {
    HOST_COMPONENT(BannerAdScript)
  public:
    BannerAdScript();
    std::shared_ptr<host::BannerView> bannerView;  // created on the first load
    std::string bannerUnitId;                      // from the configuration, when created

    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void CreateBanner();
    void DestroyBanner();
};
