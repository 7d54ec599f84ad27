/*
 * Resolves the save folder, with the host's default when no path is set, and picks the language.
 */
#include "desktop/DesktopPlatform.h"

#include <SDL.h>

std::string DesktopPlatform::PersistentDataPath() const {
    return dataPath.empty() ? host::DefaultDataPath() : dataPath;
}

host::SystemLanguage ChooseLanguage(const std::string& option) {
    if (option == "ja") return host::SystemLanguage::Japanese;
    if (option == "en") return host::SystemLanguage::English;
    host::SystemLanguage found = host::SystemLanguage::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the most preferred locale counts. SDL ends the list with a null language, so an
        // empty list keeps English.
        if (locales[0].language && std::string(locales[0].language) == "ja")
            found = host::SystemLanguage::Japanese;
        SDL_free(locales);
    }
    return found;
}
