/*
 * Plays short scripted sessions through the whole editor and picks one presented frame from each.
 * A table pairs every scene's name with a function that queues its input; RenderGoldenScene resets
 * the kit, puts a headless host in use, calls that function and then runs the editor. The host
 * must come first, because the script is queued on it. A session is meant to end by running out of
 * script, which arrives as an exception, so a normal return from the editor counts as a failure.
 */
#include "golden_scenes.h"

#include <array>
#include <cerrno>
#include <utility>
#include <vector>

#include "../support/readme_files.h"
#include "../support/screen_points.h"
#include "export/source_file.h"
#include "hosts/headless_host.h"
#include "import/source_reader.h"
#include "kit/kit.h"
#include "shell/editor.h"

namespace {

// A drag over cells 1 to 14 of row 7 or of column 8, one cell at a time.
enum class Stroke { Across, Down };

void ScriptStroke(Stroke stroke) {
    std::vector<std::pair<int, int>> points;
    for (int i = 1; i <= 14; ++i) {
        const Point p = stroke == Stroke::Across ? CellAt(i, 7) : CellAt(8, i);
        points.emplace_back(p.x, p.y);
    }
    ScriptDrag(points);
}

void ScriptClickAt(Point p) {
    ScriptClick(p.x, p.y);
}

// A stroke in the colour across one in Black, so that each colour shows against another.
template <const Point& ColourAt>
void CrossingStroke() {
    ScriptStroke(Stroke::Across);
    ScriptClickAt(ColourAt);
    ScriptStroke(Stroke::Down);
}

void Nothing() {}

// No colour is clicked first, so both strokes use the one the editor starts with; they cross at
// column 8, row 7.
void BlackStroke() {
    ScriptStroke(Stroke::Across);
    ScriptStroke(Stroke::Down);
}

// The button is never released, so the script runs out while Save is still held and the last frame
// shows it that way.
void SaveHeld() {
    ScriptBatch({MoveInput(SaveAt.x, SaveAt.y), PressInput()});
}

// No Enter follows, which leaves the edit open in the last frame.
void NameBeingTyped() {
    ScriptClickAt(FieldAt);
    ScriptText("arr");
}

// Fails as a write to a full disk does, with -1 and errno set, so the scene needs no real full
// disk.
ssize_t FullDiskWrite(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

void SaveOnFullDisk() {
    SetSourceWriteCall(FullDiskWrite);
    ScriptClickAt(SaveAt);
}

// The two flags are opensArrow and firstFrame. The scenes that script no input take the first
// frame, the others the last.
constexpr std::array<GoldenScene, 9> Scenes = {{
    {"startup", Nothing, false, true},
    {"stroke_black", BlackStroke, false, false},
    {"stroke_white", CrossingStroke<WhiteAt>, false, false},
    {"stroke_transp", CrossingStroke<TranspAt>, false, false},
    {"stroke_invert", CrossingStroke<InvertAt>, false, false},
    {"save_held", SaveHeld, false, false},
    {"name_edit", NameBeingTyped, false, false},
    {"opened_arrow", Nothing, true, true},
    {"save_failed", SaveOnFullDisk, false, false},
}};

bool ReadReadmeArrow(SourceContent& content, std::string& error) {
    const ReadmeFile& file = ReadmeArrowFiles[1]; // ARROW.C
    const std::string text = ReadmeShownFile(file);
    if (text.empty()) {
        error = std::string("the README shows no ") + file.fileName;
        return false;
    }
    return ReadSourceText(text, file.fileName, content, error);
}

} // namespace

std::span<const GoldenScene> GoldenScenes() {
    return Scenes;
}

bool RenderGoldenScene(const GoldenScene& scene, Frame& shown, std::string& error) {
    ResetKit();
    UseHeadlessHost();
    // Declared outside the try block because the editor is handed a pointer to it for the whole
    // run.
    SourceContent opened;
    if (scene.opensArrow && !ReadReadmeArrow(opened, error)) {
        return false;
    }
    scene.prepare();
    bool ended = false;
    try {
        RunEditor(scene.opensArrow ? &opened : nullptr);
        ended = true;
    } catch (const HeadlessScriptEnded&) {
    }
    // Reached after either ending and before the returns below, so the failing write of one scene
    // cannot carry over into the next.
    SetSourceWriteCall(nullptr);
    if (ended) {
        error = "the editor ended before the scene was over";
        return false;
    }
    const std::vector<Frame>& frames = HeadlessFrames();
    if (frames.empty()) {
        error = "the editor presented no frame";
        return false;
    }
    shown = scene.firstFrame ? frames.front() : frames.back();
    return true;
}
