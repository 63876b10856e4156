/*
 * Swaps a creature's alignment for its opposite through a small pair table, in the live and base
 * object types and, when permanent, in the default one too.
 */
#include "Tarsen/effects/CGameEffectAlignmentReversal.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

BYTE AlignmentReversalReversed(BYTE nAlignment)
{
    // Each pair is searched from both sides, so 0x12 gives 0x32 and 0x32 gives 0x12; 0x22 is in no
    // pair and comes back unchanged.
    static const BYTE s_aPairs[][2] = {{0x11, 0x33}, {0x12, 0x32}, {0x13, 0x31}, {0x21, 0x23}};
    for (const auto& pair : s_aPairs) {
        if (nAlignment == pair[0])
            return pair[1];
        if (nAlignment == pair[1])
            return pair[0];
    }
    return nAlignment;
}

} // namespace

LONG CGameEffectAlignmentReversal::ApplyEffect(CGameSprite* pSprite)
{
    CAIObjectType live(pSprite->GetAIType());
    CAIObjectType derived(pSprite->m_baseTypeAI);
    CAIObjectType kept(pSprite->m_defaultTypeAI);
    // Each copy is reversed from its own value, since the types may hold different alignments.
    live.m_nAlignment = AlignmentReversalReversed(live.m_nAlignment);
    derived.m_nAlignment = AlignmentReversalReversed(derived.m_nAlignment);
    if (IsPermanent()) {
        kept.m_nAlignment = AlignmentReversalReversed(kept.m_nAlignment);
        m_done = TRUE;
    }
    SetObjectTypes(pSprite, live, derived, kept, IsPermanent());
    return 1;
}
