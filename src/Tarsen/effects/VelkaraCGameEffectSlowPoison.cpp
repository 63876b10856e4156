/*
 * Walks the creature's effect list once and rewrites matching poisons in place: first the kind or
 * the amount, then the end time.
 */
#include "Tarsen/effects/VelkaraCGameEffectSlowPoison.h"

#include <algorithm>
#include <cstdint>

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD SLOW_POISON_OPCODE = 25;

} // namespace

LONG VelkaraCGameEffectSlowPoison::ApplyEffect(CGameSprite* pSprite)
{
    const int64_t nNow = Now();
    for (CGameEffect* pPoison : pSprite->m_aEffects) {
        // Only a poison whose end is a tick of the clock has time left to stretch.
        if (pPoison->m_opcode != SLOW_POISON_OPCODE || pPoison->m_timing != CGAMEEFFECT_TIMING_RUNNING)
            continue;
        switch (pPoison->m_param2) {
        case 2:
            pPoison->m_param2 = 4;
            break;
        case 4:
            pPoison->m_param2 = 5;
            break;
        case 3:
            pPoison->m_param1 = (LONG)std::clamp<int64_t>((int64_t)pPoison->m_param1 * 7, INT32_MIN, INT32_MAX);
            break;
        default:
            // Leaves the whole loop step, so an unlisted kind keeps its end time too.
            continue;
        }
        // Equals now plus eight times the time left: at 1000, an end of 1100 becomes 8800 - 7000 =
        // 1800. The 64-bit sum can't wrap before the clamp, which turns an end already past into
        // now.
        const int64_t nEnd = 8 * (int64_t)pPoison->m_duration - 7 * nNow;
        pPoison->m_duration = (DWORD)std::clamp<int64_t>(nEnd, nNow, 0xFFFFFFFFll);
    }
    m_done = TRUE;
    m_statsChanged = TRUE;
    return 1;
}
