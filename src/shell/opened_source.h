// Starting with an opened file: its shape, language and name become the editor's state and are
// drawn as the same state reached by hand would show, and Save writes back where it came from.
#pragma once

#include <string>

#include "import/source_reader.h"

// Keeps where the file the editor starts with came from, or that it starts with none (nullptr,
// or content without a file name). Called at every start.
void RememberOpenedSource(const SourceContent* content);
// The file Save writes. After a start with a file: while the field shows the name it showed for
// that file and the language is the file's, the file itself, under its exact name; otherwise, and
// always after a cursor file, the field's name and extension in the file's folder. After a start
// without a file: the field's name and extension in the current directory.
std::string SaveFileName();
// The name leads to the cursor file the editor started with, which Save never writes over.
bool IsOpenedCursorFile(const std::string& name);

// Fills CellGrid from the file's words and paints every cell and its life-size pixel, selects
// the file's language in the Source group (a cursor file's leaves the editor's), and shows the
// name in the field. The file's base name,
// upper-cased, becomes SourceName only when the file-name field could have made it; otherwise the
// name stays as it was. Called once the start-up screen is drawn, before the main loop reads any
// input.
void ShowOpenedSource(const SourceContent& content);
