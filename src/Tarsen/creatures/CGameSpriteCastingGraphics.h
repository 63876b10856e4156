// CGameSpriteCastingGraphics.h — what a spell's casting-graphics code (9 to 34 in the spell
// header) gives a cast: the two letters of its chant, preparation and release sounds, and the
// glow effect laid on the caster while it casts. Codes 9 to 16 are the school colours of the
// chant sounds; 17 to 34 are glows without a chant of their own.
#pragma once
#include "platform/WinTypes.h"

constexpr WORD CGAMESPRITECASTINGGRAPHICS_FIRST = 9;
constexpr WORD CGAMESPRITECASTINGGRAPHICS_LAST = 34;

struct CGameSpriteCastingGraphicsRow {
    WORD m_nCode;
    const char* m_pszChant;   // after "CHA_" voice and kind; null: no chant
    const char* m_pszPrepare; // after "PRE_" kind
    const char* m_pszRelease; // after "CAS_" kind; null: a silent release
    WORD m_nGlowOpcode;
    LONG m_nGlowParam1;
    DWORD m_nGlowParam2;
};

class CGameSpriteCastingGraphics {
public:
    // The row of a code; null outside 9 to 34 (the spell file may hold anything).
    static const CGameSpriteCastingGraphicsRow* Find(WORD nCode);
    // The digits of each sound; a code without its own gives the fallback of that sound:
    // no chant, the preparation "01", no release (an empty string).
    static const char* GetChantDigits(WORD nCode);
    static const char* GetPrepareDigits(WORD nCode);
    static const char* GetReleaseDigits(WORD nCode);
};
