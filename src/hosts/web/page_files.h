// The files that cross the page: those the user opens or drops, those the program offers as
// downloads, and the formats picked under "Download as".
#pragma once

// The file the user opened on the page, if there is one, handed to the program's hook and its
// word shown; true when the program is to start again with it.
bool TakeFileFromPage();
// The user picked a format under "Download as".
void DownloadAsFromPage();
// Leaving the page now would lose work that nothing kept.
bool LeavingPageLosesWork();
