// The output language and the base of the file name that Save writes, and which names the
// file-name field can make.
#include "model/source_choice.h"

#include "model/source_layout.h"

std::string_view LanguageExtension(uint8_t language) {
    const SourceLayout* layout = LayoutOf(language);
    return layout != nullptr ? layout->extension : std::string_view{};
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
