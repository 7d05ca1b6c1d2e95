// --export: the opened file's shape and hot spot, read into a shape of the command's own, go
// straight to the cursor writers; the editor's state is never touched.
#include "export_command.h"

#include "answer_output.h"
#include "held_end_signals.h"
#include "model/shape.h"
#include "model/shown_text.h"
#include "same_file.h"

namespace {

int WriteAndTell(const CommandLine& command, const Shape& shape, const std::string& path,
                 std::FILE* out, std::FILE* err) {
    const CursorFormatInfo& format = *command.exportFormat;
    if (!WriteCursorFiles(shape, path, format, command.exportSizes).written) {
        return 1;
    }
    if (const std::string note = LostInvertNote(shape, format); !note.empty()) {
        std::fprintf(err, "cursor-editor: %s\n", note.c_str());
    }
    if (format.format == CursorFormat::Png) {
        std::fprintf(out, "%s\n", CssCursorLine(shape, path, command.exportSizes).c_str());
    }
    return FinishAnswer(out, err);
}

} // namespace

int RunExport(const CommandLine& command, std::FILE* out, std::FILE* err) {
    const CursorFormatInfo& format = *command.exportFormat;
    const SourceContent& content = *command.opened;
    const Shape shape = ShapeOfContent(content);
    const std::string path = ExportFilePath(command);
    // Links are followed here as the writing follows them.
    for (const std::string& file : CursorFilePaths(path, format, command.exportSizes)) {
        if (SameFile(file, command.fileArgument)) {
            std::fprintf(err, "cursor-editor: --export would write over the file it reads: %s\n",
                         ShownFileName(file).c_str());
            return 2;
        }
    }
    HeldEndSignals signals{};
    HoldEndSignals(signals);
    const int code = WriteAndTell(command, shape, path, out, err);
    ReleaseEndSignals(signals);
    return code;
}
