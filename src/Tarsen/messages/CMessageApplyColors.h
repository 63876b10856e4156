// CMessageApplyColors.h — a creature's animation lays its stored colours anew on the other
// machines.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameSprite;

class CMessageApplyColors : public CMessage {
public:
    static constexpr int COLORS = 8;

    CMessageApplyColors(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 10; }
    // The target pair alone. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // The eight stored colour values on the animation's ranges, its colour effects cleared.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageApplyColors", CString()); }

    // The creature's eight stored colours laid on its animation, its colour effects cleared;
    // nothing without an animation. Shared with the effect-count message.
    static void ApplyStoredColors(CGameSprite* pSprite);
};
