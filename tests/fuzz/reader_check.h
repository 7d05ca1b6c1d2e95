// One fuzz input for the readers of the files the editor opens (import/shape_file.h: saved
// source files and cursor files), and the rules its result must keep. An input is
// a file name, a line end, and the file's bytes; an input without a line end is all bytes, under
// a name without an extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The name an input without a line end is read under.
constexpr const char* UnnamedInput = "FUZZ";

// Reads the input and checks the result: an accepted text gives a language code, cells of the
// four colours and words that BuildMasks gives back from those cells, and for a cursor file a
// hot spot on the grid and note lines that begin with the file's name; a refused one gives a
// one-line message that begins with the file's name. The same input reads the same way twice.
// Gives one line per broken rule; empty when all hold. Sets accepted to what the reader said.
std::string CheckReaderInput(const uint8_t* data, size_t size, bool& accepted);
