// Profile.h — settings files read and written with Windows private-profile rules.
// Sections and keys match without regard to ASCII case and the first occurrence wins;
// values are trimmed and lose one pair of enclosing quotes. Every call reads the file anew
// (nothing is cached), so a change made by another program is seen at once. A file named
// without a folder lies in the game-data folder. Safe from any thread.
#pragma once
#include "platform/WinTypes.h"

// Copies the value, or pszDefault when the key is missing, and returns the characters
// copied without the terminator (cut to nSize - 1). With a null key it copies every key
// of the section, with a null section every section name, each terminated, with a second
// terminator after the last; cut lists return nSize - 2.
DWORD GetPrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault, LPSTR pBuffer, DWORD nSize,
                               LPCSTR pszFile);

// The value read as a decimal integer with an optional sign (or hex after "0x"); digits
// end at the first other character, a value that starts with none reads as 0, and a
// missing key gives nDefault. Callers cast the result to int for negative values.
UINT GetPrivateProfileIntA(LPCSTR pszSection, LPCSTR pszKey, INT nDefault, LPCSTR pszFile);

// The section's "key=value" lines, each terminated, with a second terminator after the last.
DWORD GetPrivateProfileSectionA(LPCSTR pszSection, LPSTR pBuffer, DWORD nSize, LPCSTR pszFile);

// Sets the first occurrence of the key (adding the key, the section or the file as
// needed); a null value deletes the key, a null key the whole section. Other lines and
// comments are kept. A write that would leave every line as it is leaves the file untouched.
// Otherwise the file is rewritten through a temporary file and a rename, under one
// lock, so a reader never sees half a file; a symbolic link is written through to its target,
// which keeps its mode. FALSE, with one log line per file and reason, when the file has no
// write permission (it is left as it is) or its folder cannot be written.
BOOL WritePrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszFile);

// One write of a batch: the arguments of WritePrivateProfileStringA.
struct PROFILEWRITE {
    LPCSTR pszSection;
    LPCSTR pszKey;
    LPCSTR pszValue;
    // With bKeepInRange the key is written with the number GetPrivateProfileIntA would read
    // from it at this point of the batch, in decimal, when that number lies in
    // nKeepLow..nKeepHigh, and with pszValue when it does not or the key is missing.
    BOOL bKeepInRange = FALSE;
    UINT nKeepLow = 0;
    UINT nKeepHigh = 0;
};
// Makes the writes in order, each by the rules of WritePrivateProfileStringA, on one read of
// the file, and rewrites the file once: either every write lands or none does. FALSE, with the
// file left as it was, when it cannot be written (or a write names no section).
BOOL WritePrivateProfileBatchA(LPCSTR pszFile, const PROFILEWRITE* pWrites, int nWrites);
