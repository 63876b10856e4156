// The death effect. The kinds are one table: the hit points, the state bits set in both state
// words and the further steps; everything else of a death is the same for every kind. A death
// does not give experience: the killer's trigger 75 does.
#include "Tarsen/effects/CGameEffectDeath.h"

#include <atomic>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CBurningDeathEvent.h"
#include "Tarsen/effects/CElectricDeathEvent.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageApplyDeath.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageRemoveSummon.h"
#include "Tarsen/messages/CMessageSetVisibility.h"
#include "Tarsen/messages/CMessageUnsummon.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CParticle.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD DEATH_STATE_DEAD = 0x800;
constexpr DWORD DEATH_STATE_STONE = 0x80;
constexpr DWORD DEATH_STATE_FROZEN = 0x40;
constexpr DWORD DEATH_STATE_ASLEEP = 0x1;
constexpr DWORD DEATH_STATES_CLEARED = 0x4000 | 0x80000;
constexpr DWORD DEATH_FLAG_ENDS_GAME = 0x2000;
constexpr DWORD DEATH_FLAG_RECORDS_TIME = 0x2;
constexpr SHORT DEATH_TRIGGER_DIED = 37;
constexpr SHORT DEATH_TRIGGER_KILLED = 75;
constexpr DWORD DEATH_BASE_KILL_VALUE = 0x14;
constexpr SHORT DEATH_ACTION_AFTER = 21;
constexpr BYTE DEATH_MORALE = 10;
constexpr BYTE DEATH_COLOR_STONE = 72;
constexpr BYTE DEATH_COLOR_ICE = 71;
constexpr WORD DEATH_COLOR_STONE_PIECES = 10;
constexpr WORD DEATH_COLOR_ICE_PIECES = 9;
constexpr BYTE DEATH_SPRAY_SIZE = 3;
constexpr BYTE DEATH_NO_GORE = 0xFF;
constexpr BYTE DEATH_GORE_PIECES = 2;        // the chunks of flesh
constexpr SHORT DEATH_GORE_HIT_POINTS = -10; // the pieces fly at or below
// Compared with a strict less-than: -29 does not burst, -30 does.
constexpr SHORT DEATH_BURST_BELOW = -29;
enum : BYTE { DEATH_GORE_NONE, DEATH_GORE_SPRAY, DEATH_GORE_BURST };
constexpr DWORD DEATH_FOLLOW_UP_SECONDS = 5;
constexpr BYTE DEATH_VERTICAL_LIST_1 = 1;
constexpr int DEATH_STAT_75 = 0;
constexpr LONG DEATH_PIECES_HEIGHTS[2] = {35, 20};

// Further steps of a kind.
enum : WORD {
    STEP_SEQUENCE = 0x1,       // sequence 5
    STEP_SPRAY = 0x2,          // blood spray toward the source
    STEP_GORE_OR_SPRAY = 0x4,  // gore pieces, or the spray when the animation has none
    STEP_BURNING = 0x8,
    STEP_ELECTRIC = 0x10,
    STEP_SHATTER = 0x20,       // the sound and two explosion sets of the row's colour
    STEP_ACTION = 0x40,        // afterwards action 21
    STEP_STAYS_UP = 0x80,      // the death-handling flag cleared, the lying-down steps skipped
};

// What one kind does to the body. nHitPoints replaces the creature's hit points whatever they
// were, and dwStates is added to the state bits already there.
struct CDeathKindRow {
    DWORD dwKind;
    SHORT nHitPoints;
    DWORD dwStates;
    WORD nSteps;
    BYTE nRangeColor;   // colour ranges 0-6, 0 none
    WORD nPiecesColor;  // the explosion sets' colour number
};

// Looked up by equality, not as bit flags: a combined value such as 0x3 matches no row, although
// 0x1 and 0x2 each have one.
const CDeathKindRow s_aDeathKinds[] = {
    {CGAMEEFFECTDEATH_DISSOLVE, -10, DEATH_STATE_DEAD | 0x400, 0, 0, 0},
    {CGAMEEFFECTDEATH_BURN, -10, DEATH_STATE_DEAD | 0x200, STEP_BURNING, 0, 0},
    {CGAMEEFFECTDEATH_CHUNKS, -10, DEATH_STATE_DEAD | 0x100, 0, 0, 0},
    {CGAMEEFFECTDEATH_NORMAL, 0, DEATH_STATE_DEAD, STEP_SPRAY | STEP_SEQUENCE, 0, 0},
    {CGAMEEFFECTDEATH_GORY, -10, DEATH_STATE_DEAD | 0x100, STEP_SEQUENCE | STEP_GORE_OR_SPRAY, 0, 0},
    {CGAMEEFFECTDEATH_STONE, 0, DEATH_STATE_STONE, STEP_STAYS_UP, DEATH_COLOR_STONE, 0},
    // The frozen row without the hidden option; with it the body stays up, frozen, not dead.
    {CGAMEEFFECTDEATH_FROZEN, 0, DEATH_STATE_DEAD, STEP_SEQUENCE, DEATH_COLOR_ICE, 0},
    {CGAMEEFFECTDEATH_STONE_SHATTER, -10, DEATH_STATE_DEAD | 0x100, STEP_SHATTER, 0, DEATH_COLOR_STONE_PIECES},
    {CGAMEEFFECTDEATH_ICE_SHATTER, -10, DEATH_STATE_DEAD | 0x100, STEP_SEQUENCE | STEP_SHATTER, 0,
     DEATH_COLOR_ICE_PIECES},
    {CGAMEEFFECTDEATH_ELECTRIC, -10, DEATH_STATE_DEAD | 0x200, STEP_ELECTRIC, 0, 0},
    {CGAMEEFFECTDEATH_COLLAPSE, -10, DEATH_STATE_DEAD, STEP_SEQUENCE | STEP_ACTION, 0, 0},
    {CGAMEEFFECTDEATH_GORY_ACTION, -10, DEATH_STATE_DEAD | 0x100, STEP_SEQUENCE | STEP_GORE_OR_SPRAY | STEP_ACTION, 0,
     0},
    {CGAMEEFFECTDEATH_PLAIN, -10, DEATH_STATE_DEAD, STEP_SEQUENCE, 0, 0},
};

// Returns nullptr for a kind without a row. NormalizeKind tests for that; ApplyKind dereferences
// the result untested, so it must be given a normalized kind.
const CDeathKindRow* DeathKindRow(DWORD dwKind)
{
    for (const CDeathKindRow& row : s_aDeathKinds)
        if (row.dwKind == dwKind)
            return &row;
    return nullptr;
}

// Reported once a run: a data set with a stray kind would fill the log with every death.
std::atomic<BOOL> s_bWeirdKindReported{FALSE};

// Without a game the option reads as off.
BOOL DeathHiddenOption()
{
    COrvGame* pGame = ::Game();
    return pGame != nullptr && pGame->m_cOptions.m_nHiddenValue != 0;
}

BOOL DeathNetworkHost()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
           g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// An effect may sit in the equipped list or in the ordinary one, so both are searched, each with
// its own current position.
void DeathRemoveFromBoth(CGameSprite* pSprite, DWORD nOpcode, LONG nParam2)
{
    pSprite->m_equippedEffects.RemoveAllOfType(pSprite, nOpcode, pSprite->m_equippedEffects.m_posCurrent, nParam2);
    pSprite->m_aEffects.RemoveAllOfType(pSprite, nOpcode, pSprite->m_aEffects.m_posCurrent, nParam2);
}

// The animations whose gory deaths the data lack.
BOOL DeathAnimationPlaysGoryAsNormal(CGameSprite* pSprite)
{
    if (pSprite->m_animation == nullptr)
        return FALSE;
    CString sBody, s1, s2, s3;
    pSprite->m_animation->GetLayerResRefs(sBody, s1, s2, s3);
    // Only the first four characters count, in either case, so a body name such as "mgen1" matches
    // MGEN.
    const CString sStem = sBody.Left(4);
    for (LPCSTR psz : {"MGEN", "MKG1", "MKG2", "MKG3"})
        if (sStem.CompareNoCase(psz) == 0)
            return TRUE;
    return FALSE;
}

// Writes the same change to the base flags and to both derived copies. They must stay in step:
// ApplyEffect tests the derived state for an earlier death, while OnAddSpecific and
// DisplayFeedback test the base flags. A bit present in both dwSet and dwClear ends up cleared.
void DeathSetStates(CGameSprite* pSprite, DWORD dwSet, DWORD dwClear)
{
    pSprite->m_baseStats.SetStateFlags((pSprite->m_baseStats.GetStateFlags() | dwSet) & ~dwClear);
    pSprite->m_derivedStats.m_generalState = (pSprite->m_derivedStats.m_generalState | dwSet) & ~dwClear;
    pSprite->m_derivedStateFlags = (pSprite->m_derivedStateFlags | dwSet) & ~dwClear;
}

// Paints every colour range with one colour, both in the derived list and on the animation itself.
// An animation that takes no colour ranges is left unchanged, with no flag raised.
void DeathColorRanges(CGameSprite* pSprite, BYTE nColor)
{
    if (pSprite->m_animation == nullptr || !pSprite->m_animation->AcceptsColorRanges())
        return;
    pSprite->m_bColorRangesChanged = TRUE;
    for (BYTE nRange = 0; nRange < CCOLOREFFECTS_NUM_RANGES; ++nRange) {
        pSprite->m_derivedStats.m_appliedColorRanges.AddTail(CColorRange{nRange, nColor});
        pSprite->m_animation->SetColorRange(nRange, nColor);
    }
}

// Adds two explosion clouds at the creature's position, one at height 35 and one at 20, each with
// the effect's source as its spray origin. A creature outside an area gets none.
void DeathPieces(CGameSprite* pSprite, WORD nColor, const POINT& ptSource)
{
    if (pSprite->GetArea() == nullptr)
        return;
    for (LONG nHeight : DEATH_PIECES_HEIGHTS) {
        CParticle* pCloud = new CParticle(nColor, CParticle::TYPE_EXPLOSION, 0);
        pCloud->m_ptSprayOrigin = ptSource;
        POINT pt = pSprite->m_pos;
        pCloud->AddToArea(pSprite->GetArea(), &pt, nHeight, CGameObject::LIST_FRONT);
    }
}

} // namespace

CGameEffectDeath::CGameEffectDeath(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nTargetX,
                                   LONG nTargetY, BYTE nPlacement, BOOL bForced)
    : CGameEffectCopy(effect, ptSource, nSourceId, nTargetX, nTargetY, nPlacement), m_forced(bForced)
{
}

// The checks run in order: a kind without a row, then the kinds that need the hidden option, then
// the animation. The result always has a row in the table, which ApplyKind relies on.
DWORD CGameEffectDeath::NormalizeKind(CGameSprite* pSprite, DWORD dwKind)
{
    if (DeathKindRow(dwKind) == nullptr) {
        // The exchange gives FALSE to one caller only, so two threads meeting a stray kind
        // together still produce a single report.
        if (!s_bWeirdKindReported.exchange(TRUE))
            SnReport(__LINE__, __FILE__, "Weird death type");
        return CGAMEEFFECTDEATH_NORMAL;
    }
    // CGAMEEFFECTDEATH_GORY_ACTION is not among these cases, so it keeps its kind without the
    // hidden option; the animation test below still applies to it.
    switch (dwKind) {
    case CGAMEEFFECTDEATH_DISSOLVE:
    case CGAMEEFFECTDEATH_BURN:
    case CGAMEEFFECTDEATH_CHUNKS:
    case CGAMEEFFECTDEATH_GORY:
    case CGAMEEFFECTDEATH_STONE_SHATTER:
    case CGAMEEFFECTDEATH_ICE_SHATTER:
    case CGAMEEFFECTDEATH_ELECTRIC:
        if (!DeathHiddenOption())
            return CGAMEEFFECTDEATH_NORMAL;
        break;
    default:
        break;
    }
    return DeathAnimationPlaysGoryAsNormal(pSprite) ? CGAMEEFFECTDEATH_NORMAL : dwKind;
}

LONG CGameEffectDeath::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the early returns, so a death that is refused, or that finds the creature already
    // dead, is finished too and is not tried again.
    m_done = TRUE;
    COrvGame* pGame = ::Game();
    if (pGame == nullptr)
        return 1;
    if ((pSprite->m_animation != nullptr && pSprite->m_animation->IgnoresDamage()) ||
        (!m_forced && pGame->m_bEndGameStarted))
        return 1;
    // Comes before the test for an earlier death, so it also runs for a creature that is already
    // dead.
    pSprite->SetDeathVariables();
    // A dead creature only has its sequence put right: sleeping turns to twitching, dying and
    // twitching are kept, anything else turns to dying. Returning here keeps a second death from
    // queuing triggers, dropping items or checking the end of the game again.
    if (pSprite->m_derivedStats.m_generalState & DEATH_STATE_DEAD) {
        if (pSprite->m_nSequence == CGameAnimationType::SEQ_SLEEP)
            pSprite->SetSequence(CGameAnimationType::SEQ_TWITCH);
        else if (pSprite->m_nSequence != CGameAnimationType::SEQ_DIE &&
                 pSprite->m_nSequence != CGameAnimationType::SEQ_TWITCH)
            pSprite->SetSequence(CGameAnimationType::SEQ_DIE);
        return 1;
    }
    const LONG nId = pSprite->GetId();
    const BOOL bLocal = pSprite->IsLocallyControlled();
    const BOOL bHidden = DeathHiddenOption();
    pSprite->SignalAutoPause(0x10);
    // Another party member may say a line about it.
    if (pGame->GetPartySlot(nId) != -1 && ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->QueueChatter(CString(pSprite->GetScriptName()));
    // Runs while the creature may still have positive hit points, since ApplyKind changes them
    // only later; the check therefore leaves this creature out by its id.
    CheckEndOfGame(pSprite);

    pSprite->m_bColorEffectsReset = TRUE;
    if (!pSprite->m_bSilentDeath)
        QueueMessageOrDrop(new CMessagePlaySoundSet(bHidden ? 7 : 6, TRUE, FALSE, nId, nId));
    // Holds for kinds that lie down; ApplyKind takes it back for a body that stays up.
    pSprite->m_bHandleDeath = TRUE;
    DeathRemoveFromBoth(pSprite, 109, -1);
    DeathRemoveFromBoth(pSprite, 142, 13);
    // Receives the effect's own kind, not the normalized one worked out further down.
    QueueFollowUp(pSprite, m_param2);
    // In an open session, the host alone announces the death, and only for a creature under its
    // local control.
    if (bLocal && DeathNetworkHost())
        QueueMessageOrDrop(new CMessageApplyDeath((LONG)m_param2, nId, nId));
    if (bLocal)
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(DEATH_TRIGGER_DIED, pSprite->GetAIType(), 0), nId,
                                                  nId));
    CleanUp(pSprite);
    if (pSprite->IsControllable()) {
        pSprite->Unselect();
        pGame->RefreshPortrait(pGame->GetPartySlot(nId), TRUE);
        pGame->UpdateActionBar();
        if (bLocal)
            pSprite->m_bRecordRefresh = TRUE;
    }

    // Normalized once here; ApplyKind and the gore choice below work from this value.
    const DWORD dwKind = NormalizeKind(pSprite, m_param2);
    pSprite->m_derivedStats.m_aStats75[DEATH_STAT_75] = 1;
    // A party member struck this far below 0 bursts, where any other gory death throws pieces.
    const BOOL bBursts = pGame->GetPartySlot(nId) != -1 && pSprite->m_nHitPoints < DEATH_BURST_BELOW;
    BOOL bGore = FALSE, bAction = FALSE;
    // ApplyKind overwrites m_nHitPoints, which is why the burst test above reads them first. A
    // party member at -35 who dies a gory death counts as bursting, although the row then sets
    // -10; one at -20 has the pieces sprayed instead.
    const BOOL bLiesDown = ApplyKind(pSprite, dwKind, bGore, bAction);
    if (bLiesDown)
        LieDown(pSprite, bGore && bBursts ? DEATH_GORE_BURST : bGore ? DEATH_GORE_SPRAY : DEATH_GORE_NONE, bAction);
    // Both types are copied before ReleaseCreature clears the AI and the current action.
    pSprite->m_typeAIAtDeath = pSprite->GetAIType();
    pSprite->m_lastTargetTypeAIAtDeath = pSprite->m_lastTargetTypeAI;

    if (bLocal)
        pSprite->DropAllItems(CString(), 0);
    const BOOL bPartyMember = pGame->GetPartySlot(nId) != -1;
    // Outside the party, flag 0x2 stores the game time of the death and drops items a second time
    // with argument 1. This branch does not depend on local control, unlike the drop above it.
    if (!bPartyMember && (pSprite->m_baseStats.GetFlags() & DEATH_FLAG_RECORDS_TIME)) {
        pSprite->m_nDeathTime = pGame->m_worldTime.m_gameTime;
        pSprite->DropAllItems(CString(), 1);
    } else if (bPartyMember && bLocal) {
        QueueMessageOrDrop(new CMessageSetVisibility(0, nId, nId));
    }
    // Runs for every kind that gets this far, including those that stay up and skipped LieDown.
    ReleaseCreature(pSprite, bLocal);
    return 1;
}

// A creature with flag 0x2000 ends the game at once with code 1, whoever else lives. Otherwise the
// party is searched and a single other member with positive hit points is enough to go on; with
// none, the game ends with code 2. The search is made for any creature's death, not only a party
// member's.
void CGameEffectDeath::CheckEndOfGame(CGameSprite* pSprite)
{
    COrvGame* pGame = ::Game();
    if (pSprite->m_baseStats.GetFlags() & DEATH_FLAG_ENDS_GAME) {
        pGame->StartEndGame(1, 0);
        return;
    }
    // A world without a party (the editor's, a test's) has no game to end.
    if (pGame->m_nCharacters == 0)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nMember = pGame->m_aCharacterIds[nSlot];
        if (nMember == pSprite->GetId() || nMember == -1)
            continue;
        // A member whose share cannot be had, or whose object is not a CGameSprite, does not count
        // as alive. Hit points are read while the share is held, and it is freed before the
        // possible return so that no path keeps it.
        CGameObject* pObject = nullptr;
        if (objects.GetShare(nMember, CGameObjectArray::THREAD_ASYNCH, &pObject, 0) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject);
        const BOOL bAlive = pMember != nullptr && pMember->m_nHitPoints > 0;
        objects.FreeShare(nMember, CGameObjectArray::THREAD_ASYNCH, 0);
        if (bAlive)
            return;
    }
    pGame->StartEndGame(2, 0);
}

// Stone and frozen deaths are followed by a second death of opcode 13. With the hidden option
// stone (0x10) becomes 0x40 and frozen (0x20) becomes 0x80; without it both become 4. A stone body
// lacks the dead bit, so the second death passes ApplyEffect's early test and runs in full. A
// frozen body without the option already has that bit, so there only the sequence is looked at.
void CGameEffectDeath::QueueFollowUp(CGameSprite* pSprite, DWORD dwKind)
{
    if (dwKind != CGAMEEFFECTDEATH_STONE && dwKind != CGAMEEFFECTDEATH_FROZEN)
        return;
    const BOOL bHidden = DeathHiddenOption();
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 13);
    if (dwKind == CGAMEEFFECTDEATH_STONE)
        record.dwFlags = bHidden ? CGAMEEFFECTDEATH_STONE_SHATTER : CGAMEEFFECTDEATH_NORMAL;
    else
        record.dwFlags = bHidden ? CGAMEEFFECTDEATH_ICE_SHATTER : CGAMEEFFECTDEATH_NORMAL;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_DELAY_PERMANENT;
    // Counted in seconds and read together with the delayed timing set above.
    record.duration = DEATH_FOLLOW_UP_SECONDS;
    record.probabilityUpper = 100;
    record.probabilityLower = 0;
    // The creature is both source and target of its own second death.
    CGameEffect* pFollowUp =
        CGameEffect::CreateFromItemEffect(&record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos);
    if (pFollowUp != nullptr)
        QueueMessageOrDrop(new CMessageAddEffect(pFollowUp, pSprite->GetId(), pSprite->GetId()));
}

// Clears the ordinary effect list first, then two state bits, then chosen opcodes from both lists;
// these last calls are what reaches the equipped effects.
void CGameEffectDeath::CleanUp(CGameSprite* pSprite)
{
    POSITION posThis = pSprite->m_aEffects.m_posCurrent;
    // The list's current position is used only if it really holds this effect. When the death runs
    // from elsewhere, the position may belong to a different effect, and nullptr is passed
    // instead.
    if (posThis != nullptr && pSprite->m_aEffects.GetEffect(posThis) != this)
        posThis = nullptr;
    pSprite->m_aEffects.RemoveEffects(posThis, TRUE, FALSE, 0, 0);
    DeathSetStates(pSprite, 0, DEATH_STATES_CLEARED);
    DeathRemoveFromBoth(pSprite, 78, -1);
    DeathRemoveFromBoth(pSprite, 25, -1);
    DeathRemoveFromBoth(pSprite, 142, 6);
    DeathRemoveFromBoth(pSprite, 142, 7);
    DeathRemoveFromBoth(pSprite, 158, -1);
    DeathRemoveFromBoth(pSprite, 154, -1);
    DeathRemoveFromBoth(pSprite, 157, -1);
}

// Expects a kind from NormalizeKind. It carries out the row's steps, sets bGore only if the
// animation has gore pieces, and returns FALSE when the body stays up. bGore is never reset here,
// so the caller must start it at FALSE.
BOOL CGameEffectDeath::ApplyKind(CGameSprite* pSprite, DWORD dwKind, BOOL& bGore, BOOL& bAction)
{
    const CDeathKindRow& row = *DeathKindRow(dwKind);
    const BOOL bHidden = DeathHiddenOption();
    WORD nSteps = row.nSteps;
    DWORD dwStates = row.dwStates;
    // Replaces the row's states and steps but not its hit points or colour: the body still gets 0
    // hit points and the ice colour, yet carries 0x40 instead of the dead bit and plays no dying
    // sequence.
    if (dwKind == CGAMEEFFECTDEATH_FROZEN && bHidden) {
        dwStates = DEATH_STATE_FROZEN;
        nSteps = STEP_STAYS_UP;
    }
    pSprite->m_nHitPoints = row.nHitPoints;
    DeathSetStates(pSprite, dwStates, 0);
    if (row.nRangeColor != 0)
        DeathColorRanges(pSprite, row.nRangeColor);
    if (nSteps & STEP_SEQUENCE)
        pSprite->SetSequence(CGameAnimationType::SEQ_DIE);
    // Worked out from the effect's source point, so the spray follows where the death came from.
    const SHORT nFacing = pSprite->GetDirectionToPoint(POINT{m_sourceX, m_sourceY});
    if (nSteps & STEP_SPRAY)
        pSprite->PlayDamageVisual(nFacing, DEATH_SPRAY_SIZE);
    if (nSteps & STEP_GORE_OR_SPRAY) {
        const BYTE nGoreType = pSprite->m_animation != nullptr ? pSprite->m_animation->GetGoreType() : DEATH_NO_GORE;
        // An animation without gore pieces, or no animation at all, falls back to the plain spray
        // and leaves bGore FALSE, so LieDown throws nothing.
        if (nGoreType == DEATH_NO_GORE) {
            pSprite->PlayDamageVisual(nFacing, DEATH_SPRAY_SIZE);
        } else {
            PlaySound(CResRef("GORE"), pSprite);
            bGore = TRUE;
        }
    }
    if (nSteps & STEP_BURNING)
        pSprite->m_timedObjects.Add(new CBurningDeathEvent);
    if (nSteps & STEP_ELECTRIC)
        pSprite->m_timedObjects.Add(new CElectricDeathEvent);
    if (nSteps & STEP_SHATTER) {
        PlaySound(CResRef("SHATTER"), pSprite);
        DeathPieces(pSprite, row.nPiecesColor, POINT{m_sourceX, m_sourceY});
    }
    bAction = (nSteps & STEP_ACTION) != 0;
    // Undoes the flag set in ApplyEffect. FALSE makes the caller skip LieDown, but items are still
    // dropped and the creature is still released.
    if (nSteps & STEP_STAYS_UP) {
        pSprite->m_bHandleDeath = FALSE;
        return FALSE;
    }
    return TRUE;
}

// Called only after ApplyKind, whose hit points it tests.
void CGameEffectDeath::LieDown(CGameSprite* pSprite, BYTE nGore, BOOL bAction)
{
    if (pSprite->GetVertListType() == DEATH_VERTICAL_LIST_1)
        pSprite->m_derivedStats.m_generalState |= DEATH_STATE_ASLEEP;
    pSprite->MoveToBackList();
    // Both gory rows set exactly -10, so the comparison must include equality; a strict one would
    // stop all pieces.
    if (nGore != DEATH_GORE_NONE && pSprite->m_nHitPoints <= DEATH_GORE_HIT_POINTS) {
        if (nGore == DEATH_GORE_BURST)
            pSprite->BurstIntoChunks(DEATH_GORE_PIECES);
        else
            pSprite->SprayGore(DEATH_GORE_PIECES);
    }
    // Kinds 0x200 and 0x400 are the ones that ask for this action.
    if (bAction)
        QueueMessageOrDrop(new CMessageAddAction(CScriptAction(DEATH_ACTION_AFTER, 0), pSprite->GetId(),
                                                 pSprite->GetId()));
}

// Stops what the creature was doing: AI, current action, path and pending search. Its base morale
// is then set to 10 and its summons entries are dropped, in the local table as well as by message.
void CGameEffectDeath::ReleaseCreature(CGameSprite* pSprite, BOOL bLocal)
{
    COrvGame* pGame = ::Game();
    const LONG nId = pSprite->GetId();
    pSprite->ClearAI(FALSE);
    pSprite->SetCurrentAction(CScriptAction());
    pSprite->ClearPath();
    pSprite->CancelSearchRequest();
    pGame->RefreshPortrait(pGame->GetPartySlot(nId), TRUE);
    if (bLocal)
        pSprite->m_bRecordRefresh = TRUE;
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, DEATH_MORALE);
    CSummonTable& summons = CSummonTable::GetInstance();
    summons.Unsummon(pSprite);
    summons.RemoveCreature(nId);
    QueueMessageOrDrop(new CMessageUnsummon(nId, nId, nId));
    QueueMessageOrDrop(new CMessageRemoveSummon(nId, nId, nId));
}

// Without a source (-1) the creature's scripts get only trigger 37. With one, the source gets
// trigger 75 as well, carrying the victim's type and the number at base offset 0x14.
void CGameEffectDeath::OnAddSpecific(CGameSprite* pSprite)
{
    const LONG nId = pSprite->GetId();
    if (m_sourceId == -1) {
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(DEATH_TRIGGER_DIED, 0), nId, nId));
        return;
    }
    // Keeps a kill from being counted twice. A creature turned to stone has 0x80 set, so the
    // second death queued for it sends no further trigger 75, only 37.
    if ((pSprite->m_baseStats.GetStateFlags() & (DEATH_STATE_DEAD | DEATH_STATE_STONE | DEATH_STATE_FROZEN)) == 0)
        QueueMessageOrDrop(new CMessageAddTrigger(
                    CScriptTrigger(DEATH_TRIGGER_KILLED, pSprite->GetAIType(),
                                   (LONG)pSprite->m_baseStats.U32(DEATH_BASE_KILL_VALUE)),
                    m_sourceId, nId));
    QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(DEATH_TRIGGER_DIED, 0), nId, m_sourceId));
}

void CGameEffectDeath::DisplayFeedback(CGameSprite* pSprite)
{
    if ((pSprite->m_baseStats.GetStateFlags() & (DEATH_STATE_DEAD | DEATH_STATE_STONE | DEATH_STATE_FROZEN)) != 0 ||
        m_param1 == 1)
        return;
    CGameEffect::DisplayFeedback(pSprite);
}
