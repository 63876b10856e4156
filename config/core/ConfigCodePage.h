// ConfigCodePage.h — the language file's character set ([Config] "CharSet") as the code page
// its texts are written in.
#pragma once
#include <string>

#include "platform/WinTypes.h"

// The Windows code page of a font character set: 204 → 1251, 238 → 1250, 161 → 1253, 162 →
// 1254, 177 → 1255, 178 → 1256, 186 → 1257, 163 → 1258, 222 → 874, 128 → 932, 134 → 936,
// 129 → 949, 136 → 950, 130 → Johab, 255 → 437, 77 → Macintosh; anything else 1252.
UINT GetConfigCodePage(int nCharSet);

// The bytes of a text in that code page as UTF-8; bytes it does not define become U+FFFD.
std::string DecodeConfigText(UINT nCodePage, const std::string& sBytes);
