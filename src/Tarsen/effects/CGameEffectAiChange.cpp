/*
 * Writes one byte into copies of a creature's live, base and default object types, then hands all
 * three to SetObjectTypes. The default copy changes only for a permanent effect, which is then
 * done.
 */
#include "Tarsen/effects/CGameEffectAiChange.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

std::atomic<BOOL> s_bAiChangeFieldReported{FALSE};

} // namespace

LONG CGameEffectAiChange::ApplyEffect(CGameSprite* pSprite)
{
    CAIObjectType live(pSprite->GetAIType());
    CAIObjectType derived(pSprite->m_baseTypeAI);
    CAIObjectType kept(pSprite->m_defaultTypeAI);
    // A pointer to member lets the switch pick the field once and the same write serve each copy.
    BYTE CAIObjectType::*pField = nullptr;
    switch (m_param2) {
    case 0:
        pField = &CAIObjectType::m_nEnemyAlly;
        break;
    case 1:
        pField = &CAIObjectType::m_nGeneral;
        break;
    case 2:
        pField = &CAIObjectType::m_nRace;
        break;
    case 3:
        pField = &CAIObjectType::m_nClass;
        break;
    case 4:
        pField = &CAIObjectType::m_nSpecific;
        break;
    case 5:
        pField = &CAIObjectType::m_nGender;
        break;
    case 6:
        pField = &CAIObjectType::m_nAlignment;
        break;
    default:
        // Returns before SetObjectTypes, so the creature's types stay untouched and m_done is not
        // set here.
        ReportOnce(s_bAiChangeFieldReported, "object type change: a field past 6 changes nothing");
        return 1;
    }
    // Only the low byte is kept: 0x102 stores 2.
    const BYTE nValue = (BYTE)m_param1;
    live.*pField = nValue;
    derived.*pField = nValue;
    if (IsPermanent()) {
        kept.*pField = nValue;
        m_done = TRUE;
    }
    SetObjectTypes(pSprite, live, derived, kept, IsPermanent());
    return 1;
}
