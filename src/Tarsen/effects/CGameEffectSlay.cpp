#include "Tarsen/effects/CGameEffectSlay.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectApplyEffectByType.h"

namespace {

constexpr DWORD FLAG_PROTECTED = 0x20000;
constexpr WORD OPCODE_DEATH = 13;
constexpr DWORD DEATH_KIND_PLAIN = 4;

} // namespace

LONG CGameEffectSlay::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    if (IsEndGame() || (pSprite->m_baseStats.GetFlags() & FLAG_PROTECTED) != 0)
        return 1;
    // The same fields as the effect files by type, with the class as a mask; the allegiance
    // is the byte itself here.
    const CAIObjectType& type = pSprite->GetAIType();
    const BOOL bMatch = m_param2 == 2 ? (m_param1 == 0 || type.m_nEnemyAlly == (BYTE)m_param1)
                                      : CGameEffectApplyEffectByType::MatchesField(type, m_param2, m_param1);
    if (!bMatch)
        return 1;
    ITEM_EFFECT record;
    ClearItemEffect(&record, OPCODE_DEATH);
    record.dwFlags = DEATH_KIND_PLAIN;
    record.res[0] = 0;
    CGameEffect* pDeath = Build(record, POINT{m_sourceX, m_sourceY}, m_sourceId, pSprite->m_pos);
    if (pDeath != nullptr) {
        pDeath->m_casterLevel = m_casterLevel;
        pSprite->AddEffect(pDeath, 1, TRUE, TRUE);
    }
    return 1;
}
