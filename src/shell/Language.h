#pragma once
#include <string>

namespace host {
class Text;
}

// The system language picks the Japanese presentation; every other language gets the English one.
bool IsJapanese();
// A caption in Japanese: the given font, normal style, and the lower-left offset of its rectangle
// at (0, 0).
void ApplyJapaneseFont(host::Text* text, const std::string& font);
