// The output language and the base of the file name that Save writes, and which names the
// file-name field can make.
#include "model/source_choice.h"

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

bool IsNameChar(uint8_t ch) {
    return ch == '(' || ch == ')' || ch == '-' || (ch >= '0' && ch <= '9') ||
           (ch >= 'A' && ch <= '[') || ch == ']' || ch == '_' || ch == '{' || ch == '}';
}

bool IsFieldName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameLength) {
        return false;
    }
    for (const char ch : name) {
        if (!IsNameChar(static_cast<uint8_t>(ch))) {
            return false;
        }
    }
    return true;
}
