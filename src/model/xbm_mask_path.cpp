// The files beside another.
#include "model/xbm_mask_path.h"

std::string PathWithSuffix(const std::string& path, std::string_view suffix) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot counts only after the last slash: "a.b/arrow" has no extension and becomes
    // "a.b/arrow_mask", while ".xbm" is all extension and becomes "_mask.xbm".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) + std::string(suffix) + path.substr(dot)
                        : path + std::string(suffix);
}

std::string XbmMaskPath(const std::string& path) {
    return PathWithSuffix(path, "_mask");
}
