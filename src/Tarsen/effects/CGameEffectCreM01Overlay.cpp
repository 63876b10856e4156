/*
 * Sets the visual bit, spell state, icon and slow pace anew on each pass, with the sound and
 * sequence message on the first only.
 */
#include "Tarsen/effects/CGameEffectCreM01Overlay.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetSequence.h"

LONG CGameEffectCreM01Overlay::ApplyEffect(CGameSprite* pSprite)
{
    SetVisualBit(pSprite, 4);
    if (m_firstApplication)
        PlaySound(CResRef("CRE_M01"), pSprite);
    SetSpellState(pSprite, 28);
    AddPortraitIcon(pSprite, 94);
    // A scale of 0 is left alone, so a creature already held still in this pass does not start to
    // creep.
    if (pSprite->m_animation != nullptr && pSprite->m_animation->GetMoveScale() != 0)
        pSprite->m_animation->SetMoveScale(1);
    if (m_firstApplication && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()),
                                                           FALSE);
    return 1;
}
