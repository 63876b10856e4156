/*
 * Works out the new gender and animation id on local copies, writes the object types back
 * together, and swaps the figure only when its id differs. A permanent change also goes into the
 * base stats and finishes; a timed one leaves the saved id alone, so each pass starts from the
 * creature's own animation.
 */
#include "Tarsen/effects/CGameEffectSexChange.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageChangeAnimation.h"
#include "Tarsen/messages/CMessageDispatcher.h"

namespace {

constexpr WORD SEX_CHANGE_FEMALE_BIT = 0x10; // of the animation id
std::atomic<BOOL> s_bSexChangeKindReported{FALSE};

} // namespace

LONG CGameEffectSexChange::ApplyEffect(CGameSprite* pSprite)
{
    CAIObjectType live(pSprite->GetAIType());
    CAIObjectType derived(pSprite->m_baseTypeAI);
    CAIObjectType kept(pSprite->m_defaultTypeAI);
    WORD nAnimation = pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
    const BOOL bPermanent = IsPermanent();
    if (m_param2 == 0) {
        // Flipping the bit turns 0x6312 into 0x6302 and back.
        nAnimation ^= SEX_CHANGE_FEMALE_BIT;
        // Subtracting from 3 swaps genders 1 and 2, and other values are left as they are. The
        // default type changes only when the effect is permanent.
        for (CAIObjectType* pType : {&live, &derived, &kept})
            if ((pType != &kept || bPermanent) && (pType->m_nGender == 1 || pType->m_nGender == 2))
                pType->m_nGender = (BYTE)(3 - pType->m_nGender);
    } else if (m_param2 == 1) {
        // A gender other than 1 or 2 keeps the animation but is still stored in the object types.
        if (m_param1 == 1)
            nAnimation &= ~SEX_CHANGE_FEMALE_BIT;
        else if (m_param1 == 2)
            nAnimation |= SEX_CHANGE_FEMALE_BIT;
        live.m_nGender = (BYTE)m_param1;
        derived.m_nGender = (BYTE)m_param1;
        if (bPermanent)
            kept.m_nGender = (BYTE)m_param1;
    } else {
        ReportOnce(s_bSexChangeKindReported, "sex change: a kind past 1 changes nothing");
        // Returns before anything is written to the creature.
        return 1;
    }
    if (bPermanent) {
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, nAnimation);
        m_done = TRUE;
    }
    SetObjectTypes(pSprite, live, derived, kept, bPermanent);
    // The animation object is built again only for another animation: a pass that
    // finds the figure it wants keeps it.
    if (pSprite->m_animation != nullptr && pSprite->m_animation->m_id == nAnimation)
        return 1;
    ReplaceAnimation(pSprite, nAnimation);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageChangeAnimation(nAnimation, pSprite->GetId(), pSprite->GetId()), FALSE);
    return 1;
}

void CGameEffectSexChange::OnRemove(CGameSprite* pSprite)
{
    // A timed change ends with the creature's own figure, built at its next
    // update.
    if (!IsPermanent())
        pSprite->m_bAnimationChanged = TRUE;
}
