#pragma once
#include <span>
#include <string_view>

#include "audio/Recipe.h"

namespace audio {

struct NamedRecipe {
    std::string_view name;
    Recipe recipe;
};

// The game's sound design: every sound name the game plays and the recipe it is made from.
std::span<const NamedRecipe> SoundBook();
// The recipe of a sound name, or nullptr when the game has none for it.
const Recipe* FindRecipe(std::string_view name);
// Whether sounds of this family are made to loop without a seam.
bool Loops(Family family);

}  // namespace audio
