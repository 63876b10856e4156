// Two services the creature's actions share: a sound played at the creature for every player,
// and a path shortened so that the walker stops some way before its goal. Paths can come from
// peers, so the trimming holds on paths of any length and with repeated cells.
#include "Tarsen/creatures/CGameSprite.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessagePlaySound.h"

namespace {
namespace SpriteSoundPath {

constexpr LONG GRID_SIDE = 320;
constexpr LONG SOUNDPATH_CELL_WIDTH = 16;
constexpr LONG SOUNDPATH_CELL_HEIGHT = 12;

POINT SoundPathCellOf(LONG nIndex)
{
    return POINT{nIndex % GRID_SIDE, GRID_SIDE - 1 - nIndex / GRID_SIDE};
}

LONG SoundPathIndexOf(const POINT& cell)
{
    return cell.x + (GRID_SIDE - 1 - cell.y) * GRID_SIDE;
}

POINT PixelsOf(const POINT& cell)
{
    return POINT{cell.x * SOUNDPATH_CELL_WIDTH, cell.y * SOUNDPATH_CELL_HEIGHT};
}

LONG Chebyshev(const POINT& a, const POINT& b)
{
    return std::max(std::labs(a.x - b.x), std::labs(a.y - b.y));
}

} // namespace SpriteSoundPath
} // namespace

void CGameSprite::PlaySound(const CResRef& sound)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessagePlaySound(sound, m_id, m_id), FALSE);
    if (sound.IsEmpty())
        return;
    CSound local(sound);
    if (!local.m_bLooping)
        local.SetFireForget(TRUE);
    local.SetChannel(CMESSAGEPLAYSOUND_CHANNEL, (intptr_t)m_pArea);
    local.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
}

POINT CGameSprite::TrimPathEnd(LONG* pPath, WORD& nPath, SHORT nUnits, BYTE& bTooShort)
{
    using namespace SpriteSoundPath;
    bTooShort = 0;
    if (pPath == nullptr || nPath < 2) {
        bTooShort = 1;
        return pPath != nullptr && nPath == 1 ? PixelsOf(SoundPathCellOf(pPath[0])) : m_pos;
    }
    // A negative distance would walk the stop point past the goal: nothing is cut then.
    LONG nCut = std::max<LONG>(nUnits, 0) * 3;
    POINT last = SoundPathCellOf(pPath[nPath - 1]);
    POINT prev = SoundPathCellOf(pPath[nPath - 2]);
    LONG nStep = Chebyshev(last, prev);
    while (nStep < nCut) {
        --nPath;
        if (nPath < 3) {
            ++nPath;
            bTooShort = 1;
            // A repeated cell gives no direction to go on in: the stop point stays at it.
            if (nStep == 0)
                return PixelsOf(last);
            const LONG nSteps = nCut / nStep + 1;
            const POINT beyond{last.x - (last.x - prev.x) * nSteps, last.y - (last.y - prev.y) * nSteps};
            return PixelsOf(beyond);
        }
        nCut -= nStep;
        last = SoundPathCellOf(pPath[nPath - 1]);
        prev = SoundPathCellOf(pPath[nPath - 2]);
        nStep = Chebyshev(last, prev);
    }
    if (nStep == nCut) {
        if (nPath > 3)
            --nPath;
        return PixelsOf(last);
    }
    const LONG dx = prev.x - last.x, dy = prev.y - last.y;
    const LONG nLength = std::max<LONG>(1, std::lround(std::sqrt((double)(dx * dx + dy * dy))));
    last.x += (LONG)((((int64_t)dx * 1024 * nCut) / nLength) >> 10);
    last.y += (LONG)((((int64_t)dy * 1024 * nCut) / nLength) >> 10);
    pPath[nPath - 1] = SoundPathIndexOf(last);
    return PixelsOf(last);
}
