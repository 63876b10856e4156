// CProjectileTrapBurst.h — a trap's burst: it flies to its point as a burst does and then waits
// there, testing its trigger radius every tick, until a matching object comes near; its burst
// plays a sound and throws sparks.
#pragma once
#include "platform/CString.h"
#include "Tarsen/projectiles/CProjectileAreaBurst.h"

constexpr int CPROJECTILETRAPBURST_SOUND_CHANNEL = 14;

class CProjectileTrapBurst : public CProjectileAreaBurst {
public:
    // The first animation flies and is the burst's picture, the second is drawn beneath it
    // (the shadow in flight, the second burst animation after); nSparkAnimation makes sparks.
    CProjectileTrapBurst(const CResRef& animation, const CResRef& secondAnimation, WORD nSparkAnimation);
    ~CProjectileTrapBurst() override;

    void AIUpdate() override;
    void OnBurstVisual() override;

    WORD m_nSparkAnimation = 0;
    CString m_sBurstSound;
    CSound m_burstSound;
};
