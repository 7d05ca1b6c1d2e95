// One whole editor run on the headless host over a fuzz input, and the checks of what it left:
// the cell grid, the file name, the files in the working directory, and the screen once the
// input has settled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs the editor from start-up until the input ends or Exit, then checks its state and the
// working directory and empties the directory. Gives one line per broken rule; empty when all
// hold.
std::string RunCheckedSession(const uint8_t* data, size_t size);

// The same checks without a run: the editor's state and the files in the working directory.
std::string CheckEditorState();
std::string CheckWorkingDirectory();

// Whenever the editor waits with all input taken in: no push button may be drawn pressed unless
// the left button is held, or (Test) while the painted shape is the pointer.
std::string CheckIdleScreen();
// One batch after the input: every button released, Enter, a click on no control. Whatever the
// editor was doing, it must then be idle in its main loop.
void ScriptSettle();
// What the screen must show once settled: every push button raised, the default pointer shown.
std::string CheckSettledScreen();
