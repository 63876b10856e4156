// Reads arbitrary bytes as 48-byte effect records (the last partial one dropped) and hands
// each effect the factory builds to a creature's intake, as an item's or a spell's effects
// arrive: the acceptance check, the saving throw and the application of every class of the
// catalogue, summonings of any count among them (an opcode with its top bit set is folded into 0-457), with extreme fields. Then
// ten effect passes. The creature comes back to life and the game out of its end
// for each input, so every input reaches the deaths. The conditions, charms, poisons and
// identity changes meet a creature whose race, side, class levels, feats and spell book each
// input picks from its first bytes (the races and subraces the daylight penalty names, a party
// member or not), and its periodic events are stepped past their periods.
#include <cstddef>
#include <cstdint>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = new CTestWorld;
    static CGameArea* s_pArea = s_pWorld->AddArea("AR0001");
    static LONG s_nSource = s_pWorld->AddCreature(s_pArea, POINT{40, 50});
    static CGameSprite* s_pSprite = s_pWorld->Creature(s_pWorld->AddCreature(s_pArea, POINT{50, 50}));
    s_pWorld->SetClock((DWORD)nSize * 100);
    if (s_pSprite->m_animation == nullptr)
        s_pSprite->m_animation.reset(new CGameAnimationType);
    s_pSprite->m_nHitPoints = 50;
    s_pSprite->m_baseStats.SetStateFlags(0);
    s_pSprite->m_derivedStats.m_generalState = 0;
    s_pSprite->m_derivedStateFlags = 0;
    s_pWorld->Game().m_bEndGameStarted = FALSE;
    s_pSprite->m_nMirrorImages = 0;
    const uint8_t nPick = nSize > 0 ? pData[0] : 0;
    CAIObjectType type((nPick & 1) != 0 ? 255 : 2, 2, (nPick & 2) != 0 ? 2 : 4);
    type.m_nSubRace = (nPick & 2) != 0 ? 1 : 2;
    type.m_nGender = 1 + (nPick >> 2 & 1);
    type.m_nAlignment = 0x12;
    s_pSprite->SetTypeAI(type, TRUE, TRUE);
    s_pWorld->Game().m_nCharacters = 0;
    if ((nPick & 8) != 0)
        s_pWorld->AddPartyMember(s_pSprite->GetId());
    if ((nPick & 16) != 0)
        s_pWorld->AddPartyMember(s_nSource);
    for (BYTE nClass : {1, 9, 11})
        s_pSprite->SetBaseClassLevel(nClass, (BYTE)((nPick >> 5) * 3));
    s_pSprite->SetFeat(6, (nPick & 32) != 0 ? 1 : 0);
    s_pSprite->SetFeat(58, (nPick & 64) != 0 ? 1 : 0);
    if (CSpellList* pBook = s_pSprite->GetSpellList(11); pBook != nullptr && pBook->GetNumSpells() == 0)
        for (DWORD nLevel = 0; nLevel < 9; ++nLevel)
            pBook->Add(nLevel, nLevel, 1, 1, 0);
    s_pSprite->m_bRemoveOnNextUpdate = 0;
    s_pWorld->Game().m_bFamiliarPresent = FALSE;
    for (size_t nAt = 0; nAt + ITEM_EFFECT::BYTES <= nSize; nAt += ITEM_EFFECT::BYTES) {
        ITEM_EFFECT record;
        record.Read(pData + nAt);
        // The top bit of the opcode folds it into the catalogue, so every class meets the
        // fields at their extremes; without it the unassigned and refused ones come too.
        if ((record.effectID & 0x8000) != 0)
            record.effectID = (WORD)((record.effectID & 0x7FFF) % CGAMEEFFECT_OPCODE_COUNT);
        const LONG nSource = (record.savingThrowBonus & 1) != 0 ? s_nSource : -1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{40, 50}, nSource, POINT{50, 50});
        if (pEffect != nullptr)
            s_pSprite->AddEffect(pEffect, (BYTE)(1 + (record.targetType & 1)), FALSE, (record.special & 1) != 0);
    }
    s_pSprite->ApplyEffectPass();
    s_pSprite->m_derivedStatsSnapshot = s_pSprite->m_derivedStats;
    for (int nTick = 0; nTick < 10; ++nTick) {
        s_pWorld->SetClock((DWORD)nSize * 100 + 1 + (DWORD)nTick * 120);
        s_pSprite->m_periodicEvents.RemoveAll();
        s_pSprite->ApplyEffectPass();
        s_pSprite->AdvanceTimedLists(120);
    }
    s_pSprite->m_periodicEvents.RemoveAll();
    s_pSprite->m_aEffects.RemoveAllEffects();
    s_pSprite->m_equippedEffects.RemoveAllEffects();
    s_pWorld->App().m_cMessageDispatcher.ProcessIncomingMessages();
    s_pSprite->m_aEffects.RemoveAllEffects();
    s_pSprite->m_equippedEffects.RemoveAllEffects();
    s_pSprite->m_timedObjects.RemoveAll();
    return 0;
}
