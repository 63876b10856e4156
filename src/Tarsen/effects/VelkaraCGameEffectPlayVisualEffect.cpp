/*
 * Builds a visual effect on the creature, queues a message describing it and fires the local
 * object at the creature's own position, with the creature as both source and target.
 */
#include "Tarsen/effects/VelkaraCGameEffectPlayVisualEffect.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "platform/CString.h"

LONG VelkaraCGameEffectPlayVisualEffect::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    // The effect is already done at this point, so a creature outside any area loses the visual
    // instead of getting it later.
    if (pSprite->GetArea() == nullptr)
        return 1;
    // A priest's spell ("SPPR...") sounds divine.
    const CString sParent = m_parentResource.FormatResRef();
    // The length test protects the read of the third letter; a shorter or empty name counts as not
    // divine.
    const BOOL bDivine = sParent.GetLength() >= 3 && (sParent[2] == 'P' || sParent[2] == 'p');
    CProjectile* pVisual = CProjectile::CreateEffectProjectile(m_param2, pSprite, bDivine);
    if (pVisual == nullptr)
        return 1;
    const LONG nId = pSprite->GetId();
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageFireProjectile((WORD)(m_param2 + CPROJECTILE_LAST_VISUAL_GAP), nId, pSprite->m_pos, 0, nId, 0),
            FALSE);
    pVisual->Fire(pSprite->GetArea(), nId, nId, pSprite->m_pos.x, pSprite->m_pos.y, 0, 0);
    return 1;
}
