// SnUtil.h — the engine's small shared routines: the assertion and report routines, the
// compression lock, random numbers, the screen depth and double-byte-aware text helpers.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// Every compression-library call of the program runs under this lock (SnCompress, SnUncompress).
extern CCriticalSection g_csCompress;

// A broken invariant of the program itself (never bad outside data): shows "An Assertion
// failed in <file> at line number <line>" with the message, when there is one, in a
// system-modal box (standard error when headless) and ends the process through abort.
// Other threads are frozen first, and nothing is taken that they may hold.
[[noreturn]] void SnAssert(int nLine, LPCSTR pszPath, LPCSTR pszExpression, LPCSTR pszMessage);

// The assertion text the player sees: the file name is the part after the last separator.
CString SnFormatAssertion(LPCSTR pszPath, int nLine, LPCSTR pszMessage);

// Reports a fault that the caller survives, to the log, and returns.
void SnReport(int nLine, LPCSTR pszPath, LPCSTR pszMessage);

#define SN_ASSERT(expr, msg)                                                                                           \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            SnAssert(__LINE__, __FILE__, #expr, msg);                                                                  \
    } while (0)

// The compression library's result code. Holds g_csCompress for the call.
int SnCompress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD nSourceLength, int nLevel);
// The most bytes SnCompress can write for nSourceLength bytes, whatever they are.
DWORD SnCompressBound(DWORD nSourceLength);
// Tries up to three times; the result of the last attempt.
int SnUncompress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD nSourceLength);

// An integer from 0 to nRange - 1 from the 15-bit generator; a positive offset pushes the
// upper values together at nRange - 1.
int SnRandom(int nRange, int nOffset = 0);

// Bits per pixel of the screen.
int SnGetScreenColorDepth();

// The double-byte helpers follow the application's "Double Byte Character Support": when
// it is on, a lead byte of the code page starts a two-byte character that is never split.
int SnFindChar(const CString& sText, char ch, int nStart = 0);
int SnFindOneOf(const CString& sText, const CString& sSet, int nStart = 0);
void SnReverseString(CString& sText);
// Blanks, tabs and line feeds; a carriage return stays.
void SnTrimLeadingSpace(CString& sText);
void SnTrimTrailingSpace(CString& sText);
// TRUE when nPosition directly follows a lead byte, scanning with the code page's lead-byte
// test whatever the setting says; FALSE outside the text.
BOOL SnIsTrailByte(const CString& sText, int nPosition);

class CVidFont;

// Wraps the text into at most nLines lines of at most nWidth pixels measured with the font
// (10 pixels less in double-byte mode). A line breaks at its last blank, which disappears,
// or with bBreakAnywhere (or without a blank) before the character that overflowed; a
// blank once the line is nBlankWidth wide breaks too; carriage returns and line feeds end a
// line (the last line keeps them unless bCutLast). Text that does not fit stays whole in
// the last line. Returns the lines produced: the index of the first empty line, or nLines.
BYTE SnWrapText(CVidFont* pFont, const CString& sText, int nWidth, int nLines, CString* aLines, BOOL bBreakAnywhere,
                BOOL bDemanded, BOOL bCutLast, int nBlankWidth);

// Rotates the low nBits of dwValue left by nShift. For fields of 4 bits and more the bits
// shifted past the field stay in the result (the ambient schedules rely on it).
DWORD SnRotateBits(DWORD dwValue, int nBits, int nShift);
