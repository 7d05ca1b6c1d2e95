// The rules every run must keep, whatever its input: cells hold one of the four colours, the
// file name is the start-up one or a name the edit can confirm, the only files are ones Save
// makes, each at its language's fixed size, and once a batch has released every button, pressed
// Enter and clicked on nothing, the editor is back in its main loop with every push button
// raised and the default pointer shown.
#include "session_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "../support/saved_file_size.h"
#include "../support/screen_points.h"
#include "export/source_file.h"
#include "hosts/headless_host.h"
#include "input_script.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/host_input.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "shell/editor.h"

namespace {

bool IsNameChar(char ch) {
    return ch == '(' || ch == ')' || ch == '-' || (ch >= '0' && ch <= '9') ||
           (ch >= 'A' && ch <= 'Z') || ch == '[' || ch == ']' || ch == '_' || ch == '{' ||
           ch == '}';
}

bool IsSourceName(std::string_view name) {
    if (name == "CURSOR") {
        return true;
    }
    if (name.empty() || name.size() > 8) {
        return false;
    }
    for (const char ch : name) {
        if (!IsNameChar(ch)) {
            return false;
        }
    }
    return true;
}

std::string Printable(std::string_view text) {
    std::string shown;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code >= 32 && code < 127) {
            shown += ch;
        } else {
            static const char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[code >> 4];
            shown += digits[code & 15];
        }
    }
    return shown;
}

} // namespace

std::string CheckEditorState() {
    std::string faults;
    for (int i = 0; i < 256; ++i) {
        if (CellGrid[i] > Invert) {
            faults += "cell " + std::to_string(i) + " holds " + std::to_string(CellGrid[i]) + "\n";
        }
    }
    if (PaintColor > Invert) {
        faults += "paint colour " + std::to_string(PaintColor) + "\n";
    }
    if (SourceLanguage > LanguageBasic) {
        faults += "language code " + std::to_string(SourceLanguage) + "\n";
    }
    if (!IsSourceName(AsView(SourceName))) {
        faults += "file name \"" + Printable(AsView(SourceName)) + "\"\n";
    }
    return faults;
}

namespace {

bool IsDefaultShape(const uint16_t* masks) {
    return std::equal(masks, masks + 32, std::begin(DefaultPointerMasks));
}

std::string PressedButtonFault(int top) {
    return "the push button at y " + std::to_string(top) + " is left pressed\n";
}

} // namespace

std::string CheckIdleScreen() {
    const PointerView pointer = CurrentPointer();
    if ((pointer.buttons & 1) != 0) {
        return {}; // a push button may be held down
    }
    std::string faults;
    for (const int top : {20, 35, 65}) {
        if (ScreenPixel(30, top) != 15) {
            faults += PressedButtonFault(top);
        }
    }
    // Test stays pressed while the shape is the pointer, until the click that ends the test.
    uint16_t kept[32];
    std::copy(std::begin(CursorMasks), std::end(CursorMasks), kept);
    BuildMasks();
    const bool testShapeShown = !IsDefaultShape(pointer.masks) || IsDefaultShape(CursorMasks);
    std::copy(std::begin(kept), std::end(kept), CursorMasks);
    if (ScreenPixel(30, 50) != 15 && !testShapeShown) {
        faults += PressedButtonFault(50);
    }
    return faults;
}

void ScriptSettle() {
    ScriptBatch({ReleaseInput(1), ReleaseInput(2), ReleaseInput(3), KeyInput(13, 0x1C),
                 MoveInput(NowhereAt.x, NowhereAt.y), PressInput(), ReleaseInput()});
}

std::string CheckSettledScreen() {
    std::string faults;
    for (const int top : {20, 35, 50, 65}) {
        if (ScreenPixel(30, top) != 15) {
            faults += PressedButtonFault(top);
        }
    }
    const PointerView pointer = CurrentPointer();
    if (!pointer.shown) {
        faults += "the pointer is hidden: a name edit did not end at the Enter\n";
    }
    if (!IsDefaultShape(pointer.masks)) {
        faults += "the pointer has not its default shape\n";
    }
    return faults;
}

std::string CheckWorkingDirectory() {
    std::string faults;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        const size_t dot = name.rfind('.');
        const uint8_t language = LanguageOfName(name);
        if (!entry.is_regular_file() || dot == std::string::npos ||
            LanguageExtension(language) != std::string_view(name).substr(dot) ||
            !IsSourceName(std::string_view(name).substr(0, dot))) {
            faults += "unexpected file \"" + Printable(name) + "\"\n";
            continue;
        }
        const uintmax_t size = entry.file_size();
        if (!IsSavedFileSize(language, size)) {
            faults += "\"" + name + "\" has " + std::to_string(size) + " bytes\n";
        }
    }
    if (error) {
        faults += "cannot list the working directory: " + error.message() + "\n";
    }
    return faults;
}

std::string RunCheckedSession(const uint8_t* data, size_t size) {
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    SetSourceWriteCall(nullptr);
    ScriptFromBytes(data, size);
    std::string faults;
    bool settled = false;
    // Whenever the editor waits with nothing left to take in, it is idle: look at it then.
    WhenKitWaits([&faults, &settled] {
        if (QueuedHostInput() == 0 && faults.empty()) {
            faults += CheckIdleScreen();
        }
        if (ScriptBatchesLeft() == 0 && !settled) {
            settled = true;
            ScriptSettle();
        }
    });
    try {
        const int code = RunEditor();
        if (code != 0) {
            faults += "exit code " + std::to_string(code) + "\n";
        }
    } catch (const HeadlessScriptEnded&) {
        // The input ran out while the editor waited: the usual end of a run.
        faults += CheckSettledScreen();
    }
    faults += CheckEditorState();
    faults += CheckWorkingDirectory();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return faults;
}
