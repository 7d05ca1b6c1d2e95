#include "key_filter.h"

#include <emscripten/html5.h>
#include <string_view>
#include <vector>

#include "hosts/scan_codes.h"
#include "hosts/text_keys.h"
#include "hosts/web_host.h"
#include "machine/host.h"
#include "page_calls.h"
#include "web_state.h"

namespace {

// Kept from one run to the next.
KeyActedOnCall KeysActedOn = nullptr;

// A key that types one character: its DOM key value is that character alone.
bool TypesOneCharacter(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(key[0]);
    if (lead < 0x80) {
        return key.size() == 1;
    }
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return key.size() == expected;
}

// Whether the program acts on the keystroke outside reading typed text, as it says.
bool ProgramActsOn(BiosKey key) {
    return KeysActedOn != nullptr &&
           KeysActedOn(key.charCode, key.charCode != 0 ? 0 : key.scanCode);
}

// The key's place on the keyboard as a lower-case letter or a digit ("KeyH", "Digit1"), so that
// Ctrl and Alt combinations do not depend on the layout; 0 for any other place.
char PlaceCharacter(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    if (code.size() == 6 && code.starts_with("Digit")) {
        return code[5];
    }
    return 0;
}

// What a key the page takes puts into the keyboard buffer: the characters it types, or one
// keystroke.
struct TakenKey {
    bool typesText = false;
    BiosKey bios{};
};

// The program's keys while it reads the keyboard beside the mouse.
bool TakesKeyBesideMouse(const PageKey& event, TakenKey& taken) {
    const bool ctrl = event.ctrl;
    const bool alt = event.alt;
    if (NamedKey named{}; NamedKeyOfWebName(event.key, named)) {
        taken.bios = event.shift ? ShiftedBiosKeyOf(named) : BiosKeyOf(named);
        return !ctrl && !alt && ProgramActsOn(taken.bios);
    }
    const char place = PlaceCharacter(event.code);
    if (ctrl && !alt) {
        return ControlLetterKey(place, taken.bios) && ProgramActsOn(taken.bios);
    }
    if (alt && !ctrl) {
        return AltKeyOf(place, taken.bios) && ProgramActsOn(taken.bios);
    }
    taken.typesText = true;
    if (ctrl || alt || !TypesOneCharacter(event.key)) {
        return false;
    }
    const std::vector<TypedKey> typed = KeystrokesOfText(event.key);
    return typed.size() == 1 && ProgramActsOn({typed[0].charCode, typed[0].scanCode});
}

// The keys the page takes from the browser: only those the program acts on at that moment. While
// the program reads typed text, the keys that type a character (Ctrl with Alt is AltGr on many
// layouts) and Enter, Esc and Backspace; while it reads keys beside the mouse, those of its
// table; never Tab, the function keys it does not use or the browser's shortcuts.
bool PageTakesKey(const PageKey& event, TakenKey& taken) {
    if (!Web.displayOpen || event.meta) {
        return false;
    }
    if (!ProgramWaitsForKeystroke()) {
        return ProgramReadsKeysBesideMouse() && TakesKeyBesideMouse(event, taken);
    }
    if (NamedKey named{}; NamedKeyOfWebName(event.key, named)) {
        taken.bios = BiosKeyOf(named);
        return named == NamedKey::Enter || named == NamedKey::Escape ||
               named == NamedKey::Backspace;
    }
    const bool altGr = event.ctrl && event.alt;
    const bool shortcut = (event.ctrl || event.alt) && !altGr;
    taken.typesText = true;
    return !shortcut && TypesOneCharacter(event.key);
}

void HandOverModifiers(const PageKey& event) {
    HostShiftFlags(ShiftFlagsOf({event.shift, false, event.ctrl, event.alt}));
}

// True when the page took the key.
bool TakeKeyDown(const PageKey& event) {
    TakenKey taken;
    if (!PageTakesKey(event, taken)) {
        return false;
    }
    HandOverModifiers(event);
    if (!taken.typesText) {
        HandOverKey(taken.bios.charCode, taken.bios.scanCode);
        return true;
    }
    for (const TypedKey& typed : KeystrokesOfText(event.key)) {
        HandOverKey(typed.charCode, typed.scanCode);
    }
    return true;
}

// A modifier let go reaches the shift flags; the key stays the browser's.
void TakeKeyUp(const PageKey& event) {
    if (Web.displayOpen) {
        HandOverModifiers(event);
    }
}

PageKey PageKeyOf(const EmscriptenKeyboardEvent& event) {
    return {event.key,          event.code,        event.shiftKey != 0,
            event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    return TakeKeyDown(PageKeyOf(*event)) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    TakeKeyUp(PageKeyOf(*event));
    return EM_FALSE;
}

} // namespace

void HandOverKey(uint8_t charCode, uint8_t scanCode) {
    HostKeystroke(charCode, scanCode);
    WakeFromWait();
}

// A page without a canvas has nothing to listen to.
void ListenToPageKeys() {
    static bool listening = false;
    if (listening || PageCanShowGraphics() == 0) {
        return;
    }
    listening = true;
    emscripten_set_keydown_callback("#screen", nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_keyup_callback("#screen", nullptr, EM_TRUE, OnKeyUp);
    emscripten_set_keydown_callback("#keys", nullptr, EM_TRUE, OnKeyDown);
    emscripten_set_keyup_callback("#keys", nullptr, EM_TRUE, OnKeyUp);
}

void TypeCharacterFromPage(char32_t codePoint) {
    const uint8_t code = CodePage437Of(codePoint);
    if (Web.displayOpen && ProgramWaitsForKeystroke() && code != 0) {
        HandOverKey(code, ScanCodeOfChar(code));
    }
}

// Let go with every modifier, as the keys up after it would be.
void PressKeyOnPage(const PageKey& key) {
    TakeKeyDown(key);
    TakeKeyUp({});
}

void SetPageKeysActedOn(KeyActedOnCall actsOn) {
    KeysActedOn = actsOn;
}
