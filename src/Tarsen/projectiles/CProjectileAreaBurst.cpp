// The area burst. Its hits are ordinary projectiles fired at each object; the burst's own
// effects stay with it and are deleted with it, only their copies travel.
#include "Tarsen/projectiles/CProjectileAreaBurst.h"

#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffectBurst.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Gives null while no engine object exists, so each caller tests the result before reaching for
// the object table.
COrvGame* BurstGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// The colour letter of each lingering picture kind.
constexpr char LINGERING_LETTERS[] = {'C', '5', '1', 'G', 'B', 'A'};

} // namespace

CProjectileAreaBurst::CProjectileAreaBurst(const CResRef& animation) : CProjectileBAM(animation)
{
    // With this off, CellRenderFlags adds no tint flag of its own to the travel cell or to the
    // burst animations.
    m_bTint = FALSE;
}

CProjectileAreaBurst::~CProjectileAreaBurst() = default;

// The last two arguments are ignored; the launch height comes from the source. Both failure paths
// delete the burst, so a caller must not use the pointer after Fire unless it knows the burst was
// placed.
void CProjectileAreaBurst::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_pProjectileArea = pArea;
    COrvGame* pGame = BurstGame();
    CGameObject* pSource = nullptr;
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) !=
            CGameObjectArray::SUCCESS) {
        // Nobody else holds it: left as it is, it would never be freed.
        SnReport(__LINE__, __FILE__, "CProjectileAreaBurst::Fire: the source cannot be had; the burst is dropped");
        delete this;
        return;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    POINT ptLaunch = pSource->m_pos;
    GetLaunchPoint(nSourceId, ptLaunch, TRUE);
    const LONG nHeight = GetSourceHeight(pSource);
    if (objects.Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        // The share on the source is still held here, so this path has to give it back before the
        // burst deletes itself.
        objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        SnReport(__LINE__, __FILE__, "CProjectileAreaBurst::Fire: the object table is full; the burst is dropped");
        delete this;
        return;
    }
    AddToArea(pArea, ptLaunch, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    m_ptTarget = {x, y};
    // Ten fraction bits, with rows stretched by 4/3: x = 75 becomes 76800, while y = 75 becomes
    // 76800 * 4 / 3 = 102400.
    m_nFixedX = (LONG)((int64_t)ptLaunch.x << 10);
    m_nFixedY = (LONG)(((int64_t)ptLaunch.y << 10) * 4 / 3);
    const int64_t dx = (int64_t)x - ptLaunch.x;
    const int64_t dy = (int64_t)y * 4 / 3 - (int64_t)ptLaunch.y * 4 / 3;
    const int64_t nDistance = (int64_t)std::sqrt((double)(dx * dx + dy * dy));
    objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    // A target on the launch point would divide by zero below. The burst arrives at once instead,
    // and its updates go straight to the countdown.
    if (nDistance == 0) {
        OnArrival();
        return;
    }
    // The step has the length of the speed: with dx = 300, dy = 400 and speed 10, the distance is
    // 500 and the steps are 6144 and 8192, which is 6 and 8 whole units.
    m_nStepX = (LONG)((dx << 10) * m_nSpeed / nDistance);
    m_nStepY = (LONG)((dy << 10) * m_nSpeed / nDistance);
    m_nFacing = (WORD)GetDirection(x, y);
}

void CProjectileAreaBurst::FlyStep()
{
    if (!ArrivesThisStep())
        StepOn();
}

BOOL CProjectileAreaBurst::ArrivesThisStep()
{
    if (m_pTravelCell != nullptr)
        m_pTravelCell->FrameAdvance();
    const int64_t nReach = (int64_t)m_nSpeed + 1;
    // GroundDistance gives a squared distance, so the reach is squared as well. At speed 10 the
    // burst arrives once it is within 11 units.
    if (GroundDistance(m_ptTarget.x - m_pos.x, m_ptTarget.y - m_pos.y) > nReach * nReach)
        return FALSE;
    OnArrival();
    return TRUE;
}

void CProjectileAreaBurst::StepOn()
{
    MoveTowards(m_ptTarget.x, m_ptTarget.y);
    OnFlightStep();
    if (m_bTrail)
        LeaveTrail();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void CProjectileAreaBurst::AdvanceBurstAnimations()
{
    if (m_bBurstAnimationLoaded)
        m_burstAnimation.FrameAdvance();
    if (m_bSecondBurstAnimationLoaded)
        m_secondBurstAnimation.FrameAdvance();
}

void CProjectileAreaBurst::Finish()
{
    RemoveSelf();
}

BOOL CProjectileAreaBurst::BurstDue()
{
    if (!m_bArrived) {
        // The update that arrives still returns FALSE, so the first burst comes on the next update
        // at the earliest.
        FlyStep();
        return FALSE;
    }
    AdvanceBurstAnimations();
    // A countdown of 100 uses up 100 updates that return FALSE; the burst is due on the 101st.
    if (m_nCountdown != 0) {
        --m_nCountdown;
        return FALSE;
    }
    return TRUE;
}

void CProjectileAreaBurst::AIUpdate()
{
    if (!BurstDue())
        return;
    // Reloaded whether or not the burst goes off, so a trap that found nothing looks again only
    // after a full interval. Only a TRUE from Burst uses up one of the bursts left.
    m_nCountdown = (SHORT)m_nBurstInterval;
    if (Burst())
        --m_nBurstsLeft;
    if (m_nBurstsLeft <= 0) {
        // Finish can delete this object, so no member may be touched after it.
        Finish();
        return;
    }
    // Reached only while bursts remain: a projectile with a single burst finishes above and makes
    // no lingering picture.
    if (m_bLingeringPending)
        MakeLingeringPicture();
}

void CProjectileAreaBurst::MakeLingeringPicture()
{
    // Cleared before the checks, so an unknown kind is reported once and not again after each
    // interval.
    m_bLingeringPending = FALSE;
    if (m_nLingeringKind == CPROJECTILEAREABURST_NO_PICTURE)
        return;
    // The table holds one byte for each kind, so its size is also the first invalid kind: 0 to 5
    // pass, 6 is reported. A letter added to the table widens the range by itself.
    if (m_nLingeringKind >= sizeof(LINGERING_LETTERS)) {
        CString sLine;
        sLine.Format("CProjectileAreaBurst: lingering picture kind %d is unknown; none is made", (int)m_nLingeringKind);
        SnReport(__LINE__, __FILE__, sLine.GetString());
        return;
    }
    BYTE aColors[7];
    // The letter's character code is itself the colour value, and all seven entries get the same
    // one.
    for (BYTE& nColor : aColors)
        nColor = (BYTE)LINGERING_LETTERS[m_nLingeringKind];
    // The last argument covers the bursts still to come. Of three bursts at interval 100, one is
    // already counted off here, which leaves 100 * 2 = 200.
    CGameSpriteEffectBurst::Create(m_nLingeringKind, aColors, m_pArea, m_pos, m_nBurstRadius, (BYTE)m_nSpeed, 1,
                                   (LONG)m_nBurstInterval * m_nBurstsLeft);
}

void CProjectileAreaBurst::OnArrival()
{
    COrvGame* pGame = BurstGame();
    // A caller that is gone stays gone: the burst goes on without it rather than waiting in
    // the area for ever.
    if (pGame != nullptr && m_callerId != -1 && !TellCallerArrived(pGame->GetObjectArray()))
        m_callerId = -1;
    // This switches the updates from flying to counting down, and lets Render draw the burst
    // animation.
    m_bArrived = TRUE;
    // Hides only the travel cell: the base Render checks this flag, while the burst animation goes
    // through RenderCell, which does not.
    m_bVisible = FALSE;
    m_sound.Stop();
    PlaySound(m_arrivalSound, m_bArrivalLoop, TRUE);
}

BOOL CProjectileAreaBurst::Burst()
{
    COrvGame* pGame = BurstGame();
    CGameArea* pArea = m_pArea;
    if (pGame == nullptr || pArea == nullptr)
        return FALSE;
    std::vector<LONG> aIds;
    if (m_bTriggerMode) {
        pArea->GetObjectsInRange(GetVertListPos(), m_pos, m_targetSelector, m_nTriggerRadius, m_terrainTable, aIds,
                                 m_bRangeNeedsSight, FALSE);
        pArea->GetBackObjectsInRange(m_pos, m_targetSelector, m_nTriggerRadius, m_terrainTable, aIds,
                                     m_bRangeNeedsSight, FALSE, FALSE);
        if (aIds.empty())
            return FALSE;
        // The trigger search only decides whether to burst. Its ids are dropped so that nothing
        // found by the trigger radius alone is hit.
        aIds.clear();
    }
    // Outside trigger mode the picture shows even if nothing is hit. With trigger radius 256 and
    // burst radius 100, an object 200 away springs the trap and uses up the burst, but no picture
    // follows unless something nearer is hit.
    BOOL bPicture = !m_bTriggerMode;
    pArea->GetObjectsInRange(GetVertListPos(), m_pos, m_targetSelector, m_nBurstRadius, m_terrainTable, aIds,
                             m_bRangeNeedsSight, FALSE);
    pArea->GetBackObjectsInRange(m_pos, m_targetSelector, m_nBurstRadius, m_terrainTable, aIds, m_bRangeNeedsSight,
                                 FALSE, FALSE);
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nId : aIds) {
        CGameObject* pObject = nullptr;
        // Hits already fired keep flying, later ids get none, and the TRUE still counts the burst
        // as spent.
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            return TRUE;
        const BYTE nType = pObject->GetObjectType();
        // Projectiles have no object type: a burst never hits itself or its own hits.
        if ((nType & CGameObject::TYPE_AIBASE) == 0) {
            // No share may stay behind: this skip gives it back just as the end of the loop does.
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            continue;
        }
        if (nType == CGameObject::TYPE_SPRITE)
            static_cast<CGameSprite*>(pObject)->m_lastPosition = pObject->m_pos;
        const POINT ptTarget = pObject->m_pos;
        // CreateProjectile takes the projectile's number, one above the stored type: 78 asks for
        // 79.
        CProjectile* pHit = CreateProjectile((WORD)(m_nBurstType + 1), nullptr, 0);
        pHit->m_nSpellLevel = m_nSpellLevel;
        pHit->m_spellResRef = m_spellResRef;
        pHit->m_travelSound = CResRef();
        // Copies are needed because the same effects serve the next object and the next burst.
        for (const auto& pEffect : m_aEffects)
            pHit->AddEffect(pEffect->Copy());
        LogPrintf("Burst %d at (%d, %d) radius %d hits object %d at (%d, %d)\n", m_projectileType + 1, (int)m_pos.x,
                  (int)m_pos.y, (int)m_nBurstRadius, (int)nId, (int)ptTarget.x, (int)ptTarget.y);
        // The burst itself is the source, so it must be in the object table under m_id by now.
        // Fire may delete the hit when it fails, so pHit is not used after this call.
        pHit->Fire(pArea, m_id, nId, ptTarget.x, ptTarget.y, CPROJECTILEAREABURST_HIT_HEIGHT, 0);
        bPicture = TRUE;
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    if (bPicture)
        OnBurstVisual();
    return TRUE;
}

void CProjectileAreaBurst::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    CProjectileBAM::Render(pArea, pVidMode, nSurface);
    if (pArea == nullptr || !m_bArrived || !m_bBurstAnimationLoaded)
        return;
    // The second animation takes the under cell's place: it is drawn first, adds the shadow flag,
    // and has the height applied inside the drawn rectangle instead of to its position.
    RenderCell(pArea, &m_burstAnimation, m_bSecondBurstAnimationLoaded ? &m_secondBurstAnimation : nullptr,
               CellRenderFlags(m_bSecondBurstAnimationLoaded), m_bBlend || m_bSecondBurstAnimationLoaded);
}
