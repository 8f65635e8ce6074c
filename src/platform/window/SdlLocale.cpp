#include "platform/window/SdlLocale.h"

#include <SDL.h>

#include <string>

#include "platform/locale/SystemLanguage.h"

namespace pp {
namespace {

// The first preferred locale that names a language (the list is asked anew at every lookup, so
// a language changed in the system settings shows in the texts made afterwards).
std::optional<SystemLanguage> PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return std::nullopt;
    std::optional<SystemLanguage> language;
    for (const SDL_Locale* l = locales; l->language != nullptr && !language; ++l) {
        std::string name = l->language;
        if (l->country != nullptr) name += std::string("_") + l->country;
        language = LanguageOfLocale(name);
    }
    SDL_free(locales);
    return language;
}

}  // namespace

void InstallSdlLocaleSource() {
    InstallPreferredLocaleSource(PreferredLanguage);
}

void UninstallSdlLocaleSource() {
    InstallPreferredLocaleSource(nullptr);
}

}  // namespace pp
