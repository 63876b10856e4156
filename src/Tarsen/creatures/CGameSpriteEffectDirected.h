// CGameSpriteEffectDirected.h — a short-lived piece that glides in a straight line in fixed
// point (10 fraction bits) and dies after its lifetime, or with its animation's sequence when
// the lifetime is 0; walls bounce it, end it or hide it by its obstacle mode. While one exists
// its area cannot be saved.
#pragma once
#include <memory>

#include "Tarsen/objects/CGameObject.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"

class CGameAnimationType;
class CVidMode;

class CGameSpriteEffectDirected : public CGameObject {
public:
    static constexpr BYTE OBSTACLE_BOUNCE = 0;
    static constexpr BYTE OBSTACLE_VANISH = 1;

    // Made, registered and placed at posExact >> 10; null when the table refuses it.
    static CGameSpriteEffectDirected* Create(WORD nAnimationId, const BYTE* pColors, const CResRef& sound,
                                             CGameArea* pArea, const POINT& posExact, LONG nVerticalOffset,
                                             const POINT& velocity, WORD nLifetime, BYTE nFadeLimit,
                                             BYTE nObstacleMode);
    ~CGameSpriteEffectDirected() override;

    void AIUpdate() override;
    void RemoveFromArea() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    std::unique_ptr<CGameAnimationType> m_animation;
    BYTE m_terrainTable[16];
    BOOL m_bVisible = TRUE;
    POINT m_posExact{0, 0};
    POINT m_velocity{0, 0};
    WORD m_nLifetime = 0;
    BOOL m_bUntilSequenceEnd = FALSE; // made with lifetime 0
    BYTE m_nFadeLimit = 0;
    BYTE m_nObstacleMode = 0;
    CSound m_sound;

private:
    CGameSpriteEffectDirected(WORD nAnimationId, const BYTE* pColors, const CResRef& sound, const POINT& posExact,
                              const POINT& velocity, WORD nLifetime, BYTE nFadeLimit, BYTE nObstacleMode);
};
