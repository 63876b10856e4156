// Facing, sequences and path requests. The facing rule works on the square grid (rows
// stretched by 4/3) with integer tests only; a sequence change carries its sounds and the
// facing rounding; path requests go to the game's search queues under its search lock, and
// a request once queued is only ever marked stale, never deleted, from here.
#include "Tarsen/creatures/CGameSprite.h"

#include <cmath>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/rules/CItem.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

// Negative means a random roll; zero or more replaces the roll in RollAttackSequence, giving a
// predictable attack.
int CGameSprite::s_nAttackRoll = -1;

namespace {

constexpr double CGAMESPRITE_PI = 3.1415926535;
constexpr DWORD CGAMESPRITE_STATE_SILENT = 0x1000; // no armour, loop or footstep sounds
constexpr int CGAMESPRITE_ABILITY_TYPE_RANGED = 2;
// A byte offset into the ability.
constexpr int CGAMESPRITE_ABILITY_ATTACK_TYPES = 0x2c; // three 16-bit percentages
constexpr WORD CGAMESPRITE_MESSAGE_KIND_PEERS = 3;

// Steps 0..4 away from the vertical within a quadrant, by slope, without division.
int QuadrantSteps(LONG dx, LONG dy)
{
    if (27 * dy <= 6 * dx)
        return 4;
    if (27 * dy <= 16 * dx)
        return 3;
    if (24 * dy <= 38 * dx)
        return 2;
    if (7 * dy <= 38 * dx)
        return 1;
    return 0;
}

// Multiplies in 64 bits so that a large row cannot overflow, then truncates toward zero: 300
// becomes 400 and 10 becomes 13.
LONG StretchRow(LONG y)
{
    return (LONG)(((int64_t)y * 4) / 3);
}

} // namespace

// Numbers sixteen directions: 0 is toward larger y, 4 toward smaller x, 8 toward smaller y, 12
// toward larger x. It does not stretch rows itself, so map points must be stretched by the caller.
SHORT CGameSprite::GetDirection(const POINT& ptFrom, const POINT& ptTo)
{
    if (ptFrom.x == ptTo.x && ptFrom.y == ptTo.y)
        return 0;
    // Wide enough for any coordinates a caller can hand over: the products stay in range.
    const LONG dy = std::abs(std::clamp<LONG>(ptTo.y - ptFrom.y, -(1 << 24), 1 << 24));
    // With the limit of 2^24 the largest product in QuadrantSteps is 38 * 2^24 = 637,534,208,
    // within 32 bits.
    const LONG dx = std::abs(std::clamp<LONG>(ptTo.x - ptFrom.x, -(1 << 24), 1 << 24));
    const int n = QuadrantSteps(dx, dy);
    const bool bBelow = ptTo.y >= ptFrom.y;
    const bool bRight = ptTo.x >= ptFrom.x;
    // Only this quadrant can reach 16: straight down has n = 0, so 12 + 4 wraps to 0.
    if (bBelow)
        return (SHORT)(bRight ? (12 + (4 - n)) % 16 : 4 - (4 - n));
    return (SHORT)(bRight ? 12 - (4 - n) : 4 + (4 - n));
}

// A creature already at the point keeps the direction it is turning to. Stretching matters to the
// result: from (0,0) to (100,50) the row becomes 66, giving 14, where unstretched rows would give
// 13.
SHORT CGameSprite::GetDirectionToPoint(const POINT& pt) const
{
    if (pt.x == m_pos.x && pt.y == m_pos.y)
        return m_nNewDirection;
    return GetDirection(POINT{m_pos.x, StretchRow(m_pos.y)}, POINT{pt.x, StretchRow(pt.y)});
}

// Turns at once. The mask wraps values, so 16 becomes 0 and -1 becomes 15, and setting both fields
// leaves no turn pending.
void CGameSprite::SetDirection(SHORT nDirection)
{
    nDirection &= 15;
    m_nDirection = m_nNewDirection = nDirection;
    if (m_animation != nullptr)
        m_animation->SetDirection((WORD)nDirection);
}

// Only records the turn: target, step sign and pause. Unlike SetDirection it does not wrap its
// argument, so pass 0 to 15.
void CGameSprite::SetTargetDirection(SHORT nDirection)
{
    m_nNewDirection = nDirection;
    const int nDiff = nDirection - m_nDirection;
    m_nTurnStep = nDiff > 0 ? 1 : -1;
    // Reverses the step when the other way round is shorter. From 14 to 2 the difference is -12,
    // so the step becomes +1 and passes 15, 0 and 1. Exact half turns go by +1 whichever sign the
    // difference has.
    if (nDiff > 8 || nDiff <= -8)
        m_nTurnStep = (SHORT)-m_nTurnStep;
    m_nTurnPause = std::abs(nDiff) == 8 ? 4 : 0;
    if (m_nSequence == CGameAnimationType::SEQ_WALK && m_bBackStep) {
        // A half turn while stepping backward sets the target to the opposite side, which is the
        // present facing: facing 4 and asked for 12, it stays at 4. Another turn of any size ends
        // the back step.
        if (std::abs(nDiff) == 8) {
            m_nNewDirection = (SHORT)((nDirection + 8) % 16);
            m_nTurnStep = (SHORT)-m_nTurnStep;
        } else {
            m_bBackStep = FALSE;
        }
    }
}

void CGameSprite::SetTargetDirectionToPoint(const POINT& pt)
{
    SetTargetDirection(GetDirectionToPoint(pt));
}

// Places the last position one move step behind the current facing. Rows move three quarters as
// far as columns: with scale 8 and direction 2, x grows by 8 and y drops by 6. Without an
// animation it equals the current position.
void CGameSprite::UpdateLastPosition()
{
    const LONG s = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
    const SHORT d = m_nDirection;
    m_lastPosition = m_pos;
    if (d >= 2 && d <= 7)
        m_lastPosition.x += s;
    else if (d >= 10 && d <= 15)
        m_lastPosition.x -= s;
    if (d <= 3 || d >= 14)
        m_lastPosition.y += -(3 * s) / 4;
    else if (d >= 6 && d <= 11)
        m_lastPosition.y += (3 * s) / 4;
}

WORD CGameSprite::GetIdleSequence() const
{
    const COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame != nullptr && pGame->IsAreaAlert(m_pArea))
        return CGameAnimationType::SEQ_READY;
    return CGameAnimationType::SEQ_TURN;
}

void CGameSprite::SetIdleSequence()
{
    const WORD nIdle = GetIdleSequence();
    // Asks again when the animation has run out, so that the idle sequence starts over;
    // SetSequence lets such a repeat through for the idle sequence alone.
    if (m_nSequence != nIdle || (m_animation != nullptr && m_animation->IsEndOfSequence()))
        SetSequence(nIdle);
}

void CGameSprite::SetSequence(WORD nSequence)
{
    // A figure with no move scale cannot walk, so the request is dropped before it changes sound
    // or direction.
    if (nSequence == CGameAnimationType::SEQ_WALK && m_animation != nullptr && m_animation->GetMoveScale() == 0)
        return;
    if (nSequence == m_nSequence && nSequence != GetIdleSequence())
        return;
    const BOOL bSilent = (m_derivedStateFlags & CGAMESPRITE_STATE_SILENT) != 0 || !FootstepsHeard();
    if (!bSilent && nSequence != m_nSequence && IsInViewedArea() && m_animation != nullptr)
        PlayPositionalSound(m_walkingSounds[0], m_animation->GetArmorSound(), FALSE);
    // The silent case calls this even when the sequence stays the same, since that call is what
    // stops a loop already running.
    if (bSilent || (nSequence != m_nSequence && m_pArea != nullptr))
        UpdateMoveSound(nSequence);
    // Sequences other than walking use only even directions, so 7 becomes 6; walking keeps all
    // sixteen.
    const SHORT nRounded = nSequence == CGameAnimationType::SEQ_WALK ? m_nDirection : (SHORT)(m_nDirection & ~1);
    switch (nSequence) {
    case CGameAnimationType::SEQ_ATTACK:
        // SEQ_ATTACK is a request, not a final sequence: the weapon in hand decides what is
        // played. The sounds above were still chosen by the request.
        nSequence = RollAttackSequence();
        break;
    case CGameAnimationType::SEQ_DAMAGE:
        m_nDamageFlash = 128;
        m_nDamagePulse = 128;
        m_bDamagePulsePending = TRUE;
        break;
    case CGameAnimationType::SEQ_TWITCH:
        m_nAnimationHold = 0;
        break;
    default:
        break;
    }
    // A sleeping figure told to die keeps its sleep sequence, though the direction below is still
    // rounded.
    if (!(nSequence == CGameAnimationType::SEQ_DIE && m_nSequence == CGameAnimationType::SEQ_SLEEP)) {
        m_nRequestedSequence = nSequence;
        // The animation may answer with another sequence than the one asked for, so request and
        // result are stored separately.
        m_nSequence = m_animation != nullptr ? m_animation->SetSequence(nSequence) : nSequence;
    }
    // Must be tested before m_nDirection changes. With no turn pending the target is rounded along
    // with the facing; otherwise the rounding itself would look like a turn still to make.
    if (m_nNewDirection == m_nDirection)
        m_nNewDirection = nRounded;
    m_nDirection = nRounded;
}

// An attack always counts as available because SetSequence resolves it to a concrete sequence.
BOOL CGameSprite::HasSequence(WORD nSequence) const
{
    if (nSequence == CGameAnimationType::SEQ_ATTACK)
        return TRUE;
    if (m_animation != nullptr)
        return m_animation->HasSequence(nSequence);
    return nSequence != CGameAnimationType::SEQ_INVALID && nSequence <= CGameAnimationType::SEQ_SLEEP;
}

// Ranged abilities shoot; others draw one of three attack types by percentage. Without an ability,
// or when the percentages do not reach the roll, the idle sequence is returned.
WORD CGameSprite::RollAttackSequence()
{
    CItem* pItem = m_equipment.m_items[m_equipment.m_selectedWeapon];
    const BYTE* pAbility = nullptr;
    BOOL bDemanded = FALSE;
    if (pItem != nullptr && pItem->Demand()) {
        bDemanded = TRUE;
        pAbility = pItem->GetAbility(m_equipment.m_selectedWeaponAbility);
    }
    // An empty selection falls back to the fist for later calls; this call still returns the idle
    // sequence.
    if (pItem == nullptr)
        m_equipment.m_selectedWeapon = CGameSpriteEquipment::SLOT_FIST;
    WORD nResult = GetIdleSequence();
    if (pAbility != nullptr && pAbility[0] == CGAMESPRITE_ABILITY_TYPE_RANGED) {
        nResult = CGameAnimationType::SEQ_SHOOT;
    } else if (pAbility != nullptr) {
        const int nRoll = s_nAttackRoll >= 0 ? s_nAttackRoll : (int)(CrtRand() % 100) + 1;
        int nSum = 0;
        for (int i = 0; i < 3; ++i) {
            const int nPercent = pAbility[CGAMESPRITE_ABILITY_ATTACK_TYPES + 2 * i] |
                                 (pAbility[CGAMESPRITE_ABILITY_ATTACK_TYPES + 2 * i + 1] << 8);
            nSum += nPercent;
            // Percentages add up until they reach the roll. With 50, 0, 50 a roll of 40 picks the
            // first type and 51 the third. The zero test matters for a preset roll of 0, which an
            // empty first entry would otherwise satisfy.
            if (nPercent != 0 && nSum >= nRoll) {
                nResult = (WORD)(CGameAnimationType::SEQ_SLASH + i);
                break;
            }
        }
    }
    if (bDemanded)
        pItem->Release();
    return nResult;
}

// Stops the loop for the listed sequences, walking included. For others it starts the loop only if
// none is playing, so a sequence change does not restart it.
void CGameSprite::UpdateMoveSound(WORD nSequence)
{
    if ((m_derivedStateFlags & CGAMESPRITE_STATE_SILENT) != 0 || !FootstepsHeard()) {
        m_ambientSound.Stop();
        return;
    }
    switch (nSequence) {
    case CGameAnimationType::SEQ_DIE:
    case CGameAnimationType::SEQ_SLEEP:
    case CGameAnimationType::SEQ_TWITCH:
    case CGameAnimationType::SEQ_WALK:
    case CGameAnimationType::SEQ_AWAKE:
        m_ambientSound.Stop();
        break;
    default:
        if (!m_ambientSound.IsSoundPlaying() && m_animation != nullptr)
            PlayPositionalSound(m_ambientSound, m_animation->GetMoveSound(), TRUE);
        break;
    }
}

BOOL CGameSprite::FootstepsHeard() const
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return TRUE;
    // The option silences party members only; a creature without a party slot is heard regardless.
    return pGame->m_cOptions.m_bFootsteps != 0 || pGame->GetPartySlot(m_id) == -1;
}

BOOL CGameSprite::IsInViewedArea() const
{
    COrvGame* pGame = Game();
    return pGame != nullptr && m_pArea != nullptr && pGame->GetVisibleArea() == m_pArea;
}

// Falls with the square of the distance, measured in units of 16 by 12, from 99 at the listener to
// 0 at 80 units (80 squared is 6400). At 640 across, 40 units, it is 99 - 24 = 75. Beyond 80 units
// the value is negative and is held at 0, as it would wrap in a BYTE.
BYTE CGameSprite::GetSoundPriority() const
{
    int x = 0, y = 0, z = 0;
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->cSoundMixer.GetListenPosition(x, y, z);
    const int64_t dx = (int64_t)x - m_pos.x;
    const int64_t dy = (int64_t)y - m_pos.y;
    const int64_t nPriority = 99 - 99 * (dx * dx / 256 + dy * dy / 144) / 6400;
    return (BYTE)std::max<int64_t>(0, nPriority);
}

// Stops the old sound before looking at the name, so an empty name serves to silence it. Looping
// sounds get no distance priority.
void CGameSprite::PlayPositionalSound(CSound& sound, const CString& sName, BOOL bLooping)
{
    sound.Stop();
    if (sName.IsEmpty())
        return;
    sound.SetResRef(CResRef(sName));
    if (bLooping)
        sound.SetLooping(TRUE);
    else
        sound.SetPriority(GetSoundPriority());
    sound.PlayAtPosition(m_pos.x, m_pos.y, m_posZ, FALSE);
}

// Sends only in an open session and for a creature controlled here, so machines do not report each
// other's creatures.
void CGameSprite::SendSequenceToPeers()
{
    COrvGame* pGame = Game();
    if (g_pTarsenSarnic == nullptr || pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        !IsLocallyControlled())
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.SendByCommType(new CMessageSetSequence(m_id, m_id), FALSE,
                                                          CGAMESPRITE_MESSAGE_KIND_PEERS);
}

// The old path and request go first, so a goal that cannot be searched leaves the creature with
// neither. On success it idles while the search is pending.
void CGameSprite::SearchPathTo(const POINT& ptGoal, BOOL bStagger)
{
    m_bPathSearchFailed = FALSE;
    ClearPath();
    CancelSearchRequest();
    SendSequenceToPeers();
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    CSearchRequest* pRequest = new (std::nothrow) CSearchRequest;
    if (pRequest == nullptr)
        return;
    // A flying figure pays the air's costs, not the ground's.
    const BOOL bFlying = m_animation != nullptr && m_animation->GetListType() == 2;
    pRequest->m_pSearchBitmap = &m_pArea->m_search;
    memcpy(pRequest->m_terrainTable, bFlying ? m_flightTerrainTable : m_terrainTable, sizeof(m_terrainTable));
    pRequest->m_checkRequester = bFlying ? 0 : 1;
    pRequest->m_smooth = m_animation != nullptr ? (DWORD)m_animation->GetPathSmooth() : 0;
    pRequest->m_requesterId = m_id;
    // Not yet submitted, so the request still belongs to this method and can be deleted. After
    // Submit the queues may hold it and it must not be.
    if (!pRequest->SetGoalPoints(&ptGoal, 1) || pRequest->m_nGoalPoints != 1) {
        delete pRequest;
        return;
    }
    m_currentSearchRequest = pRequest;
    pRequest->Submit(*pGame, bStagger ? 1 : 0, 0);
    SetIdleSequence();
}

// Queues a request the caller has already filled in. A background search keeps the present path,
// so the creature can follow it until the answer arrives.
void CGameSprite::SubmitSearchRequest(CSearchRequest* pRequest, BOOL bStagger, BOOL bBackground)
{
    m_bPathSearchFailed = FALSE;
    SendSequenceToPeers();
    if (!bBackground)
        ClearPath();
    // Submitting the current request again must not cancel it first.
    if (pRequest != m_currentSearchRequest)
        CancelSearchRequest();
    m_currentSearchRequest = pRequest;
    if (COrvGame* pGame = Game())
        pRequest->Submit(*pGame, bStagger ? 1 : 0, bBackground ? 1 : 0);
    SetIdleSequence();
}

// Prepares a walk of nDistance straight ahead when nQuarterTurns is 0, otherwise along an arc of
// that radius. nSense picks the side on which the centre lies.
void CGameSprite::StartArcWalk(BYTE nQuarterTurns, signed char nSense, SHORT nDistance)
{
    m_bPathSearchFailed = FALSE;
    ClearPath();
    CancelSearchRequest();
    m_nScriptedMoveDistance = nDistance;
    m_nScriptedMoveArc = nSense;
    m_fScriptedMoveStep = 0;
    m_lastPosition = m_pos;
    m_bBackStep = FALSE;
    m_bTurnInPlace = FALSE;
    SetSequence(CGameAnimationType::SEQ_WALK);
    const int nScale = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
    if (nScale == 0) {
        // A figure that cannot move has no steps to take.
        m_fScriptedMoveSteps = 0;
        return;
    }
    if (nQuarterTurns == 0) {
        m_nScriptedMoveArc = 0;
        // Whole steps only, by integer division: 100 at scale 8 gives 12.
        m_fScriptedMoveSteps = nDistance / nScale;
        return;
    }
    // Arc length over step length: a quarter turn is radius times pi/2, so radius 64 at scale 8
    // takes about 12.57 steps.
    m_fScriptedMoveSteps = nDistance * nQuarterTurns * CGAMESPRITE_PI / nScale / 2;
    // Rounds the facing to the nearest quarter: 3 becomes 4, and 14 becomes 16, which wraps to 0.
    const int k = (4 * ((m_nDirection + 2) / 4)) % 16;
    const LONG r = nSense * nDistance;
    // From here m_lastPosition holds the centre of the arc, not a former position. Rows again use
    // three quarters of the radius.
    switch (k) {
    case 0: m_lastPosition.x += r; break;
    case 4: m_lastPosition.y += (3 * r) / 4; break;
    case 8: m_lastPosition.x -= r; break;
    case 12: m_lastPosition.y += -(3 * r) / 4; break;
    default: SN_ASSERT(FALSE, "FALSE"); break;
    }
    // The figure's place on the circle as seen from the centre. Facing 0 with sense 1, the centre
    // lies at larger x and the angle is pi, the side of smaller x. For sense -1 the centre is on
    // the other side, hence the extra half circle.
    m_fScriptedMoveAngle = (8 - m_nDirection) * CGAMESPRITE_PI / 8;
    if (nSense == -1)
        m_fScriptedMoveAngle += CGAMESPRITE_PI;
}
