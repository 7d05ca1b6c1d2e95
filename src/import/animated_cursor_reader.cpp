// The Windows animated cursor: a RIFF file of form ACON, whose "anih" chunk gives the frame count
// and flags and whose LIST of type "fram" holds each frame as an "icon" chunk, a whole .cur or .ico
// file. The first frame is read; the others are counted.
#include <string>

#include "cursor_image.h"

namespace {

constexpr uint32_t HeaderChunkBytes = 36;
constexpr uint32_t FramesAreIcons = 1; // the header's flag: without it frames are raw bitmaps
constexpr int MaxFrames = 1024;

struct Chunk {
    std::string_view id;
    std::string_view data;
};

// The chunks of a RIFF list, each padded to an even length; false when one runs past the end.
bool Chunks(std::string_view bytes, std::vector<Chunk>& chunks, std::string& reason) {
    size_t at = 0;
    while (at < bytes.size()) {
        uint32_t size = 0;
        if (!Little32(bytes, at + 4, size) || !Within(bytes, at + 8, size)) {
            reason = "chunk at " + std::to_string(at) + " past the file's end";
            return false;
        }
        if (chunks.size() >= MaxFrames) {
            reason = "more than " + std::to_string(MaxFrames) + " chunks";
            return false;
        }
        chunks.push_back({bytes.substr(at, 4), bytes.substr(at + 8, size)});
        at += 8 + size + size % 2;
    }
    return true;
}

} // namespace

bool ReadAnimatedCursor(std::string_view bytes, CursorImages& images, std::string& reason) {
    uint32_t riffSize = 0;
    if (!bytes.starts_with("RIFF") || !Little32(bytes, 4, riffSize) ||
        bytes.substr(8, 4) != "ACON") {
        reason = "not an animated cursor";
        return false;
    }
    if (!Within(bytes, 8, riffSize) || riffSize < 4) {
        reason = "RIFF size " + std::to_string(riffSize) + " past the file's end";
        return false;
    }
    std::vector<Chunk> chunks;
    if (!Chunks(bytes.substr(12, riffSize - 4), chunks, reason)) {
        return false;
    }
    bool hasHeader = false;
    std::vector<Chunk> frames;
    for (const Chunk& chunk : chunks) {
        if (chunk.id == "anih") {
            uint32_t flags = 0;
            if (chunk.data.size() < HeaderChunkBytes || !Little32(chunk.data, 32, flags)) {
                reason = "\"anih\" header cut short";
                return false;
            }
            if ((flags & FramesAreIcons) == 0) {
                reason = "frames stored as raw bitmaps, not icons";
                return false;
            }
            hasHeader = true;
        } else if (chunk.id == "LIST" && chunk.data.substr(0, 4) == "fram") {
            std::vector<Chunk> listed;
            if (!Chunks(chunk.data.substr(4), listed, reason)) {
                return false;
            }
            for (const Chunk& frame : listed) {
                if (frame.id == "icon") {
                    frames.push_back(frame);
                }
            }
        }
    }
    if (!hasHeader || frames.empty()) {
        reason = hasHeader ? "no frame in the animated cursor" : "no \"anih\" header";
        return false;
    }
    if (!ReadWindowsIcons(frames.front().data, images, reason)) {
        reason = "frame 1: " + reason;
        return false;
    }
    for (CursorImage& image : images) {
        image.frames = static_cast<int>(frames.size());
    }
    return true;
}
