// Starting conversations: both sides must be able to talk, the speaker walks into talking
// distance (search-map cells, Chebyshev), a networked game asks the host, the world screen
// opens the dialogue, and then the target drops its own attempt to talk, talk counters of
// those outside the party grow and both sides hear trigger 7. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageCancelDialogAction.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetTalkCount.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr SHORT TRIGGER_DIALOG_STARTED = 7;
constexpr int SOUNDSET_DIALOG = 9;
constexpr BYTE EA_PARTY = 2;
constexpr DWORD STATE_NO_DIALOG = 0x2000;
constexpr DWORD STATE_VERBAL_RESTRICTION = 0x1000;
constexpr DWORD FLAG_DEFAULT_DIALOG = 0x800;
// Two separate bits, 0x80000000 and 0x00100000. ForceDialog tests the mask against zero, so either
// one alone in the target's state is enough to refuse.
constexpr DWORD FORCE_REFUSED_STATES = 0x80100000;
constexpr SHORT ACTION_ESCAPE_AREA = 108;
constexpr SHORT ACTION_ESCAPE_AREA_TIMED = 176;
constexpr DWORD STRREF_NOT_NOW = 10945;
constexpr WORD DIALOG_OPCODE_FORCE_VISIBLE = 136;
constexpr WORD DIALOG_OPCODE_CASTING_STATE = 160;
constexpr int SPELLSTATE_CANNOT_TARGET = 20;

CMessageDispatcher& Dispatcher()
{
    return g_pTarsenSarnic->m_cMessageDispatcher;
}

BOOL SessionOpen()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// Each coordinate is turned into a cell before the subtraction, so the result counts cells apart,
// not pixels. With x at 15 and 16 the cells are 0 and 1 and the distance is 1, while x at 0 and 15
// gives 0. A diagonal step counts the same as a straight one.
LONG CellChebyshev(const POINT& a, const POINT& b)
{
    return std::max(std::abs(a.x / 16 - b.x / 16), std::abs(a.y / 12 - b.y / 12));
}

} // namespace

// Leaving the area refuses whatever the flags say. Callers in this file are strict with the actor
// but pass TRUE as the second flag for the target, so a creature in state 0x1000 can be spoken to
// though it cannot start a talk itself.
BOOL CGameSprite::CanDialog(BOOL bIgnoreDeathStates, BOOL bIgnoreState0x1000) const
{
    if (m_bLeavingArea != 0 || (!bIgnoreDeathStates && !IsActive()))
        return FALSE;
    return bIgnoreState0x1000 || (m_derivedStats.m_generalState & STATE_VERBAL_RESTRICTION) == 0;
}

// The creature says its sound-set entry 9: for every machine in a session.
static void PlayDialogSound(CGameSprite& sprite)
{
    if (SessionOpen())
        Dispatcher().QueueMessage(new CMessagePlaySoundSet(SOUNDSET_DIALOG, TRUE, FALSE, sprite.GetId(), sprite.GetId()),
                                  FALSE);
    else
        sprite.PlaySoundSetString(SOUNDSET_DIALOG, TRUE, FALSE, FALSE);
}

// What every start does once the world screen has opened the dialogue.
static void AnnounceDialog(CGameSprite& speaker, CGameSprite& target)
{
    Dispatcher().QueueMessage(new CMessageCancelDialogAction(target.GetId(), speaker.GetId()), FALSE);
    // The message carries the new total, worked out here from the present count, not an increment.
    // Each side is judged by its own allegiance, so a talk between two party members changes
    // neither counter.
    for (CGameSprite* pSide : {&speaker, &target})
        if (pSide->m_typeAI.m_nEnemyAlly != EA_PARTY)
            Dispatcher().QueueMessage(new CMessageSetTalkCount(pSide->m_talkCount + 1, pSide->GetId(), speaker.GetId()),
                                      FALSE);
    // The triggers are crossed: each side receives the other's m_typeAI as the cause, the same
    // pairing that RememberPartners stores.
    Dispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_DIALOG_STARTED, target.m_typeAI, 0),
                                                     speaker.GetId(), speaker.GetId()),
                              FALSE);
    Dispatcher().QueueMessage(new CMessageAddTrigger(CScriptTrigger(TRIGGER_DIALOG_STARTED, speaker.m_typeAI, 0),
                                                     target.GetId(), speaker.GetId()),
                              FALSE);
}

// The host's permission and the world screen; -1 once opened. With bSecondFile the actor
// speaks its second dialogue file, whoever the target is.
static SHORT OpenDialog(CGameSprite& speaker, CGameSprite& target, int nForced, BOOL bSecondFile = FALSE)
{
    // Without a session nobody is asked. A wait comes back as RUNNING, so nothing is opened or
    // announced yet, and the next run of the action goes through its checks and asks again.
    if (SessionOpen()) {
        const int nAnswer = g_pTarsenSarnic->m_cTarsenMessage.SendDialogRequest((BYTE)(nForced != 0 ? 1 : 0));
        if (nAnswer == CTarsenMessage::DIALOG_ANSWER_WAIT)
            return CGameAIBase::ACTION_STATUS_RUNNING;
        // Busy ends the action in both cases, but only a forced talk makes the speaker say why. An
        // answer that is none of wait, busy or refused goes on to open the dialogue.
        if (nAnswer == CTarsenMessage::DIALOG_ANSWER_BUSY && nForced != 0) {
            speaker.SpeakString(speaker.GetNameRef(), STRREF_NOT_NOW, 255, 255);
            return CGameAIBase::ACTION_STATUS_FAILED;
        }
        if (nAnswer == CTarsenMessage::DIALOG_ANSWER_REFUSED || nAnswer == CTarsenMessage::DIALOG_ANSWER_BUSY)
            return CGameAIBase::ACTION_STATUS_FAILED;
    }
    // The one whose file is spoken is the world screen's target: the actor's own file when it
    // opens a talk, the other's when the actor forces one (a player's order to talk).
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // The two sprites change places between the branches because the second argument is the one
    // whose file is spoken. bSecondFile reaches the world screen only in the unforced branch; a
    // forced talk ignores it.
    const BOOL bStarted =
        pWorld != nullptr && (nForced != 0 ? pWorld->StartDialog(&speaker, &target, FALSE, FALSE)
                                           : pWorld->StartDialog(&target, &speaker, TRUE, bSecondFile));
    // The announcement must stay behind this test: a dialogue that did not open then raises no
    // talk counter and sends no trigger.
    if (!bStarted)
        return CGameAIBase::ACTION_STATUS_FAILED;
    AnnounceDialog(speaker, target);
    return CGameAIBase::ACTION_STATUS_COMPLETED;
}

// Writes straight into both sprites, without a message. The callers do this before OpenDialog, so
// the slots already name the new partner even when the talk is then refused or has to wait.
static void RememberPartners(CGameSprite& speaker, CGameSprite& target)
{
    const int nSlot = CMessageSetLastTriggerObject::IndexOfKind(TRIGGER_DIALOG_STARTED);
    speaker.m_rememberedObjects[nSlot] = target.m_typeAI;
    target.m_rememberedObjects[nSlot] = speaker.m_typeAI;
}

// The first refusals of actions 8, 137 and 198; the target as a creature, or null.
static CGameSprite* DialogPartner(CGameSprite& speaker, CGameObject* pTarget)
{
    // The type test has to come before the cast below, since the target may be a door, a container
    // or another object that is no creature.
    if (pTarget == nullptr || pTarget->GetObjectType() != CGameObject::TYPE_SPRITE)
        return nullptr;
    CGameSprite* pOther = static_cast<CGameSprite*>(pTarget);
    if (!speaker.CanDialog(FALSE, FALSE) || !pOther->CanDialog(FALSE, TRUE) ||
        (speaker.m_derivedStats.m_generalState & STATE_NO_DIALOG) != 0)
        return nullptr;
    return pOther;
}

BOOL CGameSprite::IsWithinDialogDistance(CGameSprite& target, BOOL bPersonalSpaceOnly)
{
    const LONG c = CellChebyshev(m_pos, target.m_pos);
    // A distance of the creature's own is counted in cells and asks for no line of sight: with 5,
    // a target 5 cells away is near enough and one 6 away is not. The squares are taken in 64 bits
    // so that a large distance cannot overflow.
    if (!bPersonalSpaceOnly && m_dialogDistance > 0)
        return !((int64_t)m_dialogDistance * m_dialogDistance < (int64_t)c * c);
    // The limit is half of each personal space, rounded down, plus one cell. Spaces 3 and 5 give d
    // = 1 + 2 - 1 = 2, so up to 4 cells pass; two creatures of space 1 must be in touching cells.
    // This way also needs a clear line of sight, and fails without an area.
    const LONG d = (target.GetPersonalSpace() - 1) / 2 + (GetPersonalSpace() - 1) / 2 - 1;
    if ((d + 2) * (d + 2) < c * c)
        return FALSE;
    return m_pArea != nullptr && m_pArea->CheckLineOfSight(m_pos, target.m_pos, m_terrainTable, FALSE);
}

// The walk of actions 8 and 139: -1 when close enough or stuck in sight of the target.
SHORT CGameSprite::ApproachForDialog(CGameSprite& target, BOOL bPersonalSpaceOnly)
{
    if (IsWithinDialogDistance(target, bPersonalSpaceOnly))
        return ACTION_STATUS_COMPLETED;
    const SHORT nStatus = MoveToObjectForAction(&target);
    // COMPLETED tells the callers to start talking, so the end of the walk must not be passed on
    // as such. The distance is measured afresh on the next run.
    if (nStatus == ACTION_STATUS_COMPLETED)
        return ACTION_STATUS_PREEMPTIBLE;
    // A failed walk still allows the talk at any distance, provided the target can be seen from
    // here.
    if (nStatus == ACTION_STATUS_FAILED)
        return m_pArea != nullptr && m_pArea->CheckLineOfSight(m_pos, target.m_pos, m_terrainTable, FALSE)
                   ? ACTION_STATUS_COMPLETED
                   : ACTION_STATUS_FAILED;
    return nStatus;
}

SHORT CGameSprite::Dialog(CGameObject* pTarget)
{
    CGameSprite* pOther = DialogPartner(*this, pTarget);
    if (pOther == nullptr)
        return ACTION_STATUS_FAILED;
    // Only an empty first file is filled, and the name stays in the sprite afterwards, so later
    // talks find it already set.
    if (m_aDialog[0].IsEmpty() && (m_baseStats.GetFlags() & FLAG_DEFAULT_DIALOG) != 0 &&
        m_typeAI.m_nEnemyAlly != EA_PARTY)
        m_aDialog[0] = CResRef("multig");
    // The action runs again from the top while the creature walks or waits for the host; the tick
    // test keeps the sound to the first run.
    if (m_actionTicks == 0)
        PlayDialogSound(*this);
    const SHORT nApproach = ApproachForDialog(*pOther, FALSE);
    if (nApproach != ACTION_STATUS_COMPLETED)
        return nApproach;
    RememberPartners(*this, *pOther);
    return OpenDialog(*this, *pOther, 0);
}

SHORT CGameSprite::StartDialogWith(CGameObject* pTarget)
{
    CGameSprite* pOther = DialogPartner(*this, pTarget);
    if (pOther == nullptr)
        return ACTION_STATUS_FAILED;
    // Action 137 brings its own file name, which replaces the first file for good. It comes after
    // the partner test, so a refused target leaves the old file in place. No walk follows: the
    // talk opens from where the creature stands.
    if (m_curAction.m_nActionId == 137)
        m_aDialog[0] = CResRef(m_curAction.m_sParam1);
    RememberPartners(*this, *pOther);
    if (m_actionTicks == 0)
        PlayDialogSound(*this);
    return OpenDialog(*this, *pOther, 0);
}

SHORT CGameSprite::ForceDialog(CGameObject* pTarget)
{
    if (pTarget == nullptr || pTarget->GetObjectType() != TYPE_SPRITE)
        return ACTION_STATUS_FAILED;
    CGameSprite* pOther = static_cast<CGameSprite*>(pTarget);
    // These tests are repeated on each run, so a target that begins to leave during the walk ends
    // the order. Bits 0x4 and 0x8 refuse outright, while 0x2 refuses only if this creature has
    // seen an enemy: state 0x2 passes without one, 0x6 never does.
    const SHORT nTargetAction = pOther->GetCurrentAction().m_nActionId;
    const DWORD dwState = pOther->m_derivedStats.m_generalState;
    if (pOther->m_bLeavingArea != 0 || nTargetAction == ACTION_ESCAPE_AREA || nTargetAction == ACTION_ESCAPE_AREA_TIMED ||
        m_lastAnnouncedAction == ACTION_ESCAPE_AREA || m_lastAnnouncedAction == ACTION_ESCAPE_AREA_TIMED ||
        !CanDialog(FALSE, FALSE) || !pOther->CanDialog(FALSE, TRUE) || pOther->m_bMoraleBroken ||
        (dwState & 0xC) != 0 || ((dwState & 0x2) != 0 && m_bEnemySeen) || (dwState & FORCE_REFUSED_STATES) != 0)
        return ACTION_STATUS_FAILED;
    // Here the target makes the sound, as it is the target's file that will be spoken.
    if (m_actionTicks == 0)
        PlayDialogSound(*pOther);
    // TRUE leaves m_dialogDistance out, so the actor must come within personal space and in sight,
    // unless its walk fails.
    const SHORT nApproach = ApproachForDialog(*pOther, TRUE);
    if (nApproach != ACTION_STATUS_COMPLETED)
        return nApproach;
    // Waits until the approach is over, so an actor still walking keeps its state. Both effects
    // are queued before the host is asked and do not depend on its answer.
    if (!IsTargetable(FALSE))
        QueueSelfEffect(DIALOG_OPCODE_FORCE_VISIBLE, 1);
    // As when it casts or uses an item, the untargetable state is answered by its effect.
    if (m_derivedStats.HasSpellState(SPELLSTATE_CANNOT_TARGET))
        QueueSelfEffect(DIALOG_OPCODE_CASTING_STATE, 1);
    RememberPartners(*this, *pOther);
    return OpenDialog(*this, *pOther, 1);
}

// The shortest start: beyond the null and type tests nothing is checked, neither CanDialog nor
// distance, and no sound is played.
SHORT CGameSprite::StartDialogDirect(CGameObject* pTarget)
{
    if (pTarget == nullptr || pTarget->GetObjectType() != TYPE_SPRITE)
        return ACTION_STATUS_FAILED;
    CGameSprite* pOther = static_cast<CGameSprite*>(pTarget);
    RememberPartners(*this, *pOther);
    SetRememberedObject14(pOther->m_typeAI);
    return OpenDialog(*this, *pOther, 0, TRUE);
}

SHORT CGameSprite::SetDialogResRef(CGameObject*)
{
    // The name is stored before the message is built, because the message takes it from
    // m_aDialog[0]. This machine has the new file at once, session or not.
    m_aDialog[0] = CResRef(m_curAction.m_sParam1);
    if (SessionOpen())
        Dispatcher().QueueMessage(new CMessageSetDialog(m_aDialog[0], m_id, m_id), FALSE);
    return ACTION_STATUS_COMPLETED;
}
