// Chars.h — character classification of the system's code page, Windows-1252.
#pragma once
#include "platform/WinTypes.h"

// TRUE for the code page's letters and the digits 0-9: A-Z, a-z, the accented letters of
// 0xC0-0xFF (not the multiplication and division signs), 0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C,
// 0x9E, 0x9F, 0xAA, 0xB5 and 0xBA. Punctuation, blanks, control bytes and the superscript
// digits are not. The same answer from every thread and locale.
BOOL IsCharAlphaNumericA(char ch);
