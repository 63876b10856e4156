// CMessageFloatingText.h — a floating text over a creature or a door on every machine: the
// text of a string reference, or with the spell-text flag that text named as the spell cast.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFloatingText : public CMessage {
public:
    explicit CMessageFloatingText(LONG nStrref = -1, BYTE bSpellText = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nStrref(nStrref), m_bSpellText(bSpellText)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 91; }
    // The target pair, the signed 32-bit reference and the flag byte: 16 bytes, strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Creatures and doors only: with the flag the text becomes "CASTSPELL" and 39799 shows it.
    void Run() override;
    CString Describe() const override;

    LONG m_nStrref;
    BYTE m_bSpellText;
};
