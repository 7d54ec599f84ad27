#pragma once
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/UI.h"

// The main scene's menu: home (back to the title, with an interstitial after the fade), the
// volume button that steps through the five levels and the music button. Both settings are saved
// at once.
class HomeVolumeButton : public host::Component {
    HOST_COMPONENT(HomeVolumeButton)
  public:
    host::Node* volumeButton = nullptr;        // the volume button; its image is taken into img
    std::string vol0, vol1, vol2, vol3, vol4;  // its pictures for levels 0 to 4
    host::Image* img = nullptr;
    std::string bgmOn, bgmOff;        // the music button's pictures
    host::Image* bgmImage = nullptr;  // the music button's image

    void Describe(host::Fields& f) override;
    void Start() override;

    // Click sound, raises the interstitial flag, fades out and schedules Load.
    void HomeButton();
    // Stops every effect, loads the title scene, fades in and asks for the music when it is on.
    void Load();
    // One step of the volume cycle 3, 2, 1, 0, 4, 3; any other level does nothing.
    void VolumeChange();
    // Switches the music on or off.
    void BGMButton();

  private:
    // The picture of a volume level; null for a level outside 0 to 4.
    const std::string* VolumePicture(int volume) const;
};
