// What changed in the editor between two of its states, said in words for a screen reader: the
// cell painted and its colour, the keyboard's cell and its colour as it moves, the hot spot, the
// paint colour, the language, the file name, and a Save's failure.
#pragma once

#include <string>
#include <string_view>

#include "model/editor_state.h"

// The changes from before to now, one sentence each; empty when nothing that is said changed.
std::string SpokenChanges(const EditorState& before, const EditorState& now);
// What a Save that wrote the file of that name says.
std::string SpokenSave(std::string_view name);
// What the start or the end of Test says.
std::string SpokenTest(bool started);
