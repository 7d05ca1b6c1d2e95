// The rules every run must keep, whatever its input: cells hold one of the four colours, the
// file name is the start-up one or a name the edit can confirm, and the only files are ones Save
// makes, each at its language's fixed size.
#include "session_check.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "export/source_file.h"
#include "input_script.h"
#include "kit/host_headless.h"
#include "model/cursor_model.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "shell/editor.h"

namespace {

std::filesystem::path PrivateDirectory;

void RemovePrivateDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(PrivateDirectory, ignored);
}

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

const std::map<std::string, uintmax_t, std::less<>> SizeOfExtension = {
    {".PAS", 287}, {".C", 317}, {".FOR", 301}, {".BAS", 264}};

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

std::string MakePrivateDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-editor-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    PrivateDirectory = pattern;
    std::atexit(RemovePrivateDirectory);
    return pattern;
}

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

std::string CheckWorkingDirectory() {
    std::string faults;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        const size_t dot = name.rfind('.');
        const auto extension = dot == std::string::npos ? SizeOfExtension.end()
                                                        : SizeOfExtension.find(name.substr(dot));
        if (!entry.is_regular_file() || extension == SizeOfExtension.end() ||
            !IsSourceName(std::string_view(name).substr(0, dot))) {
            faults += "unexpected file \"" + Printable(name) + "\"\n";
            continue;
        }
        const uintmax_t size = entry.file_size();
        if (size != extension->second) {
            faults += "\"" + name + "\" has " + std::to_string(size) + " bytes\n";
        }
    }
    if (error) {
        faults += "cannot list the working directory: " + error.message() + "\n";
    }
    return faults;
}

std::string RunCheckedSession(const uint8_t* data, size_t size) {
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    SetSourceWriteCall(nullptr);
    ScriptFromBytes(data, size);
    std::string faults;
    try {
        const int code = RunEditor();
        if (code != 0) {
            faults += "exit code " + std::to_string(code) + "\n";
        }
    } catch (const HeadlessScriptEnded&) {
        // The input ran out while the editor waited: the usual end of a run.
    }
    faults += CheckEditorState();
    faults += CheckWorkingDirectory();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return faults;
}
