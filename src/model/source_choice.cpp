// The output language and the base of the file name that Save writes.
#include "model/source_choice.h"

uint8_t SourceLanguage = LanguagePascal;
ShortString SourceName = {6, {'C', 'U', 'R', 'S', 'O', 'R'}};

std::string_view LanguageExtension(uint8_t language) {
    switch (language) {
    case LanguageC:
        return ".C";
    case LanguagePascal:
        return ".PAS";
    case LanguageFortran:
        return ".FOR";
    case LanguageBasic:
        return ".BAS";
    default:
        return {};
    }
}
