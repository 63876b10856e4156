// The area projectile: flight or placement, the burst, the scans and the carriers. Objects
// are reached by id with shared holds released before each function returns.
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

#include <algorithm>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageScreenShake.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CParticle.h"
#include "Tarsen/projectiles/VelkaraCFireballSpotTable.h"
#include "Tarsen/projectiles/VelkaraCGameFireball.h"
#include "platform/Log.h"

namespace {

// Carries an area spell from launch to removal. Fire enters the projectile in the object table and
// the area and works out its step; while itsBurstFlag is 0, AIUpdate moves it through FlyOrPlace
// until OnArrival sets the flag and starts visuals and sounds. After that, AIUpdate counts down to
// scans, passes the ids from CollectTargets to ApplyToTargets, and ends the projectile when
// itsDuration runs out. Fire can delete the projectile or burst it before returning, so settings
// and effects must be in place before the call.
constexpr BYTE AREA_ALLEGIANCE_LIMIT = 30;
constexpr BYTE AREA_GOOD_SIDE = 4;   // matches allegiance 30 or less
constexpr BYTE AREA_EVIL_SIDE = 255; // matches allegiance 200 or more
constexpr BYTE AREA_SCRIPTED_BIT = 0x01;
constexpr LONG AREA_SHAKE_DURATION = 30;
constexpr LONG AREA_SHAKE_X = 10;
constexpr LONG AREA_SHAKE_Y = -20;

COrvGame* AreaGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Gives the sound its resource (an unchanged name keeps the current one) on channel 14.
void AreaPrepareSound(CSound& sound, const CString& sName, CGameArea* pArea)
{
    const CResRef resRef(sName);
    if (sound.GetResRef() != resRef)
        sound.SetResRef(resRef);
    sound.SetChannel(VELKARACPROJECTILEAREA_SOUND_CHANNEL, (intptr_t)pArea);
}

} // namespace

VelkaraCProjectileArea::VelkaraCProjectileArea(WORD nRadius)
    : VelkaraCProjectileBAM(CResRef("SPMAGMIS")), itsRadius(nRadius)
{
}

VelkaraCProjectileArea::~VelkaraCProjectileArea()
{
    itsLoopSound.Stop();
}

LONG VelkaraCProjectileArea::GetDuration(BYTE)
{
    return itsDuration;
}

void VelkaraCProjectileArea::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    // Nowhere to burst: the caller gave the projectile away, so it must not be left behind.
    if (pArea == nullptr) {
        delete this;
        return;
    }
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_pProjectileArea = pArea;
    COrvGame* pGame = AreaGame();
    CGameObject* pSource = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pSource) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The last effect's power is handed to the virtual GetDuration, so a derived class can scale
    // by it. With no effects the duration stays as it was set.
    if (!m_aEffects.empty())
        itsDuration = GetDuration((BYTE)(m_aEffects.back()->m_power & 0xFF));
    POINT ptStart = pSource->m_pos;
    GetLaunchPoint(nSourceId, ptStart, TRUE);
    if (itsFlyFlag == 0)
        ptStart = {x, y};
    // The source's share must be given back on this path too, before the projectile deletes
    // itself.
    if (objects.Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        delete this;
        return;
    }
    // The source's height is read here, so its share is freed only afterwards.
    AddToArea(pArea, ptStart, GetSourceHeight(pSource), LIST_FRONT);
    objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    m_pos = ptStart;
    m_nFixedX = (LONG)((int64_t)ptStart.x << 10);
    // Vertical positions are stretched by 4/3 in the fixed-point form: y = 300 becomes 300 * 1024
    // * 4 / 3 = 409600.
    m_nFixedY = (LONG)((((int64_t)ptStart.y << 10) * 4) / 3);
    m_ptTarget = {x, y};
    const int64_t dx = (int64_t)x - ptStart.x;
    const int64_t dy = (int64_t)y * 4 / 3 - (int64_t)ptStart.y * 4 / 3;
    // Distance is measured with y stretched and rounded to the nearest whole number: from (0, 0)
    // to (30, 30) gives dx = 30, dy = 40 and d = 50.
    const int64_t d = (int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5);
    // A zero distance would divide by zero below. A placed projectile starts at its own target, so
    // it takes this path and bursts inside Fire.
    if (d == 0) {
        OnArrival();
        return;
    }
    // At speed 10, with dx = 30 and d = 50, the step is 30 * 1024 * 10 / 50 = 6144, which is 6
    // units per tick in 10-bit fixed point.
    m_nStepX = (LONG)((dx << 10) * m_nSpeed / d);
    m_nStepY = (LONG)((dy << 10) * m_nSpeed / d);
    itsDirection = (WORD)GetDirection(x, y);
}

BOOL VelkaraCProjectileArea::FlyOrPlace()
{
    if (itsFlyFlag == 0) {
        m_pos = m_ptTarget;
        OnArrival();
        return TRUE;
    }
    if (itsVidCell != nullptr)
        itsVidCell->FrameAdvance();
    const int64_t dx = (int64_t)m_ptTarget.x - m_pos.x, dy = (int64_t)m_ptTarget.y - m_pos.y;
    const int64_t nReach = (int64_t)FlightSpeed() + 1;
    // The factor 16/9 is the square of the 4/3 stretch. Arrival counts from one step plus one unit
    // away, so the flight does not overshoot: with a reach of 10, an offset of (6, 6) gives 36 +
    // 64 = 100 and bursts.
    if (dx * dx + dy * dy * 16 / 9 <= nReach * nReach) {
        OnArrival();
        return TRUE;
    }
    MoveStep(m_ptTarget.x, m_ptTarget.y);
    if (m_bTrail)
        LeaveTrail();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
    return FALSE;
}

void VelkaraCProjectileArea::AIUpdate()
{
    if (itsBurstFlag == 0) {
        FlyOrPlace();
        return;
    }
    // The countdown starts at 0, so the first tick of the area phase scans at once. With period 10
    // and duration 45, scans fall on ticks 1, 11, 21, 31 and 41; the default period of 10000
    // outlasts the default duration and gives a single scan.
    if (--itsScanCountdown <= 0) {
        ApplyToTargets(CollectTargets());
        itsScanCountdown = itsScanPeriod;
    }
    if (!itsTrail.itsSound.IsEmpty() && !itsLoopSound.IsSoundPlaying())
        itsLoopSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    // This is tested after the scan, so even a duration of 0 gets one area tick. Removal comes
    // last because no member may be used after it.
    if (--itsDuration <= 0)
        RemoveSelf();
}

void VelkaraCProjectileArea::OnArrival()
{
    LogPrintf("Area projectile %d bursts at (%d, %d) radius %d, explosion \"%s\"\n", m_projectileType + 1,
              (int)m_pos.x, (int)m_pos.y, (int)itsRadius, (LPCSTR)itsExplosion.itsAnimation);
    PlaySound(m_arrivalSound, m_bArrivalLoop, TRUE);
    itsBurstFlag = 1;
    itsVisibleFlag = 0;
    // The spot table is made only for a visible trail and must exist before Create receives the
    // trail.
    if (!itsTrail.itsAnimation.IsEmpty())
        itsTrail.itsSpotTable = new VelkaraCFireballSpotTable;
    CGameArea* pArea = ActingArea();
    if (!itsExplosion.itsAnimation.IsEmpty() || !itsRing.itsAnimation.IsEmpty() ||
        !itsTrail.itsAnimation.IsEmpty()) {
        // Speed is passed as one byte and duration as 16 bits, so settings must stay within 255
        // and 65535.
        itsFireballId = VelkaraCGameFireball::Create(itsExplosion, itsRing, itsTrail, pArea, m_pos, itsRadius,
                                                     (BYTE)(m_nSpeed & 0xFF), VELKARACPROJECTILEAREA_WALL_MODE,
                                                     (WORD)(itsDuration & 0xFFFF));
        // The fireball holds the table from here; a refused one has freed it.
        itsTrail.itsSpotTable = nullptr;
    }
    if (!itsExplosion.itsSound.IsEmpty()) {
        AreaPrepareSound(itsBurstSound, itsExplosion.itsSound, pArea);
        itsBurstSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    // The loop is only prepared here; AIUpdate starts it on the first area tick.
    if (!itsTrail.itsSound.IsEmpty()) {
        AreaPrepareSound(itsLoopSound, itsTrail.itsSound, pArea);
        itsLoopSound.SetLooping(TRUE);
    }
}

void VelkaraCProjectileArea::QueryRange(const CAIObjectType& type, LONG nRadius, BOOL bCheckLOS,
                                        std::vector<LONG>& aIds)
{
    CGameArea* pArea = ActingArea();
    if (pArea == nullptr)
        return;
    pArea->GetObjectsInRange(GetVertListPos(), m_pos, type, nRadius, m_terrainTable, aIds, bCheckLOS,
                             itsAffectUnscriptedFlag);
    pArea->GetBackObjectsInRange(m_pos, type, nRadius, m_terrainTable, aIds, bCheckLOS, FALSE,
                                 itsAffectUnscriptedFlag);
}

std::vector<LONG> VelkaraCProjectileArea::CollectTargets()
{
    std::vector<LONG> aFound;
    QueryRange(itsTargetType, itsRadius, TRUE, aFound);
    // An object that left the circle starts afresh when it comes back.
    for (auto it = itsScanCounts.begin(); it != itsScanCounts.end();)
        it = std::find(aFound.begin(), aFound.end(), it->first) == aFound.end() ? itsScanCounts.erase(it) : ++it;
    std::vector<LONG> aDue;
    // A scans-per-hit from a creator of 0 or less would divide by 0: every scan hits.
    for (LONG nId : aFound) {
        // A newcomer's count starts at 0, so it is due on its first scan. With period 10 and 10
        // scans per hit, an object that stays is hit again 100 ticks later; with 10000 scans per
        // hit it is in practice hit once per stay.
        LONG& nCount = itsScanCounts[nId];
        if (itsScansPerHit <= 0 || nCount % itsScansPerHit == 0)
            aDue.push_back(nId);
        ++nCount;
    }
    return aDue;
}

void VelkaraCProjectileArea::ApplyToTargets(const std::vector<LONG>& aIds)
{
    for (LONG nId : aIds)
        ApplyToTarget(nId);
}

void VelkaraCProjectileArea::ApplyToTarget(LONG nId)
{
    COrvGame* pGame = AreaGame();
    CGameObject* pObject = nullptr;
    // A refused share drops this hit without waiting for the object.
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, 0) !=
            CGameObjectArray::SUCCESS)
        return;
    const BYTE nType = pObject->GetObjectType();
    // A projectile (itself, a carrier on its way) is never a target, even of an area that
    // hits unscripted objects: carriers would breed carriers.
    const BOOL bSkip = pObject->IsProjectile() || itsExcludedIds.count(nId) != 0 ||
                       ((nType & AREA_SCRIPTED_BIT) == 0 && itsAffectUnscriptedFlag == 0) ||
                       (nType == CGameObject::TYPE_SPRITE && IsDeadState(static_cast<CGameSprite*>(pObject)));
    const POINT ptTarget = pObject->m_pos;
    if (!bSkip) {
        RecordImpactPoint(pObject);
        // The creation number is one above the stored type, so the default 78 is made as 79.
        CProjectile* pCarrier = CreateProjectile((WORD)(itsHitProjectileType + 1), nullptr, 0);
        pCarrier->m_spellResRef = m_spellResRef;
        pCarrier->m_nSpellLevel = m_nSpellLevel;
        pCarrier->m_travelSound = CResRef();
        // The carrier gets copies because the area's own effects must remain for later targets and
        // scans.
        for (const auto& pEffect : m_aEffects)
            pCarrier->AddEffect(pEffect->Copy());
        const CString sName =
            nType == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject)->GetName() : CString();
        LogPrintf("Area projectile %d at (%d, %d) radius %d hits object %d at (%d, %d)%s%s\n", m_projectileType + 1,
                  (int)m_pos.x, (int)m_pos.y, (int)itsRadius, (int)nId, (int)ptTarget.x, (int)ptTarget.y,
                  sName.IsEmpty() ? "" : ", ", (LPCSTR)sName);
        // The area's own id is passed as the source, so the carrier starts from the area and not
        // from the caster. The target's share is held until Fire returns.
        pCarrier->Fire(ActingArea(), m_id, nId, ptTarget.x, ptTarget.y, VELKARACPROJECTILEAREA_CARRIER_HEIGHT, 0);
    }
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void VelkaraCProjectileArea::RecordImpactPoint(CGameObject* pObject)
{
    if (pObject != nullptr && pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_lastPosition = pObject->m_pos;
}

void VelkaraCProjectileArea::SetTargetCasterSide(CGameObject* pCaster)
{
    if (pCaster == nullptr)
        return;
    const BOOL bGood = pCaster->GetAIType().m_nEnemyAlly <= AREA_ALLEGIANCE_LIMIT;
    itsTargetType = CAIObjectType(bGood ? AREA_GOOD_SIDE : AREA_EVIL_SIDE);
}

void VelkaraCProjectileArea::SetTargetOpposingSide(CGameObject* pCaster)
{
    if (pCaster == nullptr)
        return;
    const BOOL bGood = pCaster->GetAIType().m_nEnemyAlly <= AREA_ALLEGIANCE_LIMIT;
    // The exact mirror of SetTargetCasterSide: a caster of allegiance 30 selects 255, one of 31
    // selects 4.
    itsTargetType = CAIObjectType(bGood ? AREA_EVIL_SIDE : AREA_GOOD_SIDE);
}

void VelkaraCProjectileArea::QueueCasterShake(LONG nSourceId)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageScreenShake(AREA_SHAKE_DURATION, AREA_SHAKE_X, AREA_SHAKE_Y, 0, nSourceId, nSourceId), TRUE);
}
