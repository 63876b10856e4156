/*
 * Sets up an area burst that goes off once, using its two animations both in flight and for the
 * burst picture. AIUpdate asks BurstDue and then Burst, and only a burst that took place spends
 * the count and leads to Finish. OnBurstVisual adds the sound and the sparks.
 */
#include "Tarsen/projectiles/CProjectileTrapBurst.h"

#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "platform/Random.h"

namespace {

constexpr BYTE SPARK_LIFETIME = 128;
constexpr BYTE SPARK_FADE = 32;

} // namespace

CProjectileTrapBurst::CProjectileTrapBurst(const CResRef& animation, const CResRef& secondAnimation,
                                           WORD nSparkAnimation)
    : CProjectileAreaBurst(animation), m_nSparkAnimation(nSparkAnimation)
{
    m_pShadowCell = std::make_unique<CVidCell>(secondAnimation, FALSE);
    m_pTravelCell->SequenceSet(0);
    m_pShadowCell->SequenceSet(0);
    m_bShadow = TRUE;
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = FALSE;
    m_nDirectionCount = 1;
    m_nSpeed = 2 * CPROJECTILEBAM_SPEED;
    m_nBurstType = CPROJECTILEAREABURST_HIT_TYPE;
    m_nBurstsLeft = 1;
    m_nBurstInterval = CPROJECTILEAREABURST_INTERVAL;
    m_bTriggerMode = TRUE;
    // With an empty name the loaded flag is not set here, so the flag tells whether there is a
    // burst picture.
    if (!animation.IsEmpty()) {
        m_burstAnimation.SetResRefDoubleSize(animation, FALSE);
        m_burstAnimation.SequenceSet(0);
        m_bBurstAnimationLoaded = TRUE;
    }
    if (!secondAnimation.IsEmpty()) {
        m_secondBurstAnimation.SetResRefDoubleSize(secondAnimation, FALSE);
        m_secondBurstAnimation.SequenceSet(0);
        m_bSecondBurstAnimationLoaded = TRUE;
    }
}

CProjectileTrapBurst::~CProjectileTrapBurst()
{
    m_burstSound.Stop();
}

void CProjectileTrapBurst::AIUpdate()
{
    // Burst runs only once BurstDue agrees. A FALSE from either leaves the count and the countdown
    // untouched here, so a later update can try again.
    if (!BurstDue() || !Burst())
        return;
    --m_nBurstsLeft;
    m_nCountdown = (SHORT)m_nBurstInterval;
    if (m_nBurstsLeft <= 0)
        Finish();
}

void CProjectileTrapBurst::OnBurstVisual()
{
    if (!m_sBurstSound.IsEmpty()) {
        m_burstSound.SetResRef(CResRef(m_sBurstSound));
        m_burstSound.SetFireForget(TRUE);
        m_burstSound.SetChannel(CPROJECTILETRAPBURST_SOUND_CHANNEL, (intptr_t)m_pArea);
        m_burstSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    // Gives 10 to 25 sparks.
    const int nSparks = 10 + CrtRand() % 16;
    for (int n = 0; n < nSparks; ++n) {
        // Each axis gets -5 to 5, so sparks scatter both ways and some may have no sideways speed;
        // the rise below is 3, 6 or 9.
        const POINT velocity{CrtRand() % 11 - 5, CrtRand() % 11 - 5};
        const LONG nRise = 3 * (CrtRand() % 3) + 3;
        CGameSpriteEffect::Create(m_nSparkAnimation, nullptr, CResRef(), m_pArea, m_pos, velocity, -m_posZ, nRise,
                                  SPARK_LIFETIME, SPARK_FADE);
    }
}
