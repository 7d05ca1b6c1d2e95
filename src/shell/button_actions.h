// What the Save and Clear push buttons do once released inside themselves.
#pragma once

// Writes the shape as source text in the selected language, the hourglass shown meanwhile.
void SaveShape();
// Empties the grid and the life-size preview; colour, language and name stay. One step of the
// undo history, unless the grid was empty already.
void ClearShape();
