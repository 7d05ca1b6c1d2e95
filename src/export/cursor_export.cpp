// Puts the bytes of a cursor file in place as Save puts a source file: through WriteSourceFile.
#include "export/cursor_files.h"
#include "export/cursor_theme.h"
#include "export/source_file.h"
#include "export/theme_folder.h"

namespace {

// The file's name without its folder and its last extension.
std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot in first place belongs to the name, so ".cur" stays ".cur", while "/tmp/arrow.v2.cur"
    // gives "arrow.v2": the last dot alone counts.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

std::vector<std::string> CursorFilePaths(const std::string& path, const CursorFormatInfo& format,
                                         const std::vector<int>& sizes) {
    if (format.format == CursorFormat::Xbm) {
        return {path, XbmMaskPath(path)};
    }
    if (format.format == CursorFormat::Png && sizes.size() > 1) {
        return {path, DoubledPngPath(path)};
    }
    return {path};
}

SaveOutcome WriteCursorFiles(const Shape& shape, const std::string& path,
                             const CursorFormatInfo& format, const std::vector<int>& sizes) {
    switch (format.format) {
    case CursorFormat::Cur:
        return WriteSourceFile(path, CurFileBytes(shape, sizes));
    case CursorFormat::Xcursor:
        return WriteSourceFile(path, XcursorFileBytes(shape, sizes));
    case CursorFormat::Png: {
        const std::vector<std::string> paths = CursorFilePaths(path, format, sizes);
        // Two paths come back only when sizes has a second entry, so sizes[1] exists here; the
        // one-file return below still needs sizes not to be empty.
        if (paths.size() > 1) {
            // SourceFileText holds views, and the PNG bytes are temporaries that last until this
            // whole return expression is done, so they must be built inside the call.
            return WriteSourceFiles({{paths[0], PngFileBytes(shape, sizes[0])},
                                     {paths[1], PngFileBytes(shape, sizes[1])}});
        }
        return WriteSourceFile(path, PngFileBytes(shape, sizes.front()));
    }
    case CursorFormat::Sdl:
        return WriteSourceFile(path, SdlHeaderText(shape, BaseNameOf(path)));
    case CursorFormat::Theme: {
        // Unpacked anywhere, it falls back on the system's theme for every other pointer.
        const std::string name = IsPlainFolderName(BaseNameOf(path)) ? BaseNameOf(path) : "pointer";
        // The same name goes into index.theme and becomes the archive's top folder, so the two
        // must not be chosen apart.
        return WriteSourceFile(
            path, TarArchiveBytes(CursorThemeEntries(shape, name, "default", sizes), name));
    }
    case CursorFormat::Xbm: {
        const std::string name = BaseNameOf(path);
        const std::vector<std::string> paths = CursorFilePaths(path, format, sizes);
        // Both texts get the same name, so the mask's C names are the bitmap's with _mask added.
        // They are locals because WriteSourceFiles takes views of them.
        const std::string bitmap = XbmFileText(shape, name, false);
        const std::string mask = XbmFileText(shape, name, true);
        return WriteSourceFiles({{paths[0], bitmap}, {paths[1], mask}});
    }
    }
    // Every format returns above; a value outside the enum ends here as not written, with no
    // failure line.
    return {false, {}, {}};
}
