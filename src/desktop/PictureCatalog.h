#pragma once
#include <map>
#include <string>

#include "host/Math.h"
#include "host/Platform.h"

// One picture of assets/pictures.json:
//   "name": { "file": "pictures/x.png" }                      a PNG under assets/
//   "name": { "caption": { "en": "...", "ja": "..." }, "color": [r, g, b, a] }  a caption card
//   "name": { "camera": "NodeName", "caption": { ... } }     the view of a camera, captioned
struct PictureEntry {
    enum class Kind { File, Caption, Camera };
    Kind kind = Kind::Caption;
    std::string file;    // path relative to the assets folder
    std::string camera;  // node name of the camera
    std::string captionEn, captionJa;
    host::Color color{0.85f, 0.82f, 0.75f, 1};

    const std::string& Caption(host::SystemLanguage language) const {
        return language == host::SystemLanguage::Japanese && !captionJa.empty() ? captionJa
                                                                                : captionEn;
    }
};

// The picture catalogue. A broken or missing file leaves it empty (every picture then draws as
// a card with its name); entries that cannot be read are skipped and reported.
class PictureCatalog {
  public:
    // Reads the catalogue; false (with the reasons in error) when the file or an entry is bad.
    bool Load(const std::string& file, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    const PictureEntry* Find(const std::string& name) const;
    size_t Size() const { return entries.size(); }

  private:
    std::map<std::string, PictureEntry, std::less<>> entries;
};
