// Text from outside (a file name, a command-line argument) as a message on a terminal shows it:
// the C0 and C1 control characters written as \xHH (both bytes of a UTF-8 one), so that it stays
// one line and the terminal acts on none of them.
#pragma once

#include <string>
#include <string_view>

std::string ShownFileName(std::string_view fileName);

// Appends ch as \xHH.
void AppendEscapedByte(std::string& out, unsigned char ch);

// The reason a message gives for a name that is there but is no regular file (a FIFO, a device,
// a socket), which no errno says: opening and Save refuse such a name in the same words.
constexpr const char* NotARegularFile = "Not a regular file";
