/*
 * Gives a creature the look and numbers of another one read from a creature file. The first
 * application with a resource reads the file into a temporary creature, keeps its animation and
 * derived statistics in the effect, and changes the look here and through messages. Each later
 * pass writes the kept statistics and the disabled spells and buttons again without touching the
 * file or the look. An effect with an empty resource does the reverse job: it removes the
 * polymorph effects and ends at once.
 */
#include "Tarsen/effects/CGameEffectPolymorph.h"

#include <memory>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectCharacterAnimation.h"
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangeAnimation.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "sarnic/res/CResHelper.h"

namespace {

constexpr WORD POLYMORPH_OPCODE = 135;
constexpr int POLYMORPH_SLOT_SHAPE_WEAPON = 42;
constexpr WORD POLYMORPH_SHAPE_SEQUENCE = 6;

} // namespace

void CGameEffectPolymorph::CopyShapeStats(CDerivedStats& to, const CDerivedStats& from)
{
    // The armour-class word and the seven 16-bit words after it.
    to.m_aArmorClassParts[0] = from.m_aArmorClassParts[0];
    to.m_aArmorClassParts[1] = from.m_aArmorClassParts[1];
    to.m_aArmorClassParts[2] = from.m_aArmorClassParts[2];
    to.m_nArmorClass = from.m_nArmorClass;
    for (int n = 0; n < 4; ++n)
        to.m_aArmorClassModifiers[n] = from.m_aArmorClassModifiers[n];
    for (int nStat : {41, 40, 36, 8, 73, 74})
        to.SetStat(nStat, from.GetStat(nStat));
    // Both ends count, so eleven statistics are copied here, 14 to 24.
    for (int nStat = 14; nStat <= 24; ++nStat)
        to.SetStat(nStat, from.GetStat(nStat));
}

CGameSprite* CGameEffectPolymorph::ReadCreature(const CResRef& resource)
{
    if (resource.IsEmpty())
        return nullptr;
    CResHelper<CResCreature, TARSEN_RESTYPE_CRE> file;
    file.SetResRef(resource, FALSE, FALSE);
    const BYTE* pData = static_cast<const BYTE*>(file.Demand());
    if (pData == nullptr)
        return nullptr;
    // The size comes from the loaded resource and bounds what Unmarshal may read from pData.
    const CRes& res = *file.GetRes();
    std::unique_ptr<CGameSprite> pShape(new CGameSprite);
    CString sReason;
    const BOOL bRead =
        pShape->Unmarshal(pData, res.GetValidSize(), 0, TRUE, sReason);
    // Released only after Unmarshal, which reads from the resource's own memory.
    file.Release();
    // On success ownership passes to the caller; a creature that was only partly read is deleted
    // here with pShape.
    return bRead ? pShape.release() : nullptr;
}

LONG CGameEffectPolymorph::ApplyEffect(CGameSprite* pSprite)
{
    if (m_resource.IsEmpty()) {
        RemoveAllOfTypeFromBoth(pSprite, POLYMORPH_OPCODE, -1);
        CGameEffectDestroyWeapon::DestroySlotItem(pSprite, POLYMORPH_SLOT_SHAPE_WEAPON);
        m_statsChanged = TRUE;
        m_done = TRUE;
        return 1;
    }
    // Read when nothing is kept yet or the resource has changed. A failed read returns before any
    // statistic, button or animation of the creature is touched in this pass.
    if (!m_bShapeRead || m_shapeResource != m_resource) {
        std::unique_ptr<CGameSprite> pShape(ReadCreature(m_resource));
        if (pShape == nullptr)
            return 1; // nothing changes this pass; the next tries again
        m_shapeResource = m_resource;
        m_nShapeAnimation = pShape->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
        // Kept by value, because the temporary creature is deleted at the end of this block.
        m_shapeStats = pShape->m_derivedStats;
        m_bShapeRead = TRUE;
    }
    CDerivedStats& stats = pSprite->m_derivedStats;
    stats.m_aDisabledSpellTypes[0] = 1;
    stats.m_aDisabledSpellTypes[1] = 1;
    for (int nButton = 2; nButton <= 11; ++nButton)
        stats.m_aDisabledButtons[nButton] = 1;
    // The look changes once, when the shape is first known; later passes only hold the numbers.
    if (!m_bShapeShown) {
        m_bShapeShown = TRUE;
        // The idle sequence is set while the old animation is still in place; the shape's own
        // sequence has to wait until ReplaceAnimation has put the new one there.
        pSprite->SetIdleSequence();
        if (g_pTarsenSarnic != nullptr && pSprite->m_nPath != 0)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()), FALSE);
        CGameEffectCharacterAnimation::ReplaceAnimation(pSprite, m_nShapeAnimation);
        // The creature may have no animation, and then there is no sequence to set.
        if (pSprite->m_animation != nullptr)
            pSprite->m_animation->SetSequence(POLYMORPH_SHAPE_SEQUENCE);
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageChangeAnimation(m_nShapeAnimation, pSprite->GetId(), pSprite->GetId()), FALSE);
    }
    // From here on the numbers are written on each pass, outside the block that runs once.
    stats.SetStat(59, 1);
    CopyShapeStats(stats, m_shapeStats);
    // Tied to the first application, since a pop on each pass would take further states off the
    // button array.
    if (m_firstApplication)
        if (COrvGame* pGame = Game())
            pGame->m_cButtonArray.PopState();
    return 1;
}
