// The X bitmap's mask beside it.
#include "model/xbm_mask_path.h"

std::string XbmMaskPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) + "_mask" + path.substr(dot) : path + "_mask";
}
