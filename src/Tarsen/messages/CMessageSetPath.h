// CMessageSetPath.h — a creature starts walking a path on every machine: the cell it stood on
// when the path was found, the cells, where the walk starts in them and the goal its action
// aims at, in the area it walks in. The message keeps its own copy of the cells.
#pragma once
#include <vector>

#include "Tarsen/messages/CMessage.h"

class CMessageSetPath : public CMessage {
public:
    // Takes the target's area name ("NO_AREA" without one) under a shared hold.
    CMessageSetPath(LONG nTargetId = -1, LONG nSourceId = -1, LONG nStartCell = 0, const LONG* pPath = nullptr,
                    WORD nPath = 0, WORD nStartIndex = 0, const POINT& ptTarget = POINT{0, 0});

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 49; }
    // The target pair, the counted area name, the start cell, count, step, goal and cells.
    // Strict; the count must fill the frame exactly and every cell lie on the grid.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature in the named area takes the path; one standing off the start cell is put on
    // it first in a session, and ignores the path outside one.
    void Run() override;
    CString Describe() const override;

    CString m_sAreaName;
    LONG m_nStartCell;
    std::vector<LONG> m_aPath;
    WORD m_nStartIndex;
    POINT m_ptTarget;
};
