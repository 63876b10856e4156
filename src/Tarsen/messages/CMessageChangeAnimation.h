// CMessageChangeAnimation.h — a creature takes a new animation on the other machines.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageChangeAnimation : public CMessage {
public:
    CMessageChangeAnimation(LONG nAnimationId = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nAnimationId(nAnimationId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 3; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict. Refuses an animation id the animation factory does not know.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The old animation goes and the new one is made with the creature's colours and
    // facing; its footprint in the area's search map follows the new personal space, its
    // items are put on the new animation and it is placed again where it stands.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("animationid %d", (int)m_nAnimationId);
        return DescribeAs("CMessageChangeAnimation", sFields);
    }

    LONG m_nAnimationId; // the animation id
};
