// CMessageSetColors.h — the colour ranges and colour effects laid on a creature reach the
// other machines, which lay them on their copies over its base colours.
#pragma once
#include "Tarsen/game/CColorEffects.h"
#include "Tarsen/messages/CMessage.h"

class CGameSprite;

class CMessageSetColors : public CMessage {
public:
    // Copies the creature's current lists of applied ranges and effects; empty without one.
    CMessageSetColors(CGameSprite* pSprite = nullptr, LONG nTargetId = -1, LONG nSourceId = -1);

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 11; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict. Refuses byte counts that are negative, not whole entries or past the frame,
    // entries whose range is neither 0-6 nor every range, and effects of a kind past 3.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature's seven base colours, then the ranges, then the effects, in list order.
    void Run() override;
    CString Describe() const override;

    CColorRanges m_ranges;
    CColorEffects m_effects;
};
