// Which of the browser's keys the page takes for the program, and what they put into the
// keyboard buffer; any other key stays the browser's.
#pragma once

#include <cstdint>

// Listens to the keys of the canvas and of the field that brings up the on-screen keyboard,
// once per page.
void ListenToPageKeys();
// A character an on-screen keyboard or an input method typed, taken as the keys are.
void TypeCharacterFromPage(char32_t codePoint);
// Puts the keystroke into the keyboard buffer and wakes a program that waits for it.
void HandOverKey(uint8_t charCode, uint8_t scanCode);
