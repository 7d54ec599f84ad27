#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/Math.h"
#include "host/Platform.h"

// One picture of assets/pictures.json:
//   "name": { "file": "pictures/x.png" }                      a PNG under assets/
//   "name": { "caption": { "en": "...", "ja": "..." }, "color": [r, g, b, a] }  a caption card
//   "name": { "camera": "NodeName", "caption": { ... } }     the view of a camera, captioned
// A camera picture may name what it shows, so that its shot is aimed at that thing from near
// the camera ("subject": node path), the thing its marker encloses in a step when that is another
// ("marks": {"Step": node path}), and nodes drawn shown or hidden in the picture alone, whatever
// the live scene shows ("show", "hide": node paths).
struct PictureEntry {
    enum class Kind { File, Caption, Camera };
    Kind kind = Kind::Caption;
    std::string file;    // path relative to the assets folder
    std::string camera;  // node name of the camera
    std::string captionEn, captionJa;
    std::string subject;
    std::map<std::string, std::string, std::less<>> marks;  // step name -> node path
    std::vector<std::string> show, hide;
    host::Color color{0.85f, 0.82f, 0.75f, 1};

    // The node the marker encloses in the step: its own mark, else the subject.
    const std::string& MarkFor(std::string_view step) const {
        auto it = marks.find(step);
        return it == marks.end() ? subject : it->second;
    }
    const std::string& Caption(host::SystemLanguage language) const {
        return language == host::SystemLanguage::Japanese && !captionJa.empty() ? captionJa
                                                                                : captionEn;
    }
};

// The catalogue's "steps" object is no picture: it is the game's table of which pictures each
// step's hint and answer show, read by the game and left out of the catalogue.
inline constexpr std::string_view kStepsKey = "steps";

// The picture catalogue. A broken or missing file leaves it empty (every picture then draws as
// a card with its name); entries that cannot be read are skipped and reported.
class PictureCatalog {
  public:
    // Reads the catalogue; false (with the reasons in error) when the file or an entry is bad.
    bool Load(const std::string& file, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    const PictureEntry* Find(const std::string& name) const;
    size_t Size() const { return entries.size(); }
    const auto& Entries() const { return entries; }

  private:
    std::map<std::string, PictureEntry, std::less<>> entries;
};
