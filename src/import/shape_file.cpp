// Recognising a file by its first bytes, or for the two C texts by the names they declare, and
// handing it to its reader.
#include "import/shape_file.h"

#include "c_text_values.h"
#include "cursor_image.h"
#include "grid_from_image.h"
#include "model/shown_text.h"

namespace {

// Every reader appends to a list except the PNG one, which fills a single image that is put in the
// list here. Source has no pictures: ReadShapeBytes turns it away before this call, and the case
// would return false with no reason set.
bool ReadImages(ShapeFileKind kind, std::string_view bytes, std::string_view maskText,
                CursorImages& images, std::string& reason) {
    switch (kind) {
    case ShapeFileKind::WindowsIcons:
        return ReadWindowsIcons(bytes, images, reason);
    case ShapeFileKind::AnimatedCursor:
        return ReadAnimatedCursor(bytes, images, reason);
    case ShapeFileKind::Xcursor:
        return ReadXcursor(bytes, images, reason);
    case ShapeFileKind::Png: {
        CursorImage image;
        const bool read = ReadPngImage(bytes, image, reason);
        // The image goes in even when the read failed; the caller drops the whole list on false.
        images.push_back(std::move(image));
        return read;
    }
    case ShapeFileKind::Xbm:
        return ReadXbm(bytes, maskText, images, reason);
    case ShapeFileKind::Sdl:
        return ReadSdlHeader(bytes, images, reason);
    case ShapeFileKind::Source:
        break;
    }
    return false;
}

} // namespace

// The fixed signatures come first and cost a few bytes; the searches through the text run only
// when none of them matches. Whatever is left over counts as Source, so the source reader words
// the refusal of an unknown file.
ShapeFileKind KindOfContent(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        return ShapeFileKind::Png;
    }
    if (bytes.starts_with("Xcur")) {
        return ShapeFileKind::Xcursor;
    }
    // A RIFF file has its length in bytes 4 to 7 and its form name at 8. The size test must stay
    // in front, since substr throws when its start lies past the end.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "ACON") {
        return ShapeFileKind::AnimatedCursor;
    }
    // The length 4 is given because a plain literal would end at its first zero byte. The third
    // byte is the low half of the type: 1 for an icon, 2 for a cursor.
    if (bytes.starts_with(std::string_view("\0\0\1\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\2\0", 4))) {
        return ShapeFileKind::WindowsIcons;
    }
    // A text too large for a source file is left to the source reader to refuse as such.
    if (bytes.size() <= MaxSourceBytes && HasArray(bytes, "_bits") &&
        bytes.find("_width") != std::string_view::npos) {
        return ShapeFileKind::Xbm;
    }
    if (bytes.size() <= MaxSourceBytes && HasArray(bytes, "_data") && HasArray(bytes, "_mask")) {
        return ShapeFileKind::Sdl;
    }
    return ShapeFileKind::Source;
}

bool ReadShapeBytes(std::string_view bytes, std::string_view fileName, std::string_view maskText,
                    SourceContent& content, std::string& message) {
    const ShapeFileKind kind = KindOfContent(bytes);
    if (kind == ShapeFileKind::Source) {
        return ReadSourceText(bytes, fileName, content, message);
    }
    // Checked only after source text has gone its own way, as that has its own limit,
    // MaxSourceBytes.
    if (bytes.size() > MaxShapeFileBytes) {
        message = ShownFileName(fileName) + ": too large for a cursor file (over " +
                  std::to_string(MaxShapeFileBytes) + " bytes)";
        return false;
    }
    CursorImages images;
    std::string reason;
    if (!ReadImages(kind, bytes, maskText, images, reason)) {
        message = ShownFileName(fileName) + ": " + reason;
        return false;
    }
    // Cleared only once the images are read, so a refused picture leaves the content as it was.
    // The fields below must be set after this line or they would be lost.
    content = SourceContent{};
    GridFromImages(images, fileName, content);
    content.baseName = FileBaseName(fileName);
    content.fileName = std::string(fileName);
    content.cursorFile = true;
    return true;
}
