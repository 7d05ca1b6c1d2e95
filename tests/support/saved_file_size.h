// The sizes of the files Save writes: each language's fixed layout, and that layout with the hot
// spot's two constants of one or two digits each.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/source_layout.h"

inline uintmax_t LayoutSize(uint8_t language) {
    constexpr uintmax_t Sizes[4] = {317, 287, 301, 264}; // C, Pascal, Fortran, BASIC
    return language < 4 ? Sizes[language] : 0;
}

inline bool IsSavedFileSize(uint8_t language, uintmax_t size) {
    const SourceLayout* layout = LayoutOf(language);
    if (layout == nullptr) {
        return false;
    }
    const uintmax_t base = LayoutSize(language);
    const uintmax_t hotText =
        layout->hotBefore.size() + layout->hotBetween.size() + layout->hotAfter.size();
    return size == base || (size >= base + hotText + 2 && size <= base + hotText + 4);
}

// The language of a saved file's name by its extension; 255 for none.
inline uint8_t LanguageOfName(std::string_view name) {
    for (const SourceLayout& layout : SourceLayouts) {
        if (name.ends_with(layout.extension)) {
            return layout.language;
        }
    }
    return 255;
}
