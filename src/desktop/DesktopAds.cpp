/*
 * Loads ad settings from JSON on top of the built-in defaults and runs a full-screen ad from start
 * to close. The constructor installs a presenter callback that lands in Present, which stores the
 * callbacks and sets the countdown's end. Tick then hands out the reward when the countdown has
 * run out, and Close ends the ad and delivers the closed callback. These steps share the shown,
 * rewarded and rewardGiven flags. Banners are tracked separately, through weak pointers.
 */
#include "desktop/DesktopAds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

// One row per setting: the key under "simulatedAds" and how it is stored.
struct NumberSetting {
    const char* key;
    double host::SimulatedAdsSdk::Settings::*field;
};
struct FlagSetting {
    const char* key;
    bool host::SimulatedAdsSdk::Settings::*field;
};
constexpr NumberSetting kNumbers[] = {
    {"loadSeconds", &host::SimulatedAdsSdk::Settings::loadSeconds},
    {"readyAfter", &host::SimulatedAdsSdk::Settings::readyAfter},
};
constexpr FlagSetting kFlags[] = {
    {"fill", &host::SimulatedAdsSdk::Settings::fill},
    {"reward", &host::SimulatedAdsSdk::Settings::reward},
    {"callbackThread", &host::SimulatedAdsSdk::Settings::callbackThread},
};

}  // namespace

DesktopAds::DesktopAds() {
    // The lambda captures this, so the object has to stay at its address: a copy would still
    // present on the original.
    presenter = [this](bool rewardedAd, std::function<void()> reward,
                       std::function<void()> closed) {
        Present(rewardedAd, std::move(reward), std::move(closed));
    };
}

bool DesktopAds::LoadConfig(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) return true;  // no configuration: the defaults
    std::stringstream text;
    text << in.rdbuf();
    if (ParseConfig(text.str(), error)) return true;
    error = file + ": " + error;
    return false;
}

// The result is error.empty(), so error must be empty on entry. A wrong type does not stop the
// reading: the valid settings are still applied and the faults are collected.
bool DesktopAds::ParseConfig(const std::string& text, std::string& error) {
    // The arguments mean no callback, no exceptions and comments allowed; a syntax error yields a
    // discarded value instead of a throw.
    const json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!j.contains("simulatedAds")) return true;
    const json& s = j["simulatedAds"];
    if (!s.is_object()) {
        error = "\"simulatedAds\" is not an object";
        return false;
    }
    // Joins faults into one line, such as "loadSeconds is not a number; fill is not true or
    // false".
    auto fault = [&error](const std::string& key, const char* what) {
        error += (error.empty() ? "" : "; ") + key + what;
    };
    for (const auto& row : kNumbers) {
        // Operator [] on a const json needs an existing key, hence the contains test before each
        // lookup.
        if (!s.contains(row.key)) continue;
        if (s[row.key].is_number())
            settings.*row.field = s[row.key].get<double>();
        else
            fault(row.key, " is not a number");
    }
    for (const auto& row : kFlags) {
        if (!s.contains(row.key)) continue;
        if (s[row.key].is_boolean())
            settings.*row.field = s[row.key].get<bool>();
        else
            fault(row.key, " is not true or false");
    }
    if (s.contains("error")) {
        if (s["error"].is_string())
            settings.error = s["error"].get<std::string>();
        else
            fault("error", " is not a string");
    }
    if (s.contains("countdownSeconds")) {
        // A negative value becomes 0, which lets the ad be closed at once.
        if (s["countdownSeconds"].is_number())
            countdownSeconds = std::max(0.0, s["countdownSeconds"].get<double>());
        else
            fault("countdownSeconds", " is not a number");
    }
    return error.empty();
}

void DesktopAds::Present(bool rewardedAd, std::function<void()> reward,
                         std::function<void()> closed) {
    shown = true;
    rewarded = rewardedAd;
    rewardGiven = false;
    // The end is fixed here, so a later change of countdownSeconds affects the next ad and not
    // this one.
    endsAt = Now() + countdownSeconds;
    onReward = std::move(reward);
    onClosed = std::move(closed);
}

int DesktopAds::SecondsLeft() const {
    // Rounds up, so 4.2 seconds left reads 5. Subtracting 1e-9 absorbs rounding noise:
    // 3.0000000001 reads 3 and not 4.
    return std::max(0, static_cast<int>(std::ceil(endsAt - Now() - 1e-9)));
}

void DesktopAds::Tick(double now) {
    SimulatedAdsSdk::Tick(now);
    if (!shown || !rewarded || rewardGiven || SecondsLeft() > 0) return;
    // Set even when settings.reward withholds the reward, so this branch runs once per ad.
    rewardGiven = true;
    if (settings.reward && onReward) Deliver(onReward);
}

bool DesktopAds::Close() {
    if (!CanClose()) return false;
    shown = false;
    Log(rewarded ? "rewarded-closed" : "interstitial-closed");
    // Both members are emptied before the delivery, so a closed callback that presents another ad
    // does not get its new callbacks wiped.
    auto closed = std::move(onClosed);
    onReward = nullptr;
    onClosed = nullptr;
    if (closed) Deliver(closed);
    return true;
}

std::shared_ptr<host::BannerView> DesktopAds::CreateBanner(const std::string& unitId,
                                                           host::BannerPosition position) {
    auto banner = SimulatedAdsSdk::CreateBanner(unitId, position);
    // The caller owns the banner; dropping expired entries here keeps the list from growing with
    // each new one.
    std::erase_if(banners, [](const std::weak_ptr<host::BannerView>& b) { return b.expired(); });
    banners.push_back(banner);
    return banner;
}

bool DesktopAds::BannerShown() const {
    return std::any_of(banners.begin(), banners.end(), [](const auto& weak) {
        auto b = weak.lock();
        return b && b->IsShown();
    });
}

host::Rect DesktopAds::CloseButton(int width, int height) {
    // At 540 x 960 the size is 64.8 and the margin 25.92, so the button spans (449.28, 869.28) to
    // (514.08, 934.08), the top right corner with y pointing up.
    const float size = std::min(width, height) * 0.12f;
    const float margin = size * 0.4f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {{w - margin - size, h - margin - size}, {w - margin, h - margin}};
}

host::Rect DesktopAds::BannerStrip(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {{0, h - w * 50 / 320}, {w, h}};  // the standard 320 x 50 banner, full width
}
