// The numbers of the C texts the X bitmap and SDL's header are: a #define's value and an array
// of bytes, each found by how its name ends, as the names' beginnings are the file's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value of the first "#define NAME VALUE" whose NAME ends with suffix; false when there is
// none or VALUE is no number from 0 to 65535.
bool DefinedValue(std::string_view text, std::string_view suffix, int64_t& value);
// Whether the text declares an array whose name ends with suffix.
bool HasArray(std::string_view text, std::string_view suffix);
// The bytes between the braces after the array's name, decimal or 0x hexadecimal, 0 to 255,
// separated by commas with an optional one after the last; exactly count of them. False with the
// reason otherwise.
bool ArrayBytes(std::string_view text, std::string_view suffix, size_t count,
                std::vector<uint8_t>& bytes, std::string& reason);
