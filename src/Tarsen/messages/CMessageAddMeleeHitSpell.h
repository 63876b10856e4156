// CMessageAddMeleeHitSpell.h — a spell a creature applies when it is hit in melee, given by an
// effect on its controller and repeated on the other machines.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

constexpr size_t CMESSAGEADDMELEEHITSPELL_LIMIT = 32; // entries a creature keeps at most

class CMessageAddMeleeHitSpell : public CMessage {
public:
    CMessageAddMeleeHitSpell(const CResRef& source = CResRef(), const CResRef& spell = CResRef(), LONG nLevel = 0,
                             POINT pt = POINT{0, 0}, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_source(source), m_spell(spell), m_nLevel(nLevel), m_pt(pt)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 117; }
    // 39 bytes: the target pair, the two names (8 bytes each, zero-filled), level, x, y.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only the creature's controller gives it melee-hit spells.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // Appends the entry to a creature target's list; past the limit a log line instead.
    void Run() override;
    CString Describe() const override;

    CResRef m_source;
    CResRef m_spell;
    LONG m_nLevel;
    POINT m_pt;
};
