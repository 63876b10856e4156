// The code page's letters and digits, whatever the process's locale says.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/Chars.h"

TEST(Chars, LettersAndDigitsOfTheCodePage)
{
    struct Case { const char* pszName; BYTE ch; BOOL bAlphaNumeric; };
    // 0xD7 and 0xF7 are signs in the middle of the accented letters, so a plain range from 0xC0 to
    // 0xFF would be wrong.
    const Case aCases[] = {
        {"digit", '7', TRUE},          {"upper", 'Q', TRUE},         {"lower", 'z', TRUE},
        {"blank", ' ', FALSE},         {"low line", '_', FALSE},     {"full stop", '.', FALSE},
        {"NUL", 0, FALSE},             {"f with hook", 0x83, TRUE},  {"S caron", 0x8A, TRUE},
        {"Y diaeresis", 0x9F, TRUE},   {"euro sign", 0x80, FALSE},   {"no-break space", 0xA0, FALSE},
        {"micro sign", 0xB5, TRUE},    {"superscript two", 0xB2, FALSE}, {"A grave", 0xC0, TRUE},
        {"multiplication", 0xD7, FALSE}, {"sharp s", 0xDF, TRUE},    {"division", 0xF7, FALSE},
        {"y diaeresis", 0xFF, TRUE},
    };
    // In the "C" locale the C library counts no byte above 0x7F as a letter, so the high letters
    // in the table pass only if the answer does not come from isalnum.
    setlocale(LC_ALL, "C");
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(IsCharAlphaNumericA((char)c.ch), c.bAlphaNumeric);
    }
}
