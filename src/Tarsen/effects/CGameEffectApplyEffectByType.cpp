/*
 * Tests one field of the creature's live object type and, on a match, builds an effect from a
 * file, applies it directly and discards it. Nothing built is kept between passes; only its done
 * flag is carried over.
 */
#include "Tarsen/effects/CGameEffectApplyEffectByType.h"

#include <memory>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectFile.h"

BOOL CGameEffectApplyEffectByType::MatchesField(const CAIObjectType& type, DWORD nField, LONG nValue)
{
    const BYTE nByte = (BYTE)nValue;
    switch (nField) {
    case 2: {
        CAIObjectType pattern(nByte);
        return type.Matches(pattern, FALSE, FALSE);
    }
    case 3: return nValue == 0 || type.m_nGeneral == nByte;
    case 4: return nValue == 0 || type.m_nRace == nByte;
    // Tests the whole value as a mask, not its low byte: one shared bit is enough.
    case 5: return nValue == 0 || (type.m_dwClassMask & (DWORD)nValue) != 0;
    case 6: return nValue == 0 || type.m_nSpecific == nByte;
    case 7: return nValue == 0 || type.m_nGender == nByte;
    case 8: {
        const BYTE nAlignment = type.m_nAlignment;
        if (nValue == 0 || nAlignment == nByte)
            return TRUE;
        // Values 1 to 3 match the low digit alone, so 3 matches 0x13, 0x23 and 0x33; 0x10 to 0x30
        // match the high digit likewise.
        if ((nValue == 1 || nValue == 2 || nValue == 3) && (nAlignment & 0x0F) == nValue)
            return TRUE;
        return (nValue == 0x10 || nValue == 0x20 || nValue == 0x30) && (nAlignment & 0xF0) == nValue;
    }
    default: return FALSE;
    }
}

LONG CGameEffectApplyEffectByType::ApplyEffect(CGameSprite* pSprite)
{
    if (!MatchesField(pSprite->GetAIType(), m_param2, m_param1))
        return 1;
    // Stays in scope until the built effect has been applied, so effects nested in it count
    // towards the depth.
    CGameEffectFile::CDepthGuard guard(pSprite);
    if (!guard.Entered())
        return 1;
    std::unique_ptr<CGameEffect> pApplied(CGameEffectFile::Build(m_resource, pSprite));
    if (pApplied == nullptr)
        return 1;
    pApplied->ApplyEffect(pSprite);
    if (pApplied->m_done)
        m_done = TRUE;
    return 1;
}
