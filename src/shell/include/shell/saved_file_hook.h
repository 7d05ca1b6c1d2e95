// Who hears of the files the window's Save writes: a web page offers each as a download.
#pragma once

#include <string_view>

// Told the name of every file a Save has written whole, once it is in place; nullptr tells no
// one. Set once, before the editor runs.
using SavedFileCall = void (*)(std::string_view name);
void SetSavedFileHook(SavedFileCall hook);
