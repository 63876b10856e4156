// SnText.h — splitting texts at a character, as the table and list parsers do it.
#pragma once
#include "platform/CString.h"

// The text before the first ch: the whole text when ch does not occur, the empty string
// when ch comes first. Double-byte aware (a trail byte never matches).
CString TextBeforeChar(const CString& sText, char ch);
// The text after the first ch; the empty string when ch does not occur.
CString TextAfterChar(const CString& sText, char ch);
