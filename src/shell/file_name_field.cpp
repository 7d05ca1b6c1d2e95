// The file-name edit. Only characters that every target's file system takes are accepted; once
// 8 are typed, each further one replaces the 8th. Only the tail of the field is redrawn after a
// key, and the whole field again at the end.
#include "file_name_field.h"

#include <cstdint>

#include "kit/kit.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "pointer_switching.h"
#include "screen/editor_screen.h"
#include "screen/screen_colors.h"
#include "screen/screen_layout.h"

namespace {

constexpr uint8_t BackspaceKey = 8;
constexpr uint8_t EnterKey = 13;
constexpr uint8_t EscKey = 27;

uint8_t UpperCase(uint8_t code) {
    if (code >= 'a' && code <= 'z') {
        return static_cast<uint8_t>(code - 'a' + 'A');
    }
    return code;
}

void DiscardPendingKeys() {
    uint8_t key = 0;
    uint8_t aux = 0;
    do {
        PollKey(key, aux);
    } while (key != 0 || aux != 0);
}

void RedrawTail(const ShortString& buffer, int16_t n) {
    // The n-th character stands at x 112 + 8n, the text cursor after it.
    const int16_t tailX = static_cast<int16_t>(FileNameTextX - 8 + 8 * n);
    SetColor(EgaWhite);
    FillRect(tailX, FileNameBox.maxX, FileNameBox.minY, FileNameBox.maxY);
    SetColor(EgaBlack);
    MoveTo(tailX, FileNameTextY);
    if (buffer.length > 0) {
        const char tail[2] = {buffer.chars[n - 1], '|'};
        DrawText({tail, 2}, 2);
    } else {
        DrawText(" |", 2);
    }
}

} // namespace

namespace {

void EditWith(bool discardTypedBefore) {
    MouseVisible(0);
    SetColor(EgaWhite);
    FillRect(FileNameBox.minX, FileNameBox.maxX, FileNameBox.minY, FileNameBox.maxY);
    SetColor(EgaBlack);
    MoveTo(FileNameTextX, FileNameTextY);
    DrawText("|", 1);

    ShortString buffer;
    int16_t n = 0;
    if (discardTypedBefore) {
        DiscardPendingKeys();
    }

    uint8_t key = 0;
    uint8_t aux = 0;
    do {
        ReadKey(key, aux);
        const uint8_t ch = UpperCase(key);
        if (IsNameChar(ch)) {
            n = static_cast<int16_t>(n + 1);
            if (n > MaxNameLength) {
                n = MaxNameLength;
            }
            if (n == MaxNameLength) {
                buffer.length = MaxNameLength - 1;
            }
            AppendChar(buffer, static_cast<char>(ch));
        }
        if (key == BackspaceKey) {
            if (n > 1) {
                --buffer.length;
                --n;
            } else {
                n = 0;
                buffer.length = 0;
            }
        }
        RedrawTail(buffer, n);
    } while (key != EnterKey && key != EscKey);

    if (key == EnterKey && buffer.length > 0) {
        SourceName = buffer;
    }
    // A new edit means a name no Save has failed on yet.
    FileNameAlert = false;
    ShowFileName();
    // The mouse is ignored for the whole edit: resetting the driver, as after Test and Save,
    // drops the presses and releases counted meanwhile, so none of them acts afterwards.
    RestoreDefaultPointer();
    MouseVisible(1);
}

} // namespace

void EditFileName() {
    // Keys typed before the field was clicked are not part of the name.
    EditWith(true);
}

void EditFileNameFromKey() {
    // The main loop has read every key typed before this one: what waits was typed after it.
    EditWith(false);
}
