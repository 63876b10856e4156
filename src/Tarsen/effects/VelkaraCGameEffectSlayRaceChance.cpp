/*
 * One roll from 0 to 99 is held against GetChance, and a success sends the creature a visual, then
 * a permanent effect of opcode 13. A chance of 0 never passes the roll, so creatures of other
 * races leave before the source is looked up.
 */
#include "Tarsen/effects/VelkaraCGameEffectSlayRaceChance.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObject.h"
#include "platform/Random.h"

namespace {

constexpr DWORD SLAY_VISUAL = 84;
constexpr WORD SLAY_OPCODE_DEATH = 13;

} // namespace

int VelkaraCGameEffectSlayRaceChance::GetChance(CGameSprite* pSprite)
{
    const BYTE nRace = pSprite->GetAIType().m_nRace;
    if (nRace == 164)
        return 5;
    if (nRace != 108 && nRace != 115 && nRace != 167)
        return 0;
    const int nLevel = pSprite->m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM);
    if (nLevel <= 4)
        return 100;
    // Indexed by level less 5, so level 7 reads entry 2, a chance of 65; the return for levels up
    // to 4 keeps the index from going negative.
    constexpr int CHANCES[] = {95, 80, 65, 50, 50, 35}; // levels 5-10
    return nLevel <= 10 ? CHANCES[nLevel - 5] : 20;
}

LONG VelkaraCGameEffectSlayRaceChance::ApplyEffect(CGameSprite* pSprite)
{
    // Set ahead of the early returns, so a failed roll or a source that can't be held also spends
    // the effect.
    m_done = TRUE;
    if (CrtRand() % 100 >= GetChance(pSprite))
        return 1;
    CGameObject* pSource = nullptr;
    if (ShareSource(m_sourceId, &pSource) != SOURCE_HELD)
        return 1;
    // The position is copied out while the source is held, since the death effect is built after
    // it is given back.
    POINT ptSource{0, 0};
    pSource->GetPos(ptSource);
    FreeSource(m_sourceId);
    if (CGameEffect* pVisual = ApplyVisualEffectTo(pSprite, SLAY_VISUAL, (BYTE)m_power, 0))
        Send(pSprite, pVisual);
    ITEM_EFFECT record;
    ClearItemEffect(&record, SLAY_OPCODE_DEATH);
    record.targetType = 2;
    record.dwFlags = 8;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    if (CGameEffect* pDeath = Build(record, ptSource, m_sourceId, pSprite->m_pos))
        Send(pSprite, pDeath);
    return 1;
}
