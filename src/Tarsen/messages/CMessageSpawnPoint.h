// CMessageSpawnPoint.h — fires a spawn point at a point, on the machine that controls it.
// Frame: the target pair, then x and y (signed 32-bit each): 19 bytes. Strict.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSpawnPoint : public CMessage {
public:
    explicit CMessageSpawnPoint(LONG x = 0, LONG y = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_x(x), m_y(y)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 76; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A spawn-point target, held exclusively, fires at the point (CGameSpawning::Spawn).
    void Run() override;
    CString Describe() const override;

    LONG m_x;
    LONG m_y;
};
