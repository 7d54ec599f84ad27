/*
 * Initializes the ads SDK with an empty completion, so nothing here waits for it.
 */
#include "ads/AdsStartup.h"

#include "host/AdsSdk.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"

void AdsStartup::Start() {
    GetEngine().Ads().Initialize([] {});
}

HOST_REGISTER_COMPONENT(AdsStartup);
