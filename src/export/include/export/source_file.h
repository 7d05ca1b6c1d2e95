// Puts one writer's finished text on disk as the file its name stands for, without ever
// destroying a good file: the text goes to a temporary file beside that file, which is synced
// and renamed over it only once all of it is written, and the directory is synced after the
// rename. Symbolic links are written through; a directory, FIFO, socket or device is refused
// before anything is created. The new file keeps the old one's owner, group and permission
// bits as far as the process may set them, never setuid, setgid or sticky. Where the
// directory refuses the new file but the old one may be written, the old file is rewritten in
// place. On any failure the old file stays as it was (in place: as far as the write got), no
// temporary file is left, and one line naming the file and the reason goes to standard error.
#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

// Writes name with exactly text as its content; false on failure. Each call sets LastSaveFailed
// afresh (model/editor_state.h).
bool WriteSourceFile(std::string_view name, std::string_view text);

// Told the name of every file a Save has written whole, once it is in place; a web page offers
// each as a download. nullptr tells no one.
using SavedFileCall = void (*)(std::string_view name);
void SetSavedFileHook(SavedFileCall hook);

// The calls that move bytes to the file and make them durable, as write(2) and fsync(2). Tests
// replace them to make a write fail or pause part-way, or to watch what is synced when; nullptr
// restores the system's call.
using SourceWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetSourceWriteCall(SourceWriteCall call);
using SourceSyncCall = int (*)(int fd);
void SetSourceSyncCall(SourceSyncCall call);
