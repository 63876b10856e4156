/*
 * Lays a creature's stored colours on its animation again: Run finds and holds the creature, and
 * the static ApplyStoredColors does the work for whoever already has one.
 */
#include "Tarsen/messages/CMessageApplyColors.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"

void CMessageApplyColors::ApplyStoredColors(CGameSprite* pSprite)
{
    // Tested here for every caller, since a creature may have no animation.
    if (pSprite->m_animation == nullptr)
        return;
    // The seven colour bytes of the creature and the one that follows them.
    for (BYTE i = 0; i < COLORS; ++i)
        pSprite->m_animation->SetColorRange(i, pSprite->m_baseStats.U8(CCreatureFileBaseStats::COLORS + i));
    pSprite->m_animation->ClearColorEffectsAll();
}

void CMessageApplyColors::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        ApplyStoredColors(static_cast<CGameSprite*>(pObject));
    ReleaseTarget();
}
