// CMessageSummon.h — the base of the summon-table messages. They name their summoned
// creature in a member of their own, not in the message's target; the frame's first pair is
// always that creature's. The controller of the creature changed its table before it sent
// the message, so a Run changes the table only where the creature is controlled elsewhere,
// and a frame is taken only from the creature's controller.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameObject;

class CMessageSummon : public CMessage {
public:
    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BOOL MayRunFrom(DWORD nSenderId) const override;

    LONG m_nSummonId; // -1 when its pair did not map here

protected:
    // Without a target of its own the message goes where the summoned creature is controlled.
    CMessageSummon(LONG nSummonId, LONG nSourceId, LONG nTargetId)
        : CMessage(nTargetId != -1 ? nTargetId : nSummonId, nSourceId), m_nSummonId(nSummonId)
    {
    }
    // The object held exclusively from the update thread; null when it is gone or there is
    // no game. Each hold is given back with ReleaseObject.
    static CGameObject* HoldObject(LONG nObjectId);
    static void ReleaseObject(LONG nObjectId);
    // A creature controlled by another machine of a session.
    static BOOL IsCreatureElsewhere(CGameObject* pObject);
};
