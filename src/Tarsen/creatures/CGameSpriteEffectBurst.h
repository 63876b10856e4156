// CGameSpriteEffectBurst.h — an invisible controller that sends a ring of gliding pieces out
// from a point: rays laid on a 32 x 24 grid around the centre, each spawning its piece the
// first time it reaches a free cell of the occupancy grid, and lingering pieces dropped along
// the way. Its clock is a cell whose sequence it waits for before it ends.
#pragma once
#include <vector>

#include "Tarsen/objects/CGameObject.h"
#include "platform/CString.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"

class CGameSpriteEffectBurst : public CGameObject {
public:
    static constexpr BYTE RAY_WAITING = 0;
    static constexpr BYTE RAY_SPAWNED = 1;
    static constexpr BYTE RAY_STOPPED = 2;

    struct CRay {
        LONG nOffsetY, nOffsetX;     // fixed point, 10 fraction bits
        LONG nVelocityY, nVelocityX;
    };

    // Types 0-5; another is our own error and builds nothing (null), as does a refusal of the
    // object table. The start sound plays at the centre at once.
    static CGameSpriteEffectBurst* Create(BYTE nType, const BYTE* pColors, CGameArea* pArea, const POINT& ptCentre,
                                          WORD nRadius, BYTE nSpeed, BYTE nObstacleMode, LONG nExtraLifetime);
    ~CGameSpriteEffectBurst() override;

    void AIUpdate() override;
    void RemoveFromArea() override;
    void Render(CGameArea*, CVidMode*, int) override {}

    // (R - 1) / s + 1, one step for a speed of 0.
    static BYTE GetStepCount(WORD nRadius, BYTE nSpeed);

    CVidCell m_clock;
    CVidPalette m_clockPalette{CVidPalette::TYPE_RANGE};
    CSound m_startSound;
    CString m_sFollowUpSound;
    WORD m_nPieceAnimation = 0;
    WORD m_nLingeringAnimation = 0;
    BYTE m_aColors[7] = {};
    BYTE m_nSteps = 0;
    BYTE m_nObstacleMode = 0;
    LONG m_nExtraLifetime = 0;
    LONG m_nHalfX = 0;
    LONG m_nHalfY = 0;
    std::vector<BYTE> m_aGrid;
    std::vector<BYTE> m_aPattern;
    int m_aOctantLengths[2] = {};
    std::vector<CRay> m_aRays;
    std::vector<BYTE> m_aRayStates;
    DWORD m_nPiecesSpawned = 0;

private:
    CGameSpriteEffectBurst() = default;
    // Rays from the ring pattern, four per pattern step.
    void BuildRays(WORD nRadius, BYTE nSpeed);
};
