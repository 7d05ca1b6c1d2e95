// Scratch directories for the tests' files: a fresh private directory under the system's
// temporary one, and a working directory entered for a while. Save writes into the working
// directory, so most tests of it run in a scratch directory of their own. No GoogleTest here:
// the fuzz harness uses these too.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// A fresh directory, removed with all it holds when it goes, even what a test took the owner's
// permissions away from. Path() is empty when it could not be made.
class ScratchDirectory {
  public:
    explicit ScratchDirectory(std::string_view prefix) {
        std::error_code failed;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(failed);
        std::string pattern = (temporary / (std::string(prefix) + "-XXXXXX")).string();
        if (!failed && mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }

    ~ScratchDirectory() {
        if (path_.empty()) {
            return;
        }
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        // Each directory is opened again for reading after its entry has been given back its
        // permissions, so a locked directory inside is entered too.
        for (auto entry = fs::recursive_directory_iterator(path_, ignored);
             entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
            if (!entry->is_symlink(ignored)) {
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add,
                                ignored);
            }
        }
        fs::remove_all(path_, ignored);
    }

    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// While it lives, the current directory is the given one; the one before comes back after.
// Entered() is false when the change failed.
class EnteredDirectory {
  public:
    explicit EnteredDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        std::error_code failed;
        if (!directory.empty()) {
            std::filesystem::current_path(directory, failed);
            entered_ = !failed;
        }
    }

    ~EnteredDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

    EnteredDirectory(const EnteredDirectory&) = delete;
    EnteredDirectory& operator=(const EnteredDirectory&) = delete;

    bool Entered() const { return entered_; }

  private:
    std::filesystem::path previous_;
    bool entered_ = false;
};

// A fresh scratch directory that is the current directory while it lives.
class ScratchWorkingDirectory {
  public:
    explicit ScratchWorkingDirectory(std::string_view prefix)
        : scratch_(prefix), entered_(scratch_.Path()) {}

    const std::filesystem::path& Path() const { return scratch_.Path(); }
    bool Entered() const { return entered_.Entered(); }

  private:
    // Declared in this order, the directory is left before it is removed.
    ScratchDirectory scratch_;
    EnteredDirectory entered_;
};
