// A fresh, empty working directory for each test of writing and reading saved files, and the
// file helpers those tests share. The editor's state that the writers read is put back to its
// start-up values around each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "export/source_file.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "scratch_directory.h"

inline void ResetExportState() {
    std::fill(std::begin(CellGrid), std::end(CellGrid), Transp);
    SourceName = ToShortString("CURSOR");
    SourceLanguage = LanguagePascal;
    SetSourceWriteCall(nullptr);
}

inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in a directory, sorted; temporary files left behind show up here.
inline std::vector<std::string> DirEntries(const std::string& dir = ".") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline mode_t ModeOf(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(stat(name.c_str(), &info), 0) << name;
    return info.st_mode & 07777;
}

class ScratchDirTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.Entered()) << "no scratch directory";
        ResetExportState();
    }

    void TearDown() override { ResetExportState(); }

    const std::filesystem::path& ScratchDir() const { return scratch.Path(); }

  private:
    ScratchWorkingDirectory scratch{"saved-files"};
};
