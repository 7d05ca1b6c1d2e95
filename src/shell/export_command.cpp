// --export: the opened file's words become the grid and its hot spot the editor's, as when the
// editor starts with the file, and the cursor writers take them from there.
#include "export_command.h"

#include "model/cursor_model.h"
#include "model/editor_state.h"

int RunExport(const CommandLine& command, std::FILE* out, std::FILE* err) {
    const CursorFormatInfo& format = *command.exportFormat;
    const SourceContent& content = *command.opened;
    CellsFromMasks(content.masks, CellGrid);
    HotSpotSet = content.hasHotSpot;
    HotSpotCol = content.hotX;
    HotSpotRow = content.hotY;
    const std::string path = ExportFilePath(command);
    if (!WriteCursorFiles(format, command.exportSizes, path)) {
        return 1;
    }
    if (const std::string note = LostInvertNote(format); !note.empty()) {
        std::fprintf(err, "cursor-editor: %s\n", note.c_str());
    }
    if (format.format == CursorFormat::Png) {
        std::fprintf(out, "%s\n", CssCursorLine(path, command.exportSizes.front()).c_str());
    }
    std::fflush(out);
    return 0;
}
