/*
 * Swaps a creature for a new one in two stages: the old one is killed or marked to leave, then the
 * new one is built and placed. The stages may fall on different passes, so m_bOldRemoved keeps the
 * first from running twice while m_done waits for the second.
 */
#include "Tarsen/effects/CGameEffectReplaceSelf.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectCreateItem.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr WORD REPLACESELF_DEATH_OPCODE = 13;
constexpr DWORD REPLACESELF_DEATH_KIND = 8;

} // namespace

CGameSprite* CGameEffectReplaceSelf::BuildCreature(const CResRef& resource, const POINT& pos, SHORT nFacing)
{
    CGameSprite* pNew = CGameSprite::CreateFromResource(resource, pos.x, pos.y, nFacing);
    if (pNew != nullptr)
        pNew->m_resRef = resource;
    return pNew;
}

LONG CGameEffectReplaceSelf::ApplyEffect(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !CGameEffectCreateItem::IsListed(m_resource, TARSEN_RESTYPE_CRE)) {
        m_done = TRUE;
        return 1;
    }
    // Area and position are read before the old creature is dealt with, so the new one lands where
    // it stood.
    CGameArea* pArea = pSprite->m_pArea;
    const POINT pos = pSprite->m_pos;
    if (!m_bOldRemoved) {
        m_bOldRemoved = TRUE;
        const BOOL bMember = pGame->GetPartySlot(pSprite->GetId()) >= 0;
        // A party member always dies; anyone else dies only when param2 is nonzero and the game's
        // replacement death flag is set.
        if (bMember || (m_param2 != 0 && pGame->m_bReplacementDeath)) {
            ITEM_EFFECT record;
            ClearItemEffect(&record, REPLACESELF_DEATH_OPCODE);
            record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
            record.dwFlags = REPLACESELF_DEATH_KIND;
            // A creature outside the party dies without its death's line.
            if (!bMember)
                record.effectAmount = 1;
            if (CGameEffect* pDeath = CreateFromItemEffect(&record, POINT{m_sourceX, m_sourceY}, m_sourceId, pos)) {
                if (!bMember)
                    pDeath->m_casterLevel = m_casterLevel;
                pSprite->AddEffect(pDeath, 1, TRUE, TRUE);
            }
        } else {
            // Otherwise it leaves the game as opcode 168 takes it.
            pSprite->m_bRemoveOnNextUpdate = 1;
        }
    }
    // With no area there is nowhere to place the new creature, so m_done stays unset.
    if (pArea == nullptr)
        return 1;
    CGameSprite* pNew = BuildCreature(m_resource, pos, pSprite->m_nDirection);
    if (pNew == nullptr)
        return 1; // the removal has happened; the effect stays and tries again
    const LONG nNewId = pNew->GetId();
    CGameObject* pHeld = nullptr;
    // The new creature is held by this thread while it enters the area and the name table;
    // FreeDeny below must match this call.
    if (pGame->GetObjectArray().GetDenyWaiting(nNewId, CGameObjectArray::THREAD_ASYNCH, &pHeld) !=
        CGameObjectArray::SUCCESS)
        return 1;
    const BYTE nList = pNew->m_animation != nullptr ? pNew->m_animation->GetListType() : CGameObject::LIST_FRONT;
    pNew->AddToArea(pArea, pos, 0, nList);
    // Only a creature with a script name is entered in the area's name table.
    if (!pNew->GetScriptNameText().IsEmpty())
        pArea->GetObjectNameTable()->SetValue(pNew->GetScriptNameText(), nNewId);
    pGame->GetObjectArray().FreeDeny(nNewId, CGameObjectArray::THREAD_ASYNCH, -1);
    m_done = TRUE;
    return 1;
}
