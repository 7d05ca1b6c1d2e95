// Letter case the way the saved files and the name field know it: ASCII only, whatever the
// locale, so that a name or a keyword reads the same on every machine.
#pragma once

// ch with a to z made A to Z; every other byte as it is.
constexpr char UpperCaseLetter(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
