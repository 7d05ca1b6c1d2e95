// The file-name field's modal edit: a new base name of up to 8 characters typed on the keyboard
// while the mouse is ignored, confirmed with Enter or dropped with Esc.
#pragma once

void EditFileName();
// The same edit opened from the keyboard: keys typed after the one that opened it are its input.
void EditFileNameFromKey();
