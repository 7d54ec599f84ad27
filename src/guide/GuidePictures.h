#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "guide/ProgressionChain.h"

// Where the marker circle lies on an answer picture, in layout units of the viewer.
// A fixed rectangle stays where it is and the picture is aimed to match it; the others are
// fitted to the picture.
struct MarkerRect {
    float width, height, x, y;
    bool fixed = false;
};

// One picture of an answer sequence and the marker it carries in that step (none: hidden).
struct AnswerPicture {
    std::string picture;
    std::optional<MarkerRect> marker;
};

// The pictures of one step: the hint's and the answer's, each in the order NEXT walks them, the
// first one first.
struct StepPictures {
    std::vector<std::string> hint;
    std::vector<AnswerPicture> answer;
};

// The guide's table of step pictures: the "steps" object of assets/pictures.json, one row per
// step of the chain under the step's name:
//   "Tongs": {"hint": ["wTongsA0", ...], "answer": [["wTongsA0", "F", 200, 400, 169, -30], ...]}
// An answer picture is [name] (no marker), [name, "M", width, height, x, y] (a rectangle fitted
// to the picture) or [name, "F", ...] (a rectangle the game fixes). Every step needs a hint and
// an answer of at least one picture.
class GuidePictures {
  public:
    // Reads the table; false, with every fault in error, when a row is missing or malformed.
    bool Load(const std::string& file, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    const StepPictures& Of(Step step) const { return steps[static_cast<int>(step)]; }

    // The game's table, read once from the assets folder; a broken table is reported once on
    // standard error and leaves the broken rows empty.
    static const GuidePictures& Game();

  private:
    std::vector<StepPictures> steps = std::vector<StepPictures>(kStepCount);
};
