#include "Tarsen/effects/CGameEffectAnimationChange.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObject.h"

CGameEffectAnimationChange::~CGameEffectAnimationChange()
{
    // An item's look gives the figure back when its effect goes; a creature
    // another thread holds or one that is gone keeps what it has.
    if (!m_fromItemAppearance || m_previousAnimation == -1)
        return;
    CGameObject* pObject = nullptr;
    if (ShareSource(m_sourceId, &pObject) != SOURCE_HELD)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        if (pSprite->m_animation == nullptr || pSprite->m_animation->m_id != (WORD)m_previousAnimation)
            ReplaceAnimation(pSprite, (WORD)m_previousAnimation);
    }
    FreeSource(m_sourceId);
}

LONG CGameEffectAnimationChange::ApplyEffect(CGameSprite* pSprite)
{
    if (IsPermanent()) {
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, (WORD)m_param1);
        pSprite->m_bAnimationChanged = !m_fromItemAppearance;
        m_done = TRUE;
        return 1;
    }
    const WORD nId = (WORD)m_param1;
    if (m_previousAnimation == -1)
        m_previousAnimation = pSprite->m_animation != nullptr
                                  ? pSprite->m_animation->m_id
                                  : pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
    // Built again only for another animation: a pass that finds the figure it
    // wants keeps it, and its walk and sequence with it.
    if (pSprite->m_animation != nullptr && pSprite->m_animation->m_id == nId)
        return 1;
    if (pSprite->m_nPath > 0 && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()),
                                                           FALSE);
    ReplaceAnimation(pSprite, nId);
    pSprite->JumpToPoint(pSprite->m_pos);
    return 1;
}

void CGameEffectAnimationChange::OnRemove(CGameSprite* pSprite)
{
    // A timed change ends with the creature's own figure, built at its next
    // update.
    if (!m_fromItemAppearance)
        pSprite->m_bAnimationChanged = TRUE;
}
