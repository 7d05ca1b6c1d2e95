/*
 * Builds a random session of mouse and key input such as a user might give, with its choices drawn
 * from the caller's pick function. Clicks, strokes, name edits and shortcuts append entries to one
 * list, and they share a record of the held buttons so that presses and releases stay paired. Only
 * when the list is complete is it cut into batches, since the batch sizes must add up to the
 * number of entries. No input is handed to a host here.
 */
#include "user_session.h"

#include <array>

#include "../support/screen_points.h"
#include "hosts/scan_codes.h"
#include "machine/bios_keyboard.h"
#include "screen/screen_layout.h"

namespace {

// Keeps a reference to pick, so it must not outlive the caller's function. Results of pick(n)
// serve as array indexes, so they must lie in 0 to n - 1.
struct SessionBuilder {
    const Pick& pick;
    UserSession session;
    unsigned held = 0; // buttons down, bit b - 1 for button b

    // With pick(100) giving 0 to 99, Chance(70) holds for 0 to 69.
    bool Chance(int percent) const { return pick(100) < percent; }

    void Add(const HeadlessInput& input) { session.entries.push_back(input); }

    // A press of a button already down adds nothing, so a button left down by an earlier action
    // does not get a second press without a release between.
    void Press(int button) {
        if ((held & (1u << (button - 1))) == 0) {
            held |= 1u << (button - 1);
            Add(PressInput(button));
        }
    }

    void Release(int button) {
        if ((held & (1u << (button - 1))) != 0) {
            held &= ~(1u << (button - 1));
            Add(ReleaseInput(button));
        }
    }

    // Anywhere on the screen but on Exit, so no release can end the run there.
    Point AnyPoint() const {
        // Draws again until the point misses Exit, so pick must not repeat one point there for
        // ever.
        for (;;) {
            const Point p = {pick(320), pick(200)};
            if (!Contains(PushButtonHitArea(ExitButton), static_cast<int16_t>(p.x),
                          static_cast<int16_t>(p.y))) {
                return p;
            }
        }
    }

    Point AnyCell() const { return CellAt(pick(16), pick(16)); }

    // A control, a cell or the body: where a user clicks.
    Point Target() const {
        // Exit is left out here too, for the same reason as in AnyPoint.
        static constexpr std::array<Point, 13> Controls = {
            SaveAt,  ClearAt, TestAt,   PascalAt, CAt,       FortranAt, BasicAt,
            BlackAt, WhiteAt, TranspAt, InvertAt, NowhereAt, FieldAt};
        switch (pick(3)) {
        case 0:
            return Controls[pick(static_cast<int>(Controls.size()))];
        case 1:
            return AnyCell();
        default:
            return AnyPoint();
        }
    }

    void MoveTo(Point p) { Add(MoveInput(p.x, p.y)); }

    void Click(Point p, int button) {
        MoveTo(p);
        Press(button);
        Release(button);
    }

    // The flags are set before the key and cleared after it, so the next key is not taken as
    // shifted.
    void WithFlags(uint8_t flags, uint8_t charCode, uint8_t scanCode) {
        if (flags != 0) {
            Add(ShiftFlagsInput(flags));
        }
        Add(KeyInput(charCode, scanCode));
        if (flags != 0) {
            Add(ShiftFlagsInput(0));
        }
    }

    void Named(NamedKey key, uint8_t flags = 0) {
        // Shift selects another key code as well as a flag; other flags leave the code as it is.
        const bool shift = (flags & (LeftShiftFlag | RightShiftFlag)) != 0;
        const BiosKey bios = shift ? ShiftedBiosKeyOf(key) : BiosKeyOf(key);
        WithFlags(flags, bios.charCode, bios.scanCode);
    }

    // Extra flags do not change the code: Ctrl+Shift+Z sends the code of Ctrl+Z and differs only
    // in its flags.
    void Ctrl(char letter, uint8_t moreFlags = 0) {
        BiosKey bios{};
        ControlLetterKey(letter, bios);
        WithFlags(CtrlFlag | moreFlags, bios.charCode, bios.scanCode);
    }

    void Alt(char ch) {
        BiosKey bios{};
        AltKeyOf(ch, bios);
        WithFlags(AltFlag, bios.charCode, bios.scanCode);
    }

    void Typed(char ch) { Add(KeyInput(static_cast<uint8_t>(ch))); }

    // One of the editor's keys or a key it leaves alone; never Ctrl+Q.
    void AnyKey() {
        static constexpr std::array<NamedKey, 4> Arrows = {NamedKey::Up, NamedKey::Down,
                                                           NamedKey::Left, NamedKey::Right};
        static constexpr char AltKeys[] = "hvrlct1234";
        static constexpr char Typing[] = " 1234aZ9.[";
        switch (pick(9)) {
        case 0:
        case 1:
            Named(Arrows[pick(4)], Chance(30) ? LeftShiftFlag : 0);
            break;
        case 2:
            // The - 1 leaves out the string's closing zero: 10 characters take 11 bytes, so the
            // index runs from 0 to 9.
            Typed(Typing[pick(sizeof Typing - 1)]);
            break;
        case 3:
            Alt(AltKeys[pick(sizeof AltKeys - 1)]);
            break;
        case 4:
            Ctrl('z', Chance(40) ? LeftShiftFlag : 0);
            break;
        case 5:
            Ctrl(Chance(50) ? 'y' : 'z');
            break;
        case 6:
            Named(Chance(50) ? NamedKey::F10 : NamedKey::Menu, LeftShiftFlag);
            break;
        case 7:
            Named(Chance(50) ? NamedKey::Enter : NamedKey::Escape);
            break;
        default:
            if (Chance(30)) {
                Ctrl('s');
            } else {
                Named(NamedKey::Backspace);
            }
            break;
        }
    }

    // Press on the grid and drag over cells, with the right button pressed on the way at times.
    void Stroke() {
        MoveTo(AnyCell());
        Press(1);
        const int moves = 1 + pick(8);
        // The right press comes after one of the moves, or not at all, as -1 matches no index.
        const int rightAt = Chance(40) ? pick(moves) : -1;
        for (int i = 0; i < moves; ++i) {
            MoveTo(Chance(85) ? AnyCell() : AnyPoint());
            if (i == rightAt) {
                Press(2);
                if (Chance(60)) {
                    Release(2);
                }
            }
        }
        Release(1);
        // Does nothing if the right button is already up; otherwise it ends a press from this
        // stroke or one left over from an earlier action.
        Release(2);
    }

    // A push button held while the pointer wanders, released on it or elsewhere.
    void HeldPushButton() {
        static constexpr std::array<Point, 3> Buttons = {SaveAt, ClearAt, TestAt};
        const Point button = Buttons[pick(3)];
        MoveTo(button);
        Press(1);
        for (int i = pick(4); i > 0; --i) {
            MoveTo(AnyPoint());
        }
        MoveTo(Chance(60) ? button : AnyPoint());
        Release(1);
    }

    void NameEdit() {
        if (Chance(70)) {
            Click(FieldAt, 1);
        } else {
            Named(NamedKey::F2);
        }
        // Includes characters a saved name cannot hold, such as the dot, star and space. Up to ten
        // turns can also type more than the eight characters a name may have.
        static constexpr char NameKeys[] = "abcxyz019_[.* ";
        for (int i = pick(11); i > 0; --i) {
            if (Chance(15)) {
                Named(NamedKey::Backspace);
            } else {
                Typed(NameKeys[pick(sizeof NameKeys - 1)]);
            }
            if (Chance(10)) {
                Click(Target(), 1 + pick(3));
            }
        }
        Named(Chance(80) ? NamedKey::Enter : NamedKey::Escape);
    }

    // May leave a button down across later actions. If that is the left one, the next left click
    // moves with it held, drops its own press and sends just the release.
    void RawButton() {
        const int button = 1 + pick(3);
        if (Chance(50)) {
            Press(button);
        } else {
            Release(button);
        }
    }

    void Action() {
        switch (pick(12)) {
        case 0:
            MoveTo(AnyPoint());
            break;
        case 1:
        case 2:
            Click(Target(), 1);
            break;
        case 3:
            Stroke();
            break;
        case 4:
            Click(Chance(70) ? AnyCell() : Target(), 2);
            break;
        case 5:
            Click(Target(), 3);
            break;
        case 6:
            HeldPushButton();
            break;
        case 7:
            RawButton();
            break;
        case 8:
        case 9:
            AnyKey();
            break;
        case 10:
            NameEdit();
            break;
        default:
            // Target picks a given control from its list about once in 39 calls, so Test and Save
            // get a share of their own.
            Click(Chance(50) ? TestAt : SaveAt, 1);
            break;
        }
    }

    void Batches() {
        const int total = static_cast<int>(session.entries.size());
        int given = 0;
        while (given < total) {
            // Mostly a few entries at once, as a click or a key arrives; now and then a long
            // burst, as what came while the program was busy.
            const int size = Chance(85) ? 1 + pick(4) : 1 + pick(40);
            // The last batch is cut to what is left: with 10 entries, sizes 7 and 5 give batches
            // of 7 and 3. An empty session gets no batches.
            const int taken = size < total - given ? size : total - given;
            session.batchSizes.push_back(taken);
            given += taken;
        }
    }
};

} // namespace

UserSession RandomUserSession(const Pick& pick, int actions) {
    SessionBuilder builder{pick, {}};
    for (int i = 0; i < actions; ++i) {
        builder.Action();
    }
    // Each button still held is let go with a chance of 70 in 100, so a session may also end with
    // buttons down.
    for (int button = 1; button <= 3; ++button) {
        if (builder.Chance(70)) {
            builder.Release(button);
        }
    }
    // Must follow the last added entry, or the sizes would not cover the whole list.
    builder.Batches();
    return builder.session;
}
