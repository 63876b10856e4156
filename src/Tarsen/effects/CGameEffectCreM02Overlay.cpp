/*
 * Holds the creature and applies its penalties on each pass, until the end game finishes the
 * effect.
 */
#include "Tarsen/effects/CGameEffectCreM02Overlay.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetSequence.h"

LONG CGameEffectCreM02Overlay::ApplyEffect(CGameSprite* pSprite)
{
    if (IsEndGame()) {
        m_done = TRUE;
        return 1;
    }
    // Spell state 27 doubles as a guard: the first such effect in a pass sets it, and a second one
    // stops here, so the to-hit penalty stays -2 and does not become -4.
    if (HasSpellState(pSprite, 27))
        return 1;
    SetVisualBit(pSprite, 5);
    if (m_firstApplication)
        PlaySound(CResRef("CRE_M02"), pSprite);
    SetSpellState(pSprite, 27);
    AdjustToHit(pSprite, -2);
    StackAbility(pSprite, 3, -4);
    HoldStill(pSprite);
    AddPortraitIcon(pSprite, 95);
    if (m_firstApplication && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()),
                                                           FALSE);
    return 1;
}
