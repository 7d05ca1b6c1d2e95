// --export: the opened file's shape and hot spot, read into a shape of the command's own, go
// straight to the cursor writers; the editor's state is never touched.
#include "export_command.h"

#include "model/shape.h"

int RunExport(const CommandLine& command, std::FILE* out, std::FILE* err) {
    const CursorFormatInfo& format = *command.exportFormat;
    const SourceContent& content = *command.opened;
    const Shape shape = ShapeOfContent(content);
    const std::string path = command.exportPath.empty()
                                 ? content.baseName + std::string(format.extension)
                                 : command.exportPath;
    if (!WriteCursorFiles(shape, path, format, command.exportSizes).written) {
        return 1;
    }
    if (const std::string note = LostInvertNote(shape, format); !note.empty()) {
        std::fprintf(err, "cursor-editor: %s\n", note.c_str());
    }
    if (format.format == CursorFormat::Png) {
        std::fprintf(out, "%s\n", CssCursorLine(shape, path, command.exportSizes).c_str());
    }
    std::fflush(out);
    return 0;
}
