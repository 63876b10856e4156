// Reads arbitrary bytes as 48-byte effect records (the last partial one dropped) and hands
// each effect the factory builds to a creature's intake, as an item's or a spell's effects
// arrive: the acceptance check, the saving throw and, for the families built so far (damage,
// death with every kind, colours, removal by opcode), their application, with extreme
// fields. Then one effect pass. The creature comes back to life and the game out of its end
// for each input, so every input reaches the deaths.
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
    for (size_t nAt = 0; nAt + ITEM_EFFECT::BYTES <= nSize; nAt += ITEM_EFFECT::BYTES) {
        ITEM_EFFECT record;
        record.Read(pData + nAt);
        const LONG nSource = (record.savingThrowBonus & 1) != 0 ? s_nSource : -1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{40, 50}, nSource, POINT{50, 50});
        if (pEffect != nullptr)
            s_pSprite->AddEffect(pEffect, (BYTE)(1 + (record.targetType & 1)), FALSE, (record.special & 1) != 0);
    }
    s_pSprite->ApplyEffectPass();
    s_pSprite->m_aEffects.RemoveAllEffects();
    s_pSprite->m_equippedEffects.RemoveAllEffects();
    s_pWorld->App().m_cMessageDispatcher.ProcessIncomingMessages();
    s_pSprite->m_aEffects.RemoveAllEffects();
    s_pSprite->m_equippedEffects.RemoveAllEffects();
    s_pSprite->m_timedObjects.RemoveAll();
    return 0;
}
