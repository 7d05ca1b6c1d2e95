// The keyboard's cell on the grid: the arrow keys move it, Space paints it, Shift+F10 sets the hot
// spot there, and a light red frame on the grid lines around it shows where it is.
#pragma once

#include <cstdint>

// The first move of a hidden cell shows it where it stands without moving it; the cell stops at
// the grid's edges.
void MoveKeyCell(int16_t byCols, int16_t byRows);
// Takes the frame away; for a press on the grid, where the mouse paints.
void HideKeyCell();
// Paints the shown cell in the paint colour, as a stroke through it alone would; one step of the
// undo history. Nothing while the cell is hidden.
void PaintKeyCell();
// Sets the hot spot on the shown cell, or takes it away there, as a right press on the cell does;
// one step of the undo history. Nothing while the cell is hidden.
void ToggleHotSpotAtKeyCell();
// The frame again after the grid was drawn afresh (Clear). The caller hides the pointer.
void ShowKeyCellAgain();
