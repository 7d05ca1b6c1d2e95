// A long random session in a real window: clicks, drags and keys of every kind over the whole
// window and beyond its edges, from a seed printed first so that a failure can be replayed.
// The editor must still run at the end, save a correct file when asked, and end with 0 on Exit.
// Bounded by a count of events and a time limit; SOAK_EVENTS, SOAK_SECONDS and SOAK_SEED set
// them (the suite's default is a short run, CI runs the long one).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "../support/saved_file_size.h"
#include "model/source_choice.h"
#include "soak_session.h"

namespace {

using Clock = std::chrono::steady_clock;

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Exit acts on a press and a release inside it, so no random press lands on it (with a margin
// for the window's rounding); a release there after a press elsewhere does nothing.
bool OnExit(int x, int y) {
    return x >= 3 && x <= 63 && y >= 63 && y <= 79;
}

const std::vector<std::string> Keys = {
    "Return",     "Return",     "Escape",     "Escape",      "BackSpace",
    "Tab",        "space",      "Left",       "Right",       "Up",
    "Down",       "Home",       "End",        "Prior",       "Next",
    "Insert",     "Delete",     "F1",         "F5",          "F10",
    "F12",        "ctrl+a",     "ctrl+z",     "ctrl+c",      "shift+a",
    "a",          "z",          "0",          "9",           "minus",
    "underscore", "parenleft",  "parenright", "bracketleft", "bracketright",
    "braceleft",  "braceright", "period",     "slash",       "backslash",
    "colon",      "asterisk",   "question",   "quotedbl",    "less",
    "bar",        "exclam",     "at",         "numbersign",  "dollar",
    "percent",    "asciitilde", "grave",      "udiaeresis",  "eacute",
    "sterling",   "KP_Enter",   "KP_1",       "Caps_Lock",   "Escape",
};

class RandomEvents {
  public:
    RandomEvents(unsigned seed, std::vector<std::string> (*moveTo)(const void*, int, int),
                 const void* window)
        : random_(seed), moveTo_(moveTo), window_(window) {}

    // Appends one event's xdotool commands.
    void Next(std::vector<std::string>& chain) {
        const int kind = Between(0, 99);
        if (kind < 35) {
            const auto [x, y] = PressPoint();
            Append(chain, moveTo_(window_, x, y));
            const int button = Between(0, 9) == 0 ? Between(2, 3) : 1;
            // "click" waits 100 ms after the release; down and up alone do not.
            Append(chain, {"mousedown", std::to_string(button), "mouseup", std::to_string(button)});
        } else if (kind < 50) {
            const auto [x, y] = PressPoint();
            Append(chain, moveTo_(window_, x, y));
            Append(chain, {"mousedown", "1"});
            for (int i = Between(1, 5); i > 0; --i) {
                const auto [mx, my] = AnyPoint();
                Append(chain, moveTo_(window_, mx, my));
                Append(chain, {"sleep", "0.005"});
            }
            Append(chain, {"mouseup", "1"});
        } else if (kind < 70) {
            const auto [x, y] = AnyPoint();
            Append(chain, moveTo_(window_, x, y));
        } else {
            // A single key, or a run of them as typing gives; xdotool's own typing is slow.
            const int count = kind < 90 ? 1 : Between(2, 8);
            for (int i = 0; i < count; ++i) {
                Append(chain, {"key", "--delay", "2",
                               Keys[Between(0, static_cast<int>(Keys.size()) - 1)]});
            }
        }
        if (Between(0, 3) == 0) {
            Append(chain, {"sleep", "0.01"});
        }
    }

  private:
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // Anywhere on the picture and up to 40 pixels beyond each edge.
    std::pair<int, int> AnyPoint() { return {Between(-40, 359), Between(-40, 239)}; }

    std::pair<int, int> PressPoint() {
        for (;;) {
            // Half of the presses go to the controls' column and the grid, where things happen.
            const std::pair<int, int> p =
                Between(0, 1) == 0 ? AnyPoint() : std::pair{Between(0, 320), Between(20, 200)};
            if (!OnExit(p.first, p.second)) {
                return p;
            }
        }
    }

    static void Append(std::vector<std::string>& chain, const std::vector<std::string>& more) {
        chain.insert(chain.end(), more.begin(), more.end());
    }

    std::mt19937 random_;
    std::vector<std::string> (*moveTo_)(const void*, int, int);
    const void* window_;
};

// A Pascal file as Save writes it, whatever the shape, with the hot spot when the session's
// right presses left one set.
const std::regex
    PascalLayout("\r\nconst\r\n  MyCursor : array\\[0\\.\\.31\\] of Word = \\(\r\n"
                 "( {9}(\\$[0-9A-F]{4},){8}\r\n){3} {9}(\\$[0-9A-F]{4},){7}\\$[0-9A-F]{4}\\);\r\n"
                 "(  MyCursorHotX = [0-9]{1,2};\r\n  MyCursorHotY = [0-9]{1,2};\r\n)?\r\n");

const std::regex SavedName("(CURSOR|[-()0-9A-Z\\[\\]_{}]{1,8})\\.(PAS|C|FOR|BAS)");

// A Pascal file once Save has put it in place, whole, within five seconds.
std::optional<std::string> WaitForSavedFile(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && IsSavedFileSize(LanguagePascal, size)) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

class RandomSession : public SoakSession {
  protected:
    static std::vector<std::string> MoveFor(const void* self, int x, int y) {
        return static_cast<const RandomSession*>(self)->MoveTo(x, y);
    }
};

TEST_F(RandomSession, RandomInputOverTheWholeWindowAndBeyond) {
    const auto seed = static_cast<unsigned>(FromEnvironment("SOAK_SEED", 19930401));
    const int eventLimit = FromEnvironment("SOAK_EVENTS", 300);
    const int secondLimit = FromEnvironment("SOAK_SECONDS", 5);
    std::printf("random session: seed %u, at most %d events in %d s (SOAK_SEED=%u replays it)\n",
                seed, eventLimit, secondLimit, seed);
    std::fflush(stdout);
    RecordProperty("seed", static_cast<int>(seed));

    RandomEvents events(seed, MoveFor, this);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(secondLimit);
    int sent = 0;
    while (sent < eventLimit && Clock::now() < deadline) {
        std::vector<std::string> chain;
        const int first = sent;
        for (int i = 0; i < 20 && sent < eventLimit; ++i, ++sent) {
            events.Next(chain);
        }
        ASSERT_TRUE(Xdotool(chain))
            << "xdotool failed on events " << first << " to " << sent << "; seed " << seed;
        ASSERT_TRUE(Running()) << "the editor ended during events " << first << " to " << sent
                               << "; seed " << seed << "; stderr: " << editor_->StandardError();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("random session: %d events in %.1f s, the editor still running\n", sent, seconds);
    std::fflush(stdout);
    RecordProperty("events", sent);

    // Whatever the events left open ends here: Esc closes a name edit, a click a pointer test
    // or a stroke. Then a known name, Pascal, and Save. The editor takes them in the order sent,
    // however fast they come.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Xdotool(MoveTo(NowherePoint.first, NowherePoint.second)));
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        Click(NowherePoint);
    }
    std::filesystem::remove(InWork("SOAK.PAS"));
    Click(FieldPoint);
    ASSERT_TRUE(TypeText(window_, "soak"));
    ASSERT_TRUE(PressKeys(window_, {"Return"}));
    Click(PascalPoint);
    Click(SavePoint);
    const std::optional<std::string> saved = WaitForSavedFile(InWork("SOAK.PAS"));
    ASSERT_TRUE(saved) << "Save after the random session wrote no whole SOAK.PAS; seed " << seed;
    EXPECT_TRUE(std::regex_match(*saved, PascalLayout)) << *saved;

    Click(ExitPoint);
    ExpectEndsWithZeroAndClosed();
    // Every Save of the session left a whole file under a name Save can make, and nothing else.
    const std::vector<std::string> files = SavedFiles();
    std::printf("random session: %zu files saved, under names Save makes\n", files.size());
    for (const std::string& name : files) {
        EXPECT_TRUE(std::regex_match(name, SavedName)) << name << "; seed " << seed;
        EXPECT_TRUE(IsSavedFileSize(LanguageOfName(name), std::filesystem::file_size(InWork(name))))
            << name;
    }
}

} // namespace
