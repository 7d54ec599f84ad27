#pragma once
#include "host/Component.h"
#include "host/Fields.h"
#include "host/UI.h"

class InterstitialAdScript;

// The full-screen fade panel that lives across scene loads. It fades out before a scene change,
// loads the main scene, fades the new scene in, applies the volume setting to both sound channels
// every frame, turns the back key into the quit dialog, starts the music at launch and, after a
// return to the title, hands over to the interstitial ad.
//
// Timeline of a start from the title: 0 s FadeOut, 0.25 s Loada, 0.26 s FadeIn, 0.51 s PanelOff.
class Fade : public host::Component {
    HOST_COMPONENT(Fade)
  public:
    // Seconds of one fade, out or in.
    static constexpr double kFadeSeconds = 0.25;
    // From the end of the fade-in to the interstitial, when one is due.
    static constexpr double kAdDelay = 0.4;

    // The shared fade component; null while none is alive.
    static Fade* instance;

    host::CanvasGroup* fadePanelCanvas = nullptr;  // alpha 0 clear, 1 opaque
    host::Image* fadePanel = nullptr;   // blocks every tap while it receives pointer input
    host::Node* quiteCanvas = nullptr;  // the quit dialog
    // The interstitial component found when an interstitial is due (set by Ad).
    InterstitialAdScript* interstitialAdScript = nullptr;

    void Describe(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Blocks taps and fades the panel to opaque.
    void FadeOut();
    // Fades the panel to clear and schedules PanelOff.
    void FadeIn();
    // Lets taps pass again; schedules Ad when an interstitial is due.
    void PanelOff();
    // Loads "MainScene" and schedules FadeIn.
    void Loada();
    // Ends the application (the quit dialog's Yes button).
    void Quit();
    // Hides the quit dialog (its No button).
    void QuitNoButton();
    // Shows the interstitial of the title scene's node "Interstitial Ad".
    void Ad();

  private:
    // True while a fade component keeps its node alive across scene loads.
    static bool created;
    // This component is the one that made its node persistent.
    bool persistentOwner = false;
};
