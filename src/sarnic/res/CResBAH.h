// CResBAH.h — the frame geometry of a cell set without its pixels. The tables are always
// copied, so they stay known after the last release until the object goes.
#pragma once
#include "sarnic/res/CCellTables.h"
#include "sarnic/res/CRes.h"

constexpr DWORD CRESBAH_SIGNATURE = 0x20484142; // "BAH "

class CResBAH : public CRes {
public:
    CResBAH() = default;
    ~CResBAH() override;

    // The data, null when missing or not a geometry table (then no demand is counted and
    // one line is logged). Any thread: the parse runs under the object's lock.
    void* Demand();
    void Release();
    // FALSE when the data are not a valid geometry table; null data answer the current parse.
    BOOL Parse(void* pData);
    // As CResCell::GetFrame; works after the last release from the kept tables.
    const CCellFrame* GetFrame(int nCycle, int nFrame, BOOL bDouble);
    int GetCycleCount() const { return m_tables.GetCycleCount(); }
    int GetCycleFrames(int nCycle) const { return m_tables.GetCycleFrames(nCycle); }
    BOOL IsParsed() const { return m_bParsed; }
    // TRUE while the tables are known (copied ones stay after the last release).
    BOOL HasTables() const { return m_tables.HasTables(); }
    // Frees the copied tables; takes the object's lock.
    void ClearTables();

private:
    CCellTables m_tables;
    BOOL m_bParsed = FALSE;
    BOOL m_bParsing = FALSE;
};
