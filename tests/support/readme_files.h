// The four files the README shows for the arrow of its screenshot, read from the README as it
// shows them: each is the code block that follows the file's name. Needs SOURCE_ROOT.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

struct ReadmeFile {
    const char* fileName; // as the README names it, ARROW plus the language's extension
    const char* fence;    // the language of the code block
};

constexpr std::array<ReadmeFile, 4> ReadmeArrowFiles = {{
    {"ARROW.PAS", "pascal"},
    {"ARROW.C", "c"},
    {"ARROW.FOR", "fortran"},
    {"ARROW.BAS", "basic"},
}};

// How GoogleTest shows one in a test's name.
inline void PrintTo(const ReadmeFile& file, std::ostream* out) {
    *out << file.fileName;
}

inline std::string ReadmeText() {
    std::ifstream in(std::filesystem::path(SOURCE_ROOT) / "README.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the code block that follows the file's name in the README; empty when there is
// none.
inline std::string ReadmeShownFile(const ReadmeFile& file) {
    const std::string readme = ReadmeText();
    const std::string opening = std::string(file.fileName) + "\n\n```" + file.fence + "\n";
    const size_t start = readme.find(opening);
    if (start == std::string::npos) {
        return {};
    }
    const size_t text = start + opening.size();
    return readme.substr(text, readme.find("```\n", text) - text);
}
