// A file handed to the editor while it runs or between two runs, as a web page hands over one
// the user opened or dropped on it. It is read as the file a command line names, by its content
// (import/shape_file.h), without an X bitmap's mask; one that is neither a saved file nor a
// cursor file is refused with the reader's line, and the work stays as it is. A shape on the
// grid of a running editor is replaced only when the user agrees. An accepted file is kept for
// the next run, which starts with it.
#pragma once

#include <string>
#include <string_view>

#include "import/shape_file.h"

enum class HandedFileAnswer { Refused, Declined, Accepted };

// Asks the user a question to answer with yes (true) or no.
using AskUserCall = bool (*)(const std::string& question);

// name is the file's name, bytes its content, or as much of it as the reader takes and one byte
// more. Refused gives the reader's line in message; Declined, when the user kept the shape on the
// grid, leaves it empty, and Accepted gives what a cursor file could not keep exactly, if
// anything.
HandedFileAnswer TakeHandedFile(std::string_view name, std::string_view bytes, AskUserCall ask,
                                std::string& message);
// The file accepted last, once: true with its content, false when none waits.
bool TakeFileToStartWith(SourceContent& content);
// Once: whether the file accepted last replaced the shape of a running editor, whose undo history
// the run that starts with it continues, the opening one step of it.
bool TakeHistoryContinues();
