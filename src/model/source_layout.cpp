// The four layouts. Blanks are counted exactly: they are part of what Save writes.
#include "model/source_layout.h"

#include "model/source_choice.h"

// Holds the fixed text around the mask words as plain data, so that a language differs from
// another by its entry and not by code. LayoutOf finds an entry by using the code as the index.
// The two leads of an entry are equally long, which keeps the words of all four lines in the same
// columns. The hot spot's texts join around two numbers: for C, column 7 and row 9 give "const
// short mycursor_hot_x = 7;" and, on the next line, "const short mycursor_hot_y = 9;".
const SourceLayout SourceLayouts[4] = {
    {
        .language = LanguageC,
        .extension = ".C",
        .header = "",
        .firstLead = "short mycursor[] = {",
        .otherLead = "                    ",
        .wordPrefix = "0x",
        .closing = "};",
        .hotBefore = "const short mycursor_hot_x = ",
        .hotBetween = ";\r\nconst short mycursor_hot_y = ",
        .hotAfter = ";\r\n",
    },
    {
        .language = LanguagePascal,
        .extension = ".PAS",
        .header = "const\r\n  MyCursor : array[0..31] of Word = (\r\n",
        .firstLead = "         ",
        .otherLead = "         ",
        .wordPrefix = "$",
        .closing = ");",
        .hotBefore = "  MyCursorHotX = ",
        .hotBetween = ";\r\n  MyCursorHotY = ",
        .hotAfter = ";\r\n",
    },
    // Fixed form reads a continuation mark only in column 6; the words still start in column 11.
    {
        .language = LanguageFortran,
        .extension = ".FOR",
        .header = "       INTEGER*2 MYCURSOR(32)\r\n\r\n       DATA MYCURSOR /\r\n",
        .firstLead = "     +    ",
        .otherLead = "     +    ",
        .wordPrefix = "#",
        .closing = "/",
        .hotBefore = "       INTEGER*2 MYCURSORHOTX, MYCURSORHOTY\r\n"
                     "       PARAMETER (MYCURSORHOTX = ",
        .hotBetween = ", MYCURSORHOTY = ",
        .hotAfter = ")\r\n",
    },
    {
        .language = LanguageBasic,
        .extension = ".BAS",
        .header = "DIM MyCursor(32)\r\n\r\nRem MyCursor values\r\n",
        .firstLead = "DATA ",
        .otherLead = "DATA ",
        .wordPrefix = "&",
        .closing = "",
        .hotBefore = "MyCursorHotX = ",
        .hotBetween = "\r\nMyCursorHotY = ",
        .hotAfter = "\r\n",
    },
};

// The language field is not consulted, so the entries must stand in the order of their codes.
const SourceLayout* LayoutOf(uint8_t language) {
    return language < 4 ? &SourceLayouts[language] : nullptr;
}
