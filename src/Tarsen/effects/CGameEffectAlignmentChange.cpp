/*
 * Overwrites the alignment in copies of the creature's live, base and, if permanent, default
 * object types, then passes all three to SetObjectTypes; only the permanent case sets m_done.
 */
#include "Tarsen/effects/CGameEffectAlignmentChange.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectAlignmentChange::ApplyEffect(CGameSprite* pSprite)
{
    CAIObjectType live(pSprite->GetAIType());
    CAIObjectType derived(pSprite->m_baseTypeAI);
    CAIObjectType kept(pSprite->m_defaultTypeAI);
    const BYTE nAlignment = (BYTE)m_param2;
    live.m_nAlignment = nAlignment;
    derived.m_nAlignment = nAlignment;
    if (IsPermanent()) {
        kept.m_nAlignment = nAlignment;
        m_done = TRUE;
    }
    SetObjectTypes(pSprite, live, derived, kept, IsPermanent());
    return 1;
}
