// The dispatcher's cases for spells, items and gold and game flow, with the target each
// resolves, and the actions the dispatcher carries out itself. A case that takes a target
// releases it after its handler, whatever the status.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAmbientSound.h"
#include "Tarsen/messages/CMessageAutoSave.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageFloatingText.h"
#include "Tarsen/messages/CMessageHideInterface.h"
#include "Tarsen/messages/CMessageMarkSearchMap.h"
#include "Tarsen/messages/CMessagePlaySoundSetEntry.h"
#include "Tarsen/messages/CMessageScreenShake.h"
#include "Tarsen/messages/CMessageSetAreaExplored.h"
#include "Tarsen/messages/CMessageSetAreaFlags.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetBaseStat.h"
#include "Tarsen/messages/CMessageSetFamiliar.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/messages/CMessageSetRestEncounterChance.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "Tarsen/messages/CMessageSetVisualRange.h"
#include "Tarsen/messages/CMessageStartCutscene.h"
#include "Tarsen/messages/CMessageStartEndGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CDimm.h"

namespace {

// Carries out the actions that ExecuteAction has no case for, in a chain of three switches.
// ExecuteActionsII calls the handlers for spells, items, gold and game flow, its default passes on
// to ExecuteInlineAction, and that one's default to ExecuteInlineGameAction. A case that matches
// writes nStatus and answers TRUE; an id that no switch knows gets FALSE with nStatus untouched,
// so the caller's start value stands. Targets are held in a CTargetHold for the length of the
// case, which lets a case return from any point without leaking a share. Changes that other
// machines must learn of travel as messages through the dispatcher.
constexpr LONG TARGET_SEQUENCES = 18;
constexpr DWORD CREATURE_FLAG_2000 = 0x2000;
constexpr DWORD AREA_FLAG_2 = 0x2;
constexpr COLORREF DISPLAY_STRING_COLOR = 0xD7C8A0;
constexpr int FEEDBACK_ANNOUNCE = 256;
// These two flags tell the message of RenameTarget which name table it speaks of: the area's or
// the game's.
constexpr BYTE NAME_TABLE_AREA = 2;
constexpr BYTE NAME_TABLE_GLOBAL = 4;
constexpr WORD OPCODE_DEATH = 13;
constexpr WORD OPCODE_93 = 93;
// KillTarget writes exactly one of these three values into the death effect's flags, chosen by the
// action id.
constexpr DWORD DEATH_IN_VIEW = 0x100;
constexpr DWORD DEATH_BY_SCRIPT = 4;
constexpr DWORD DEATH_KIND_8 = 8;
constexpr LONG DEATH_KIND_8_PARAM = 49;
// Two actions pick party members by this bit of the record flags: the export and the re-equipping
// of flagged members. A script can set it through ACTION_SET_TARGET_RECORD_FLAGS with p1 = 2048
// and a nonzero p2.
constexpr DWORD RECORD_FLAG_EXPORT = 0x800;
constexpr DWORD STRREF_EXPORTING = 26827;
constexpr COLORREF EXPERIENCE_TEXT_COLOR = 0xC8FFC8;
constexpr COLORREF FLOATING_STRING_COLOR_1 = 10;
constexpr COLORREF FLOATING_STRING_COLOR_2 = 5;
const char* const EXPERIENCE_TABLE = "EXPTABLE";
// This id and the three others defined below are case labels of ExecuteInlineAction. They must
// differ from the other labels of that switch, which the compiler enforces, and from the ids
// handled by the switches before it, which it does not: such an id would be caught earlier and
// never arrive.
constexpr SHORT ACTION_ADVANCE_CLOCK_TO_HOUR = 66;
constexpr SHORT ACTION_ADVANCE_CLOCK_TO_TIME = 279;
constexpr LONG CLOCK_HOUR_TICKS = 4500; // 15 ticks x 60 seconds x 5
// 24 x 4500 = 108,000 ticks, so a time of day runs from 0 to 107,999.
constexpr LONG CLOCK_DAY_TICKS = 24 * CLOCK_HOUR_TICKS;
constexpr int FEEDBACK_CLOCK = 7;
constexpr SHORT ACTION_DROP_ALL_ITEMS = 251;
constexpr SHORT ACTION_DROP_ITEMS_EXCEPT = 278;
constexpr DWORD ACTION_FLAG_REST_IN_PLACE = 0x2;
constexpr COLORREF REST_REFUSAL_COLOR = 0x00FF00;
constexpr WORD AREA_TYPE_FLAG_40 = 0x40;
constexpr LONG AREA_PERCENTAGE_MAX = 100;
constexpr LONG END_GAME_MODE = 3;
constexpr WORD KILL_IN_VIEW_SCROLL_SPEED = 30;

// A time of day from script numbers: within one day, so a wild number cannot run the clock
// on for years.
DWORD TimeOfDay(LONG nTicks)
{
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again. For -1 the steps are -1, 107,999, 107,999; for 108,010 they are 10, 108,010,
    // 10. The sum stays below two days and cannot overflow.
    return (DWORD)(((nTicks % CLOCK_DAY_TICKS) + CLOCK_DAY_TICKS) % CLOCK_DAY_TICKS);
}

// A target the case took, given back at the end of the case.
class CTargetHold {
public:
    // Takes over a share that is already held; it does not acquire one. Null is allowed and means
    // that nothing is released at the end.
    explicit CTargetHold(CGameObject* pObject) : m_pObject(pObject) {}
    ~CTargetHold()
    {
        // The object's id is read while the share is still held. The thread kind must match the
        // one the share was taken with, which is THREAD_ASYNCH throughout this code.
        if (m_pObject != nullptr)
            g_pTarsenSarnic->GetObjectGame()->GetObjectArray().FreeShare(m_pObject->GetId(),
                                                                         CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Copying is forbidden because two holds on one object would both free the same single share.
    CTargetHold(const CTargetHold&) = delete;
    CTargetHold& operator=(const CTargetHold&) = delete;
    CGameObject* Get() const { return m_pObject; }
    // An unchecked cast. Use it only after the target was asked for as TYPE_SPRITE or its type was
    // tested, and test Get() for null before using the result.
    CGameSprite* Sprite() const { return static_cast<CGameSprite*>(m_pObject); }

private:
    CGameObject* m_pObject;
};

// The creature's state for the peers after a change of it: queued where it is controlled,
// sent only to the peers during a scene of a session, else nothing; bAlways queues it.
void AnnounceCreature(CGameSprite* pSprite, LONG nActorId, BOOL bOnlyWhenControlled, BOOL bAlways)
{
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    // bAlways wins over the question of control. The other way into this branch is a creature this
    // machine controls.
    if (bAlways || pSprite->IsLocallyControlled()) {
        dispatcher.QueueMessage(new CMessageChangeArea(pSprite, nActorId, pSprite->GetId()), FALSE);
        return;
    }
    // Reached for a creature that another machine controls. With bOnlyWhenControlled nothing is
    // sent; otherwise the message goes out only in an open session during a cutscene, and to the
    // peers alone, since this machine has already made the change.
    if (!bOnlyWhenControlled && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
        g_pTarsenSarnic->GetObjectGame()->m_bInCutscene)
        dispatcher.SendByCommType(new CMessageChangeArea(pSprite, nActorId, pSprite->GetId()), FALSE,
                                  CMESSAGE_PEERS_ONLY);
}

// Answers false for null and for other object types before the cast, so callers can pass an
// unchecked target. Death is read from the derived state flags, not from the hit points.
BOOL IsLivingCreature(CGameObject* pObject)
{
    return pObject != nullptr && pObject->GetObjectType() == CGameObject::TYPE_SPRITE &&
           (static_cast<CGameSprite*>(pObject)->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0;
}

} // namespace

// First link of the chain behind ExecuteAction. Where a case declares a CTargetHold, the braces
// around it are needed: they end the hold's life with the case and keep the switch from jumping
// over its construction.
BOOL CGameAIBase::ExecuteActionsII(SHORT& nStatus)
{
    switch (m_curAction.m_nActionId) {
    case ACTION_CAST_SPELL_AT_OBJECT:
    case ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE: {
        CTargetHold target(GetTargetShareOfType(TYPE_AIBASE));
        nStatus = CastSpellAtObjectAction(target.Get());
        return TRUE;
    }
    case ACTION_CAST_SPELL_AT_POINT:
        nStatus = CastSpellAtPointAction();
        return TRUE;
    case ACTION_APPLY_SPELL_TO_TARGET: {
        CGameObject* pTarget = GetTargetShareOfType(TYPE_SPRITE);
        // When the script's target does not resolve to a creature, the instance id stored in
        // m_object2 is tried directly, waiting for the share. If that fails the pointer is put
        // back to null, so that the hold below does not free a share that was never taken. The
        // fallback does not test the type, so the handler may receive an object other than a
        // creature.
        if (pTarget == nullptr && Game() != nullptr &&
            Game()->GetObjectArray().GetShareWaiting(m_curAction.m_object2.m_nInstance, CGameObjectArray::THREAD_ASYNCH,
                                                     &pTarget) != CGameObjectArray::SUCCESS)
            pTarget = nullptr;
        CTargetHold target(pTarget);
        nStatus = ApplySpellToTargetAction(target.Get());
        return TRUE;
    }
    case ACTION_CREATE_ITEM:
        nStatus = CreateItemAction();
        return TRUE;
    case ACTION_TAKE_PARTY_ITEM:
    case ACTION_TAKE_PARTY_ITEM_ALL:
    case ACTION_TAKE_PARTY_ITEM_NEAR:
    case ACTION_TAKE_PARTY_ITEM_COUNT:
        nStatus = TakePartyItemAction();
        return TRUE;
    case ACTION_TAKE_PARTY_GOLD:
        nStatus = TakePartyGoldAction();
        return TRUE;
    case ACTION_GIVE_GOLD_TO_PARTY:
    case ACTION_ADD_PARTY_GOLD:
        nStatus = GiveGoldToPartyAction();
        return TRUE;
    case ACTION_GIVE_PARTY_GOLD_FROM_VARIABLE:
        nStatus = GivePartyGoldFromVariableAction();
        return TRUE;
    case ACTION_CREATE_ITEM_ON_TARGET: {
        CTargetHold target(GetTargetShare());
        nStatus = CreateItemOnTargetAction(target.Get());
        return TRUE;
    }
    case ACTION_DESTROY_OWN_ITEM:
        nStatus = DestroyOwnItemAction();
        return TRUE;
    case ACTION_TAKE_LISTED_PARTY_ITEMS:
    case ACTION_TAKE_LISTED_PARTY_ITEMS_LIMITED:
        nStatus = TakeListedPartyItemsAction();
        return TRUE;
    case ACTION_TARGET_SPEAKS_STRING: {
        CTargetHold target(GetTargetShareOfType(TYPE_AIBASE));
        nStatus = TargetSpeaksStringAction(target.Get());
        return TRUE;
    }
    case ACTION_START_CHAPTER:
        nStatus = StartChapterAction();
        return TRUE;
    case ACTION_PLAY_MOVIE:
        nStatus = PlayMovieAction();
        return TRUE;
    case ACTION_REVEAL_WORLD_MAP_AREA:
        nStatus = RevealWorldMapAreaAction();
        return TRUE;
    case ACTION_MULTIPLAYER_SYNC:
        nStatus = MultiplayerSyncAction();
        return TRUE;
    case ACTION_SET_AREA_SONG:
    case ACTION_SET_AREA_MUSIC_ENTRY:
        nStatus = AreaMusicAction();
        return TRUE;
    case ACTION_CLIENT_REQUEST:
        nStatus = ClientRequestAction();
        return TRUE;
    case ACTION_FINAL_SAVE:
        nStatus = FinalSaveAction();
        return TRUE;
    case ACTION_MOVE_TARGET_TO_AREA: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = MoveTargetToAreaAction(target.Get());
        return TRUE;
    }
    case ACTION_FADE_SCREEN_ON:
    case ACTION_FADE_SCREEN_OFF:
    case ACTION_FADE_SCREEN_255:
        nStatus = FadeScreenAction();
        return TRUE;
    // Not a failure yet: the id may belong to one of the two switches that follow, and their
    // answer is passed straight back.
    default:
        return ExecuteInlineAction(nStatus);
    }
}

// Handles the actions that need no handler method of their own. The id and the first two
// parameters are copied to locals at the start, and the cases read them from there.
BOOL CGameAIBase::ExecuteInlineAction(SHORT& nStatus)
{
    COrvGame* pGame = Game();
    // Without a game nothing is written to nStatus, so the caller's value stays.
    // ExecuteInlineGameAction relies on this test, as it uses the game pointer without asking
    // again.
    if (pGame == nullptr)
        return FALSE;
    const SHORT nId = m_curAction.m_nActionId;
    const LONG p1 = m_curAction.m_nParam1;
    const LONG p2 = m_curAction.m_nParam2;
    switch (nId) {
    case ACTION_SET_TARGET_EA:
    case ACTION_SET_TARGET_GENERAL:
    case ACTION_SET_TARGET_RACE:
    case ACTION_SET_TARGET_CLASS:
    case ACTION_SET_TARGET_SPECIFIC:
    case ACTION_SET_TARGET_GENDER:
    case ACTION_SET_TARGET_ALIGNMENT: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = ACTION_STATUS_COMPLETED;
        // The class id completes without a change and has to leave here: the choice below has no
        // branch for it and would end at its last one, the alignment. A missing target counts as
        // completed too.
        if (target.Get() == nullptr || nId == ACTION_SET_TARGET_CLASS)
            return TRUE;
        CGameSprite* pSprite = target.Sprite();
        // Picks one byte of a type by the action id and overwrites it with the low byte of p1, so
        // 258 is stored as 2. It is a lambda because the same change must reach three separate
        // types of the creature.
        auto change = [nId, p1](CAIObjectType& type) {
            BYTE& field = nId == ACTION_SET_TARGET_EA        ? type.m_nEnemyAlly
                          : nId == ACTION_SET_TARGET_GENERAL ? type.m_nGeneral
                          : nId == ACTION_SET_TARGET_RACE    ? type.m_nRace
                          : nId == ACTION_SET_TARGET_SPECIFIC ? type.m_nSpecific
                          : nId == ACTION_SET_TARGET_GENDER  ? type.m_nGender
                                                             : type.m_nAlignment;
            field = (BYTE)p1;
        };
        // The current type is changed on a copy and handed to SetTypeAI, while the base and
        // default types are written in place. If one of the three were left out, the creature
        // would hold types that disagree about the changed field.
        CAIObjectType own(pSprite->GetAIType());
        change(own);
        pSprite->SetTypeAI(own, FALSE, FALSE);
        change(pSprite->m_baseTypeAI);
        change(pSprite->m_defaultTypeAI);
        AnnounceCreature(pSprite, m_id, FALSE, FALSE);
        return TRUE;
    }
    case ACTION_SET_TARGET_FLAG_2000:
    case ACTION_SET_TARGET_SECOND_NAME:
    case ACTION_SET_TARGET_NAME: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = ACTION_STATUS_COMPLETED;
        if (target.Get() == nullptr)
            return TRUE;
        CGameSprite* pSprite = target.Sprite();
        // The flag differs from the two names in how it is announced: only the machine that
        // controls the creature queues it, and a scene makes no exception.
        if (nId == ACTION_SET_TARGET_FLAG_2000) {
            pSprite->m_dwCreatureFlags =
                p1 != 0 ? pSprite->m_dwCreatureFlags | CREATURE_FLAG_2000 : pSprite->m_dwCreatureFlags & ~CREATURE_FLAG_2000;
            AnnounceCreature(pSprite, m_id, TRUE, FALSE);
            return TRUE;
        }
        // A reference to the chosen field, so that the comparison and the assignment below serve
        // both names. An unchanged name returns early and causes no message; a changed one is
        // queued whoever controls the creature.
        DWORD& nStrref = nId == ACTION_SET_TARGET_NAME ? pSprite->m_nNameStrref : pSprite->m_nSecondNameStrref;
        if (nStrref == (DWORD)p1)
            return TRUE;
        nStrref = (DWORD)p1;
        AnnounceCreature(pSprite, m_id, FALSE, TRUE);
        return TRUE;
    }
    case ACTION_SET_TARGET_RECORD_FLAGS: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        DWORD& dwFlags = target.Sprite()->m_dwRecordFlags;
        // p1 is a mask and p2 the switch: nonzero sets the bits, zero clears them. With flags
        // 0x801 and p1 0x800, p2 = 0 leaves 0x001 and p2 = 1 leaves 0x801.
        dwFlags = p2 != 0 ? dwFlags | (DWORD)p1 : dwFlags & ~(DWORD)p1;
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_SET_TARGET_SEQUENCE: {
        CTargetHold target(GetTargetShare());
        // Sequences 0 to 17 are accepted. The range is tested before p1 is narrowed to SHORT, as a
        // large number could otherwise wrap into the range. A missing target or a bad number still
        // completes.
        if (target.Get() != nullptr && p1 >= 0 && p1 < TARGET_SEQUENCES)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageSetAttackSequence((SHORT)p1, target.Get()->GetId(), m_id), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_SET_HIT_POINTS:
    case ACTION_HEAL_TARGET: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = ACTION_STATUS_COMPLETED;
        // A missing, dead or non-creature target leaves everything as it is, and the script goes
        // on. Neither action can bring a dead creature back.
        if (!IsLivingCreature(target.Get()))
            return TRUE;
        CGameSprite* pSprite = target.Sprite();
        // The sum is formed in 64 bits, so a huge p1 cannot overflow before it is limited. With 30
        // hit points and a maximum of 60, healing by 50 gives 80, which is cut to 60. Negative
        // results are allowed down to the SHORT minimum, so a negative p1 lowers the hit points.
        const int64_t nWanted = nId == ACTION_SET_HIT_POINTS ? p1 : (int64_t)pSprite->m_nHitPoints + p1;
        pSprite->m_nHitPoints = (SHORT)std::clamp<int64_t>(nWanted, INT16_MIN, pSprite->m_nMaxHitPoints);
        return TRUE;
    }
    case ACTION_SCALE_HIT_POINTS: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = ACTION_STATUS_COMPLETED;
        if (!IsLivingCreature(target.Get()) ||
            (target.Sprite()->m_baseStats.GetStateFlags() & CGAMESPRITE_STATE_DEAD) != 0)
            return TRUE;
        CGameSprite* pSprite = target.Sprite();
        // p1 is a percentage held between 0 and 100, so this action can never raise hit points
        // above the maximum through its factor.
        const double f = std::clamp<LONG>(p1, 0, 100) / 100.0;
        // A nonzero p2 scales the current hit points: 45 at 50 percent is 22.5 and becomes 22.
        // With p2 = 0 the share is taken of the maximum and only ever raises: at a maximum of 80
        // and 50 percent, 30 becomes 40 while 60 stays.
        if (p2 != 0)
            pSprite->m_nHitPoints = (SHORT)std::trunc(pSprite->m_nHitPoints * f);
        else if (pSprite->m_nMaxHitPoints * f > pSprite->m_nHitPoints)
            pSprite->m_nHitPoints = (SHORT)std::trunc(pSprite->m_nMaxHitPoints * f);
        return TRUE;
    }
    case ACTION_WAIT_WHILE_TARGET_STATE: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        // The case waits by answering PREEMPTIBLE for as long as the state value equals the low 16
        // bits of p1, and completes on the first tick it differs. A target that is gone fails, so
        // the wait does not go on without one.
        if (target.Get() == nullptr)
            nStatus = ACTION_STATUS_FAILED;
        else
            nStatus = target.Sprite()->m_nStateValue == (WORD)p1 ? ACTION_STATUS_PREEMPTIBLE : ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_RENAME_TARGET: {
        CTargetHold target(GetTargetShareOfType(TYPE_AIBASE));
        nStatus = ACTION_STATUS_COMPLETED;
        if (target.Get() != nullptr)
            RenameTarget(static_cast<CGameAIBase*>(target.Get()));
        return TRUE;
    }
    case ACTION_MOVE_TARGET_ITEMS_TO_OBJECT: {
        CTargetHold target(GetTargetShare());
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        // Two shares are held at once here, the giver's and the receiver's. The receiver was
        // declared last and is therefore released first. SetTarget records the giver even if no
        // receiver is found; only then does the missing receiver make the action fail.
        CTargetHold receiver(AcquireTarget(m_curAction.m_object3, 0));
        SetTarget(target.Get());
        nStatus = receiver.Get() != nullptr ? target.Get()->MoveAllItemsTo(receiver.Get()) : ACTION_STATUS_FAILED;
        return TRUE;
    }
    case ACTION_REMEMBER_TARGET_A:
    case ACTION_REMEMBER_TARGET_B: {
        CTargetHold target(GetTargetShare());
        // With no target the remembered object becomes NOONE, so an earlier one does not linger.
        // The type may be a reference into the target, which is why it is used while the hold is
        // still alive.
        const CAIObjectType& type = target.Get() != nullptr ? target.Get()->GetAIType() : CAIObjectType::NOONE;
        if (nId == ACTION_REMEMBER_TARGET_A)
            SetRememberedObject12(type);
        else
            SetRememberedObject13(type);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_CLOSE_GAME_TO_JOINING:
        // The counter keeps the saved setting from being overwritten. Closing twice in a row
        // without it would save the already closed state, and reopening would then restore FALSE
        // instead of the player's setting.
        if (m_joinSettingSaves == 0) {
            CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
            m_savedJoinSetting = (BYTE)settings.GetListenToJoin();
            settings.SetListenToJoin(FALSE, TRUE);
            m_joinSettingSaves = 1;
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_REOPEN_GAME_TO_JOINING:
        pGame->m_cMultiplayerSettings.SetListenToJoin(m_savedJoinSetting, TRUE);
        m_joinSettingSaves = 0;
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SET_NAMED_GAME_ENTRY:
        // An empty name or a zero p1 changes nothing and does not even look up an entry, yet it
        // completes.
        if (!m_curAction.m_sParam1.IsEmpty() && p1 != 0) {
            CAreaDifficultyChange& entry = pGame->GetDifficultyChange(m_curAction.m_sParam1);
            // Only the sign of p1 survives: 5 is stored as 1 and -7 as -1. The SET flag is cleared
            // as ADD is set, so the entry does not carry both.
            entry.nValue = (signed char)std::clamp<LONG>(p1, -1, 1);
            entry.dwFlags = (entry.dwFlags & ~CAreaDifficultyChange::SET) | CAreaDifficultyChange::ADD;
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SET_STORE_VALUES:
        pGame->SetStoreHeaderValues(CResRef(m_curAction.m_sParam1), (DWORD)p1, (DWORD)p2,
                                    (DWORD)m_curAction.m_nParam3);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SET_AREA_FLAG_2:
        if (m_pArea == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        // Mind the direction: p1 = 0 sets the bit and any other value clears it.
        m_pArea->m_header.m_dwFlags =
            p1 == 0 ? m_pArea->m_header.m_dwFlags | AREA_FLAG_2 : m_pArea->m_header.m_dwFlags & ~AREA_FLAG_2;
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_CHANGE_AREA_FLAGS:
        if (m_pArea != nullptr) {
            DWORD& dwFlags = m_pArea->m_header.m_dwFlags;
            // p2 selects the operation, and other values leave the flags alone. With flags 6 and
            // p1 3, mode 1 gives 2, mode 2 gives 7 and mode 3 gives 5. In mode 1, p1 names the
            // bits to keep, not those to remove.
            dwFlags = p2 == 1 ? dwFlags & (DWORD)p1 : p2 == 2 ? dwFlags | (DWORD)p1 : p2 == 3 ? dwFlags ^ (DWORD)p1 : dwFlags;
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SET_REPUTATION:
    case ACTION_CHANGE_REPUTATION: {
        // Kept in tenths: setting keeps the last tenth.
        const int64_t nNow = pGame->m_nReputation;
        // With 105 stored, setting 12 gives (12 - 10) x 10 = 20 and so 125, the odd 5 tenths
        // surviving; changing by 2 also gives 125. The total is held between 10 and 200, so a
        // change of -20 from 105 ends at 10 and not at -95.
        const int64_t nChange = nId == ACTION_SET_REPUTATION ? ((int64_t)p1 - nNow / 10) * 10 : (int64_t)p1 * 10;
        pGame->ChangeReputation((LONG)std::clamp<int64_t>(nNow + nChange, 10, 200), TRUE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_ADD_JOURNAL_ENTRY:
        pGame->m_cJournal.AddEntryInCurrentChapter((DWORD)p1, 0);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_REMOVE_JOURNAL_ENTRY:
        pGame->m_cJournal.RemoveEntry((DWORD)p1);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_FINISH_JOURNAL_ENTRY:
        pGame->m_cJournal.MarkEntryDone((DWORD)p1);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_STOP_VIEW_FOLLOWING:
        if (ScreenOf<CScreenWorld>() != nullptr)
            ScreenOf<CScreenWorld>()->m_nFollowedObjectId = -1;
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_ANNOUNCE_SELF:
        // The test guards the cast below: any scripted object can run this action, but only a
        // creature has this feedback.
        if (GetObjectType() != TYPE_SPRITE) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        static_cast<CGameSprite*>(this)->DisplayFeedback(FEEDBACK_ANNOUNCE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_DISPLAY_STRING: {
        // An actor that is not a creature has no name reference to offer, so -1 is passed in its
        // place.
        const DWORD nNameRef = GetObjectType() == TYPE_SPRITE ? static_cast<CGameSprite*>(this)->m_nNameStrref
                                                              : (DWORD)-1;
        g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef(nNameRef, (DWORD)p1, DISPLAY_STRING_COLOR,
                                                         DISPLAY_STRING_COLOR, -1, m_id, m_id);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_KILL_CREATURE_IN_VIEW:
    case ACTION_KILL_CREATURE:
    case ACTION_KILL_CREATURE_KIND_8: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = ACTION_STATUS_COMPLETED;
        // Without a target the three kill actions differ: kind 8 fails, the other two complete.
        // What KillTarget answers is not used, so the status stays COMPLETED even when it did
        // nothing.
        if (target.Get() == nullptr)
            nStatus = nId == ACTION_KILL_CREATURE_KIND_8 ? ACTION_STATUS_FAILED : ACTION_STATUS_COMPLETED;
        else
            KillTarget(target.Sprite());
        return TRUE;
    }
    case ACTION_APPLY_EFFECT_93: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        // Only p1 = 0 is carried out; any other value fails, like a missing creature. The amount
        // of the effect comes from p2.
        if (target.Get() == nullptr || p1 != 0) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, OPCODE_93);
        record.effectAmount = p2;
        record.dwFlags = 1;
        record.durationType = 1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, target.Get()->m_pos);
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, target.Get()->GetId(), m_id),
                                                           FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_RESTORE_TARGET_FACING: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = ACTION_STATUS_COMPLETED;
        if (target.Get() == nullptr)
            return TRUE;
        target.Sprite()->SetTargetDirection(target.Sprite()->m_nRecordFacing);
        AnnounceCreature(target.Sprite(), m_id, FALSE, TRUE);
        return TRUE;
    }
    case ACTION_GIVE_PARTY_EXPERIENCE:
    case ACTION_GIVE_PARTY_EXPERIENCE_SCALED:
        // Both ids give the party p1 experience and differ only in the last argument, which is
        // TRUE for the scaled one.
        pGame->GiveExperienceToParty(p1, FALSE, nId == ACTION_GIVE_PARTY_EXPERIENCE_SCALED);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_GIVE_TABLE_EXPERIENCE: {
        C2daTable table;
        table.Load(CResRef(EXPERIENCE_TABLE));
        // The row name is raised to upper case on a copy, so the text inside the current action
        // stays as the script wrote it.
        CString sRow = m_curAction.m_sParam1;
        sRow.MakeUpper();
        int nColumn = 0;
        int nRow = 0;
        // nRow is only meaningful after a successful search. Leaving here also comes before the
        // text below, so an unknown row shows no message and gives no experience.
        if (!table.FindRow(sRow, nColumn, nRow)) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        if (p1 != 0)
            g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)-1, (DWORD)p1, EXPERIENCE_TEXT_COLOR,
                                                             EXPERIENCE_TEXT_COLOR, -1, m_id, m_id);
        // A quest's reward shows its number when the player asked for it.
        pGame->GiveExperienceToParty(table.GetInt(0, nRow), pGame->m_cOptions.m_bShowQuestXP != 0, FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_SET_MASTER_AREA: {
        CString sArea = m_curAction.m_sParam1;
        sArea.MakeUpper();
        int nColumn = 0;
        int nRow = 0;
        CGameArea* pArea = pGame->GetArea(CResRef(sArea));
        // Both conditions must hold: the game returns an area for the name, and the table of
        // master areas lists it. The search is skipped when there is no area, and the old master
        // area stays in place on failure.
        if (pArea == nullptr ||
            !pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_MASTAREA).Find(sArea, nColumn, nRow, FALSE)) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        pGame->m_pMasterArea = pArea;
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_EXPORT_FLAGGED_MEMBERS:
        ExportFlaggedMembers();
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_HIDE_INTERFACE:
    case ACTION_SHOW_INTERFACE: {
        // In a session every machine hides it through the message; alone the interface goes
        // at once, so that the rest of the script already runs without it.
        const BYTE nHide = nId == ACTION_HIDE_INTERFACE ? 1 : 0;
        if (g_pTarsenSarnic->cNetwork.GetSessionOpen()) {
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageHideInterface(nHide, m_id, m_id), FALSE);
        } else {
            // The message is run directly on the stack and never enters the queue, so its effect
            // is complete before this action returns.
            CMessageHideInterface message(nHide, m_id, m_id);
            message.Run();
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    // p1 is reduced to a day's hours before the multiplication: 25 becomes hour 1, or 4500 ticks.
    // A negative hour counts back from midnight: -1 gives -4500, which TimeOfDay turns into
    // 103,500, the start of hour 23.
    case ACTION_ADVANCE_CLOCK_TO_HOUR:
        // The clock itself leaves a moment 900 ticks away or less alone.
        pGame->m_worldTime.AdvanceToTimeOfDay(TimeOfDay((LONG)((int64_t)p1 % 24 * CLOCK_HOUR_TICKS)));
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_ADVANCE_CLOCK_TO_TIME:
        pGame->m_worldTime.AdvanceToTimeOfDay(TimeOfDay(p1));
        pGame->ShowFeedback(FEEDBACK_CLOCK, p1, FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_DROP_ALL_ITEMS: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        CGameSprite* pSprite = target.Sprite();
        nStatus = pSprite->DropAllItems(CString(), 0);
        // Where another machine controls the creature, its copies learn of the drop only
        // from here during a scene.
        if (g_pTarsenSarnic->cNetwork.GetSessionOpen() && !pSprite->IsLocallyControlled() && pGame->m_bInCutscene)
            g_pTarsenSarnic->m_cMessageDispatcher.SendByCommType(
                new CMessageSetInventory(pSprite->GetId(), pSprite->GetId()), FALSE, CMESSAGE_PEERS_ONLY);
        return TRUE;
    }
    case ACTION_DROP_ITEMS_EXCEPT: {
        CTargetHold target(GetTargetShare());
        CGameObject* pObject = target.Get();
        // The type is tested by hand because two kinds of target are accepted, and each takes the
        // exception in its own form: a creature as text, a container as a resource name. Any other
        // object fails.
        if (pObject != nullptr && pObject->GetObjectType() == TYPE_SPRITE)
            nStatus = target.Sprite()->DropAllItems(m_curAction.m_sParam1, 0);
        else if (pObject != nullptr && pObject->GetObjectType() == TYPE_CONTAINER)
            nStatus = static_cast<CGameContainer*>(pObject)->DropAllItemsExcept(CResRef(m_curAction.m_sParam1));
        else
            nStatus = ACTION_STATUS_FAILED;
        return TRUE;
    }
    case ACTION_SET_WEATHER:
        if (ScreenOf<CScreenWorld>() != nullptr)
            ScreenOf<CScreenWorld>()->m_cWeather.Start(m_pArea, pGame->m_worldTime.m_gameTime, (WORD)p1);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_REEQUIP_FLAGGED_MEMBERS:
        // The second bound keeps the walk inside the id array whatever the member count says. A
        // member whose share cannot be had is skipped, not treated as a failure, and the share is
        // freed only after the items are equipped again.
        for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
            const LONG nMember = pGame->m_aCharacterIds[nSlot];
            CGameObject* pObject = nullptr;
            if (pGame->GetObjectArray().GetShareWaiting(nMember, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                CGameObjectArray::SUCCESS)
                continue;
            if (pObject->GetObjectType() == TYPE_SPRITE &&
                (static_cast<CGameSprite*>(pObject)->m_dwRecordFlags & RECORD_FLAG_EXPORT) != 0)
                static_cast<CGameSprite*>(pObject)->ReequipAllItems();
            pGame->GetObjectArray().FreeShare(nMember, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_REEQUIP_TARGET: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() != nullptr)
            target.Sprite()->ReequipAllItems();
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_START_CUTSCENE_MODE:
    case ACTION_END_CUTSCENE_MODE:
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageStartCutscene(nId == ACTION_START_CUTSCENE_MODE ? 1 : 0, m_id, m_id), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_DEACTIVATE_OBJECT:
    case ACTION_ACTIVATE_OBJECT: {
        CTargetHold target(GetTargetShare());
        nStatus = ACTION_STATUS_COMPLETED;
        if (target.Get() == nullptr)
            return TRUE;
        // The party is never switched off.
        if (nId == ACTION_DEACTIVATE_OBJECT && pGame->GetPartySlot(target.Get()->GetId()) != -1)
            return TRUE;
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageAmbientSound(nId == ACTION_ACTIVATE_OBJECT ? 1 : 0, m_id, target.Get()->GetId()), FALSE);
        return TRUE;
    }
    case ACTION_MARK_SEARCH_MAP: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        // The change is made here at once and the status comes from it; the message only follows
        // in an open session. It is queued whatever that status was.
        nStatus = target.Sprite()->MarkSearchMap((BYTE)p1);
        if (g_pTarsenSarnic->cNetwork.GetSessionOpen())
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageMarkSearchMap(p1, m_id, target.Get()->GetId()), FALSE);
        return TRUE;
    }
    case ACTION_SET_BASE_STAT: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = target.Get() != nullptr ? ACTION_STATUS_COMPLETED : ACTION_STATUS_FAILED;
        if (target.Get() == nullptr)
            return TRUE;
        // The parameters are narrowed in the same way here and in the message below. Keep the two
        // in step, or the machines of a session would work with different numbers.
        target.Sprite()->SetBaseStat((SHORT)p1, p2, (BYTE)m_curAction.m_nParam3);
        if (g_pTarsenSarnic->cNetwork.GetSessionOpen())
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageSetBaseStat((SHORT)p1, p2, (BYTE)m_curAction.m_nParam3, m_id, target.Get()->GetId()),
                FALSE);
        return TRUE;
    }
    case ACTION_LEAVE_HIDING: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = target.Get() != nullptr ? target.Sprite()->LeaveHiding() : ACTION_STATUS_FAILED;
        return TRUE;
    }
    case ACTION_SET_VISUAL_RANGE:
        // To the actor itself: a creature then sets the sight range of its area.
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetVisualRange(std::clamp<LONG>(p1, 0, CMESSAGESETVISUALRANGE_MAX), m_id, m_id), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_PLAY_CASTING_EFFECTS: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        nStatus = target.Get() != nullptr ? target.Sprite()->PlayCastingEffects(m_curAction) : ACTION_STATUS_FAILED;
        return TRUE;
    }
    case ACTION_LAUNCH_PROJECTILE_AT_POINT:
    case ACTION_LAUNCH_PROJECTILE_AT_OBJECT: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        // Firing at a point is the only form that accepts a container. The target is resolved a
        // second time, now as a container, and p1 and p2 are handed over directly instead of the
        // whole action.
        if (target.Get() == nullptr && nId == ACTION_LAUNCH_PROJECTILE_AT_POINT) {
            // A container fires at its own place.
            CTargetHold container(GetTargetShareOfType(TYPE_CONTAINER));
            CGameContainer* pContainer = static_cast<CGameContainer*>(container.Get());
            nStatus = pContainer != nullptr ? pContainer->FireProjectile(pContainer->m_pos, -1, p1, p2)
                                            : ACTION_STATUS_FAILED;
            return TRUE;
        }
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        if (nId == ACTION_LAUNCH_PROJECTILE_AT_POINT) {
            nStatus = target.Sprite()->LaunchProjectile(m_curAction, nullptr);
            return TRUE;
        }
        // The object form needs two objects: m_object2 is the creature that launches and m_object3
        // the one aimed at. Both shares are held through the launch, and a missing second object
        // fails the action.
        CTargetHold at(AcquireTarget(m_curAction.m_object3, TYPE_NONE));
        nStatus = at.Get() != nullptr ? target.Sprite()->LaunchProjectile(m_curAction, at.Get()) : ACTION_STATUS_FAILED;
        return TRUE;
    }
    case ACTION_MOVE_ITEM_BY_NAME: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        // No creature to move an item of: nothing to do, and the script goes on.
        nStatus = target.Get() != nullptr ? target.Sprite()->MoveItemByName(m_curAction) : ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_SHOW_FLOATING_STRING: {
        CTargetHold target(GetTargetShare());
        nStatus = ACTION_STATUS_COMPLETED;
        // Only creatures and doors show the text. For other objects the action completes silently,
        // so a script is not held up by a wrong target.
        if (target.Get() == nullptr || (target.Get()->GetObjectType() != TYPE_SPRITE &&
                                        target.Get()->GetObjectType() != TYPE_DOOR))
            return TRUE;
        // In a session the message shows it here and on the peers; where another machine
        // controls the target, it goes to every machine from here.
        if (g_pTarsenSarnic->cNetwork.GetSessionOpen() && target.Get()->IsLocallyControlled())
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageFloatingText(p1, 0, m_id, target.Get()->GetId()), FALSE);
        else if (g_pTarsenSarnic->cNetwork.GetSessionOpen())
            g_pTarsenSarnic->m_cMessageDispatcher.SendByCommType(
                new CMessageFloatingText(p1, 0, m_id, target.Get()->GetId()), FALSE, CMESSAGE_HERE_AND_PEERS);
        else
            target.Get()->DisplayFloatingText((DWORD)p1, FLOATING_STRING_COLOR_1, FLOATING_STRING_COLOR_2);
        return TRUE;
    }
    case ACTION_JUMP_TARGET_TO_POINT: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        target.Sprite()->JumpToPoint(m_curAction.m_ptTarget);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_SET_DOOR_FLAGS: {
        CTargetHold target(GetTargetShareOfType(TYPE_DOOR));
        nStatus = ACTION_STATUS_COMPLETED;
        if (target.Get() == nullptr)
            return TRUE;
        CGameDoor* pDoor = static_cast<CGameDoor*>(target.Get());
        // Nonzero p2 sets the bits of p1, zero clears them. This must precede the message below,
        // which is built from the door and would otherwise be given its old flags.
        pDoor->m_dwFlags = p2 != 0 ? pDoor->m_dwFlags | (DWORD)p1 : pDoor->m_dwFlags & ~(DWORD)p1;
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageDoorStatus(*pDoor, pDoor->GetId(), m_id),
                                                           FALSE);
        return TRUE;
    }
    case ACTION_SHOW_CHAPTER_SCREEN:
        // Only creatures show the chapter screen; other objects fail it.
        nStatus = ACTION_STATUS_FAILED;
        return TRUE;
    // The last link of the chain takes over. By this point the game is known to exist.
    default:
        return ExecuteInlineGameAction(nStatus);
    }
}

// Ends the chain with area, rest, save and party actions. It must be reached through
// ExecuteInlineAction, which has already ruled out a null game; its own default answers FALSE and
// leaves nStatus alone, which is how an unknown id ends as a failure.
BOOL CGameAIBase::ExecuteInlineGameAction(SHORT& nStatus)
{
    COrvGame* pGame = Game();
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const SHORT nId = m_curAction.m_nActionId;
    const LONG p1 = m_curAction.m_nParam1;
    const LONG p2 = m_curAction.m_nParam2;
    // Area changes go to the peers from the machine that controls the actor.
    const BOOL bControlled = !network.GetSessionOpen() || IsLocallyControlled();
    switch (nId) {
    case ACTION_UNEXPLORE_AREA:
    case ACTION_EXPLORE_AREA:
        dispatcher.QueueMessage(new CMessageSetAreaExplored(nId == ACTION_EXPLORE_AREA ? 1 : 0, m_id, m_id), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SPEAK_SOUND_SET_ENTRY: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() != nullptr)
            dispatcher.QueueMessage(new CMessagePlaySoundSetEntry(p1, m_id, target.Get()->GetId()), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_SYNC_ALL_PLAYERS_FLAGGED:
        // The flag has to be set before the fall into the next case, because that is where the
        // synchronisation starts.
        g_pTarsenSarnic->m_cTarsenMessage.m_bSyncFlag = 1;
        [[fallthrough]];
    case ACTION_SYNC_ALL_PLAYERS:
        if (ScreenOf<CScreenWorld>() != nullptr)
            ScreenOf<CScreenWorld>()->StartEndSync();
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_BECOME_FAMILIAR:
    case ACTION_STOP_BEING_FAMILIAR:
        dispatcher.QueueMessage(new CMessageSetFamiliar(nId == ACTION_BECOME_FAMILIAR ? 1 : 0, m_id, m_id), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_REST_PARTY:
        pGame->Rest(1, 1);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_REST_IF_ALLOWED: {
        // Holds the text for a refusal. It is handed to CanRest and shown when the answer is not
        // 1; it starts as -1, so it never holds a random number.
        DWORD nStrref = (DWORD)-1;
        if (pGame->CanRest(nStrref, (m_curAction.m_dwFlags & ACTION_FLAG_REST_IN_PLACE) != 0 ? 1 : 0) == 1) {
            // The rest knows a script asked for it, here and in a client's request.
            pGame->m_bRestByScript = 1;
            pGame->Rest(1, 1);
            pGame->m_bRestByScript = 0;
        } else {
            g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)-1, nStrref, REST_REFUSAL_COLOR,
                                                             REST_REFUSAL_COLOR, -1, m_id, m_id);
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    case ACTION_AUTOSAVE:
        // In a session only the host queues the save; on a client the action does nothing and
        // still completes. Playing alone, it is queued as well.
        if (!network.GetSessionOpen() || network.GetSessionHosting())
            dispatcher.QueueMessage(new CMessageAutoSave(p1, m_id, m_id), FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SHAKE_SCREEN:
        // The frame carries the duration in 16 bits and the amplitudes in one byte each.
        dispatcher.QueueMessage(new CMessageScreenShake((SHORT)p1, (signed char)p2,
                                                        (signed char)m_curAction.m_nParam3, 1, m_id, m_id),
                                FALSE);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SET_AREA_FLAG_40:
        if (m_pArea != nullptr) {
            // The area type is kept twice, in the header and in the viewport. The reference
            // changes the header, and the line after the change copies the new value to the
            // viewport so the two stay equal. The message carries the whole value, not just the
            // changed bit.
            WORD& nFlags = m_pArea->m_header.m_areaType;
            nFlags = p1 != 0 ? (WORD)(nFlags | AREA_TYPE_FLAG_40) : (WORD)(nFlags & ~AREA_TYPE_FLAG_40);
            m_pArea->m_cViewport.m_nAreaType = nFlags;
            if (bControlled)
                dispatcher.QueueMessage(new CMessageSetAreaFlags(nFlags, m_id, m_id), FALSE);
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_SET_AREA_PERCENTAGES:
        if (m_pArea != nullptr) {
            // Limiting comes before the narrowing to SHORT, so large numbers cannot wrap: 250
            // becomes 100 and 70,000 also becomes 100. There is no lower limit at zero, so -5
            // stays -5. The same limited pair goes into the area and into the message.
            const SHORT nDay = (SHORT)std::clamp<LONG>(p1, INT16_MIN, AREA_PERCENTAGE_MAX);
            const SHORT nNight = (SHORT)std::clamp<LONG>(p2, INT16_MIN, AREA_PERCENTAGE_MAX);
            m_pArea->SetRestEncounterChance(nDay, nNight);
            if (bControlled)
                dispatcher.QueueMessage(new CMessageSetRestEncounterChance(nDay, nNight, m_id, m_id), FALSE);
        }
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_END_GAME:
        // This machine starts the end directly, and the message carries the same mode and p1 to
        // the others. It goes through SendByCommType with a peer destination and is not queued.
        pGame->StartEndGame(END_GAME_MODE, p1);
        dispatcher.SendByCommType(new CMessageStartEndGame(END_GAME_MODE, p1, m_id, m_id), FALSE,
                                  CMESSAGE_PEERS_IF_CONTROLLED);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    case ACTION_RAISE_TARGET_FEAT: {
        CTargetHold target(GetTargetShareOfType(TYPE_SPRITE));
        if (target.Get() == nullptr) {
            nStatus = ACTION_STATUS_FAILED;
            return TRUE;
        }
        // An unsuitable feat number is ignored inside RaiseFeat, so the action completes even
        // then; only a missing creature fails.
        RaiseFeat(target.Sprite(), p1);
        nStatus = ACTION_STATUS_COMPLETED;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Raises one feat of the creature by a single step and brings its statistics and animation up to
// date. The range is tested first, so that a negative or too large number never reaches
// IsFeatSelectable, where it would be converted to DWORD.
void CGameAIBase::RaiseFeat(CGameSprite* pSprite, LONG nFeat)
{
    // The feat number comes from script text: one the creature cannot hold is no feat.
    if (nFeat < 0 || nFeat >= (LONG)CGAMESPRITE_FEAT_NUMFEATS || !pSprite->IsFeatSelectable((DWORD)nFeat, FALSE))
        return;
    // The copy must be taken before SetFeat. ApplyLevelUp is given it as the old state, and a
    // later copy would already contain the raised feat.
    const CGameSpriteLevelCopy old = pSprite->CopyForLevelUp();
    pSprite->SetFeat((DWORD)nFeat, pSprite->GetFeatValue((DWORD)nFeat) + 1);
    pSprite->ApplyLevelUp(old, pSprite->m_derivedStats);
    pSprite->m_bRecomputeStats = TRUE;
    pSprite->RebuildAnimation();
}

// Queues a death effect for the creature, shaped by which of the three kill actions is current. It
// answers FALSE when nothing was queued: for an inactive creature under ACTION_KILL_CREATURE, or
// when no effect could be created. The caller must hold the creature and have ruled out null.
BOOL CGameAIBase::KillTarget(CGameSprite* pSprite)
{
    const SHORT nId = m_curAction.m_nActionId;
    if (nId == ACTION_KILL_CREATURE && !pSprite->IsActive())
        return FALSE;
    // This happens at once, while the death itself waits in the message queue. The in-view kill
    // leaves the special items with the creature.
    if (nId != ACTION_KILL_CREATURE_IN_VIEW)
        pSprite->RemoveSpecialItems();
    if (nId == ACTION_KILL_CREATURE_IN_VIEW && m_pArea != nullptr) {
        // The view scrolls so that the creature stands in its middle.
        COrvanith& viewport = m_pArea->m_cViewport;
        const RECT& rView = viewport.GetViewportRect();
        // The scroll target is the view's upper left corner, so half the view's size is taken off.
        // For a creature at (1000, 700) and a view of 800 x 600 the corner is (600, 400).
        viewport.SetScrollTarget(pSprite->m_pos.x - (rView.right - rView.left) / 2,
                                 pSprite->m_pos.y - (rView.bottom - rView.top) / 2, KILL_IN_VIEW_SCROLL_SPEED);
    }
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, OPCODE_DEATH);
    // Record flags by action: in view 0x100, plain kill 4, kind 8 the value 8. Only the last one
    // also fills in an amount.
    record.dwFlags = nId == ACTION_KILL_CREATURE_IN_VIEW ? DEATH_IN_VIEW
                     : nId == ACTION_KILL_CREATURE      ? DEATH_BY_SCRIPT
                                                        : DEATH_KIND_8;
    if (nId == ACTION_KILL_CREATURE_KIND_8)
        record.effectAmount = DEATH_KIND_8_PARAM;
    // Kind 8 passes (-1, -1) for both the source and the target point. The other two pass the
    // actor's and the creature's real positions.
    const POINT ptNone{-1, -1};
    const BOOL bPlaced = nId == ACTION_KILL_CREATURE_KIND_8;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, bPlaced ? ptNone : m_pos, m_id,
                                                             bPlaced ? ptNone : pSprite->m_pos);
    if (pEffect == nullptr)
        return FALSE;
    // For the plain kill the creature is entered as the source of its own death, replacing the
    // actor's id that the effect was created with.
    if (nId == ACTION_KILL_CREATURE)
        pEffect->m_sourceId = pSprite->GetId();
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, pSprite->GetId(), m_id), FALSE);
    return TRUE;
}

// Exports the party members that carry the export flag, under the script's text followed by a
// running number. A member that cannot be reached is passed over without using up a number.
void CGameAIBase::ExportFlaggedMembers()
{
    COrvGame* pGame = Game();
    g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)-1, STRREF_EXPORTING, 0, 0, -1, m_id, m_id);
    int nCounter = 1;
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nMember = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (pGame->GetObjectArray().GetShareWaiting(nMember, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
            continue;
        // The flag is read while the share is held, and only the answer is kept. The share is then
        // freed before the export, which works from the member's id, so pObject must not be used
        // further down.
        const BOOL bFlagged = pObject->GetObjectType() == TYPE_SPRITE &&
                              (static_cast<CGameSprite*>(pObject)->m_dwRecordFlags & RECORD_FLAG_EXPORT) != 0;
        pGame->GetObjectArray().FreeShare(nMember, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bFlagged)
            continue;
        CString sName;
        // The number counts flagged members, not party slots. With the text "hero" and flags on
        // the first and third member, the names are hero1 and hero2. It also moves on when the
        // resulting name is refused.
        sName.Format("%s%d", m_curAction.m_sParam1.GetString(), nCounter++);
        // The name comes from script text: it stays a file inside the characters folder.
        if (CDimm::IsPlainFileName(sName))
            pGame->ExportCharacter(nMember, sName);
    }
}

// The target's script name becomes s1 ("none" for an empty one) in the area's and the
// game's name tables, announced once to every machine.
void CGameAIBase::RenameTarget(CGameAIBase* pTarget)
{
    COrvGame* pGame = Game();
    CString sNew = m_curAction.m_sParam1.IsEmpty() ? CString("none") : m_curAction.m_sParam1;
    const CString sOld = pTarget->GetScriptNameText();
    // The comparison ignores case, so a new name that differs only in case changes nothing, and
    // the tables and the name field keep their old spelling.
    if (sOld.CompareNoCase(sNew.GetString()) == 0)
        return;
    const LONG nTargetId = pTarget->GetId();
    // Stays null until a table really gave up the old name. That way an object listed in neither
    // table is renamed without any announcement.
    CMessageSetVariable* pMessage = nullptr;
    auto rename = [&](CGameObjectNameTable* pTable, const CString& sScope, BYTE nFlags) {
        // The old entry must come out before a new one goes in. If the table is missing or has no
        // such entry for this object, it is left alone, so a rename never adds the object to a
        // table that did not list it.
        if (pTable == nullptr || !pTable->Remove(sOld, TRUE, nTargetId))
            return;
        // Only the first successful removal creates the message. As the area's table is handled
        // first, an object listed in both is announced under its area, and under GLOBAL only when
        // the area's table had no entry.
        if (pMessage == nullptr)
            pMessage = new CMessageSetVariable(sScope, sOld, nTargetId, 0, nFlags, m_id, m_id);
        CVariable entry;
        entry.SetName(sNew);
        entry.m_intValue = nTargetId;
        pTable->Add(&entry);
    };
    CGameArea* pArea = pTarget->GetArea();
    if (pArea != nullptr)
        rename(pArea->GetObjectNameTable(), pArea->m_resRef.FormatResRef(), NAME_TABLE_AREA);
    rename(pGame->GetObjectNameTable(), CString("GLOBAL"), NAME_TABLE_GLOBAL);
    // The field is padded with zeros, and a name of its whole length has no terminator.
    char* pszScriptName = pTarget->GetScriptName();
    // Clearing the whole field first removes the tail of a longer old name. From "guard" to
    // "none", the copy alone would leave "noned". The old name was saved in sOld beforehand, so
    // the tables could be searched with it.
    std::memset(pszScriptName, 0, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    // strnlen limits the copy to the field's length, so a longer name is cut and not written past
    // the end. The name tables still received the full text.
    std::memcpy(pszScriptName, sNew.GetString(), strnlen(sNew.GetString(), CGAMEAIBASE_SCRIPT_NAME_LENGTH));
    // The message is sent last, after both tables and the name field on this machine are up to
    // date.
    if (pMessage != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
}
