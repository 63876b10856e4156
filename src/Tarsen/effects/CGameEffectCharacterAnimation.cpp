/*
 * Changes which animation a creature shows and, for an effect made by item code, puts the earlier
 * one back on destruction. ApplyEffect works out the wanted id, stores it if permanent, and calls
 * ReplaceAnimation only when the shown id differs. The id shown before the first change is kept in
 * m_previousAnimation, which the destructor reads; -1 means nothing was replaced.
 */
#include "Tarsen/effects/CGameEffectCharacterAnimation.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr DWORD CHARACTERANIMATION_BASE_DEAD = 0x800;

} // namespace

// The gender picks the base and the race adds an offset: race 4 with gender 2 gives 0x6010 + 2 =
// 0x6012. Any other gender gives 0x6000 whatever the race.
WORD CGameEffectCharacterAnimation::GetCharacterAnimationId(BYTE nRace, BYTE nGender)
{
    if (nGender != 1 && nGender != 2)
        return 0x6000;
    const WORD nGenderBase = nGender == 1 ? 0x6000 : 0x6010;
    switch (nRace) {
    case 2:
    case 3: return (WORD)(nGenderBase + 1);
    case 4:
    case 6: return (WORD)(nGenderBase + 2);
    case 5: return (WORD)(nGenderBase + 3);
    case 7: return (WORD)(nGenderBase + 5);
    default: return nGenderBase;
    }
}

void CGameEffectCharacterAnimation::ReplaceAnimation(CGameSprite* pSprite, WORD nId)
{
    CGameArea* pArea = pSprite->GetArea();
    // The old footprint is lifted while the old animation and personal space still describe it;
    // after the swap the size may be different.
    if (pArea != nullptr && pSprite->m_animation != nullptr &&
        pSprite->m_animation->GetListType() != CGameObject::LIST_TOP)
        pSprite->MarkSearchMap(FALSE);
    // The old animation object is destroyed here, so no pointer to it may be kept. The result can
    // be null, hence the check below.
    pSprite->m_animation.reset(CGameAnimationType::Create(
        nId, pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, (WORD)pSprite->m_nDirection));
    if (pSprite->m_animation != nullptr) {
        // Must be set before the search map is marked again, so that the mark uses the new size.
        pSprite->m_nPersonalSpace = pSprite->m_animation->GetPersonalSpace();
        if (pArea != nullptr && pSprite->m_animation->GetListType() != CGameObject::LIST_TOP)
            pSprite->MarkSearchMap(TRUE);
    }
    // The new object wears nothing yet: the worn items put their looks (not their effects) on
    // it again, and the creature is placed anew with the new footprint.
    pSprite->EquipAll(TRUE);
    if (pArea != nullptr)
        pSprite->JumpToPoint(pSprite->m_pos);
    pSprite->SetIdleSequence();
}

LONG CGameEffectCharacterAnimation::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_bAnimationChangedByEffect = !m_fromItemAppearance;
    const CAIObjectType& type = pSprite->GetAIType();
    const WORD nId = m_param1 != 0 ? (WORD)m_param1 : GetCharacterAnimationId(type.m_nRace, type.m_nGender);
    if (GetTimingMode() == CGAMEEFFECT_TIMING_PERMANENT) {
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, nId);
        m_done = TRUE;
    } else {
        m_done = FALSE;
    }
    // A pass that finds the animation already shown leaves it alone: replacing it on every
    // pass would restart its sequence each time.
    if (pSprite->m_animation != nullptr && pSprite->m_animation->m_id == nId)
        return 1;
    if (pSprite->m_pPath != nullptr && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()), FALSE);
    // Read before ReplaceAnimation destroys the old object, and only once, so a later change does
    // not overwrite the id to return to.
    if (m_previousAnimation == -1 && pSprite->m_animation != nullptr)
        m_previousAnimation = pSprite->m_animation->m_id;
    ReplaceAnimation(pSprite, nId);
    return 1;
}

CGameEffectCharacterAnimation::~CGameEffectCharacterAnimation()
{
    COrvGame* pGame = ::Game();
    // Nothing is restored while the game is being destroyed or an area is loading.
    if (!m_fromItemAppearance || m_previousAnimation == -1 || pGame == nullptr || pGame->m_bInDestroyGame != 0 ||
        pGame->m_bInLoadArea != 0 || pGame->m_bLoadingArea != 0)
        return;
    // A destructor is given no creature, so it is found again through m_sourceId. Once the share
    // is granted, every path must reach the FreeShare at the end.
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pObject,
                                CGameObjectArray::WAIT_EFFECT_MS) != CGameObjectArray::SUCCESS)
        return;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    // A creature whose base state is dead keeps its present look, and one already showing the old
    // id is not replaced again.
    if (pSprite != nullptr && (pSprite->m_baseStats.GetStateFlags() & CHARACTERANIMATION_BASE_DEAD) == 0 &&
        (pSprite->m_animation == nullptr || pSprite->m_animation->m_id != (WORD)m_previousAnimation))
        ReplaceAnimation(pSprite, (WORD)m_previousAnimation);
    objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, 0);
}
