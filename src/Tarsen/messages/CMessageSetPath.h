// CMessageSetPath.h — a creature starts walking a path on every machine: the cell it stood on
// when the path was found, the cells, where the walk starts in them and the goal its action
// aims at. The message keeps its own copy of the cells.
#pragma once
#include <vector>

#include "Tarsen/messages/CMessage.h"

class CMessageSetPath : public CMessage {
public:
    CMessageSetPath(LONG nTargetId, LONG nSourceId, LONG nStartCell, const LONG* pPath, WORD nPath, WORD nStartIndex,
                    const POINT& ptTarget);

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A creature target gets a copy of the cells as its path.
    void Run() override;
    CString Describe() const override;

    LONG m_nStartCell;
    std::vector<LONG> m_aPath;
    WORD m_nStartIndex;
    POINT m_ptTarget;
};
