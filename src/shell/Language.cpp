/*
 * Tests the platform's language and restyles captions for Japanese.
 */
#include "shell/Language.h"

#include "host/Node.h"
#include "host/Platform.h"
#include "host/UI.h"

bool IsJapanese() {
    return host::Platform::Current().Language() == host::SystemLanguage::Japanese;
}

void ApplyJapaneseFont(host::Text* text, const std::string& font) {
    if (!text) return;
    text->font = font;
    text->fontStyle = "Normal";
    // ArchedText watches this flag to know when to bend the line again.
    text->havePropertiesChanged = true;
    if (auto* rect = text->N().Get<host::RectTransform>())
        rect->SetOffsets(host::Vec2(0), rect->OffsetMax());
}
