// TextKey.h — scrambled text resources and the key that unscrambles them.
// The key is a setting: [Program Options] "Text Key", 128 hexadecimal digits; without a
// valid setting the built-in key is used. The key is never written to the log.
#pragma once
#include "platform/WinTypes.h"

constexpr int TEXTKEY_BYTES = 64;
constexpr BYTE TEXTKEY_MARK = 0xFF; // a scrambled text begins with two of these

// Takes the key from the settings file; a missing or malformed value (a wrong digit count
// or a non-hexadecimal character) leaves the built-in key in place. Call before texts load.
void LoadTextKey(LPCSTR pszIniFile);
// Copies the built-in key into pKey (TEXTKEY_BYTES bytes).
void GetDefaultTextKey(BYTE* pKey);

// When *pnLength >= 2 and the text begins with 0xFF 0xFF: drops those two bytes (*pnLength
// shrinks by 2), XORs byte i of the rest with byte i % 64 of the key and returns TRUE.
// Otherwise the text is left as it is and the result is FALSE.
BOOL DescrambleText(BYTE* pText, DWORD* pnLength);
// The name the sound subsystem's texts use: the same operation.
BOOL UnscrambleTextResource(BYTE* pText, DWORD* pnLength);
