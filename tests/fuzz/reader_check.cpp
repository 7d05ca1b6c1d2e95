// The rules every reading of a fuzz input keeps, whatever the bytes: what the reader accepts is a
// shape the editor can hold and save again, what it refuses it says in one line.
#include "reader_check.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "import/shape_file.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shown_text.h"
#include "model/source_choice.h"

namespace {

// The message is one line a terminal shows as it is: no control characters, and no more than
// its parts allow however long a token in the file is.
std::string CheckMessage(const std::string& message, std::string_view fileName) {
    // Each broken rule adds its own line to faults and no check returns early, so one bad message
    // can report several faults at once.
    std::string faults;
    if (message.empty()) {
        faults += "a refused input gave no message\n";
    }
    const std::string start = ShownFileName(fileName) + ":";
    if (!message.starts_with(start)) {
        faults += "the message does not begin with the file's name: " + message + "\n";
    }
    // The cast matters where plain char is signed: a byte such as 0xC3 would be negative there,
    // count as less than 0x20 and be reported as a control character.
    if (std::any_of(message.begin(), message.end(), [](char ch) {
            const auto byte = static_cast<unsigned char>(ch);
            return byte < 0x20 || byte == 0x7F;
        })) {
        faults += "the message holds a control character\n";
    }
    // The limit counts from the end of the prefix, so a long file name does not use it up: after a
    // prefix of 5 bytes, a message of 165 passes and one of 166 is a fault.
    if (message.size() > start.size() + 160) {
        faults += "the message is " + std::to_string(message.size()) + " bytes long\n";
    }
    return faults;
}

// A cursor file's note is lines like messages, each naming the file; a source file has none.
std::string CheckNote(const SourceContent& content, std::string_view fileName) {
    if (!content.cursorFile) {
        return content.note.empty() ? "" : "a source file gave a note\n";
    }
    std::string faults;
    if (content.hotX > 15 || content.hotY > 15) {
        faults += "hot spot off the grid\n";
    }
    std::string_view note = content.note;
    while (!note.empty()) {
        const size_t end = std::min(note.find('\n'), note.size());
        faults += CheckMessage(std::string(note.substr(0, end)), fileName);
        note.remove_prefix(std::min(end + 1, note.size()));
    }
    return faults;
}

std::string CheckContent(const SourceContent& content, std::string_view fileName) {
    std::string faults;
    if (content.language > LanguageBasic) {
        faults += "language code " + std::to_string(content.language) + "\n";
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "dir/ARROW.C" leaves "ARROW.C".
    const std::string_view lastPart = fileName.substr(fileName.rfind('/') + 1);
    if (!lastPart.starts_with(content.baseName) ||
        content.baseName.find('/') != std::string::npos) {
        faults += "base name \"" + content.baseName + "\" is not part of the file's name\n";
    }
    // This overwrites the global CellGrid, and BuildMasks below takes its cells from there and
    // leaves its words in CursorMasks. The calls must stay in this order for the round trip to
    // compare the content just read.
    CellsFromMasks(content.masks, CellGrid);
    if (std::any_of(std::begin(CellGrid), std::end(CellGrid),
                    [](CellColor cell) { return cell > Invert; })) {
        faults += "a cell outside the four colours\n";
    }
    BuildMasks();
    if (!std::equal(std::begin(content.masks), std::end(content.masks), std::begin(CursorMasks))) {
        faults += "BuildMasks does not give the words back from their cells\n";
    }
    return faults;
}

} // namespace

std::string CheckReaderInput(const uint8_t* data, size_t size, bool& accepted) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string_view fileName =
        lineEnd == std::string_view::npos ? UnnamedInput : input.substr(0, lineEnd);
    const std::string_view bytes =
        lineEnd == std::string_view::npos ? input : input.substr(lineEnd + 1);

    SourceContent content{};
    std::string message;
    accepted = ReadShapeBytes(bytes, fileName, {}, content, message);
    SourceContent again{};
    std::string messageAgain;
    const bool acceptedAgain = ReadShapeBytes(bytes, fileName, {}, again, messageAgain);

    std::string faults;
    if (acceptedAgain != accepted || messageAgain != message) {
        faults += "a second reading differs\n";
    }
    if (!accepted) {
        return faults + CheckMessage(message, fileName);
    }
    if (!message.empty()) {
        faults += "an accepted input gave a message: " + message + "\n";
    }
    if (!std::equal(std::begin(content.masks), std::end(content.masks), std::begin(again.masks)) ||
        content.language != again.language || content.baseName != again.baseName ||
        content.note != again.note || content.hasHotSpot != again.hasHotSpot) {
        faults += "a second reading gives another shape\n";
    }
    faults += CheckNote(content, fileName);
    return faults + CheckContent(content, fileName);
}
