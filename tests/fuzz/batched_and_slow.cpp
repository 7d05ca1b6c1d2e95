/*
 * Runs one user session through the whole editor twice and tells in one line how the two ends
 * first differ. Run prepares the directory, kit and headless host, scripts the input, and lets
 * RunEditor consume it; TakeEnd then gathers what is left into a SessionEnd, and FirstDifference
 * compares the two. The editor keeps its state in globals, so the runs go one after the other, and
 * each end is copied out before the next run begins.
 */
#include "batched_and_slow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "../support/scratch_directory.h"
#include "export/source_file.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "machine/presentation.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape.h"
#include "model/shape_history.h"
#include "model/short_string.h"
#include "shell/editor.h"

namespace {

// All the editor leaves that a user could tell apart.
struct SessionEnd {
    // True when RunEditor returned by itself, false when the script ran out first.
    bool ended = false;
    int exitCode = 0;
    Shape shape{};
    std::vector<Shape> undone; // the shapes Undo brings back, one by one
    int redoable = 0;          // how many steps Redo then goes forward
    bool keyCellShown = false;
    int keyCellCol = 0;
    int keyCellRow = 0;
    int paintColor = 0;
    int language = 0;
    std::string name;
    bool nameAlert = false;
    std::map<std::string, std::string> files;
    Frame screen{};
    PointerView pointer{};
};

// Reads the working directory, so it must be called while the run's scratch directory is still in
// place. Keying by name makes the result independent of the order in which the directory is
// listed.
std::map<std::string, std::string> FilesHere() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The steps through history at the end change the current shape, so the shape, the screen and the
// rest must be taken before them.
SessionEnd TakeEnd(bool ended, int exitCode) {
    SessionEnd end;
    end.ended = ended;
    end.exitCode = exitCode;
    TakeShape(end.shape);
    end.keyCellShown = KeyCellShown;
    end.keyCellCol = KeyCellCol;
    end.keyCellRow = KeyCellRow;
    end.paintColor = PaintColor;
    end.language = SourceLanguage;
    end.name = std::string(AsView(SourceName));
    end.nameAlert = FileNameAlert;
    end.files = FilesHere();
    ComposeVisibleFrame(end.screen);
    end.pointer = CurrentPointer();
    // The history, walked back to its start and forward to its end.
    while (UndoShapeStep()) {
        Shape step{};
        TakeShape(step);
        end.undone.push_back(step);
    }
    // This starts from the oldest state, so it counts the whole history: with five steps of which
    // the session left two undone, undone gets three shapes and redoable becomes 5.
    while (RedoShapeStep()) {
        ++end.redoable;
    }
    return end;
}

SessionEnd Run(const UserSession& session, bool batched) {
    const ScratchWorkingDirectory directory("batched-and-slow");
    ResetKit();
    UseHeadlessHost({.canShowGraphics = true, .hasPointingDevice = true, .keepFrames = false});
    SetSourceWriteCall(nullptr);
    // What reaches the disk when is not what is compared, and syncing thousands of Saves is slow.
    SetSourceSyncCall([](int) { return 0; });
    size_t next = 0;
    if (batched) {
        // Sizes 2 and 3 script entries 0 to 1, then 2 to 4. The sizes must not add up to more than
        // the entries, or the iterators would pass the end.
        for (const int size : session.batchSizes) {
            ScriptBatch({session.entries.begin() + static_cast<std::ptrdiff_t>(next),
                         session.entries.begin() + static_cast<std::ptrdiff_t>(next + size)});
            next += static_cast<size_t>(size);
        }
    } else {
        for (const HeadlessInput& entry : session.entries) {
            ScriptBatch({entry});
        }
    }
    SessionEnd end;
    // A session need not quit the editor. When its input is used up, the exception ends the run,
    // and the state is taken just the same, with 0 as the exit code.
    try {
        const int code = RunEditor();
        end = TakeEnd(true, code);
    } catch (const HeadlessScriptEnded&) {
        end = TakeEnd(false, 0);
    }
    SetSourceSyncCall(nullptr);
    return end;
}

// Writes the cells row by row as digits with "/" between rows. The hot spot is added only when
// set, so leftover coordinates of an unset one never count as a difference.
std::string Cells(const Shape& shape) {
    std::string text;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            text += static_cast<char>('0' + shape.cells[CellIndex(col, row)]);
        }
        text += row < 15 ? "/" : "";
    }
    if (shape.hotSpotSet) {
        text += " hot spot " + std::to_string(shape.hotSpotCol) + "," +
                std::to_string(shape.hotSpotRow);
    }
    return text;
}

bool SamePointer(const PointerView& a, const PointerView& b) {
    return a.shown == b.shown && a.x == b.x && a.y == b.y && a.buttons == b.buttons &&
           a.xHot == b.xHot && a.yHot == b.yHot &&
           std::equal(std::begin(a.masks), std::end(a.masks), std::begin(b.masks));
}

// Index ScreenWidth + 5 is reported as (5, 1). The casts to int make the pixels print as numbers.
std::string FirstScreenDifference(const Frame& batched, const Frame& slow) {
    for (size_t i = 0; i < batched.size(); ++i) {
        if (batched[i] != slow[i]) {
            std::ostringstream out;
            out << "the screen at (" << i % ScreenWidth << ", " << i / ScreenWidth
                << "): " << int(batched[i]) << " batched, " << int(slow[i]) << " slowly";
            return out.str();
        }
    }
    return {};
}

// An empty result means equal. T needs both == and <<; a bool prints as 1 or 0.
template <typename T>
std::string Differs(const char* what, const T& batched, const T& slow) {
    if (batched == slow) {
        return {};
    }
    std::ostringstream out;
    out << what << ": " << batched << " batched, " << slow << " slowly";
    return out.str();
}

std::string FirstDifference(const SessionEnd& b, const SessionEnd& s) {
    std::string found;
    // Keeps only the first difference, so the order of the calls below decides which one is
    // reported. Later arguments are still evaluated.
    const auto check = [&found](std::string difference) {
        if (found.empty()) {
            found = std::move(difference);
        }
    };
    check(Differs("ended", b.ended, s.ended));
    check(Differs("exit code", b.exitCode, s.exitCode));
    check(Differs("cells", Cells(b.shape), Cells(s.shape)));
    check(Differs("undo steps", b.undone.size(), s.undone.size()));
    // Stops at the shorter list; unequal lengths were already caught by the count above.
    for (size_t i = 0; i < b.undone.size() && i < s.undone.size(); ++i) {
        check(Differs("an undone step", Cells(b.undone[i]), Cells(s.undone[i])));
    }
    check(Differs("redo steps", b.redoable, s.redoable));
    check(Differs("keyboard cell shown", b.keyCellShown, s.keyCellShown));
    check(Differs("keyboard cell column", b.keyCellCol, s.keyCellCol));
    check(Differs("keyboard cell row", b.keyCellRow, s.keyCellRow));
    check(Differs("paint colour", b.paintColor, s.paintColor));
    check(Differs("language", b.language, s.language));
    check(Differs("name", b.name, s.name));
    check(Differs("name shown as failed", b.nameAlert, s.nameAlert));
    check(Differs("files", b.files.size(), s.files.size()));
    // Going through the batched names is enough: a file only the slow run has either changes the
    // count or, with equal counts, leaves some batched name without a partner.
    for (const auto& [name, content] : b.files) {
        const auto other = s.files.find(name);
        check(Differs(("file " + name).c_str(), other != s.files.end(), true));
        if (other != s.files.end()) {
            check(Differs(("content of " + name).c_str(), content, other->second));
        }
    }
    check(FirstScreenDifference(b.screen, s.screen));
    if (!SamePointer(b.pointer, s.pointer)) {
        check("the pointer's place, shape or buttons");
    }
    return found;
}

} // namespace

std::string BatchedEndsUnlikeSlow(const UserSession& session) {
    const SessionEnd batched = Run(session, true);
    const SessionEnd slow = Run(session, false);
    return FirstDifference(batched, slow);
}

// Flattens the batches while keeping their sizes: batches of two and one entries become three
// entries with sizes 2 and 1. The sizes thus add up to exactly the number of entries, as Run
// needs.
std::string BatchedEndsUnlikeSlow(const std::vector<std::vector<HeadlessInput>>& batches) {
    UserSession session;
    for (const std::vector<HeadlessInput>& batch : batches) {
        session.entries.insert(session.entries.end(), batch.begin(), batch.end());
        session.batchSizes.push_back(static_cast<int>(batch.size()));
    }
    return BatchedEndsUnlikeSlow(session);
}
