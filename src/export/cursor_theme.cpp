// The theme folder's files, and the ustar archive of them: 512-byte headers of octal numbers in
// fixed fields, each file's bytes padded to 512, two zero blocks at the end.
#include "export/cursor_theme.h"

#include <cstdint>

#include "export/cursor_files.h"

namespace {

constexpr size_t TarBlock = 512;

std::string IniText(std::string_view name, std::string_view inherits, bool withName) {
    std::string text = "[Icon Theme]\n";
    // Only index.theme asks for the name and comment; cursor.theme gets the section line and
    // Inherits alone.
    if (withName) {
        text += "Name=" + std::string(name) + "\n";
        text += "Comment=A pointer painted in Rasterkin Cursor Editor\n";
    }
    text += "Inherits=" + std::string(inherits) + "\n";
    return text;
}

void PutField(std::string& header, size_t at, std::string_view text) {
    // As many bytes go out as come in, so the header keeps its 512 bytes and later fields their
    // offsets, provided at + text.size() stays within it.
    header.replace(at, text.size(), text);
}

// An octal number in a field of width bytes, NUL-terminated.
void PutOctal(std::string& header, size_t at, size_t width, uint64_t value) {
    std::string digits(width - 1, '0');
    // Digits are filled from the right, three bits at a time, and the rest stay '0': mode 0755 at
    // width 8 gives "0000755". The value must fit in width - 1 octal digits, as higher ones are
    // not written.
    for (size_t i = width - 1; i > 0 && value != 0; --i, value >>= 3) {
        digits[i - 1] = static_cast<char>('0' + (value & 7));
    }
    PutField(header, at, digits);
}

// One header; a name longer than the field's 100 bytes is split at a '/' into the prefix.
std::string TarHeader(const std::string& path, char type, uint64_t size, uint32_t mode,
                      const std::string& linkTo) {
    // Starting from zero bytes ends short fields with NUL and leaves the fields not set below
    // empty.
    std::string header(TarBlock, '\0');
    std::string name = path;
    if (name.size() > 100) {
        // The search starts before the last character, so a folder's closing '/' is not taken as
        // the split, which would leave the name empty.
        const size_t slash = name.rfind('/', name.size() - 2);
        if (slash != std::string::npos && slash <= 155) {
            // The '/' at the split is stored in neither field, because a reader puts one between
            // prefix and name. The prefix field holds 155 bytes, hence the limit above.
            PutField(header, 345, name.substr(0, slash));
            name = name.substr(slash + 1);
        }
    }
    PutField(header, 0, name.substr(0, 100));
    PutOctal(header, 100, 8, mode);
    PutOctal(header, 108, 8, 0); // owner and group: whoever unpacks it
    PutOctal(header, 116, 8, 0);
    PutOctal(header, 124, 12, size);
    PutOctal(header, 136, 12, 0); // no time, so the same shape gives the same archive
    header[156] = type;
    PutField(header, 157, linkTo.substr(0, 100));
    PutField(header, 257, "ustar");
    PutField(header, 263, "00");
    // The checksum is defined over the header with its own field read as eight spaces, so they go
    // in before the sum, and every other field must be set by now.
    PutField(header, 148, std::string(8, ' '));
    uint32_t sum = 0;
    for (const char ch : header) {
        // Bytes are added as unsigned, so that a name with bytes above 0x7F gives the sum readers
        // expect.
        sum += static_cast<unsigned char>(ch);
    }
    PutOctal(header, 148, 7, sum);
    return header;
}

} // namespace

const std::vector<std::string_view>& ThemePointerNames() {
    static const std::vector<std::string_view> names = {"default", "left_ptr", "arrow",
                                                        "top_left_arrow"};
    return names;
}

std::vector<ThemeEntry> CursorThemeEntries(const Shape& shape, std::string_view name,
                                           std::string_view inherits,
                                           const std::vector<int>& sizes) {
    // The order matters for unpacking: the folder cursors/ comes before what lies in it, and the
    // real file before the links to it. cursor.theme inherits name itself, where index.theme
    // inherits the theme passed in.
    std::vector<ThemeEntry> entries = {
        {"index.theme", IniText(name, inherits, true), {}},
        {"cursor.theme", IniText(name, name, false), {}},
        {"cursors/", {}, {}},
        {"cursors/" + std::string(ThemePointerNames().front()), XcursorFileBytes(shape, sizes), {}},
    };
    // Counting starts at 1 because the first name is the real file. Each link's target is that
    // bare name, since both lie in cursors/.
    for (size_t i = 1; i < ThemePointerNames().size(); ++i) {
        entries.push_back({"cursors/" + std::string(ThemePointerNames()[i]),
                           {},
                           std::string(ThemePointerNames().front())});
    }
    return entries;
}

std::string TarArchiveBytes(const std::vector<ThemeEntry>& entries, std::string_view folder) {
    const std::string top = std::string(folder) + "/";
    std::string bytes = TarHeader(top, '5', 0, 0755, {});
    for (const ThemeEntry& entry : entries) {
        const std::string path = top + entry.path;
        // Links are told apart first, then folders by their closing '/', so entry.path must not be
        // empty. Links and folders have size 0 and no data blocks.
        if (!entry.linkTo.empty()) {
            bytes += TarHeader(path, '2', 0, 0777, entry.linkTo);
        } else if (entry.path.back() == '/') {
            bytes += TarHeader(path, '5', 0, 0755, {});
        } else {
            bytes += TarHeader(path, '0', entry.bytes.size(), 0644, {});
            bytes += entry.bytes;
            // The outer remainder makes the padding 0 for a size that is already a multiple of
            // 512; 600 bytes get 512 - 88 = 424 more, so the next header starts on a block.
            bytes.append((TarBlock - entry.bytes.size() % TarBlock) % TarBlock, '\0');
        }
    }
    bytes.append(2 * TarBlock, '\0');
    return bytes;
}
