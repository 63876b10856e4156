/*
 * Launches a group of missiles that the constructor has already built. Fire works out the step
 * from source to target, gives each pair opposite sideways drifts scaled from that step, and fires
 * them one after another. The launcher owns the missiles until Fire takes them out of
 * m_apMissiles, and it deletes itself on every path through Fire.
 */
#include "Tarsen/projectiles/CProjectileMultiMissile.h"

#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD VOLLEY_RENDER_BIT = 8;
constexpr int SPEED_SPREAD = 20; // -10 .. +9
constexpr int SPEED_SHIFT = 10;
constexpr int64_t DRIFT_DECAY_DIVISOR = 40;

// Copies the position under a share and releases it at once. On failure pt keeps its value.
BOOL ReadPosition(LONG nId, POINT& pt)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pObject = nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return FALSE;
    pt = pObject->m_pos;
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

} // namespace

CProjectileMultiMissile::CProjectileMultiMissile(WORD nChildType, const CResRef& animation, WORD nCount,
                                                 BYTE nPaletteMode)
    : CProjectileBAM(animation), m_nMissileCount(nCount), m_nChildType(nChildType)
{
    m_pTravelCell->SequenceSet(0);
    m_dwRenderFlags += VOLLEY_RENDER_BIT;
    if (nPaletteMode == 1) {
        SetColorRange(0, CPROJECTILEMULTIMISSILE_VOLLEY_COLOUR);
    } else if (nPaletteMode != 0) {
        CString sLine;
        sLine.Format("CProjectileMultiMissile: palette mode %d is unknown; the cell keeps its colours",
                     (int)nPaletteMode);
        SnReport(__LINE__, __FILE__, sLine.GetString());
    }
    // From here the missiles belong to the launcher; until they are released, deleting it deletes
    // them too.
    m_apMissiles.reserve(nCount);
    for (WORD n = 0; n < nCount; ++n) {
        CProjectile* pMissile = CreateProjectile((WORD)(nChildType + 1), nullptr, 0);
        // Only the first of the volley sounds.
        if (n > 0)
            pMissile->m_travelSound = CResRef();
        m_apMissiles.push_back(pMissile);
    }
    m_callerId = -1;
    m_companionId = -1;
}

CProjectileMultiMissile::~CProjectileMultiMissile()
{
    // Empty after a completed Fire, so this only frees missiles that were never released.
    for (CProjectile* pMissile : m_apMissiles)
        delete pMissile;
}

void CProjectileMultiMissile::PairDrift(int64_t nStepX, int64_t nStepY, BYTE k, LONG& nDriftX, LONG& nDriftY,
                                        WORD& nDecay)
{
    // The drift is the step turned by a right angle and multiplied by k. For a step of (3000,
    // 4000) and k = 2 the length is 5000, the drift (8000, -6000) and the decay 10000 / 40 = 250.
    const int64_t nLength = (int64_t)std::sqrt((double)(nStepX * nStepX + nStepY * nStepY));
    nDriftX = (LONG)(k * nStepY);
    nDriftY = (LONG)(-k * nStepX);
    nDecay = (WORD)((k * nLength) / DRIFT_DECAY_DIVISOR);
}

void CProjectileMultiMissile::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG,
                                   LONG nReserved)
{
    POINT ptTarget{x, y};
    // A target id of -1 keeps the point passed in. The source's position goes straight into m_pos,
    // which the distance below is measured from.
    if ((nTargetId != -1 && !ReadPosition(nTargetId, ptTarget)) || !ReadPosition(nSourceId, m_pos)) {
        SnReport(__LINE__, __FILE__, "CProjectileMultiMissile::Fire: the target or source cannot be had; the volley "
                                     "is dropped");
        delete this;
        return;
    }
    const int64_t dx = (int64_t)ptTarget.x - m_pos.x;
    // Vertical distance is stretched by 4/3 as in the fixed-point positions: y 300 against 150
    // gives 400 - 200 = 200.
    const int64_t dy = (int64_t)ptTarget.y * 4 / 3 - (int64_t)m_pos.y * 4 / 3;
    const int64_t nDistance = (int64_t)std::sqrt((double)(dx * dx + dy * dy));
    // Stays (1, 1) when source and target coincide, which avoids dividing by zero.
    int64_t nStepX = 1, nStepY = 1;
    if (nDistance != 0) {
        // For dx 30, dy 40 and speed 20 the distance is 50 and the step (12288, 16384), that is 12
        // and 16 pixels in 1024ths.
        nStepX = (dx << 10) * m_nSpeed / nDistance;
        nStepY = (dy << 10) * m_nSpeed / nDistance;
    }
    LogPrintf("Magic missiles %d: %d from object %d at object %d\n", m_projectileType + 1, (int)m_apMissiles.size(),
              (int)nSourceId, (int)nTargetId);
    auto launch = [&](CProjectile* pMissile) {
        for (const auto& pEffect : m_aEffects)
            pMissile->AddEffect(pEffect->Copy());
        // The remainder 0..19 less 10 gives -10..+9. Each missile draws its own, so the two of a
        // pair can differ in speed.
        pMissile->m_nSpeed = (SHORT)(pMissile->m_nSpeed + CrtRand() % SPEED_SPREAD - SPEED_SHIFT);
        pMissile->m_nSpellLevel = m_nSpellLevel;
        pMissile->m_spellResRef = m_spellResRef;
    };
    std::vector<CProjectile*> apMissiles;
    // Taken out of the member so that the destructor run by the final delete does not free
    // missiles already in flight.
    apMissiles.swap(m_apMissiles);
    BYTE k = 1;
    // Five missiles make pairs 0-1 with k = 1 and 2-3 with k = 2, and number 4 goes alone. A
    // larger k bows out further.
    for (size_t n = 0; n < apMissiles.size(); n += 2) {
        CProjectile* pA = apMissiles[n];
        CProjectile* pB = n + 1 < apMissiles.size() ? apMissiles[n + 1] : nullptr;
        launch(pA);
        if (pB != nullptr) {
            launch(pB);
            WORD nDecay = 0;
            PairDrift(nStepX, nStepY, k, pA->m_nDriftX, pA->m_nDriftY, nDecay);
            // Mirrored before pA is fired, because a projectile may delete itself inside Fire and
            // pA must not be read after that.
            pB->m_nDriftX = -pA->m_nDriftX;
            pB->m_nDriftY = -pA->m_nDriftY;
            pA->m_nDriftDecay = nDecay;
            pB->m_nDriftDecay = nDecay;
            // Both truncated components can be 0, and then neither missile of the pair walks in
            // height.
            const BOOL bDrifts = pA->m_nDriftX != 0 || pA->m_nDriftY != 0;
            pA->m_bHeightWalks = bDrifts;
            pB->m_bHeightWalks = bDrifts;
            ++k;
        } else {
            pA->m_nDriftX = 0;
            pA->m_nDriftY = 0;
            pA->m_nDriftDecay = (WORD)m_nSpeed;
            pA->m_bHeightWalks = FALSE;
        }
        // The drift is set before the fire: the first step of flight already bows out.
        pA->Fire(pArea, nSourceId, nTargetId, x, y, 0, nReserved);
        if (pB != nullptr)
            pB->Fire(pArea, nSourceId, nTargetId, x, y, 0, nReserved);
    }
    delete this;
}
