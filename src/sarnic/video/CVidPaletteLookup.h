// CVidPaletteLookup.h — the one 256-word table every image converts its palette into just
// before it draws (g_aPaletteLookup). Each way to write it (the table taken as a DWORD*, an
// entry taken by index) starts a new generation, so a frame kept converted through the table
// and compared with it once can tell that it has not changed since without comparing all
// 256 words again; reading goes through Read(), which leaves the generation alone. A pointer
// taken for writing is written before the next draw that reads the table, never after it.
// Drawing thread only.
#pragma once
#include <cstdint>

#include "platform/WinTypes.h"

class CVidPaletteLookup {
public:
    static constexpr int ENTRIES = 256;

    // The table for writing (Realize, an entry set by index): a new generation.
    operator DWORD*()
    {
        ++m_nGeneration;
        return m_aEntries;
    }
    // The table for reading.
    const DWORD* Read() const { return m_aEntries; }
    // The generation of pTable when it is this table, else 0 (a table whose changes no one
    // counts); never 0 for this one.
    uint64_t GenerationOf(const DWORD* pTable) const { return pTable == m_aEntries ? m_nGeneration : 0; }

private:
    DWORD m_aEntries[ENTRIES] = {};
    uint64_t m_nGeneration = 1;
};

// Defined with the other shared image tables (CVidImage.cpp).
extern CVidPaletteLookup g_aPaletteLookup;
