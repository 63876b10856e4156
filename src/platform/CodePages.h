// CodePages.h — texts of a Windows code page read as UTF-8.
// Windows turns a code page's bytes into text with MultiByteToWideChar and then
// WideCharToMultiByte(CP_UTF8); here the two steps are one, over the C library's
// converters. Bytes the code page does not define, and a character cut short at the end,
// become U+FFFD each, and decoding goes on after them: a text never fails as a whole.
#pragma once
#include <string>

#include "platform/WinTypes.h"

constexpr UINT CP_UTF8 = 65001;
// The Korean Johab code page and the Macintosh Roman one, by their Windows numbers.
constexpr UINT CODEPAGES_JOHAB = 1361;
constexpr UINT CODEPAGES_MACINTOSH = 10000;

// TRUE for the code pages the conversion knows: 437, 874, 932, 936, 949, 950, 1250 to 1258,
// 1361, 10000 and CP_UTF8 (which passes valid UTF-8 through).
BOOL IsValidCodePage(UINT nCodePage);

// The nLength bytes at pch, read in code page nCodePage, as UTF-8. An unknown code page
// reads as 1252. Safe from any thread.
std::string MultiByteToUtf8(UINT nCodePage, LPCSTR pch, size_t nLength);

// The UTF-8 text at psz written in code page nCodePage, the way WideCharToMultiByte does it:
// characters the code page lacks become '?', and invalid UTF-8 bytes are dropped. An unknown
// code page writes 1252. Safe from any thread.
std::string Utf8ToMultiByte(UINT nCodePage, LPCSTR pch, size_t nLength);
