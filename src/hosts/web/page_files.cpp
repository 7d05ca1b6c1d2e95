/*
 * Files opened on the page are pulled into the program's memory and given to a hook, whose answer
 * tells the caller whether to start again; downloads go the other way, read whole from the
 * program's file system. The hooks are null until set, and without one its request is passed over.
 */
#include "page_files.h"

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/web_host.h"
#include "page_calls.h"

namespace {

// Kept from one run to the next.
PageFileCall PageFileHook = nullptr;
LosesWorkCall LeavingLosesWork = nullptr;
PageDownloadCall PageDownloadHook = nullptr;

} // namespace

bool TakeFileFromPage() {
    const int size = PageHandedFileSize();
    // Without a hook the file is left with the page, not taken and dropped.
    if (size < 0 || PageFileHook == nullptr) {
        return false;
    }
    const int nameSize = PageHandedNameSize();
    // One byte more for the NUL the page writes, cut off again below: "a.txt" needs 6 bytes and
    // ends as 5.
    std::string name(static_cast<size_t>(nameSize) + 1, '\0');
    std::string bytes(static_cast<size_t>(size), '\0');
    PageTakeHandedFile(name.data(), nameSize, reinterpret_cast<uint8_t*>(bytes.data()));
    name.resize(static_cast<size_t>(nameSize));
    std::string message;
    const bool accepted = PageFileHook(name, bytes, message);
    PageShowOpenMessage(message.c_str());
    return accepted;
}

void DownloadAsFromPage() {
    if (PageDownloadHook == nullptr) {
        return;
    }
    // Holds a format name of up to 15 bytes and its NUL.
    char format[16] = {};
    PageDownloadFormat(format, sizeof format);
    std::string message;
    PageDownloadHook(format, message);
    PageShowDownloadMessage(message.c_str());
}

bool LeavingPageLosesWork() {
    return LeavingLosesWork != nullptr && LeavingLosesWork();
}

void SetPageFileHook(PageFileCall hook, size_t readLimit) {
    PageFileHook = hook;
    PageSetReadLimit(static_cast<int>(readLimit));
}

void SetPageDownloadHook(PageDownloadCall hook) {
    PageDownloadHook = hook;
}

void SetLeavingLosesWork(LosesWorkCall losesWork) {
    LeavingLosesWork = losesWork;
}

void OfferDownload(std::string_view name) {
    // Read with stdio: the streams would bring libc++'s locales into the module.
    const std::string path(name);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return;
    }
    std::vector<char> bytes;
    char block[4096];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    // fread gives 0 at the end and on an error alike, so this tells them apart, and a partly read
    // file is not offered.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        return;
    }
    PageDownload(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                 static_cast<int>(bytes.size()));
}
