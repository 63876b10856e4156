// The scripted object's questions about spells and the party: whom a spell may target, what
// the party carries, and effects handed to every member.
#include "Tarsen/objects/CGameAIBase.h"

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CSpell.h"

namespace {

constexpr int TARGET_LIVING_CREATURE = 1;

// The spell is recognised by its name reference and not its resource name, so different spell
// files sharing one of these references are treated alike.
BOOL RaisesTheDead(DWORD nNameRef)
{
    return nNameRef == 12117 || nNameRef == 25765 || nNameRef == 32393;
}

// Calls fn(object, id) for each party member, held shared for the call; stops when fn
// answers TRUE, and answers whether it did.
template <class Fn> BOOL ForEachPartyMember(COrvGame* pGame, Fn fn)
{
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        // A member that cannot be had is passed over and not retried, so an answer of FALSE may
        // leave someone out. CPartyHold in the item actions gives up instead, because it moves
        // things.
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        const BOOL bStop = fn(pObject, nId);
        // The share ends before the next member is asked for, so fn must not keep the object
        // pointer; the id may be kept.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bStop)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CGameAIBase::CanTargetWithSpell(CSpell* pSpell, CGameObject* pObject)
{
    // Anything but a creature passes, even with no spell given, so this test comes before the one
    // on pSpell.
    if (pObject == nullptr || pObject->GetObjectType() != TYPE_SPRITE)
        return TRUE;
    if (pSpell == nullptr || !pSpell->Demand())
        return FALSE;
    const int nTargetKind = pSpell->GetAbilityTargetKind(0);
    const BOOL bDead = (static_cast<CGameSprite*>(pObject)->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0;
    BOOL bCan = FALSE;
    // A negative target kind refuses the spell. Otherwise just a dead creature under a
    // living-target spell is turned down, unless the spell is one that raises the dead. The name
    // reference is read before Release, while the spell is still held.
    if (nTargetKind >= 0)
        bCan = nTargetKind != TARGET_LIVING_CREATURE || !bDead || RaisesTheDead(pSpell->GetNameRef());
    pSpell->Release();
    return bCan;
}

BOOL CGameAIBase::PartyHasItem(const CResRef& item)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || item.IsEmpty())
        return FALSE;
    return ForEachPartyMember(pGame, [&item](CGameObject* pObject, LONG) -> BOOL {
        if (pObject->GetObjectType() != TYPE_SPRITE)
            return FALSE;
        const CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // Bags are searched when no slot has the item; -1 from both lets the walk go on to the
        // next member.
        return pSprite->FindItemSlot(item, 0, FALSE) != -1 || pSprite->FindItemInBags(item, 0, FALSE) != -1;
    });
}

void CGameAIBase::AddEffectToParty(const CGameEffect* pEffect)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pEffect == nullptr || g_pTarsenSarnic == nullptr)
        return;
    // Ids are gathered first and messages queued afterwards, when no member is held any more.
    // Members controlled by other machines are left out.
    std::vector<LONG> aMembers;
    ForEachPartyMember(pGame, [&aMembers](CGameObject* pObject, LONG nId) -> BOOL {
        if (pObject->IsLocallyControlled())
            aMembers.push_back(nId);
        return FALSE;
    });
    // Every message gets its own copy of the effect, so pEffect stays the caller's.
    for (LONG nId : aMembers)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect->Copy(), nId, GetId()), FALSE);
}
