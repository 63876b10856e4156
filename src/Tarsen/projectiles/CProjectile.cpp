// The projectile base: carrying, delivery and removal. Everything runs on the update thread;
// objects are reached by id and released before a function returns. A projectile deletes
// itself (arrival, removal, a skip of game time); inside an area's pass the object table keeps
// its id until the pass is over, so the pass that holds it never touches freed memory.
#include "Tarsen/projectiles/CProjectile.h"

#include <algorithm>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/areas/CVisualEffectObject.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddEffects.h"
#include "Tarsen/messages/CMessageProjectileVisual.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CParticle.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// GetSourceHeight falls back on this for a creature whose m_animation is null; a source that is no
// creature gets CPROJECTILE_OBJECT_HEIGHT instead.
constexpr LONG DEFAULT_LAUNCH_HEIGHT = 35; // a creature without an animation

// Null when the program object or its game is absent; the callers here test the result before they
// use the object table.
COrvGame* ProjectileGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Leaves the area and the table, then is deleted; the deletion waits for the end of a pass.
void RemoveFromGame(CGameObject* pObject)
{
    pObject->CGameObject::RemoveFromArea();
    COrvGame* pGame = ProjectileGame();
    const LONG nId = pObject->GetId();
    if (pGame == nullptr || nId == -1 || pGame->DeferDelete(nId))
        return;
    // The memory is freed only once the table has given up the id; deleting after a failed call
    // would leave the table holding a dead pointer.
    if (pGame->GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH) == CGameObjectArray::SUCCESS)
        delete pObject;
}

} // namespace

int CProjectile::s_nCreated = 0;

namespace {

constexpr WORD CPROJECTILE_TRAIL_EMISSIONS = 25;

} // namespace

CProjectile::CProjectile()
{
    // The object type does not mark a projectile; IsProjectile does, and TellCallerArrived asks it
    // before casting.
    m_objectType = TYPE_NONE;
}

CProjectile::~CProjectile()
{
    m_sound.Stop();
}

BOOL CProjectile::IsKnownId(WORD nId)
{
    // Both ends of the catalogue count, while the bound for visual effects does not: 1, 386 and
    // 4097 are known; 0, 387 and 4096 are not.
    return (nId >= CPROJECTILE_FIRST_ID && nId <= CPROJECTILE_LAST_ID) || nId > CPROJECTILE_LAST_VISUAL_GAP;
}

void CProjectile::AddEffect(CGameEffect* pEffect)
{
    if (pEffect == nullptr)
        return;
    // The type is copied at this moment, so m_projectileType must be set before effects are added;
    // a later change does not reach those already carried.
    pEffect->m_projectile = m_projectileType;
    m_aEffects.emplace_back(pEffect);
}

BOOL CProjectile::AddEffectIfHost(CGameEffect* pEffect)
{
    // No program object counts as no session, so the effect is taken. Only a machine in an open
    // session that it does not host refuses.
    const CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    if (pNetwork != nullptr && pNetwork->GetSessionOpen() && !pNetwork->GetSessionHosting())
        return FALSE;
    AddEffect(pEffect);
    // A null effect also answers FALSE, though there is then nothing for the caller to delete.
    return pEffect != nullptr;
}

void CProjectile::ClearEffects()
{
    m_aEffects.clear();
}

LONG CProjectile::GetSourceHeight(CGameObject* pSource)
{
    if (m_bUseSourceHeight == 0)
        return 0;
    if (pSource == nullptr || pSource->GetObjectType() != TYPE_SPRITE)
        return CPROJECTILE_OBJECT_HEIGHT;
    CGameSprite* pSprite = static_cast<CGameSprite*>(pSource);
    return pSprite->m_animation != nullptr ? pSprite->m_animation->GetLaunchHeight() : DEFAULT_LAUNCH_HEIGHT;
}

int64_t CProjectile::GroundDistance(LONG dx, LONG dy)
{
    // Both products are formed before the division by 9, so the row term loses less than one unit.
    // For dx 3 and dy 3 the sum is 9 + 144 / 9 = 25, a ground distance of 5.
    return (int64_t)dx * dx + 16 * (int64_t)dy * dy / 9;
}

// The cast is unchecked: the caller must already know that the target is a creature, as
// BeginLaunch does from its object type.
RECT CProjectile::TargetFrame(CGameObject* pTarget)
{
    RECT rFrame{0, 0, 64, 64};
    CGameSprite* pSprite = static_cast<CGameSprite*>(pTarget);
    if (pSprite->m_animation == nullptr)
        return rFrame;
    // The reference point is needed by the call but dropped afterwards; only the rectangle is
    // returned.
    POINT ptReference{32, 50};
    pSprite->m_animation->GetCurrentFrameRect(rFrame, ptReference, 0);
    return rFrame;
}

BOOL CProjectile::BeginLaunch(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, CLaunchEnds& ends)
{
    // These three are stored before any check, so they are set even when the launch then fails.
    // PlaySound depends on the area kept here.
    m_targetId = nTargetId;
    m_sourceId = nSourceId;
    m_pProjectileArea = pArea;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pArea == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Defaults for a flight to a bare point; a target object overwrites the point, and only a
    // creature overwrites the frame.
    ends.ptTarget = POINT{x, y};
    ends.bTargetSprite = FALSE;
    ends.rTargetFrame = RECT{0, 0, 64, 64};
    if (nTargetId != -1) {
        CGameObject* pTarget = nullptr;
        if (objects.GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) !=
            CGameObjectArray::SUCCESS)
            return FALSE;
        ends.ptTarget = pTarget->m_pos;
        ends.bTargetSprite = pTarget->GetObjectType() == TYPE_SPRITE;
        // The frame is the update thread's, which this is: the share is enough to read it.
        if (ends.bTargetSprite)
            ends.rTargetFrame = TargetFrame(pTarget);
        // The target's share is given back before the source is asked for, so this method does not
        // hold both objects at once.
        objects.FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    CGameObject* pSource = nullptr;
    if (objects.GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) != CGameObjectArray::SUCCESS)
        return FALSE;
    ends.nSourceHeight = GetSourceHeight(pSource);
    ends.ptSource = pSource->m_pos;
    ends.bSourceSprite = pSource->GetObjectType() == TYPE_SPRITE;
    objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);

    constexpr LONG nCellWidth = 16, nCellHeight = 12; // the search map's cells
    // The source's position goes in first because GetLaunchPoint leaves the point alone when it
    // cannot get the object. It takes its own share, the one above being already freed.
    ends.ptLaunch = ends.ptSource;
    GetLaunchPoint(nSourceId, ends.ptLaunch, TRUE);
    const int64_t nCellsX = ends.ptLaunch.x / nCellWidth - ends.ptTarget.x / nCellWidth;
    const int64_t nCellsY = ends.ptLaunch.y / nCellHeight - ends.ptTarget.y / nCellHeight;
    // The limit is on the squared distance in cells, so 2 means the same cell or one of its eight
    // neighbours. A hand at (100, 60) is in cell (6, 5) and a target at (120, 75) in (7, 6): 1 + 1
    // = 2, and the flight starts at the source's own position. Two cells apart in a row gives 4
    // and keeps the hand. The distance is taken from the moved launch point, not from the source.
    if (ends.bSourceSprite && nCellsX * nCellsX + nCellsY * nCellsY <= 2)
        ends.ptLaunch = ends.ptSource;
    return TRUE;
}

SHORT CProjectile::GetDirection(LONG x, LONG y) const
{
    // Both ends are stretched alike, as in AimSteps, so the facing matches the line of flight: 30
    // rows count as 40 ground pixels.
    return CGameSprite::GetDirection(POINT{m_pos.x, m_pos.y * 4 / 3}, POINT{x, y * 4 / 3});
}

void CProjectile::PlaySound(const CResRef& sound, BOOL bLoop, BOOL bFireForget)
{
    // There is one m_sound for travel and arrival, so the old sound ends first, even when the new
    // name is empty.
    m_sound.Stop();
    if (sound.IsEmpty())
        return;
    m_sound.SetResRef(sound);
    if (bLoop)
        m_sound.SetLooping(TRUE);
    if (bFireForget)
        m_sound.SetFireForget(TRUE);
    // The area pointer goes along with the channel, so m_pProjectileArea has to be set by
    // BeginLaunch or AimPicture before a sound is played.
    m_sound.SetChannel(CPROJECTILE_SOUND_CHANNEL, (intptr_t)m_pProjectileArea);
    m_sound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
}

BOOL CProjectile::ReadSource(LONG nSourceId, POINT& ptSource, CGameArea** ppArea, LONG* pnHeight)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pSource = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pSource) != CGameObjectArray::SUCCESS)
        return FALSE;
    // The out values are written only after the share is obtained; on FALSE the caller's variables
    // keep what they held.
    ptSource = pSource->m_pos;
    if (ppArea != nullptr)
        *ppArea = pSource->GetArea();
    if (pnHeight != nullptr)
        *pnHeight = GetSourceHeight(pSource);
    pGame->GetObjectArray().FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

void CProjectile::GetLaunchPoint(LONG nObjectId, POINT& pt, BOOL bFromHand)
{
    COrvGame* pGame = ProjectileGame();
    CGameObject* pObject = nullptr;
    // Unlike the waiting calls elsewhere in this class, this one asks for the share with GetShare;
    // a failure leaves pt to the caller's preset.
    if (pGame == nullptr || pGame->GetObjectArray().GetShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject,
                                                             -1) != CGameObjectArray::SUCCESS)
        return;
    const BYTE nType = pObject->GetObjectType();
    switch (nType) {
    case TYPE_TRIGGER:
        pt = static_cast<CGameTrigger*>(pObject)->m_ptTrapLaunch;
        break;
    case TYPE_TILED: {
        CString sLine;
        sLine.Format("CProjectile::GetLaunchPoint: object %d is a tiled object, which launches nothing", nObjectId);
        SnReport(__LINE__, __FILE__, sLine.GetString());
        // This early return skips the release at the end of the method, so it gives the share back
        // itself.
        pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    case TYPE_CONTAINER:
    case TYPE_DOOR:
        // A trapped box or door launches from the point its record names.
        if (const CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject))
            pt = pContainer->GetLaunchPoint();
        else if (const CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject))
            pt = pDoor->GetLaunchPoint();
        else
            pt = pObject->m_pos;
        break;
    default:
        pt = pObject->m_pos;
        break;
    }
    if (bFromHand && nType == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        const RECT* pBox = pSprite->m_animation != nullptr ? pSprite->m_animation->GetBoundingBox() : nullptr;
        const int64_t w = pBox != nullptr ? pBox->right : 0;
        const int64_t h = pBox != nullptr ? pBox->bottom : 0;
        // Wide boxes overflow 16 bits: the diagonal is taken in 64 bits, none for an empty box.
        const int64_t nSquares = w * w + h * h;
        // This is w * h divided by the box's diagonal. A box of 30 by 40 gives 900 * 1600 / 2500 =
        // 576, whose root is 24, so a diagonal facing moves the point 48 pixels along each axis.
        const LONG r = nSquares == 0 ? 0 : (LONG)std::sqrt((double)((w * w) * (h * h) / nSquares));
        const SHORT nFacing = pSprite->m_nDirection;
        // By now pt holds the creature's position; a facing out of range only skips the move
        // outward.
        if (nFacing < 0 || nFacing > 15) {
            SnReport(__LINE__, __FILE__, "CProjectile::GetLaunchPoint: a facing above 15 moves no launch point");
        } else {
            // Sixteen facings fold into eight directions, two to each: 0 and 1 move down the
            // screen, 4 and 5 left, 8 and 9 up, 12 and 13 right, with the diagonals between.
            switch (nFacing / 2) {
            case 0: pt.y += (LONG)(h >> 1); break;
            case 1: pt.x -= 2 * r; pt.y += 2 * r; break;
            case 2: pt.x -= (LONG)(2 * w); pt.y += 1; break;
            case 3: pt.x -= 2 * r; pt.y -= 2 * r; break;
            case 4: pt.y -= (LONG)(2 * h); break;
            case 5: pt.x += 2 * r; pt.y -= 2 * r; break;
            case 6: pt.x += (LONG)(2 * w); pt.y += 1; break;
            default: pt.x += 2 * r; pt.y += 2 * r; break;
            }
        }
    }
    pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Two separate immunities: the type list is asked first and is enough alone, then the spell level.
// DeliverEffects calls this while it holds a share of the creature.
BOOL CProjectile::IsTargetShielded(CGameSprite* pSprite) const
{
    const CDerivedStats& stats = pSprite->m_derivedStats;
    if (stats.m_cImmunitiesProjectile.OnList(m_projectileType))
        return TRUE;
    // Only the low byte counts, so a stored 259 is tested as level 3. The comparison with 9 also
    // keeps the index into the level values within 0 to 8.
    const BYTE nLevel = (BYTE)(m_nSpellLevel & 0xFF);
    return nLevel < 9 && stats.m_cImmunitiesSpellLevel.m_aValues[nLevel] != 0;
}

BOOL CProjectile::CompressTime(DWORD nDeltaTime)
{
    SN_ASSERT(nDeltaTime > (DWORD)CTimerWorld::TIMESCALE_MSEC_PER_SEC * CTimerWorld::TIMESCALE_SEC_PER_MIN,
              "deltaTime > (DWORD)CTimerWorld::TIMESCALE_MSEC_PER_SEC*CTimerWorld::TIMESCALE_SEC_PER_MIN");
    // Leaving the area first: a deleted projectile must not stay in its drawing list.
    RemoveSelf();
    // A constant, because RemoveSelf may already have freed this object and no member can be read.
    return FALSE;
}

void CProjectile::Fire(CGameArea*, LONG, LONG, LONG, LONG, LONG, LONG) {}

// Without a game nothing is delivered and the projectile stays. Otherwise RemoveSelf comes last,
// since the object may be gone when it returns; a caller must not touch the projectile after this.
void CProjectile::OnArrival()
{
    if (ProjectileGame() == nullptr)
        return;
    ArriveInPlace();
    RemoveSelf();
}

void CProjectile::ArriveInPlace()
{
    COrvGame* pGame = ProjectileGame();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // A caller that is gone stays gone: waiting for it would keep the projectile for ever.
    if (m_callerId != -1 && !TellCallerArrived(objects))
        m_callerId = -1;
    // PlaySound also ends the travel sound here. The arrival sound is started fire-and-forget, as
    // OnArrival goes on to remove the object that holds m_sound.
    PlaySound(m_arrivalSound, m_bArrivalLoop, TRUE);
    RemoveCompanion();
    DeliverEffects();
}

void CProjectile::RemoveCompanion()
{
    COrvGame* pGame = ProjectileGame();
    if (m_companionId == -1 || pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pCompanion = nullptr;
    const LONG nCompanion = m_companionId;
    // The id is cleared before the removal, so a second call does nothing. That happens on every
    // ordinary arrival: ArriveInPlace removes the companion and RemoveSelf asks again.
    m_companionId = -1;
    if (objects.GetDenyWaiting(nCompanion, CGameObjectArray::THREAD_ASYNCH, &pCompanion) ==
        CGameObjectArray::SUCCESS) {
        // The hold is given back before RemoveFromGame asks the table to delete the same id.
        objects.FreeDeny(nCompanion, CGameObjectArray::THREAD_ASYNCH, -1);
        RemoveFromGame(pCompanion);
    }
}

LONG CProjectile::CreateVisualEffect(const CString& sName, CGameArea* pArea, const POINT& pt, LONG nTargetId,
                                     const POINT& ptAim, LONG nHeight)
{
    COrvGame* pGame = ProjectileGame();
    if (pGame == nullptr || pArea == nullptr || sName.IsEmpty())
        return -1;
    // The height is not part of this call and is set below under a deny. If that deny cannot be
    // had, the id is still returned and the effect keeps the height it was made with.
    const LONG nId = CVisualEffectObject::Create(CResRef(sName), pArea, pt, nTargetId, ptAim, LIST_FRONT);
    CGameObject* pEffect = nullptr;
    if (nId != -1 &&
        pGame->GetObjectArray().GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pEffect) ==
            CGameObjectArray::SUCCESS) {
        pEffect->m_posZ = nHeight;
        pGame->GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return nId;
}

void CProjectile::LaunchCompanion(CGameArea* pArea, const POINT& ptLaunch, LONG nTargetId, LONG x, LONG y,
                                  LONG nHeight)
{
    COrvGame* pGame = ProjectileGame();
    if (m_sCompanionName.IsEmpty() || pGame == nullptr || pArea == nullptr)
        return;
    // From here RemoveCompanion and EndFlightStep can find the companion. When it could not be
    // made, the method ends before the peers are told.
    m_companionId = CreateVisualEffect(m_sCompanionName, pArea, ptLaunch, nTargetId, POINT{x, y}, nHeight);
    if (m_companionId == -1)
        return;
    // The projectile has no id yet: the peers hear of it from no one.
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageProjectileVisual(CResRef(m_sCompanionName), pArea->m_resRef, ptLaunch, x, y, (SHORT)nHeight,
                                     nTargetId, -1),
        FALSE);
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetDenyWaiting(m_companionId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return;
    auto* pCompanion = static_cast<CVisualEffectObject*>(pObject);
    // A negative speed is raised to 0 before the cast to unsigned; -1 would otherwise become
    // 4294967295.
    pCompanion->m_aHeaderValues[CVisualEffectObject::SPEED_VALUE] = (DWORD)std::max<SHORT>(m_nSpeed, 0);
    pCompanion->m_dwFlags |= CVisualEffectObject::FLAG_SHARE_HEIGHT;
    pGame->GetObjectArray().FreeDeny(m_companionId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CProjectile::LeaveTrail()
{
    // The area kept at launch comes first; the object's own area serves when none was kept.
    CGameArea* pArea = m_pProjectileArea != nullptr ? m_pProjectileArea : m_pArea;
    if (pArea == nullptr)
        return;
    CParticle* pCloud = new CParticle(m_nTrailColor, CParticle::TYPE_TRAIL, CPROJECTILE_TRAIL_EMISSIONS);
    pCloud->AddToArea(pArea, m_pos, m_posZ, LIST_FRONT);
}

BOOL CProjectile::TellCallerArrived(CGameObjectArray& objects)
{
    CGameObject* pCaller = nullptr;
    if (objects.GetDenyWaiting(m_callerId, CGameObjectArray::THREAD_ASYNCH, &pCaller) != CGameObjectArray::SUCCESS)
        return FALSE;
    // The object behind the id can be of another kind, so it is asked before the cast.
    // OnChildArrived runs while the caller is held under the deny, which is freed only afterwards.
    if (pCaller->IsProjectile())
        static_cast<CProjectile*>(pCaller)->OnChildArrived();
    objects.FreeDeny(m_callerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

void CProjectile::AimPicture(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y)
{
    // The ends are stored first because DeliverEffects reads both ids from the members.
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_ptTarget = {x, y};
    m_pProjectileArea = pArea;
    // A picture without effects sends its target no empty message.
    if (nTargetId != -1 && !m_aEffects.empty())
        DeliverEffects();
}

// On nullptr the projectile may already be deleted, so the calling method has to return at once
// without touching a member. On success the share of m_targetId stays open until the caller frees
// it.
CGameObject* CProjectile::HoldTargetHere()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pTarget = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pTarget) != CGameObjectArray::SUCCESS) {
        RemoveSelf();
        return nullptr;
    }
    if (pTarget->GetArea() != m_pArea) {
        // The share is freed before RemoveSelf, because m_targetId cannot be read once the object
        // is gone.
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        RemoveSelf();
        return nullptr;
    }
    return pTarget;
}

void CProjectile::RemoveSelf()
{
    // A projectile cut short takes its companion along: nothing else would end it.
    RemoveCompanion();
    // The companion has to go first: m_companionId is a member, and after this line the object may
    // no longer exist.
    RemoveFromGame(this);
}

// All three outcomes empty m_aEffects once the target is held. The share stays open until the end,
// so the shield test and the feedback work on a held creature.
void CProjectile::DeliverEffects()
{
    COrvGame* pGame = ProjectileGame();
    CGameObject* pTarget = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pTarget) != CGameObjectArray::SUCCESS)
        return;
    const BYTE nType = pTarget->GetObjectType();
    // A bit test, not an equality: each object type that contains the TYPE_AIBASE bits can receive
    // effects.
    if ((nType & TYPE_AIBASE) == 0) {
        ClearEffects();
    } else if (nType == TYPE_SPRITE && IsTargetShielded(static_cast<CGameSprite*>(pTarget))) {
        ClearEffects();
        static_cast<CGameSprite*>(pTarget)->DisplayRollFeedback(
            CPROJECTILE_FEEDBACK_IMMUNE, 0, 0, 0, CGameEffect::GetResourceNameRef(m_spellResRef), 0, 0);
    } else {
        std::vector<CMessageAddEffect*> apMessages;
        apMessages.reserve(m_aEffects.size());
        for (std::unique_ptr<CGameEffect>& pEffect : m_aEffects)
            apMessages.push_back(new CMessageAddEffect(pEffect.release(), m_targetId, m_sourceId));
        // The pointers were released to the messages above, leaving empty entries; clearing them
        // lets AimPicture's test for effects read correctly and keeps nulls out of a later
        // delivery.
        m_aEffects.clear();
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageAddEffects(std::move(apMessages), m_sourceId, m_targetId), FALSE);
    }
    pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Each step is the ground offset scaled to length nSpeed in 10-bit fixed point. From (100, 75) to
// (400, 375) the offset is 300 by 500 - 100 = 400, with length 500; at speed 10 the steps are 6144
// and 8192, which is 6 and 8 pixels. Drift and jitter come on top, so the real speed can differ.
BOOL CProjectile::AimSteps(LONG x, LONG y, LONG nSpeed)
{
    const int64_t dx = (int64_t)x - m_pos.x;
    const int64_t dy = (int64_t)y * 4 / 3 - (int64_t)m_pos.y * 4 / 3;
    const int64_t nLength = (int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5);
    // Returning here avoids a division by zero, and neither drift nor jitter is added to the (1,
    // 1) steps.
    if (nLength == 0) {
        m_nStepX = 1;
        m_nStepY = 1;
        return FALSE;
    }
    m_nStepX = (LONG)((dx << 10) * nSpeed / nLength);
    m_nStepY = (LONG)((dy << 10) * nSpeed / nLength);
    m_ptTarget = {x, y};
    m_nStepX += m_nDriftX;
    m_nStepY += m_nDriftY;
    // The upper end is excluded: a range of -512 to 512 yields -512 to 511. An equal or reversed
    // range draws no random number, which also keeps the divisor above zero.
    if (m_nJitterMaxX > m_nJitterMinX)
        m_nStepX += m_nJitterMinX + CrtRand() % (m_nJitterMaxX - m_nJitterMinX);
    if (m_nJitterMaxY > m_nJitterMinY)
        m_nStepY += m_nJitterMinY + CrtRand() % (m_nJitterMaxY - m_nJitterMinY);
    return TRUE;
}

void CProjectile::EndFlightStep()
{
    // Each drift moves toward zero and stops there without changing sign: 10 with a decay of 4
    // goes to 6, 2, then 0. The new value reaches the steps only when AimSteps runs again.
    auto decay = [this](LONG& nDrift) {
        if (nDrift > m_nDriftDecay)
            nDrift -= m_nDriftDecay;
        else if (nDrift < -(LONG)m_nDriftDecay)
            nDrift += m_nDriftDecay;
        else
            nDrift = 0;
    };
    decay(m_nDriftX);
    decay(m_nDriftY);
    m_pos.x = m_nFixedX >> 10;
    // This undoes the 4/3 stretch: 400 ground rows are stored as 409600, three quarters of that is
    // 307200, and the shift gives row 300. The 64-bit product keeps the factor 3 from overflowing.
    m_pos.y = (LONG)(((int64_t)m_nFixedY * 3 / 4) >> 10);
    if (m_companionId == -1 || g_pTarsenSarnic == nullptr)
        return;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CGameObject* pCompanion = nullptr;
    if (pGame != nullptr && pGame->GetObjectArray().GetDenyWaiting(m_companionId, CGameObjectArray::THREAD_ASYNCH,
                                                                   &pCompanion) == CGameObjectArray::SUCCESS) {
        // Only the height is copied; the companion's x and y are not touched here.
        pCompanion->m_posZ = m_posZ;
        pGame->GetObjectArray().FreeDeny(m_companionId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}
