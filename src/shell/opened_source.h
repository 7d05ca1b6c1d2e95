// Starting with an opened file: its shape, language and name become the editor's state and are
// drawn as the same state reached by hand would show.
#pragma once

#include "import/source_reader.h"

// Fills CellGrid from the file's words and paints every cell and its life-size pixel, selects
// the file's language in the Source group, and shows the name in the field. The file's base name
// becomes SourceName only when the file-name field could have made it; otherwise the name stays
// as it was. Called once the start-up screen is drawn, before the main loop reads any input.
void ShowOpenedSource(const SourceContent& content);
