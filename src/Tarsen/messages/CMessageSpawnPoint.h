// CMessageSpawnPoint.h — fires a spawn point at a point, on the machine that controls it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSpawnPoint : public CMessage {
public:
    CMessageSpawnPoint(LONG x, LONG y, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_x(x), m_y(y)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 76; }
    // A spawn-point target, held exclusively, fires at the point (CGameSpawning::Spawn).
    void Run() override;
    CString Describe() const override;

    LONG m_x;
    LONG m_y;
};
