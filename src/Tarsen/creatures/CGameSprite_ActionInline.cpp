// The actions the creature's dispatch carries out itself, one step each. Parameters come
// from scripts and dialogues, so every index, count and spell name is checked before use:
// a bad one fails the action (or, where the action always ends, ends it) and changes
// nothing.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetAreaFlags.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetTalkCount.h"
#include "Tarsen/messages/CMessageTakeItemFromSlot.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr SHORT CGAMESPRITEINLINE_MOVE = 23;
constexpr SHORT CGAMESPRITEINLINE_WAIT_SECONDS = 63;
constexpr DWORD CGAMESPRITEINLINE_UNINTERRUPTIBLE = 1u << 31;
constexpr DWORD CGAMESPRITEINLINE_ATTACKED_GOOD = 1u << 20;
constexpr BYTE CGAMESPRITEINLINE_GOOD_SIDE = 30;
constexpr DWORD CGAMESPRITEINLINE_DEAD = 0x800;
constexpr WORD CGAMESPRITEINLINE_OPCODE_STAT = 23;
constexpr WORD CGAMESPRITEINLINE_OPCODE_SELF = 53;
constexpr WORD CGAMESPRITEINLINE_AREA_FLAG = 0x40;
constexpr DWORD CGAMESPRITEINLINE_ALL_CLASSES = 0xFFF;
constexpr DWORD CGAMESPRITEINLINE_ANY_LEVEL = 9;
constexpr DWORD CGAMESPRITEINLINE_MIN_LEVEL_AT = 0x10;
constexpr DWORD CGAMESPRITEINLINE_CASTING_TIME_AT = 0x12;
constexpr BYTE CGAMESPRITEINLINE_MELEE = 1;
constexpr BYTE CGAMESPRITEINLINE_RANGED = 2;
constexpr BYTE CGAMESPRITEINLINE_LAUNCHER = 4;
// Option bits for ActionPickSpellFromList, given in the action's first parameter. The first,
// second and fourth switch a test off, so a parameter of 0 runs the full set of tests.
constexpr LONG CGAMESPRITEINLINE_PICK_NO_SIGHT = 0x1;
constexpr LONG CGAMESPRITEINLINE_PICK_NO_TARGET_TEST = 0x2;
constexpr LONG CGAMESPRITEINLINE_PICK_RANDOM_START = 0x4;
constexpr LONG CGAMESPRITEINLINE_PICK_NO_KNOWLEDGE = 0x8;
constexpr LONG CGAMESPRITEINLINE_PICK_NO_TARGET_NEEDED = 0x20;
constexpr int CGAMESPRITEINLINE_SPELL_ID_DIGITS = 4;

CMessageDispatcher& InlineDispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

// Takes null for either argument, so callers can pass on a lookup's result without testing it
// first.
void InlineFreeShare(COrvGame* pGame, CGameObject* pObject)
{
    if (pGame != nullptr && pObject != nullptr)
        pGame->GetObjectArray().FreeShare(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL InlineSessionOpen()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// Reads a 16-bit value stored low byte first: bytes 0x34, 0x12 give 0x1234. The caller must make
// sure that both bytes exist.
WORD InlineWord(const BYTE* p, DWORD nOffset)
{
    return (WORD)(p[nOffset] | (p[nOffset + 1] << 8));
}

// A move to the point that the action queue runs before anything else.
CScriptAction InlineMoveAction(const POINT& pt)
{
    CScriptAction move;
    move.m_nActionId = CGAMESPRITEINLINE_MOVE;
    move.m_ptTarget = pt;
    move.m_nParam1 = 0;
    move.m_nParam2 = -1;
    return move;
}

// Holds a level to 1 through 5. The 64-bit parameter lets a caller pass a sum that would overflow
// 32 bits.
LONG ClampLevel(int64_t n)
{
    return (LONG)std::clamp<int64_t>(n, 1, 5);
}

// A uniform draw from lo to hi, both included, in 64 bits: a range past one draw's 15 bits
// takes a second draw.
int64_t InlineDrawBetween(int64_t nLow, int64_t nHigh)
{
    // Bounds given in the wrong order are accepted and swapped, which keeps the range below at 1
    // or more and the remainder defined.
    if (nLow > nHigh)
        std::swap(nLow, nHigh);
    // Both ends count, hence the 1: for 3 to 7 the range is 5, and a draw of 12 gives 3 + 12 % 5 =
    // 5.
    const int64_t nRange = nHigh - nLow + 1;
    int64_t nDraw = CrtRand();
    if (nRange > (int64_t)CRT_RAND_MAX + 1)
        nDraw = (nDraw << 15) | CrtRand();
    return nLow + nDraw % nRange;
}

// A spell id of exactly four decimal digits, -1 for anything else.
LONG ParseSpellId(const char* p)
{
    // Reading stops at the first character that is not a digit, so a terminator inside the four
    // places ends it. Leading zeros are fine: "0042" gives 42. Digits cannot yield a negative
    // number, so -1 is free to mean a bad id.
    LONG nId = 0;
    for (int i = 0; i < CGAMESPRITEINLINE_SPELL_ID_DIGITS; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        nId = nId * 10 + (p[i] - '0');
    }
    return nId;
}

} // namespace

// Unlike ActionNothing, this counts the step in m_idleSteps.
SHORT CGameSprite::ActionEmpty(CGameObject*)
{
    ++m_idleSteps;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionNothing(CGameObject*)
{
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionTargetFails(CGameObject*)
{
    return ACTION_STATUS_FAILED;
}

SHORT CGameSprite::ActionNotSupported(CGameObject*)
{
    // Creatures have no use for these ids: a script that names one gets a failure.
    CString sLine;
    sLine.Format("Action %d is not supported for creatures (%s)", (int)m_curAction.m_nActionId,
                 GetScriptNameText().GetString());
    SnReport(__LINE__, __FILE__, sLine);
    return ACTION_STATUS_FAILED;
}

// Talks to the given target if it can talk, otherwise to the first party member in order who can.
// The target passed in is released by the dispatch; members looked up here are released here.
SHORT CGameSprite::ActionDialogTarget(CGameObject* pTarget)
{
    auto canTalk = [](CGameObject* p) -> BOOL {
        if (p == nullptr || p->GetObjectType() != TYPE_SPRITE)
            return FALSE;
        CGameSprite* pSprite = static_cast<CGameSprite*>(p);
        // The dead bit is tested in the base and in the derived state, and either one rules the
        // creature out.
        return (pSprite->m_baseStats.GetStateFlags() & CGAMESPRITEINLINE_DEAD) == 0 &&
               (pSprite->m_derivedStateFlags & CGAMESPRITEINLINE_DEAD) == 0;
    };
    if (canTalk(pTarget))
        return Dialog(pTarget);
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    // The fixed limit of 6 stands beside the party's own count, so a larger count does not lead
    // the loop past six ids.
    for (int i = 0; i < pGame->m_nCharacters && i < 6; ++i) {
        CGameObject* pMember = nullptr;
        const LONG nId = pGame->m_aCharacterIds[i];
        if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pMember) !=
            CGameObjectArray::SUCCESS)
            continue;
        if (canTalk(pMember)) {
            // The first member able to talk settles the action, even if the dialogue itself then
            // fails. The share is kept until Dialog has returned.
            const SHORT nStatus = Dialog(pMember);
            InlineFreeShare(pGame, pMember);
            return nStatus;
        }
        InlineFreeShare(pGame, pMember);
    }
    return ACTION_STATUS_FAILED;
}

// Looks in the creature's slots first and in its bags only after that. An item taken from a bag
// belongs to this method until it is dropped or placed, so a failed drop has to find it another
// home.
SHORT CGameSprite::ActionDropItem(CGameObject*)
{
    const CResRef item(m_curAction.m_sParam1);
    const SHORT nSlot = FindItemSlot(item, 0, FALSE);
    if (nSlot >= 0)
        return DropItemFromSlot(nSlot);
    CItem* pItem = TakeItemFromBags(item);
    if (pItem == nullptr)
        return ACTION_STATUS_FAILED;
    const SHORT nStatus = DropTakenItem(pItem);
    if (nStatus == ACTION_STATUS_FAILED) {
        // Not dropped: it stays with the creature, in its pack or else on the ground.
        const int nFree = FindEmptySlot(18, 41);
        if (nFree < 0 || !PlaceItem(pItem, nFree)) {
            // Last resort: with no slot and no place on the ground, nobody owns the item, and it
            // is deleted rather than leaked.
            if (DropItem(pItem) == -1)
                delete pItem;
        }
    }
    return nStatus;
}

SHORT CGameSprite::ActionEquipItem(CGameObject*)
{
    return EquipItemByName();
}

SHORT CGameSprite::ActionTrackTarget(CGameObject*)
{
    // The call is made for what it does on the way, namely fixing the target's instance and moving
    // the markers. The object is not needed here, so its share goes back at once.
    InlineFreeShare(Game(), TrackActionTarget());
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionHide(CGameObject*)
{
    return m_bHiding ? ACTION_STATUS_COMPLETED : Hide(nullptr);
}

SHORT CGameSprite::ActionTargetDone(CGameObject*)
{
    return ACTION_STATUS_COMPLETED;
}

// Finds its object through TrackActionTarget and ignores the parameter. A target that is gone
// completes the action instead of failing it.
SHORT CGameSprite::ActionMoveToObject(CGameObject*)
{
    CGameObject* pTracked = TrackActionTarget();
    if (pTracked == nullptr)
        return ACTION_STATUS_COMPLETED;
    SHORT nStatus;
    const BYTE nType = pTracked->GetObjectType();
    if (nType == TYPE_DOOR) {
        // A door is approached at the use point nearest to the creature, not at the door's own
        // position.
        nStatus = MoveToPointForAction(static_cast<CGameDoor*>(pTracked)->GetNearestUsePoint(m_pos), FALSE);
    } else if (nType == TYPE_SPRITE) {
        // The object walked to is not the one handed in by the dispatch, so the good-side mark is
        // tested again here on the tracked creature.
        const DWORD dwFlags = m_baseStats.GetFlags();
        if ((dwFlags & CGAMESPRITEINLINE_ATTACKED_GOOD) == 0 &&
            pTracked->GetAIType().m_nEnemyAlly <= CGAMESPRITEINLINE_GOOD_SIDE)
            m_baseStats.SetFlags(dwFlags | CGAMESPRITEINLINE_ATTACKED_GOOD);
        nStatus = MoveToObjectForAction(pTracked);
    } else {
        nStatus = MoveToPointForAction(pTracked->m_pos, FALSE);
    }
    InlineFreeShare(Game(), pTracked);
    return nStatus;
}

SHORT CGameSprite::ActionMove(CGameObject*)
{
    // The plan is worked out anew on each step, so moves queued while the creature is walking are
    // taken into account. The current action is not in the queue, hence the start at its head.
    SetPlannedDestination(m_curAction, m_actionQueue.GetHeadPosition());
    return MoveToPoint(static_cast<CGameObject*>(nullptr));
}

SHORT CGameSprite::ActionGuardPoint(CGameObject*)
{
    SetPlannedDestination(m_curAction, m_actionQueue.GetHeadPosition());
    return GuardPoint(nullptr);
}

SHORT CGameSprite::ActionPlayAttackSequences(CGameObject*)
{
    // The round starts with the action; its later steps go on counting it.
    if (m_actionTicks == 0)
        m_nAttackRoundTick = 0;
    return PlayAttackSequences(nullptr);
}

SHORT CGameSprite::ActionFollowTracked(CGameObject*)
{
    CGameObject* pTracked = TrackActionTarget();
    // A null target is passed on too, which leaves the answer for a lost target to FollowAtOffset.
    const SHORT nStatus = FollowAtOffset(pTracked);
    InlineFreeShare(Game(), pTracked);
    return nStatus;
}

SHORT CGameSprite::ActionJumpToPoint(CGameObject*)
{
    JumpToPoint(m_curAction.m_ptTarget.x, m_curAction.m_ptTarget.y, TRUE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionDebugKey(CGameObject*)
{
    // The parameter becomes a character counted from '0': 7 gives '7', while 10 gives the next one
    // after '9', ':'.
    if (COrvGame* pGame = Game())
        pGame->AnimationViewerCommand((char)('0' + m_curAction.m_nParam1));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionSetInterruptible(CGameObject*)
{
    const DWORD dwFlags = m_baseStats.GetFlags();
    // The sense is turned round: a parameter of 0 sets the uninterruptible bit, and other values
    // clear it. The remaining flags are kept.
    m_baseStats.SetFlags(m_curAction.m_nParam1 == 0 ? dwFlags | CGAMESPRITEINLINE_UNINTERRUPTIBLE
                                                    : dwFlags & ~CGAMESPRITEINLINE_UNINTERRUPTIBLE);
    return ACTION_STATUS_COMPLETED;
}

// Does not walk itself. It stores the formation state and inserts an ordinary move to the same
// point, then completes so that the inserted move can run.
SHORT CGameSprite::ActionFormationMove(CGameObject*)
{
    m_bFormationMove = TRUE;
    m_nFormationArgument = m_curAction.m_nParam1;
    InsertAction(InlineMoveAction(m_curAction.m_ptTarget));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionSelectWeapon(CGameObject*)
{
    SelectWeapon(m_curAction.m_nParam1, m_curAction.m_nParam2, TRUE, TRUE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionWaitSignal(CGameObject*)
{
    // Until the signal is up the step answers preemptible. The signal is used up when seen, so one
    // signal ends one wait; one raised before the wait began ends it on its first step.
    if (!m_bWaitSignal)
        return ACTION_STATUS_PREEMPTIBLE;
    m_bWaitSignal = FALSE;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionArcWalk(CGameObject*)
{
    // The first step must answer running without looking at the sequence. The test below takes the
    // ready sequence as the end of the walk, and a creature that was standing ready would finish
    // before it had started.
    if (m_actionTicks == 0) {
        // The action carries the arc in its second selector: the general byte gives the turns
        // and the allegiance byte the side (1, or 255 for the other way).
        StartArcWalk(m_curAction.m_object2.m_nGeneral, (signed char)m_curAction.m_object2.m_nEnemyAlly,
                     (SHORT)std::clamp<LONG>(m_curAction.m_nParam1, -32768, 32767));
        return ACTION_STATUS_RUNNING;
    }
    if (m_nSequence != CGameAnimationType::SEQ_READY)
        return ACTION_STATUS_RUNNING;
    // The uninterruptible bit is cleared when the walk ends, whichever action set it.
    m_baseStats.SetFlags(m_baseStats.GetFlags() & ~CGAMESPRITEINLINE_UNINTERRUPTIBLE);
    return ACTION_STATUS_COMPLETED;
}

// Serves several action ids, which differ only in how the effect record is filled: 102 sets its
// flag and 104 turns the amount's sign.
SHORT CGameSprite::ActionEffect23(CGameObject* pTarget)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, CGAMESPRITEINLINE_OPCODE_STAT);
    const LONG n1 = m_curAction.m_nParam1;
    // The sign is turned in unsigned arithmetic, because negating the lowest LONG would overflow.
    // A parameter of 5 under id 104 gives -5.
    record.effectAmount = m_curAction.m_nActionId == 104 ? (LONG)(0u - (DWORD)n1) : n1;
    record.dwFlags = m_curAction.m_nActionId == 102 ? 1 : 0;
    record.durationType = 1;
    // Without a target there is nobody to give the effect to, so no effect is made and the action
    // still completes.
    if (pTarget == nullptr)
        return ACTION_STATUS_COMPLETED;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, POINT{-1, -1});
    if (pEffect != nullptr)
        InlineDispatcher().QueueMessage(new CMessageAddEffect(pEffect, pTarget->GetId(), m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionStepByOffset(CGameObject*)
{
    // An interrupt is answered before the move is inserted, so an interrupted step leaves the
    // queue as it was.
    if (m_interrupt)
        return ACTION_STATUS_PREEMPTIBLE;
    // The offset is counted in steps of 16 across and 12 down from where the creature stands now:
    // from (320, 240), an offset of (2, -1) leads to (352, 228). The products are taken in 64 bits
    // so that large script values do not overflow on the way.
    const POINT pt{(LONG)((int64_t)m_pos.x + (int64_t)m_curAction.m_ptTarget.x * 16),
                   (LONG)((int64_t)m_pos.y + (int64_t)m_curAction.m_ptTarget.y * 12)};
    InsertAction(InlineMoveAction(pt));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionLeaveGame(CGameObject*)
{
    CheckSpecialDialog();
    // Only a flag is raised; the creature still exists when this step returns, so the dispatch can
    // go on to store its status.
    m_bRemoveOnNextUpdate = 1;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionDropAllItems(CGameObject*)
{
    return DropAllItems(CString(), 0);
}

// Runs until the animation reports the wanted form: non-zero for id 128, zero otherwise. With id
// 128 and form 0 it asks for the switching-on sequence and answers running; once the form is
// non-zero, the next step completes.
SHORT CGameSprite::ActionFormChange(CGameObject*)
{
    if (m_animation == nullptr) {
        SnReport(__LINE__, __FILE__, "m_animation != NULL");
        return ACTION_STATUS_FAILED;
    }
    const BOOL bFirst = m_curAction.m_nActionId == 128;
    const BYTE nForm = m_animation->GetFormState();
    if (bFirst ? nForm != 0 : nForm == 0)
        return ACTION_STATUS_COMPLETED;
    const WORD nSequence = bFirst ? CGameAnimationType::SEQ_STATE_ON : CGameAnimationType::SEQ_STATE_OFF;
    // A sequence already playing is not asked for again, since the action passes here on each step
    // while it waits.
    if (m_nSequence != nSequence)
        InlineDispatcher().QueueMessage(new CMessageSetAttackSequence((SHORT)nSequence, m_id, m_id), FALSE);
    return ACTION_STATUS_RUNNING;
}

SHORT CGameSprite::ActionTrackView(CGameObject*)
{
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->m_nFollowedObjectId = m_id;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionEffect53(CGameObject*)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, CGAMESPRITEINLINE_OPCODE_SELF);
    record.effectAmount = m_curAction.m_nParam1;
    record.durationType = 1;
    // The creature is both source and receiver of this effect, and the points are passed as (-1,
    // -1).
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, m_id, POINT{-1, -1});
    if (pEffect != nullptr)
        InlineDispatcher().QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionSelectBestWeapon(CGameObject*)
{
    return SelectBestWeapon(nullptr);
}

SHORT CGameSprite::ActionCopySelector(CGameObject*)
{
    SetTypeAI(m_curAction.m_object2, TRUE, TRUE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionSetTalkCount(CGameObject*)
{
    InlineDispatcher().QueueMessage(new CMessageSetTalkCount(m_curAction.m_nParam1, m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionPostDialogFile(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    const C2daTable& table = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_PDIALOG);
    const CString& sValue = table.GetAt(CString("POST_DIALOG_FILE"), GetScriptNameText());
    // A value equal to the table's default counts as no entry for this script name and gives
    // "multig". The field is set first because the message carries it.
    m_aDialog[0] = sValue == table.GetDefault() ? CResRef("multig") : CResRef(sValue);
    if (InlineSessionOpen())
        InlineDispatcher().QueueMessage(new CMessageSetDialog(m_aDialog[0], m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionStopToFace(CGameObject*)
{
    // Only the low byte is kept, so 256 acts as 0.
    m_bStopToFace = (BYTE)(m_curAction.m_nParam1 & 0xFF);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionUncontrollable(CGameObject*)
{
    // Seconds to ticks, held to what the timer can carry.
    m_uncontrollableTimer = (LONG)std::clamp<int64_t>((int64_t)m_curAction.m_nParam1 * 15, INT32_MIN, INT32_MAX);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionSetActionLevel(CGameObject*)
{
    m_actionLevel = ClampLevel(m_curAction.m_nParam1);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionAddActionLevel(CGameObject*)
{
    // The sum is formed in 64 bits before it is clamped: level 3 with -7 gives -4 and ends at 1,
    // and a huge parameter ends at 5 instead of wrapping.
    m_actionLevel = ClampLevel((int64_t)m_actionLevel + m_curAction.m_nParam1);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionTakeAllItems(CGameObject*)
{
    // Every button of an item taken goes: the buttons of each of its three abilities.
    for (int nSlot = 0; nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        // The fist slot is left alone, and empty slots send no message.
        if (nSlot == CGameSpriteEquipment::SLOT_FIST || m_equipment.m_items[nSlot] == nullptr)
            continue;
        InlineDispatcher().QueueMessage(new CMessageTakeItemFromSlot(nSlot, m_id, m_id), FALSE);
        for (int nAbility = 0; nAbility < 3; ++nAbility)
            UpdateQuickSpell(nSlot, nAbility);
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionMoveToAreaAtPoint(CGameObject*)
{
    return MoveToAreaAtPoint(m_curAction.m_sParam1, m_curAction.m_ptTarget, m_curAction.m_nParam1);
}

// Draws once and then turns the current action into a plain wait. Later steps are dispatched under
// the wait's id, so they count down the drawn time and do not draw again.
SHORT CGameSprite::ActionRandomWait(CGameObject*)
{
    // The seconds must still fit 32 bits once the wait turns them into ticks.
    const int64_t nSeconds = InlineDrawBetween(m_curAction.m_nParam1, m_curAction.m_nParam2);
    m_curAction.m_nActionId = CGAMESPRITEINLINE_WAIT_SECONDS;
    // The upper limit is 143165576 seconds, which makes 2147483640 ticks at 15 a second and still
    // fits.
    m_curAction.m_nParam1 = (LONG)std::clamp<int64_t>(nSeconds, INT32_MIN / 15, INT32_MAX / 15);
    return WaitSecondsAction();
}

// Stores the place that ActionReturnToSavedLocation reads back. The coordinates are kept in 16
// bits and the facing in one byte.
SHORT CGameSprite::ActionSaveLocation(CGameObject*)
{
    m_baseStats.SetU16(CCreatureFileBaseStats::START_X, (WORD)m_pos.x);
    m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, (WORD)m_pos.y);
    m_baseStats.SetU8(CCreatureFileBaseStats::START_FACING, (BYTE)m_nDirection);
    return ACTION_STATUS_COMPLETED;
}

// The cast to a creature rests on the dispatch having looked up a creature for this action.
// Counters 0 to 4 exist; another index changes nothing. The value is cut to 16 bits, so 70000 is
// stored as 4464.
SHORT CGameSprite::ActionSetLocalCounter(CGameObject* pTarget)
{
    const LONG nIndex = m_curAction.m_nParam1;
    if (pTarget != nullptr && nIndex >= 0 && nIndex < 5)
        static_cast<CGameSprite*>(pTarget)->m_localCounters[nIndex] = (WORD)m_curAction.m_nParam2;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionAddLocalCounter(CGameObject* pTarget)
{
    const LONG nIndex = m_curAction.m_nParam1;
    if (pTarget != nullptr && nIndex >= 0 && nIndex < 5) {
        WORD& nCounter = static_cast<CGameSprite*>(pTarget)->m_localCounters[nIndex];
        // The sum wraps within 16 bits, which also makes negative parameters work: 10 with -1 is
        // 10 + 65535, cut back to 9.
        nCounter = (WORD)(nCounter + (WORD)m_curAction.m_nParam2);
    }
    return ACTION_STATUS_COMPLETED;
}

// Writes the same three fields as ActionSaveLocation, but from the action's parameters, so a
// script can set a return place where the creature has not been.
SHORT CGameSprite::ActionSetSavedLocation(CGameObject*)
{
    m_baseStats.SetU16(CCreatureFileBaseStats::START_X, (WORD)m_curAction.m_nParam1);
    m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, (WORD)m_curAction.m_nParam2);
    m_baseStats.SetU8(CCreatureFileBaseStats::START_FACING, (BYTE)m_curAction.m_nParam3);
    return ACTION_STATUS_COMPLETED;
}

// Close to the target the creature should hold a melee weapon, further off a ranged one or a
// launcher. A weapon that already fits is kept, and a new one is chosen only when it does not.
SHORT CGameSprite::ActionWeaponForDistance(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_COMPLETED;
    CItem* pWeapon = m_equipment.m_items[m_equipment.m_selectedWeapon];
    // Type 0 stands for no usable weapon: an empty slot, an item that will not load or a missing
    // ability. It matches none of the kinds below, so a choice is then made at either distance.
    BYTE nAbilityType = 0;
    if (pWeapon != nullptr && pWeapon->Demand()) {
        const BYTE* pAbility = pWeapon->GetAbility(m_equipment.m_selectedWeaponAbility);
        // The type byte is copied out while the item is still demanded, because the ability
        // pointer should not be used after Release.
        nAbilityType = pAbility != nullptr ? pAbility[0] : 0;
        pWeapon->Release();
    }
    // Each position is turned into a cell before subtracting, so the distance counts cell borders:
    // x of 31 and 32 are one cell apart.
    const int64_t dx = m_pos.x / 16 - pTarget->m_pos.x / 16;
    const int64_t dy = m_pos.y / 12 - pTarget->m_pos.y / 12;
    // The reach is one cell more than the parameter, and squares are compared to avoid a root.
    // With a parameter of 2 the limit is 9: cells (2, 2) away give 8 and are near, (3, 1) give 10
    // and are far.
    const int64_t nReach = (int64_t)m_curAction.m_nParam1 + 1;
    if (dx * dx + dy * dy <= nReach * nReach)
        return nAbilityType == CGAMESPRITEINLINE_MELEE ? ACTION_STATUS_COMPLETED : SelectBestWeapon(nullptr);
    if (nAbilityType == CGAMESPRITEINLINE_RANGED || nAbilityType == CGAMESPRITEINLINE_LAUNCHER)
        return ACTION_STATUS_COMPLETED;
    return SelectRangedWeapon(nullptr);
}

SHORT CGameSprite::ActionDialogDistance(CGameObject*)
{
    m_dialogDistance = m_curAction.m_nParam1;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionRememberPoint(CGameObject*)
{
    const POINT& pt = m_curAction.m_ptTarget;
    // The point (-1, -1) stands for the creature's own position at this moment.
    m_rememberedPoint = pt.x == -1 && pt.y == -1 ? m_pos : pt;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionTurn(CGameObject*)
{
    // There are 16 facings. The remainder of a negative number is negative in C++, so 16 is added
    // and the remainder taken again: facing 2 turned by -5 gives -3 and then 13.
    const int64_t nFacing = (((int64_t)m_nDirection + m_curAction.m_nParam1) % 16 + 16) % 16;
    SetTargetDirection((SHORT)nFacing);
    // A creature at (-1, -1) with no area is not placed anywhere, so no message is sent for it.
    const BOOL bStands = !(m_pos.x == -1 && m_pos.y == -1) || m_pArea != nullptr;
    // In an open session only the machine that controls the creature sends the message; the turn
    // itself was made above in either case.
    if (bStands && (!InlineSessionOpen() || IsLocallyControlled()))
        InlineDispatcher().QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionRangedIfUnarmed(CGameObject*)
{
    CItem* pWeapon = m_equipment.m_items[m_equipment.m_selectedWeapon];
    // The null test must come first, as the name is read from the item. An empty slot and the fist
    // both count as unarmed.
    if (pWeapon == nullptr || pWeapon->GetResRef() == CResRef("00FIST"))
        return SelectRangedWeapon(nullptr);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionReturnToSavedLocation(CGameObject*)
{
    // The mask keeps the stored byte within the 16 facings: 18 becomes 2.
    SetTargetDirection(m_baseStats.U8(CCreatureFileBaseStats::START_FACING) & 15);
    JumpToPoint(POINT{m_baseStats.U16(CCreatureFileBaseStats::START_X), m_baseStats.U16(CCreatureFileBaseStats::START_Y)});
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionAreaFlag(CGameObject*)
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    // A reference into the area's header, so the assignment changes the area directly; the message
    // then carries the new value.
    WORD& nFlags = m_pArea->m_header.m_areaType;
    nFlags = m_curAction.m_nParam1 != 0 ? (WORD)(nFlags | CGAMESPRITEINLINE_AREA_FLAG) : (WORD)0;
    if (!InlineSessionOpen() || IsLocallyControlled())
        InlineDispatcher().QueueMessage(new CMessageSetAreaFlags(nFlags, m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionChooseSpell(CGameObject*)
{
    m_curSpellId = m_curAction.m_nParam1;
    return ACTION_STATUS_COMPLETED;
}

// Lets a script name spells in order of preference: a parameter of 0 clears the choice, then the
// first known spell is taken and later ones are passed over while it stands.
SHORT CGameSprite::ActionChooseSpellIfKnown(CGameObject*)
{
    if (m_curAction.m_nParam1 == 0) {
        m_curSpellId = 0;
        return ACTION_STATUS_COMPLETED;
    }
    if (m_curSpellId != 0)
        return ACTION_STATUS_COMPLETED;
    CResRef spell;
    SpellIdToResRef(m_curAction.m_nParam1, spell);
    // An id that yields no spell name chooses nothing, and the name is tested before HasSpell is
    // asked.
    if (spell != CResRef() && HasSpell(spell, CGAMESPRITEINLINE_ALL_CLASSES, CGAMESPRITEINLINE_ANY_LEVEL, TRUE))
        m_curSpellId = m_curAction.m_nParam1;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::ActionScriptFlags(CGameObject*)
{
    // The first parameter is the mask and the second says whether to set or clear it: flags 5 with
    // mask 4 and a second parameter of 0 become 1.
    m_scriptFlags = m_curAction.m_nParam2 != 0 ? m_scriptFlags | (DWORD)m_curAction.m_nParam1
                                                : m_scriptFlags & ~(DWORD)m_curAction.m_nParam1;
    return ACTION_STATUS_COMPLETED;
}

// Works out the wait from the spell's data once, then turns the action into a plain wait as
// ActionRandomWait does. An id without a spell name fails, while a spell that will not load
// completes.
SHORT CGameSprite::ActionWaitCastingTime(CGameObject*)
{
    // A parameter of 0 means the spell chosen earlier by the choosing actions.
    const LONG nSpellId = m_curAction.m_nParam1 != 0 ? m_curAction.m_nParam1 : m_curSpellId;
    CResRef resRef;
    SpellIdToResRef(nSpellId, resRef);
    if (resRef == CResRef())
        return ACTION_STATUS_FAILED;
    CSpell spell(resRef);
    if (!spell.Demand())
        return ACTION_STATUS_COMPLETED;
    // The second parameter packs two values: the low byte and, above it, the remaining 24 bits.
    // 0x0203 is passed as 3 and 2.
    const int nLevel = GetCasterLevel(resRef, (BYTE)(m_curAction.m_nParam2 & 0xFF), (DWORD)m_curAction.m_nParam2 >> 8);
    const BYTE* pChosen = nullptr;
    // The last ability whose minimum level is met wins, which is the highest one as long as they
    // are stored in rising order: with minimums 1, 5 and 9, a caster of level 7 gets the second.
    for (int i = 0; i < spell.GetAbilityCount(); ++i) {
        const BYTE* pAbility = spell.GetAbility(i);
        if (pAbility != nullptr && (int)InlineWord(pAbility, CGAMESPRITEINLINE_MIN_LEVEL_AT) <= nLevel)
            pChosen = pAbility;
    }
    SHORT nStatus = ACTION_STATUS_COMPLETED;
    if (pChosen != nullptr) {
        const LONG nTime = (SHORT)InlineWord(pChosen, CGAMESPRITEINLINE_CASTING_TIME_AT);
        const LONG nReduction = m_derivedStats.m_aStats77[0];
        // The reduction counts twice: the wait is kept as the casting rules give it.
        const SHORT nWait = (SHORT)(std::max<LONG>(nTime - nReduction, 0) - nReduction - 1);
        if (nWait > 0) {
            m_curAction.m_nActionId = CGAMESPRITEINLINE_WAIT_SECONDS;
            m_curAction.m_nParam1 = nWait;
            nStatus = WaitSecondsAction();
        }
    }
    // pChosen points into the spell's data, so the spell is released only after the time has been
    // read.
    spell.Release();
    return nStatus;
}

// Goes through a list of spell ids and puts the first that passes the tests into m_curSpellId. A
// spell chosen before is kept. Finding none still completes, so a script has to look at the
// choice, not the status.
SHORT CGameSprite::ActionPickSpellFromList(CGameObject*)
{
    if (m_curSpellId != 0)
        return ACTION_STATUS_COMPLETED;
    COrvGame* pGame = Game();
    const LONG nBits = m_curAction.m_nParam1;
    CGameObject* pTarget = AcquireTarget(m_curAction.m_object2, TYPE_SPRITE);
    // The target is looked up here and not by the dispatch, so each return from here on must go
    // through finish to release the share.
    auto finish = [&](SHORT nStatus) {
        InlineFreeShare(pGame, pTarget);
        return nStatus;
    };
    const BOOL bTargetTest = (nBits & CGAMESPRITEINLINE_PICK_NO_TARGET_TEST) == 0;
    const BOOL bSightTest = (nBits & CGAMESPRITEINLINE_PICK_NO_SIGHT) == 0;
    // Going on without a target takes three bits together, 0x23 in all: none needed, no target
    // test and no sight test. The calls below that use pTarget therefore do not see null.
    if (pTarget == nullptr && ((nBits & CGAMESPRITEINLINE_PICK_NO_TARGET_NEEDED) == 0 || bTargetTest || bSightTest))
        return finish(ACTION_STATUS_FAILED);
    if (bTargetTest && !CanCastOnTarget(pTarget, nBits))
        return finish(ACTION_STATUS_COMPLETED);
    if (bSightTest && !CanSee(pTarget, FALSE))
        return finish(ACTION_STATUS_COMPLETED);
    const CString& sList = m_curAction.m_sParam1;
    const int nLength = sList.GetLength();
    // The ids stand side by side without separators, four characters each: eight characters are
    // two entries. Another length fails before an entry is read.
    if (nLength % CGAMESPRITEINLINE_SPELL_ID_DIGITS != 0)
        return finish(ACTION_STATUS_FAILED);
    const int nEntries = nLength / CGAMESPRITEINLINE_SPELL_ID_DIGITS;
    // The count is tested before the remainder is taken, because an empty list would divide by
    // zero. Such a list completes with no choice.
    const int nStart =
        (nBits & CGAMESPRITEINLINE_PICK_RANDOM_START) != 0 && nEntries > 0 ? CrtRand() % nEntries : 0;
    for (int i = 0; i < nEntries; ++i) {
        // Wraps round so that a random start still covers the whole list: three entries from 2 are
        // tried as 2, 0, 1.
        const int nEntry = (nStart + i) % nEntries;
        const LONG nSpellId = ParseSpellId(sList.GetString() + nEntry * CGAMESPRITEINLINE_SPELL_ID_DIGITS);
        // A bad entry fails the action when the scan reaches it; one that stands after the chosen
        // spell is not looked at.
        if (nSpellId < 0)
            return finish(ACTION_STATUS_FAILED);
        CResRef spell;
        SpellIdToResRef(nSpellId, spell);
        if (spell == CResRef())
            return finish(ACTION_STATUS_FAILED);
        if ((nBits & CGAMESPRITEINLINE_PICK_NO_KNOWLEDGE) == 0 &&
            !HasSpell(spell, CGAMESPRITEINLINE_ALL_CLASSES, CGAMESPRITEINLINE_ANY_LEVEL, TRUE))
            continue;
        if (bTargetTest && !SpellWouldAffect(pTarget, nSpellId, nBits))
            continue;
        m_curSpellId = nSpellId;
        // Remembers whom the spell was picked for, or NOONE when it was picked without a target.
        m_rememberedObjects[REMEMBERED_LAST_MATCHED] =
            pTarget != nullptr ? pTarget->GetAIType() : CAIObjectType::NOONE;
        break;
    }
    return finish(ACTION_STATUS_COMPLETED);
}

SHORT CGameSprite::ActionJumpToTracked(CGameObject*)
{
    CGameObject* pTracked = TrackActionTarget();
    if (pTracked == nullptr)
        return ACTION_STATUS_COMPLETED;
    // The position is copied while the share is held, since the object must not be read after the
    // release.
    const POINT pt = pTracked->m_pos;
    InlineFreeShare(Game(), pTracked);
    JumpToPoint(pt);
    return ACTION_STATUS_COMPLETED;
}

// A parameter of 0 copies this creature's maximum to the target; other values copy its current hit
// points. The cast rests on the dispatch having looked up a creature.
SHORT CGameSprite::ActionCopyHitPoints(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_COMPLETED;
    CCreatureFileBaseStats& target = static_cast<CGameSprite*>(pTarget)->m_baseStats;
    if (m_curAction.m_nParam1 == 0) {
        target.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS));
    } else {
        const SHORT nMax = (SHORT)target.U16(CCreatureFileBaseStats::MAX_HIT_POINTS);
        // The copy is capped at the target's own maximum: 50 points given to a creature with a
        // maximum of 30 become 30. The stored and the live value are both written so that they
        // agree.
        target.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)std::min(m_nHitPoints, nMax));
        static_cast<CGameSprite*>(pTarget)->m_nHitPoints = std::min(m_nHitPoints, nMax);
    }
    return ACTION_STATUS_COMPLETED;
}
