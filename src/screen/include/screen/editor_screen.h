// The editor's fixed screen: title and status bars, buttons, radio groups, the enlarged editing
// grid in the "Fat" box, the "Life" box, and the file-name field.
#pragma once

// Paints the whole screen, then shows the mouse pointer.
void DrawScreen();
// Paints the grid area light grey and draws the 17 + 17 grid lines: every cell looks empty.
void DrawGridFrame();
// Redraws the file-name field as SourceName plus the extension of SourceLanguage.
void ShowFileName();

// While set, ShowFileName draws the name in light red: the last Save failed.
extern bool FileNameAlert;
