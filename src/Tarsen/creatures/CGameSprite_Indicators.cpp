// What shows a party member away from its figure: its colour on the area map, the size of
// its dot there, and where the locator arrow points from when it stands off the view.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"

namespace {

// COLORREF keeps red in its lowest byte (0x00BBGGRR), so 0x00FFFF is red plus green and 0x2000FF
// is full red with a little blue.
constexpr COLORREF INDICATOR_YELLOW = 0x00FFFF;
constexpr COLORREF INDICATOR_GREEN = 0x00FA00;
constexpr COLORREF INDICATOR_DIM_GREEN = 0x008000;
constexpr COLORREF INDICATOR_OTHER_PLAYER = 0xC66473;
constexpr COLORREF INDICATOR_OTHER_PLAYER_SELECTED = 0xFFB7BE;
constexpr COLORREF INDICATOR_NEUTRAL = 0xFFFF40;
constexpr COLORREF INDICATOR_ENEMY = 0x2000FF;

} // namespace

// Picks a base colour by allegiance, then by who controls the creature. A nonzero m_controlState
// is tested first, so yellow hides both the ownership and the selection.
COLORREF CGameSprite::GetAreaMapColor()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CScreenBase* pScreen =
        g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
    const SHORT nSlot = pGame != nullptr ? pGame->GetPartySlot(m_id) : -1;
    // The -1 test keeps a creature without a party slot from matching a screen index of -1.
    const BOOL bSelectedSlot = pScreen != nullptr && nSlot != -1 && pScreen->GetSelectedCharacter() == nSlot;
    COLORREF rgb = INDICATOR_NEUTRAL;
    switch (m_baseTypeAI.m_nEnemyAlly) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 30:
        if (m_controlState != 0)
            rgb = INDICATOR_YELLOW;
        else if (IsControlledElsewhere() || m_nControlLockTicks != 0)
            rgb = bSelectedSlot ? INDICATOR_OTHER_PLAYER_SELECTED : INDICATOR_OTHER_PLAYER;
        else
            rgb = bSelectedSlot ? INDICATOR_GREEN : INDICATOR_DIM_GREEN;
        break;
    case 254:
    case 255: rgb = INDICATOR_ENEMY; break;
    default: break; // 128, and any allegiance the table does not name: the neutral colour
    }
    // Laid over whichever base colour was chosen, with the update count as the phase of the pulse.
    if (pScreen != nullptr && nSlot != -1 && pScreen->GetSecondIndex() == nSlot)
        rgb = CMarker::PulseColor(rgb, g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0);
    return rgb;
}

SIZE CGameSprite::GetAreaMapAxes(BYTE nPersonalSpace, BOOL bDoubleSize)
{
    // Whole-number division rounds down: a space of 7 gives 5 by 5, or 7 by 5 when doubled. A
    // space of 4 gives 3 by 3, the width held up by the minimum.
    const LONG b = nPersonalSpace;
    return SIZE{bDoubleSize ? b : std::max<LONG>(3, b - 2), 3 * b / 4};
}

// The sequences run round the view from 0 at the right through 2 at the top and 4 at the left to 6
// at the bottom, with the odd ones at the corners. A point exactly on an edge is not beyond it;
// when no edge is passed, FALSE leaves nSequence and pt untouched.
BOOL CGameSprite::GetLocatorPlace(const RECT& rView, const RECT& rScreen, LONG x, LONG y, LONG yFeet, WORD& nSequence,
                                  POINT& pt)
{
    if (x < rView.left) {
        if (y < rView.top) {
            nSequence = 3;
            pt = POINT{rScreen.left, rScreen.top};
        } else if (y > rView.bottom) {
            nSequence = 5;
            pt = POINT{rScreen.left, rScreen.bottom};
        } else {
            nSequence = 4;
            // y chose the case, yFeet sets the height: with rScreen.top 0, rView.top 100 and yFeet
            // 250 the arrow stands at 150.
            pt = POINT{rScreen.left, rScreen.top + yFeet - rView.top};
        }
        return TRUE;
    }
    if (x > rView.right) {
        if (y < rView.top) {
            nSequence = 1;
            pt = POINT{rScreen.right, rScreen.top};
        } else if (y > rView.bottom) {
            nSequence = 7;
            pt = POINT{rScreen.right, rScreen.bottom};
        } else {
            nSequence = 0;
            pt = POINT{rScreen.right, rScreen.top + yFeet - rView.top};
        }
        return TRUE;
    }
    if (y < rView.top) {
        nSequence = 2;
        pt = POINT{rScreen.left + x - rView.left, rScreen.top};
        return TRUE;
    }
    if (y > rView.bottom) {
        nSequence = 6;
        pt = POINT{rScreen.left + x - rView.left, rScreen.bottom};
        return TRUE;
    }
    return FALSE;
}
