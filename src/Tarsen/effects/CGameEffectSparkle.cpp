/*
 * Builds one particle cloud for kind 1 or 3 and adds it to the creature's area, shifted towards
 * the source and given 80% of the current frame's height. It is done on the first call, even when
 * the kind or a null area stops it.
 */
#include "Tarsen/effects/CGameEffectSparkle.h"

#include <cmath>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/projectiles/CParticle.h"

namespace {

constexpr WORD SPARKLE_EXPLOSION = 1;
constexpr WORD SPARKLE_BURST = 3;
constexpr WORD SPARKLE_EXPLOSION_EMISSIONS = 25; // an explosion makes its own count
constexpr LONG SPARKLE_STEP = 15;                // towards the source, in pixels

} // namespace

LONG CGameEffectSparkle::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    const WORD nKind = (WORD)(m_param2 & 0xFFFF);
    CGameArea* pArea = pSprite->GetArea();
    if ((nKind != SPARKLE_EXPLOSION && nKind != SPARKLE_BURST) || pArea == nullptr)
        return 1;
    POINT pt = pSprite->m_pos;
    LONG nHeight = 0;
    if (pSprite->m_animation != nullptr) {
        RECT rFrame{0, 0, 0, 0};
        POINT ptCenter{0, 0};
        pSprite->m_animation->GetCurrentFrameRect(rFrame, ptCenter, 0);
        nHeight = (rFrame.bottom - rFrame.top) * 8 / 10;
    }
    // A source of (-1, -1) counts as none; then, or when the source lies on the creature, the
    // point moves one pixel down instead.
    const BOOL bSource = !(m_sourceX == -1 && m_sourceY == -1);
    if (bSource && (m_sourceX != pt.x || m_sourceY != pt.y)) {
        const LONG dx = m_sourceX - pt.x;
        const LONG dy = m_sourceY - pt.y;
        const LONG nLength = (LONG)std::sqrt((double)dx * dx + (double)dy * dy);
        if (nLength > 0) {
            // Multiplying before dividing keeps the fraction: with dx 30 and dy 40 the length is
            // 50, and the point moves 9 and 12 pixels.
            pt.x += dx * SPARKLE_STEP / nLength;
            pt.y += dy * SPARKLE_STEP / nLength;
        }
    } else {
        pt.y += 1;
    }
    CParticle* pCloud = nullptr;
    if (nKind == SPARKLE_EXPLOSION) {
        pCloud = new CParticle((WORD)m_param1, CParticle::TYPE_EXPLOSION, SPARKLE_EXPLOSION_EMISSIONS);
        pCloud->m_ptSprayOrigin = POINT{m_sourceX, m_sourceY};
    } else {
        const DWORD nNow = Now();
        // An end time already past gives a life of 0 instead of wrapping the unsigned difference.
        const WORD nLife = (WORD)(m_duration > nNow ? m_duration - nNow : 0);
        pCloud = new CParticle((WORD)m_param1, CParticle::TYPE_SPARKLE, nLife);
    }
    pCloud->AddToArea(pArea, &pt, nHeight, CGameObject::LIST_FRONT);
    return 1;
}
