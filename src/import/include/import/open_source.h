// Opens a saved source file, or any file the editor takes, by its path: reads at most a little
// more than the largest file the reader takes, and hands the bytes to the reader. A file that
// cannot be opened or read gives the same kind of one-line message as a text that is not a saved
// file, with the system's reason: `ARROW.C: No such file or directory`. Only what Save would
// replace is opened: a directory gives `Is a directory`, a FIFO, socket or device `Not a regular
// file`, without waiting for anything.
#pragma once

#include <string>

#include "import/source_reader.h"

// The descriptor of path opened for reading, when it is a regular file; otherwise -1 with the
// message. Every reader of a file the user names opens it this way.
int OpenRegularFile(const std::string& path, std::string& message);

// The file's bytes, at most limit and one more, so that a larger file is refused as too large
// by its reader. False with the message.
bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes,
                     std::string& message);

// True with content filled; false with the message.
bool OpenSourceFile(const std::string& path, SourceContent& content, std::string& message);
// Any file the editor takes (import/shape_file.h), an X bitmap with its mask file beside it when
// there is one. True with content filled; false with the message.
bool OpenShapeFile(const std::string& path, SourceContent& content, std::string& message);
