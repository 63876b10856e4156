// The creature under the player's pointer: selection with the reticle on its target, the
// cursor by the pointer mode, the tooltip with its name and health, and the clicks. Select
// and Unselect run on the update thread (exclusive holds are allowed only there); the cursor,
// tooltip and clicks on the main thread with the creature shared. A busy object is retried a
// bounded number of times, yielding between tries, and then left for this frame.
#include "Tarsen/creatures/CGameSprite.h"

#include <cstdio>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetFaceTarget.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Bounds the wait for a busy object: after 64 refused tries, each followed by a yield, the caller
// gets null and skips its work instead of hanging the frame.
constexpr int POINTER_TRIES = 64;
// The allegiance byte falls into bands: 0 to 15 counts as friend, 200 to 255 as enemy, and 16 to
// 199 as neither. Worded health uses a wider lower band, 0 to 30, so a creature at 25 is no friend
// to the cursor but still shows its health, while one at 100 shows its name alone.
constexpr BYTE POINTER_FRIEND_MAX = 15;
constexpr BYTE POINTER_ENEMY_MIN = 200;
constexpr BYTE POINTER_HEALTH_SHOWN_MAX = 30;
constexpr DWORD POINTER_NOT_SENT_TO = 0x80000;   // base flag: the group is not sent to it
constexpr DWORD POINTER_NO_HEALTH = 0x1000;      // base flag: no worded health
constexpr DWORD POINTER_LONG_NAME = 0x1;         // base flag: the name, not the short name
constexpr DWORD POINTER_HIDE_HIT_POINTS = 0x08;  // derived flag
constexpr DWORD POINTER_SKILL_11_RANK = 0x223;   // creature-file offset
constexpr DWORD POINTER_NO_STRREF = 0xFFFFFFFF;
constexpr WORD POINTER_ORDER_DONE = 100;         // the action bar's state after an order
constexpr SHORT POINTER_ACTION_TALK_TO = 139;
constexpr SHORT POINTER_ACTION_FOLLOW_VIEW = 180;
constexpr SHORT POINTER_ACTION_PICK_POCKETS = 25;
constexpr int POINTER_SOUND_CLICKED = 9;
constexpr LONG POINTER_HOLD_VALUE = 150;        // how long one sent to waits for the leader

COrvGame* PointerGameOf()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// A shared (bShare) or exclusive hold, retried while the object is held the other way; null
// when another answer comes or the tries run out.
CGameObject* PointerHold(CGameObjectArray& objects, LONG nId, BOOL bShare, BYTE nThread)
{
    // A non-null result carries one hold that the caller must give back with the matching
    // FreeShare or FreeDeny, under the same thread value it passed here.
    for (int nTry = 0; nTry < POINTER_TRIES; ++nTry) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = bShare ? objects.GetShare(nId, nThread, &pObject, -1)
                                    : objects.GetDeny(nId, nThread, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS)
            return pObject;
        // SHARED and DENIED mean that somebody else holds the object for now, so waiting can help.
        // Other answers end the search at once, without using up the tries.
        if (nResult != CGameObjectArray::SHARED && nResult != CGameObjectArray::DENIED)
            return nullptr;
        Sleep(0);
    }
    return nullptr;
}

// The reticle request on the creature it targets, added (0) or taken away (1).
void PointerMarkTarget(LONG nTargetId, BYTE nShape)
{
    COrvGame* pGame = PointerGameOf();
    if (pGame == nullptr || nTargetId == -1)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The hold is exclusive because the marker of another creature is written below.
    CGameObject* pTarget = PointerHold(objects, nTargetId, FALSE, CGameObjectArray::THREAD_ASYNCH);
    if (pTarget == nullptr)
        return;
    // The id may name an object of another kind, so the type is tested before the cast. The hold
    // is released in both cases.
    if (pTarget->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pTarget)->m_selectionMarker.SetShape(nShape);
    objects.FreeDeny(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Party members are not looked up here, so callers that mean "one of ours" test GetPartySlot as
// well.
BOOL PointerIsCompanion(COrvGame* pGame, LONG nId)
{
    for (LONG n : pGame->m_aNonPartyIds)
        if (n == nId)
            return TRUE;
    for (LONG n : pGame->m_aFamiliars)
        if (n == nId)
            return TRUE;
    return FALSE;
}

BOOL PointerSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// Null also when the active engine is not a CScreenBase. Callers then treat the selected character
// as slot -1.
CScreenBase* PointerScreen()
{
    return g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
}

// Back in mode 0, the next click is read as a plain selection, attack or approach again.
void PointerEndOrder(COrvGame* pGame)
{
    pGame->m_nPointerMode = 0;
    pGame->m_cButtonArray.SetPressedType(POINTER_ORDER_DONE);
    pGame->m_cButtonArray.RefreshState();
}

// An id of -1 keeps the next click on an enemy from passing as a repeat of an earlier one in
// OnActionButton.
void PointerForgetClick(COrvGame* pGame)
{
    pGame->m_ptLastClick = POINT{-1, -1};
    pGame->m_nLastClickId = -1;
}

} // namespace

void CGameSprite::Select()
{
    // Both flags are set even when there is no game; only the group and the target's marker need
    // one.
    m_bSelected = TRUE;
    m_bSelectionSoundPending = TRUE;
    COrvGame* pGame = PointerGameOf();
    if (pGame == nullptr)
        return;
    pGame->GetGroup()->Add(this);
    if (m_targetId != -1 && IsControllable())
        PointerMarkTarget(m_targetId, CMARKER_SHAPE_RETICLE);
}

void CGameSprite::Unselect()
{
    m_bSelected = FALSE;
    COrvGame* pGame = PointerGameOf();
    if (pGame == nullptr)
        return;
    // The caller's own hold on it lets the update thread's hold through.
    CGameObjectArray& objects = pGame->GetObjectArray();
    // A creature without an id cannot be held through the object array, so it leaves the group
    // directly.
    if (m_id == -1) {
        pGame->GetGroup()->Remove(this);
    } else if (PointerHold(objects, m_id, FALSE, CGameObjectArray::THREAD_ASYNCH) != nullptr) {
        // The pointer returned by the hold is this creature itself, so only its success matters,
        // and the hold is freed by id right after the removal.
        pGame->GetGroup()->Remove(this);
        objects.FreeDeny(m_id, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (m_targetId != -1 && IsControllable())
        PointerMarkTarget(m_targetId, CMARKER_SHAPE_ELLIPSE);
}

DWORD CGameSprite::GetHealthStrref(LONG nCurrent, LONG nMaximum)
{
    // A maximum of 0 reads as full health: no division by it.
    if (nCurrent == nMaximum || nMaximum <= 0)
        return 2943;
    // Whole-number division, with each limit belonging to the lower band: 30 of 40 gives 75 and so
    // 2945, while 31 of 40 gives 77 and so 2944. A current value above the maximum also reads as
    // 2944, and zero or less as 2947.
    const LONG p = nCurrent * 100 / nMaximum;
    return p > 75 ? 2944 : p > 50 ? 2945 : p > 25 ? 2946 : 2947;
}

CString CGameSprite::GetHitPointsText()
{
    COrvGame* pGame = PointerGameOf();
    const SHORT nCurrentSigned = m_nHitPoints;
    const LONG nMaximum = m_derivedStats.m_nMaxHitPoints;
    char szText[64];
    // Party members show exact numbers; other creatures get a worded state at most.
    if (pGame != nullptr && pGame->GetPartySlot(m_id) != -1) {
        // A dead member's hit points mean nothing: they show as "?" too.
        if ((m_derivedStats.m_generalState & (POINTER_HIDE_HIT_POINTS | CGAMESPRITE_STATE_DEAD)) != 0)
            snprintf(szText, sizeof(szText), "%c/%c", '?', '?');
        else
            snprintf(szText, sizeof(szText), "%d/%d", (int)nCurrentSigned, (int)nMaximum);
        if (m_nNameStrref != POINTER_NO_STRREF)
            return FetchString(m_nNameStrref) + "\n" + szText;
        return GetName() + "\n" + szText;
    }
    CString sHealth;
    const BYTE a = m_typeAI.m_nEnemyAlly;
    if ((m_baseStats.GetFlags() & POINTER_NO_HEALTH) == 0 && (a >= POINTER_ENEMY_MIN || a <= POINTER_HEALTH_SHOWN_MAX))
        sHealth = FetchString(GetHealthStrref(nCurrentSigned, nMaximum));
    const DWORD nName = (m_baseStats.GetFlags() & POINTER_LONG_NAME) != 0 ? m_baseStats.U32(CCreatureFileBaseStats::NAME)
                                                                           : m_baseStats.U32(CCreatureFileBaseStats::SHORT_NAME);
    const CString sName = nName != POINTER_NO_STRREF ? FetchString(nName) : GetName();
    // Without a health text the name stands alone, with no empty second line.
    return sHealth.IsEmpty() ? sName : sName + "\n" + sHealth;
}

void CGameSprite::FormatHitPointsText(CUIControlBase* pControl)
{
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    COrvGame* pGame = PointerGameOf();
    if (pCursor == nullptr)
        return;
    // Only party members' tooltips belong to the control they were asked for.
    const BOOL bMember = pGame != nullptr && pGame->GetPartySlot(m_id) != -1;
    pCursor->SetToolTip(CUICONTROL_NO_STRREF, bMember ? pControl : nullptr, GetHitPointsText());
}

void CGameSprite::SetCursor(LONG nToolTip)
{
    COrvGame* pGame = PointerGameOf();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr)
        return;
    // A creature with no positive seen counter is handled by the base class, so neither its name
    // nor its allegiance shows through the cursor. The two click handlers below make the same
    // test.
    if (m_nSeenCounter <= 0) {
        CGameAIBase::SetCursor(nToolTip);
        return;
    }
    CPartyGroup* pGroup = pGame->GetGroup();
    const BYTE nChosen = pGame->m_nChosenCursor;
    switch (pGame->m_nPointerMode) {
    case 0: {
        // Once the pointer has rested for the configured count, the tooltip is set and the cursor
        // choice below is skipped.
        if (nToolTip >= pGame->m_cOptions.m_nTooltips) {
            FormatHitPointsText(nullptr);
            return;
        }
        if (pGroup->GetCount() == 0) {
            pCursor->SetCursor(0, FALSE);
            return;
        }
        const BOOL bFriend = pGame->GetPartySlot(m_id) != -1 || PointerIsCompanion(pGame, m_id) ||
                             m_typeAI.m_nEnemyAlly <= POINTER_FRIEND_MAX;
        // A character another player controls in a session that restricts control is handled
        // as any other creature.
        if (bFriend && !IsControlledElsewhere()) {
            pCursor->SetCursor(0, FALSE);
            return;
        }
        if (m_typeAI.m_nEnemyAlly >= POINTER_ENEMY_MIN)
            pCursor->SetCursor(12, FALSE);
        else if (pGroup->LeaderIsPartyMember())
            pCursor->SetCursor((m_baseStats.GetFlags() & POINTER_NOT_SENT_TO) != 0 ? 6 : 18, FALSE);
        else
            pCursor->SetCursor(0, FALSE);
        return;
    }
    case 1: pCursor->SetCursor(nChosen == 255 ? 20 : nChosen, FALSE); return;
    // The cursor is greyed under the conditions that make OnActionButton refuse the order, so a
    // change to one of these tests needs the same change there.
    case 2:
        switch (nChosen) {
        case 12:
            pCursor->SetCursor(12, FALSE);
            // A creature selected alone would be attacking itself. With two or more selected the
            // order stands, since the others can carry it out.
            if (m_bSelected && pGroup->GetCount() == 1)
                pCursor->SetGreyed(TRUE);
            return;
        case 18:
            pCursor->SetCursor(18, FALSE);
            if (!pGroup->LeaderIsPartyMember())
                pCursor->SetGreyed(TRUE);
            return;
        case 36:
        case 40: {
            pCursor->SetCursor(40, FALSE);
            if (m_bSelected)
                pCursor->SetGreyed(TRUE);
            CScreenBase* pScreen = PointerScreen();
            const LONG nSlot = pScreen != nullptr ? pScreen->GetSelectedCharacter() : -1;
            // A slot outside 0 to 5, including the -1 used when there is no screen, must not index
            // the six-place party array.
            const LONG nMember = nSlot >= 0 && nSlot < 6 ? pGame->m_aCharacterIds[nSlot] : -1;
            if (nMember == -1)
                return;
            CGameObjectArray& objects = pGame->GetObjectArray();
            // Shared is enough, as the member's rank is only read, and the wait is bounded because
            // this runs while the cursor is being drawn.
            CGameObject* pMember = PointerHold(objects, nMember, TRUE, CGameObjectArray::THREAD_SYNCH);
            if (pMember == nullptr)
                return;
            if (pMember->GetObjectType() == CGameObject::TYPE_SPRITE &&
                static_cast<CGameSprite*>(pMember)->m_baseStats.U8(POINTER_SKILL_11_RANK) == 0)
                pCursor->SetGreyed(TRUE);
            objects.FreeShare(nMember, CGameObjectArray::THREAD_SYNCH, -1);
            return;
        }
        case 255: pCursor->SetCursor(20, FALSE); return;
        default: pCursor->SetCursor(nChosen, FALSE); return;
        }
    case 3: pCursor->SetCursor(6, FALSE); return;
    default: SN_ASSERT(FALSE, "FALSE"); return;
    }
}

void CGameSprite::OnActionButton(const POINT& pt)
{
    COrvGame* pGame = PointerGameOf();
    if (pGame == nullptr)
        return;
    if (m_nSeenCounter <= 0) {
        CGameAIBase::OnActionButton(pt);
        return;
    }
    CPartyGroup* pGroup = pGame->GetGroup();
    // A copy of the creature's type with its own id as instance, so the action names exactly this
    // creature and m_typeAI stays unchanged.
    CAIObjectType target = m_typeAI;
    target.m_nInstance = m_id;
    auto orderAt = [&](SHORT nAction) {
        CScriptAction action(nAction, POINT{-1, -1}, 0, 0);
        action.m_object2 = target;
        pGroup->OrderAll(action, TRUE, nullptr);
    };
    // The group is sent to a creature that is no enemy, which waits for the leader.
    auto sendTo = [&]() {
        // Refuses without a sound or message when the leader is no party member or the creature is
        // flagged as not to be sent to.
        if (!pGroup->LeaderIsPartyMember() || (m_baseStats.GetFlags() & POINTER_NOT_SENT_TO) != 0)
            return;
        // Queued before the order to the group, and addressed to the clicked creature rather than
        // to those who walk.
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetFaceTarget(POINTER_HOLD_VALUE, pGroup->GetLeader(), m_id, m_id), FALSE);
        orderAt(POINTER_ACTION_TALK_TO);
    };
    switch (pGame->m_nPointerMode) {
    case 0: {
        const BOOL bOwn = pGame->GetPartySlot(m_id) != -1 || PointerIsCompanion(pGame, m_id);
        // Outside a session this is FALSE, so a companion or party member then reaches the
        // selection branch below.
        const BOOL bOtherPlayer = PointerSessionOpen() && !IsLocallyControlled();
        // With restricted control on, another player's character matches neither this branch nor
        // the next. It is treated like a stranger: it can be approached, but not selected.
        if (bOwn && bOtherPlayer && !pGame->m_cMultiplayerSettings.GetRestrictControl()) {
            // Another player's character: the view goes to it, or the group follows it there.
            if (pGroup->GetCount() > 0 && m_pArea != nullptr && m_pArea == pGame->GetVisibleArea()) {
                orderAt(POINTER_ACTION_FOLLOW_VIEW);
            } else {
                pGame->UnselectAll();
                if (m_pArea != nullptr)
                    m_pArea->BecomeVisible();
            }
            return;
        }
        if (bOwn && !bOtherPlayer) {
            PointerForgetClick(pGame);
            // The click is used up here without changing the selection.
            if (m_controlState != 0)
                return;
            CEngine* pScreen = g_pTarsenSarnic->GetActiveEngine();
            const BOOL bAdd = pScreen != nullptr && (pScreen->GetCtrlKeyState() || pScreen->GetShiftKeyState());
            // Without Ctrl or Shift the old selection is dropped first. With either key the others
            // stay selected and the click toggles this creature, so one already selected is taken
            // out.
            if (!bAdd)
                pGame->UnselectAll();
            pGame->SelectCharacter(m_id, !m_bSelected);
            pGame->UpdateActionBar();
            return;
        }
        if (pGroup->GetCount() == 0) {
            PointerForgetClick(pGame);
            PlaySoundSetString(POINTER_SOUND_CLICKED, TRUE, FALSE, FALSE);
            return;
        }
        const BOOL bHostile = m_typeAI.m_nEnemyAlly >= POINTER_ENEMY_MIN;
        // A repeated click on the same enemy attacks again only if m_bRepeatAttack is set, and it
        // clears that flag, so further clicks do nothing until the flag is set elsewhere. This
        // keeps fast clicking from restarting the attack each time. A non-zero order word skips
        // this and gives a fresh attack.
        if (pGroup->m_nOrderWord == 0 && pGame->m_nLastClickId == m_id && bHostile) {
            if (pGroup->m_bRepeatAttack) {
                pGroup->m_nOrderWord = 0;
                pGame->m_ptLastClick = POINT{-1, -1};
                pGame->m_nLastClickId = m_id;
                pGroup->Attack(m_id);
            }
            pGroup->m_bRepeatAttack = FALSE;
            return;
        }
        if (!bHostile) {
            sendTo();
            return;
        }
        pGroup->m_nOrderWord = 0;
        pGame->m_ptLastClick = POINT{-1, -1};
        // Remembered so that the next click on this enemy is recognised as a repeat.
        pGame->m_nLastClickId = m_id;
        pGroup->Attack(m_id);
        return;
    }
    case 2: {
        // Forgotten even if the order is refused below, so a later plain click on the same enemy
        // counts as a first one.
        PointerForgetClick(pGame);
        switch (pGame->m_nChosenCursor) {
        case 12:
            // Returning instead of breaking skips PointerEndOrder: the mode stays on and the
            // player can pick another creature. The other refusals in this switch work the same
            // way.
            if (m_bSelected && pGroup->GetCount() == 1)
                return;
            pGroup->Attack(m_id);
            break;
        case 18:
            if (!pGroup->LeaderIsPartyMember())
                return;
            sendTo();
            break;
        case 20:
        case 255: pGame->OrderLeaderAtObject(m_id); break;
        case 36:
        case 40: {
            if (m_bSelected)
                return;
            CScreenBase* pScreen = PointerScreen();
            const LONG nSlot = pScreen != nullptr ? pScreen->GetSelectedCharacter() : -1;
            const LONG nMember = nSlot >= 0 && nSlot < 6 ? pGame->m_aCharacterIds[nSlot] : -1;
            CGameObjectArray& objects = pGame->GetObjectArray();
            CGameObject* pMember = nMember != -1 ? PointerHold(objects, nMember, TRUE, CGameObjectArray::THREAD_ASYNCH)
                                                 : nullptr;
            if (pMember != nullptr) {
                const BOOL bUnskilled = pMember->GetObjectType() == CGameObject::TYPE_SPRITE &&
                                        static_cast<CGameSprite*>(pMember)->m_baseStats.U8(POINTER_SKILL_11_RANK) == 0;
                // Freed before the rank decides, so neither the refusal nor the order leaves the
                // share behind.
                objects.FreeShare(nMember, CGameObjectArray::THREAD_ASYNCH, -1);
                if (bUnskilled)
                    return;
            }
            orderAt(POINTER_ACTION_PICK_POCKETS);
            break;
        }
        default: SN_ASSERT(FALSE, "FALSE"); break;
        }
        PointerEndOrder(pGame);
        return;
    }
    // Mode 3 takes no click on a creature, and the mode itself stays as it is.
    case 3: return;
    default: SN_ASSERT(FALSE, "FALSE"); return;
    }
}

void CGameSprite::OnFormationButton(const POINT& pt)
{
    // A creature in sight only answers with its sound; the point is used just by the base class,
    // for one that is not.
    if (m_nSeenCounter > 0)
        PlaySoundSetString(POINTER_SOUND_CLICKED, TRUE, FALSE, TRUE);
    else
        CGameAIBase::OnFormationButton(pt);
}
