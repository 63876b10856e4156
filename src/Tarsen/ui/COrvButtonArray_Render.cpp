// Drawing the action bar on the main thread: the bar's button controls call RenderButton for
// the background and RenderIcon for what lies on it. Both read the buttons as the last fill left
// them; the interface manager's render lock orders the draw against the update thread's fill.
#include "Tarsen/ui/COrvButtonArray.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CIcon.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"
#include "platform/Rect.h"

namespace {

// The sizes are in undoubled pixels and fit together: an inset of 3, the icon's 32 and 3 more make
// the button's 38. A held icon moves 2 right and down, which leaves margins of 5 and 1.
constexpr LONG RENDER_BUTTON_SIDE = 38;
constexpr LONG RENDER_ICON_SIDE = 32;
constexpr LONG RENDER_ICON_INSET = 3;
constexpr LONG RENDER_ICON_HELD = 2;
constexpr COLORREF RENDER_DISABLED_TINT = 0xB4B4B4;
constexpr DWORD RENDER_DISABLED_FLAGS = 0xA0000; // tinted and greyed
constexpr DWORD RENDER_HIGHLIGHT_DISABLED = 0x80000;
constexpr BYTE THREAD_MAIN = 1;

// The mode is looked up anew for each draw and may be null; both drawing methods then answer
// FALSE.
CVidMode* RenderMode()
{
    if (g_pTarsenSarnic == nullptr)
        return nullptr;
    CEngine* pActive = g_pTarsenSarnic->GetActiveEngine();
    return pActive != nullptr ? pActive->pVidMode : nullptr;
}

// One frame of sequence 0 with its top-left at pt, cut to rClip (screen coordinates).
void RenderFrame(CVidMode* pMode, CVidCell& cell, LONG nFrame, const POINT& pt, const RECT& rClip, DWORD dwFlags)
{
    // The lock is tried last, so each of these early returns leaves the back surface unlocked.
    if (cell.m_cResCell.GetRes() == nullptr || IsRectEmpty(&rClip) || !pMode->LockBackSurface(rClip))
        return;
    cell.SequenceSet(0);
    cell.FrameSet((SHORT)nFrame);
    // A successful Demand is paired with Release inside this block, while the unlock below it runs
    // whether or not the art could be had.
    if (cell.m_cResCell.Demand() != nullptr) {
        POINT ptCenter{};
        cell.GetCurrentCenterPoint(ptCenter, TRUE);
        cell.RealizePalette(CVIDPALETTE_KEEP_KEY | dwFlags);
        const RECT rLock{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
        // The surface is locked at the corner of rClip, so positions are taken relative to that
        // corner. With pt.x at 100 and rClip.left at 110 the cell starts at -10 plus its centre,
        // and its first ten columns fall outside rLock.
        pMode->RenderCell(&cell, pt.x - rClip.left + ptCenter.x, pt.y - rClip.top + ptCenter.y, rLock, TRUE,
                          dwFlags);
        cell.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
}

} // namespace

// TRUE does not promise that something was drawn: an index out of range and an invisible button
// answer it too. FALSE means no video mode, or a button with neither a face nor a pressed look to
// draw.
BOOL COrvButtonArray::RenderButton(const POINT& pt, const RECT& rClip, BOOL bPressed, int nButton)
{
    if (nButton < 0 || nButton >= CORVBUTTONARRAY_NUM_BUTTONS)
        return TRUE;
    CVidMode* pMode = RenderMode();
    if (pMode == nullptr)
        return FALSE;
    const COrvButtonArrayButton& button = m_aButtons[nButton];
    const LONG s = DoubleSize() ? 2 : 1;
    DWORD dwFlags = 0;
    // Both cells are tinted because the choice between them is made only further down.
    if (button.m_bDisabled) {
        m_cActionFaces.SetTintColor(RENDER_DISABLED_TINT);
        m_cHighlightFaces.SetTintColor(RENDER_DISABLED_TINT);
        dwFlags = RENDER_DISABLED_FLAGS;
    }
    const RECT rButton{pt.x, pt.y, pt.x + RENDER_BUTTON_SIDE * s, pt.y + RENDER_BUTTON_SIDE * s};
    RECT rDraw;
    // A button wholly outside the clip gets an empty rectangle, which RenderFrame refuses, and the
    // answer is the same as for a drawn one.
    if (!IntersectRect(&rDraw, &rClip, &rButton))
        rDraw = RECT{0, 0, 0, 0};
    if (!button.m_bVisible)
        return TRUE;
    // The held picture is the frame right after the resting one, for the normal and the pressed
    // look alike: normal frame 4 is drawn as 5 while held.
    const LONG nHeld = bPressed ? 1 : 0;
    if (button.m_bFace && button.m_nNormalFrame >= 0) {
        RenderFrame(pMode, m_cActionFaces, (button.m_bPressedLook ? button.m_nPressedFrame : button.m_nNormalFrame) + nHeld,
                    pt, rDraw, dwFlags);
        return TRUE;
    }
    if (button.m_bPressedLook) {
        // Each button owns a pair of frames starting at 24: button 3 uses 30, and 31 while held.
        RenderFrame(pMode, m_cHighlightFaces, 24 + 2 * nButton + nHeld, pt, rDraw, dwFlags);
        return TRUE;
    }
    return FALSE;
}

// Layers go down from back to front: highlight, overlay picture, the icon with its count, then any
// cover. Reordering the calls would hide one under another. A visible button without an icon of
// its own answers FALSE before any of them.
BOOL COrvButtonArray::RenderIcon(const POINT& pt, const RECT& rClip, BOOL bPressed, int nButton)
{
    if (nButton < 0 || nButton >= CORVBUTTONARRAY_NUM_BUTTONS)
        return TRUE;
    CVidMode* pMode = RenderMode();
    if (pMode == nullptr)
        return FALSE;
    COrvButtonArrayButton& button = m_aButtons[nButton];
    const BOOL bDouble = DoubleSize();
    const LONG s = bDouble ? 2 : 1;
    // A held icon on a doubled screen sits 3 * 2 + 2 * 2 = 10 pixels in, against 5 undoubled.
    const LONG nInset = RENDER_ICON_INSET * s + (bPressed ? RENDER_ICON_HELD * s : 0);
    const POINT ptIcon{pt.x + nInset, pt.y + nInset};
    const RECT rIcon{ptIcon.x, ptIcon.y, ptIcon.x + RENDER_ICON_SIDE * s, ptIcon.y + RENDER_ICON_SIDE * s};
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rClip, &rIcon))
        rDraw = RECT{0, 0, 0, 0};
    if (!button.m_bVisible)
        return TRUE;
    if (!button.m_bOwnIcon)
        return FALSE;
    // A button with the pressed look already shows its state through the frame RenderButton picks,
    // so it gets no highlight here.
    if (button.m_bSelected && !button.m_bPressedLook) {
        CVidCell highlight(CResRef("HIGHLGHT"), bDouble);
        RenderFrame(pMode, highlight, 0, ptIcon, rDraw, button.m_bDisabled ? RENDER_HIGHLIGHT_DISABLED : 0);
    }
    const BYTE nIconFlags = button.m_bDisabled ? CICON_GREYED : 0;
    const SIZE size{RENDER_ICON_SIDE * s, RENDER_ICON_SIDE * s};
    CIcon::RenderIcon(&ptIcon, &size, &rDraw, &button.m_overlayResRef, bDouble, nIconFlags, 0, FALSE, 0, FALSE, 0);
    const LONG nType = m_aButtonTypes[nButton];
    // Negative counts become 0 before the cast; -1 would otherwise turn into 65535.
    const WORD nCount = (WORD)std::max<LONG>(0, button.m_nCount);
    if ((nType >= 70 && nType <= 78) || (nType >= 90 && nType <= 98)) {
        // A quick slot without an icon of its own says it has no uses with a "0".
        const BOOL bPlaceholder = button.m_iconResRef == CResRef("STONSPEL") || button.m_iconResRef == CResRef("STONSPEC");
        CIcon::RenderIcon(&ptIcon, &size, &rDraw, &button.m_iconResRef, bDouble, nIconFlags, nCount,
                          bPlaceholder && nCount == 0, 0, FALSE, 0);
    } else if (nType >= 80 && nType <= 82) {
        // Types 80 to 82 are quick item slots 0 to 2, so type 81 asks about slot 1. Answers 2 and
        // 0 each put their own cover over the icon; 1 leaves it uncovered.
        const BYTE nUsable = QuickItemUsability((int)(nType - 80));
        CIcon::RenderIcon(&ptIcon, &size, &rDraw, &button.m_iconResRef, bDouble, nIconFlags, nCount, FALSE, 0, FALSE,
                          nUsable == 2 ? 0xFFFF : 0);
        if (nUsable == 2)
            CIcon::RenderCoverIn(pMode, ptIcon, rDraw, CResRef("STORTIN4"), bDouble);
        else if (nUsable == 0)
            CIcon::RenderCoverIn(pMode, ptIcon, rDraw, CResRef("STORTINT"), bDouble);
    } else {
        CIcon::RenderIcon(&ptIcon, &size, &rDraw, &button.m_iconResRef, bDouble, nIconFlags, nCount, FALSE, 0, FALSE,
                          0);
    }
    return TRUE;
}

// The answer is 1 whenever the question cannot be asked: no game, no screen, no valid selection,
// no sprite or an empty slot. An item the game refuses gives 0, and for a usable one
// CheckItemRestrictions decides.
BYTE COrvButtonArray::QuickItemUsability(int nSlot)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CScreenBase* pScreen = g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine())
                                                      : nullptr;
    if (pGame == nullptr || pScreen == nullptr)
        return 1;
    const LONG nCharacter = pScreen->GetSelectedCharacter();
    // The index is held to both the game's character count and the array's size before it is used.
    if (nCharacter < 0 || nCharacter >= (LONG)pGame->m_nCharacters || nCharacter >= CORVGAME_MAXCHARACTERS)
        return 1;
    const LONG nId = pGame->m_aCharacterIds[nCharacter];
    // Once the sprite is shared, every path must reach FreeSprite with the same id and thread; an
    // early return in between would leave it held.
    CGameSprite* pSprite = ShareSprite(nId, TRUE, THREAD_MAIN);
    if (pSprite == nullptr)
        return 1;
    BYTE nUsable = 1;
    if (CItem* pItem = pSprite->GetQuickItem(nSlot)) {
        DWORD nRefusal = (DWORD)-1;
        nUsable = pGame->IsItemUsable(pSprite, pItem, nRefusal) ? pGame->CheckItemRestrictions(pSprite, pItem) : 0;
    }
    FreeSprite(nId, THREAD_MAIN);
    return nUsable;
}
