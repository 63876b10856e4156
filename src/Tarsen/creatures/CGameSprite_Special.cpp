// The creature's self-contained actions: opening a store, turning into another creature,
// going back to its saved place, hiding at once, starting a song, dropping an item taken
// from a bag, the casting sounds and glow, launching a projectile, moving an item by name
// and putting its equipment on again. Parameters come from scripts: every slot, index and
// name is checked before use, and a handler that cannot act fails and changes nothing.
// Update thread, the creature held by its caller.
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/world/CScreenWorld.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSpriteCastingGraphics.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFireProjectileAt.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SPECIAL_STRREF_NOT_A_CUSTOMER = 7489;
constexpr SHORT SPECIAL_ACTION_NO_CHANGE_EFFECTS = 219;
constexpr SHORT SPECIAL_ACTION_GO_HOME_AND_LEAVE = 262;
constexpr SHORT SPECIAL_ACTION_TURN_IN_PLACE = 302;
constexpr SHORT SPECIAL_ACTION_MOVE = 23;
constexpr WORD SPECIAL_OPCODE_CHANGE_LOOK = 141;
constexpr WORD SPECIAL_OPCODE_HIDE = 20;
constexpr DWORD SPECIAL_TIMING_ABSOLUTE_END = 0x1000;
constexpr DWORD SPECIAL_HIDE_TICKS = 300;
constexpr LONG SPECIAL_HIDE_DELAY = 90; // ticks before it may hide again
constexpr int SPECIAL_FEEDBACK_HIDDEN = 17;
constexpr BYTE SPECIAL_MODAL_SONG = 1;
constexpr BYTE SPECIAL_MODAL_HIDE = 3;
constexpr DWORD SPECIAL_CLASS_BARD = 0x2;
constexpr WORD SPECIAL_BUTTON_STATE_NO_SONG = 113;
constexpr WORD SPECIAL_BUTTON_HIDE = 5;
constexpr WORD SPECIAL_BUTTON_SONG = 100;
constexpr DWORD SPECIAL_ITEM_DROPPABLE = 0x4;
constexpr int SPECIAL_PACK_FIRST = 18;
constexpr int SPECIAL_PACK_LAST = 41;
constexpr LONG SPECIAL_PROJECTILE_SPECIAL = 210;
constexpr WORD SPECIAL_PROJECTILE_SPECIAL_TYPE = 211;
constexpr LONG SPECIAL_PROJECTILE_VISUAL_BASE = 4096;
constexpr int SPECIAL_CHANNEL_CHANT = 2; // the creature's casting channels
constexpr int SPECIAL_CHANNEL_CASTING = 4;

CMessageDispatcher& SpecialDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

CGameEffect* SpecialEffect(WORD nOpcode, LONG nParam1, DWORD dwParam2, DWORD nTiming, DWORD nDuration,
                           const POINT& ptSource, LONG nSourceId)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, ptSource, nSourceId, POINT{-1, -1});
    if (pEffect != nullptr) {
        pEffect->m_timing = nTiming;
        pEffect->m_duration = nDuration;
    }
    return pEffect;
}

} // namespace

SHORT CGameSprite::OpenStore(CGameObject* pTarget)
{
    COrvGame* pGame = Game();
    if (pTarget == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    if (pGame->GetPartySlot(pTarget->GetId()) == -1) {
        g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)-1, SPECIAL_STRREF_NOT_A_CUSTOMER, 0, 0, -1, m_id,
                                                         m_id);
        return ACTION_STATUS_COMPLETED;
    }
    if (ScreenOf<CScreenWorld>() != nullptr) {
        CAIObjectType customer = pTarget->GetAIType();
        customer.m_nInstance = pTarget->GetId();
        CAIObjectType proprietor = GetAIType();
        proprietor.m_nInstance = m_id;
        ScreenOf<CScreenWorld>()->StartStore(proprietor, customer, CResRef(m_curAction.m_sParam1), TRUE);
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ChangeIntoCreature(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    // A party member stays in the game beside its new form; anyone else leaves it.
    if (pGame->GetPartySlot(m_id) == -1)
        m_bRemoveOnNextUpdate = 1;
    const CResRef resRef(m_curAction.m_sParam1);
    CGameSprite* pNew = CGameSprite::CreateFromResource(resRef, m_pos.x, m_pos.y, m_nDirection);
    if (pNew == nullptr)
        return ACTION_STATUS_FAILED;
    pNew->m_resRef = resRef;
    pNew->m_rememberedPoint = m_rememberedPoint;
    const LONG nNewId = pNew->GetId();
    CGameObject* pHeld = nullptr;
    if (pGame->GetObjectArray().GetDenyWaiting(nNewId, CGameObjectArray::THREAD_ASYNCH, &pHeld) !=
        CGameObjectArray::SUCCESS)
        return ACTION_STATUS_PREEMPTIBLE;
    pNew->AddToArea(m_pArea, m_pos, 0, LIST_FRONT);
    pNew->SetDirection(m_nDirection);
    if (!pNew->GetScriptNameText().IsEmpty()) {
        m_pArea->GetObjectNameTable()->SetValue(pNew->GetScriptNameText(), nNewId);
    }
    pNew->m_nHitPoints = m_nHitPoints;
    pNew->m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS));
    for (POSITION pos = m_equippedEffects.GetHeadPosition(); pos != nullptr;)
        if (CGameEffect* pCopy = static_cast<CGameEffect*>(m_equippedEffects.GetNext(pos))->Copy())
            pNew->m_equippedEffects.AddTail(pCopy);
    pGame->GetObjectArray().FreeDeny(nNewId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (m_curAction.m_nActionId != SPECIAL_ACTION_NO_CHANGE_EFFECTS) {
        for (DWORD dwKind : {14u, 12u, 13u}) {
            CGameEffect* pEffect = SpecialEffect(SPECIAL_OPCODE_CHANGE_LOOK, 0, dwKind, 1, 0, m_pos, m_id);
            if (pEffect != nullptr)
                SpecialDispatcher().QueueMessage(new CMessageAddEffect(pEffect, nNewId, m_id), FALSE);
        }
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ReturnToSavedLocation(CGameObject*)
{
    const POINT ptSaved{m_baseStats.U16(CCreatureFileBaseStats::START_X), m_baseStats.U16(CCreatureFileBaseStats::START_Y)};
    if (ptSaved.x == 0 || ptSaved.y == 0)
        return ACTION_STATUS_COMPLETED;
    const POINT ptGoal = m_curAction.m_nActionId == SPECIAL_ACTION_TURN_IN_PLACE ? m_pos : ptSaved;
    const SHORT nStatus = MoveToPointForAction(ptGoal, m_curAction.m_nParam1 != 0);
    if (nStatus != ACTION_STATUS_COMPLETED && nStatus != ACTION_STATUS_FAILED) {
        m_lastActionId = SPECIAL_ACTION_MOVE;
        return nStatus;
    }
    SetTargetDirection(m_baseStats.U8(CCreatureFileBaseStats::START_FACING) & 15);
    if (!(m_pos.x == -1 && m_pos.y == -1) || m_pArea != nullptr)
        SpecialDispatcher().QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
    if (m_curAction.m_nActionId == SPECIAL_ACTION_GO_HOME_AND_LEAVE)
        m_bRemoveOnNextUpdate = 1;
    return nStatus;
}

SHORT CGameSprite::ForceHide(CGameObject*)
{
    COrvGame* pGame = Game();
    if (m_bHiding || pGame == nullptr || pGame->m_nInteractionMode != 0)
        return ACTION_STATUS_COMPLETED;
    SetModalState(SPECIAL_MODAL_HIDE, TRUE);
    pGame->m_cButtonArray.m_nPressedType = SPECIAL_BUTTON_HIDE;
    if (!m_bFootprintRemoved) {
        PlaySound(CResRef("ACT_07"));
        DisplayRollFeedback(SPECIAL_FEEDBACK_HIDDEN, 0, 0, 0, 0, 0, 0);
    }
    CGameEffect* pEffect = SpecialEffect(SPECIAL_OPCODE_HIDE, 1, 0, SPECIAL_TIMING_ABSOLUTE_END,
                                         pGame->m_worldTime.m_gameTime + SPECIAL_HIDE_TICKS, POINT{-1, -1}, m_id);
    if (pEffect != nullptr)
        SpecialDispatcher().QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
    m_nModalTicks = 0;
    m_bHiding = 1;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::LeaveHiding()
{
    if (m_bHiding != 1)
        return ACTION_STATUS_COMPLETED;
    m_bHiding = 0;
    SetModalState(0, TRUE);
    m_nHideRetryDelay = SPECIAL_HIDE_DELAY;
    // A party member's hide button is no longer pressed; the bar of the character looked at
    // goes back to what it showed, unless the player is choosing on it.
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->GetPartySlot(m_id) != -1) {
        COrvButtonArray& bar = pGame->m_cButtonArray;
        bar.m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        if (IsSelectedCharacter() && !COrvButtonArray::IsChoosingState(bar.m_nState))
            bar.PopState();
    }
    // Its invisibility goes here at once, and on every machine through the removal effect.
    m_aEffects.RemoveAllOfType(this, SPECIAL_OPCODE_HIDE, nullptr, -1);
    if (CGameEffect* pRemove = CGameEffect::RemoveEffectsOfOpcode(m_pos, m_id, SPECIAL_OPCODE_HIDE, 0))
        SpecialDispatcher().QueueMessage(new CMessageAddEffect(pRemove, m_id, m_id), FALSE);
    m_bEffectsChanged = TRUE;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::StartBardSong(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || (m_typeAI.m_dwClassMask & SPECIAL_CLASS_BARD) == 0)
        return ACTION_STATUS_FAILED;
    if (pGame->m_cButtonArray.m_nState == SPECIAL_BUTTON_STATE_NO_SONG)
        return ACTION_STATUS_COMPLETED;
    const BYTE nSong = (BYTE)(m_curAction.m_nParam1 & 0xFF);
    if (nSong >= pGame->m_songs.GetCount())
        return ACTION_STATUS_FAILED;
    m_nCurrentSong = nSong;
    SetModalState(SPECIAL_MODAL_SONG, TRUE);
    ClearActions(FALSE);
    // The bar of the character the player looks at shows the song playing.
    if (IsSelectedCharacter()) {
        pGame->m_cButtonArray.m_nPressedType = SPECIAL_BUTTON_SONG;
        pGame->m_nInteractionMode = 0;
        pGame->m_cButtonArray.RefreshState();
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::DropTakenItem(CItem* pItem)
{
    COrvGame* pGame = Game();
    if (pItem == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const LONG nPile = pGame->GetGroundPile(m_id);
    if (nPile == -1)
        return ACTION_STATUS_FAILED;
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetDenyWaiting(nPile, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return ACTION_STATUS_FAILED;
    SHORT nStatus = ACTION_STATUS_COMPLETED;
    CGameContainer* pPile = pObject->GetObjectType() == TYPE_CONTAINER ? static_cast<CGameContainer*>(pObject) : nullptr;
    // An item that may not be dropped stays the caller's.
    if (pPile == nullptr || (pItem->GetItemFlags() & SPECIAL_ITEM_DROPPABLE) == 0 ||
        !pPile->SendAddItem(pItem, 1, 0x7FFF))
        nStatus = ACTION_STATUS_FAILED;
    pGame->GetObjectArray().FreeDeny(nPile, CGameObjectArray::THREAD_ASYNCH, -1);
    return nStatus;
}

SHORT CGameSprite::PlayCastingEffects(const CScriptAction& action)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const CString& sSounds = action.m_sParam2;
    const int nColon = sSounds.Find(':');
    const CString sOpening = nColon < 0 ? sSounds : sSounds.Left(nColon);
    const CString sClosing = nColon < 0 ? CString() : sSounds.Mid(nColon + 1);
    const DWORD nNow = pGame->m_worldTime.m_gameTime;
    if (m_bCastingEffectsPhase == 0) {
        PlayCastingSoundOn(m_chantSound, m_chantPrepared, CResRef(action.m_sParam1), SPECIAL_CHANNEL_CHANT);
        PlayCastingSoundOn(m_castingSound, m_castingPrepared, CResRef(sOpening), SPECIAL_CHANNEL_CASTING);
        const int64_t nTicks = std::max<int64_t>((int64_t)action.m_nParam2 - m_derivedStats.m_aStats77[0], 0) * 10;
        // A code without a glow (the spell file may hold anything) lays an empty effect.
        const CGameSpriteCastingGraphicsRow* pRow =
            action.m_nParam1 >= 0 && action.m_nParam1 <= 0xFFFF ? CGameSpriteCastingGraphics::Find((WORD)action.m_nParam1) : nullptr;
        const WORD nOpcode = pRow != nullptr ? pRow->m_nGlowOpcode : 0;
        const DWORD nEnd = nOpcode != 0 ? (DWORD)(nNow + nTicks + 4) : 4;
        CGameEffect* pEffect = SpecialEffect(nOpcode, pRow != nullptr ? pRow->m_nGlowParam1 : 0,
                                             pRow != nullptr ? pRow->m_nGlowParam2 : 0,
                                             nOpcode != 0 ? SPECIAL_TIMING_ABSOLUTE_END : 0, nEnd, m_pos, m_id);
        if (pEffect != nullptr)
            SpecialDispatcher().QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
        m_nCastingEffectsEnd = nEnd;
        m_bCastingEffectsPhase = 1;
        return ACTION_STATUS_RUNNING;
    }
    if (m_bCastingEffectsPhase != 1)
        return ACTION_STATUS_FAILED;
    if (nNow < m_nCastingEffectsEnd)
        return ACTION_STATUS_RUNNING;
    m_castingSound.Stop();
    PlayCastingSoundOn(m_castingSound, m_castingPrepared, CResRef(sClosing), SPECIAL_CHANNEL_CASTING);
    m_bCastingEffectsPhase = 0;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::LaunchProjectile(const CScriptAction& action, CGameObject* pAt)
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    POINT pt = action.m_ptTarget;
    // At a point it names no object: 0 is a live id here (the table's first object), and a
    // projectile with a target flies to that target instead of the point.
    LONG nTarget = -1;
    if (pAt != nullptr) {
        if (pAt->GetArea() == nullptr)
            return ACTION_STATUS_FAILED;
        pt = pAt->m_pos;
        nTarget = pAt->GetId();
    }
    const LONG nKind = action.m_nParam1;
    const BOOL bSpecial = nKind == SPECIAL_PROJECTILE_SPECIAL;
    // Any other kind is a visual effect, sent above the projectile ids. A script's kind that
    // does not fit the frame, or that the peers would refuse, launches nothing.
    const LONG nSent = bSpecial ? SPECIAL_PROJECTILE_SPECIAL : nKind + SPECIAL_PROJECTILE_VISUAL_BASE;
    if (nSent < 0 || nSent > 0xFFFF || !CProjectile::IsKnownId((WORD)nSent))
        return ACTION_STATUS_FAILED;
    const WORD nMade = bSpecial ? SPECIAL_PROJECTILE_SPECIAL_TYPE : (WORD)nSent;
    CProjectile* pProjectile = CProjectile::CreateProjectile(nMade, this, 0);
    if (pProjectile == nullptr)
        return ACTION_STATUS_FAILED;
    // The peers make it from the frame, which carries the stored type as the projectile does;
    // here it is fired at once.
    SpecialDispatcher().SendByCommType(
        new CMessageFireProjectileAt((WORD)(nMade - 1), nTarget, pt, action.m_nParam2, m_id, m_id), FALSE,
        CMESSAGE_PEERS_ONLY);
    pProjectile->Fire(m_pArea, m_id, nTarget, pt.x, pt.y, action.m_nParam2, nKind);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::MoveItemByName(const CScriptAction& action)
{
    const CResRef item(action.m_sParam1);
    const SHORT nFound = FindItemSlot(item, 0, FALSE);
    if (nFound < 0 || m_equipment.m_items[nFound] == nullptr)
        return ACTION_STATUS_FAILED;
    CItem*(&aItems)[CGAMESPRITEEQUIPMENT_SLOTS] = m_equipment.m_items;
    if (action.m_nParam2 != 0) {
        const LONG nSlot = action.m_nParam1;
        // The slot comes from a script: one outside the slots, or the fist's, is refused.
        if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS || nSlot == CGameSpriteEquipment::SLOT_FIST)
            return ACTION_STATUS_FAILED;
        aItems[nFound]->Equip(this, nSlot, FALSE);
        if (aItems[nSlot] != nullptr && nSlot != nFound)
            aItems[nSlot]->Unequip(this, nSlot, TRUE, FALSE);
        std::swap(aItems[nFound], aItems[nSlot]);
        return ACTION_STATUS_COMPLETED;
    }
    aItems[nFound]->Unequip(this, nFound, TRUE, FALSE);
    const SHORT nAgain = FindItemSlot(item, 0, TRUE);
    if (nAgain < 0 || aItems[nAgain] == nullptr)
        return ACTION_STATUS_COMPLETED;
    CItem* pItem = aItems[nAgain];
    aItems[nAgain] = nullptr;
    const int nFree = FindEmptySlot(SPECIAL_PACK_FIRST, SPECIAL_PACK_LAST);
    if (nFree >= 0 && PlaceItem(pItem, nFree))
        return ACTION_STATUS_COMPLETED;
    if (DropItem(pItem) == -1)
        aItems[nAgain] = pItem; // nowhere to go: it stays where it was
    return ACTION_STATUS_COMPLETED;
}

void CGameSprite::ReapplyEquipment()
{
    m_equippedEffects.RemoveAllEffects();
    EquipAll(FALSE);
}
