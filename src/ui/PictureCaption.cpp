/*
 * Finds the shown picture's name in one list and sets the text from the same position in a second
 * one.
 */
#include "ui/PictureCaption.h"

#include <algorithm>

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/TextTable.h"

void PictureCaption::Describe(host::Fields& f) {
    f("picture", picture);
    f("text", text);
    f("pictures", pictures);
    f("keys", keys);
}

std::string PictureCaption::FieldsLoaded() {
    // Update indexes keys with a position found in pictures, so a shorter keys list would be read
    // past its end.
    if (keys.size() != pictures.size()) return "keys: one key per picture";
    for (const std::string& key : keys)
        if (!host::TextTable::Game().Has(key)) return "keys: no text \"" + key + "\" in texts.json";
    return {};
}

void PictureCaption::Update() {
    if (!picture || !text) return;
    // If a picture is listed twice, the key of its first place is used.
    const auto it = std::find(pictures.begin(), pictures.end(), picture->picture);
    if (it != pictures.end()) text->SetText(host::Localized(keys[it - pictures.begin()]));
}

HOST_REGISTER_COMPONENT(PictureCaption);
