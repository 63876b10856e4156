// CSpawnIni.h — the value forms of an area's spawn INI: trimmed text, lists, decimal
// integers, hour masks and point lists. Every value is outside data; none of these reads past
// its text or fails on any text.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// One place a critter section may put its creatures: area pixels and a facing as written
// (the creature takes it AND 15).
struct CSpawnPoint {
    LONG x = 0;
    LONG y = 0;
    LONG nFacing = 0;
};
using CSpawnPointArray = std::vector<CSpawnPoint>;

class CSpawnIni {
public:
    // The pieces of a list separated by ',' or '.', the value trimmed first. With bAsTheyStand
    // each piece is kept whole; otherwise each piece before a separator loses its leading
    // blanks and the last is kept whole. Empty pieces are dropped.
    static std::vector<CString> SplitList(const CString& sValue, BOOL bAsTheyStand);
    // Leading blanks skipped, an optional sign and the digits after it; 0 without digits.
    // A number past the 32-bit range stops at its limit.
    static LONG ReadInteger(const CString& sValue);
    // Trimmed and lower-cased; the last character is hour 0, the one before it hour 1 and so
    // on; only the first 32 characters count. '0' and 'o' clear a bit, anything else sets it.
    static DWORD ReadHourMask(const CString& sValue);
    // Points "[x,y]" or "[x.y:facing]" one after another; a point whose separator stands
    // first or last is skipped, a missing bracket ends the list.
    static CSpawnPointArray ReadPoints(const CString& sValue);
    // The place of the first "::", -1 when there is none.
    static int FindScopeSeparator(const CString& sValue);
};
