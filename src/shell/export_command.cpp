// --export: the opened file's words become the grid and its hot spot the editor's, as when the
// editor starts with the file, and the cursor writers take them from there.
#include "export_command.h"

#include "model/cursor_model.h"
#include "model/editor_state.h"

namespace {

// The file's name without its folder, as a CSS string: quotes and backslashes escaped.
std::string CssUrlOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string url;
    for (const char ch : path.substr(slash == std::string::npos ? 0 : slash + 1)) {
        url += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
    }
    return url;
}

} // namespace

int RunExport(const CommandLine& command, std::FILE* out, std::FILE* err) {
    const CursorFormatInfo& format = *command.exportFormat;
    const SourceContent& content = *command.opened;
    CellsFromMasks(content.masks, CellGrid);
    HotSpotSet = content.hasHotSpot;
    HotSpotCol = content.hotX;
    HotSpotRow = content.hotY;
    const std::string path = command.exportPath.empty()
                                 ? content.baseName + std::string(format.extension)
                                 : command.exportPath;
    if (!WriteCursorFiles(format, command.exportSizes, path)) {
        return 1;
    }
    if (!format.keepsInvert && ShapeHasInvert()) {
        std::fprintf(err,
                     "cursor-editor: %.*s has no inverting pixel: the Invert cells are black\n",
                     static_cast<int>(format.name.size()), format.name.data());
    }
    if (format.format == CursorFormat::Png) {
        const int size = command.exportSizes.front();
        std::fprintf(out, "cursor: url(\"%s\") %d %d, auto;\n", CssUrlOf(path).c_str(),
                     ScaledHotX(size), ScaledHotY(size));
    }
    std::fflush(out);
    return 0;
}
