/*
 * Keeps a hit-point bar in step with its party member. The hover pass borrows the member from the
 * object array, Measure turns its hit points into a width and a sequence, and a change is stored
 * under the interface lock and followed by a redraw. Draw only uses the stored width and the
 * cell's sequence, so it never touches the member. The object share and the interface lock are
 * never held together here.
 */
#include "Tarsen/ui/CUIControlButtonPortraitHitPoints.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Rect.h"
#include "platform/System.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Bounds the wait for a member in use elsewhere, so the hover pass cannot hang on it.
constexpr int HITPOINTS_TRIES = 1000;
constexpr DWORD HITPOINTS_REFRESH_BIT = 2;
constexpr int HITPOINTS_OPTION_LAST = 5;

// Gives 0 while there is no engine object.
DWORD HitPointsFrameCounter()
{
    return g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
}

} // namespace

CUIControlButtonPortraitHitPoints::CUIControlButtonPortraitHitPoints(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, 0)
{
    // The bar is refreshed from OnMouseHover, so it needs that call each tick, wherever the mouse
    // is.
    SetHoverEveryTick();
    SIZE size{0, 0};
    // A cell that cannot be read gives the control's width: the bar still shows the share.
    if (!m_cCell.GetCurrentFrameSize(size, FALSE) || size.cx <= 0)
        size.cx = m_nWidth;
    // Clamped because the width is kept in a WORD.
    m_nFullWidth = (WORD)std::clamp<LONG>(size.cx, 0, 0xFFFF);
    m_nCurrentWidth = 0;
    Invalidate();
}

// Works on its arguments alone, without the control or the game, and always sets both results.
void CUIControlButtonPortraitHitPoints::Measure(LONG nHitPoints, LONG nMaximum, BOOL bDead, int nOption,
                                                WORD nFullWidth, WORD& nWidth, WORD& nSequence)
{
    // Death comes before the option and the hit points: the bar is full width, in the empty
    // sequence.
    if (bDead) {
        nSequence = CUICONTROLBUTTONPORTRAITHITPOINTS_EMPTY;
        nWidth = nFullWidth;
        return;
    }
    // A maximum of 0 or less becomes 1, which keeps both divisions below from dividing by zero.
    const LONG nMax = std::max<LONG>(nMaximum, 1);
    // Hit points above the maximum (a boost of an effect) count as full: the bar never runs past its cell.
    const LONG nCurrent = std::clamp<LONG>(nHitPoints, 0, nMax);
    // Multiplied before dividing to keep the fraction: 30 of 40 hit points on a width of 42 give
    // 1260 / 40 = 31.
    nWidth = (WORD)(nCurrent * nFullWidth / nMax);
    // Options 1 to 5 fix sequences 0 to 4, so option 3 gives sequence 2; the width still follows
    // the hit points.
    if (nOption >= 1 && nOption <= HITPOINTS_OPTION_LAST) {
        nSequence = (WORD)(nOption - 1);
        return;
    }
    const LONG p = nCurrent * 100 / nMax;
    // The percentage is rounded down, so only a full member gets sequence 0: 199 of 200 is 99
    // percent and gives 1, 30 of 40 is 75 and gives 1 too.
    nSequence = p == 100 ? 0 : p >= 75 ? 1 : p >= 50 ? 2 : p >= 25 ? 3 : CUICONTROLBUTTONPORTRAITHITPOINTS_EMPTY;
}

void CUIControlButtonPortraitHitPoints::OnMouseHover(BYTE bOver)
{
    CUIControlBase::OnMouseHover(bOver);
    // Staggers the bars: control 50 has bit 1 set and refreshes at counts 2, 3, 6 and 7, control
    // 52 has it clear and refreshes at 0, 1, 4 and 5.
    if (((HitPointsFrameCounter() ^ m_nID) & HITPOINTS_REFRESH_BIT) != 0)
        return;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    const LONG nSlot = GetSlot();
    // A bar is drawn again only when it changed: a paused world screen whose bars stand still
    // draws nothing. Whatever paints over a bar (its portrait, the panel) draws it with itself.
    if (nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters || nSlot >= CORVGAME_MAXCHARACTERS) {
        // A slot that has just become empty is cleared once; later passes find the width 0 and ask
        // for no redraw.
        if (m_nCurrentWidth != 0) {
            m_nCurrentWidth = 0;
            Invalidate();
        }
        return;
    }
    const LONG nId = pGame->m_aCharacterIds[nSlot];
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    BYTE nResult = CGameObjectArray::DENIED;
    for (int nTry = 0; nTry < HITPOINTS_TRIES; ++nTry) {
        nResult = objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        // Only a result that says the object is in use is tried again; success and other failures
        // both leave the loop.
        if (nResult != CGameObjectArray::DENIED && nResult != CGameObjectArray::SHARED)
            break;
        Sleep(0);
    }
    if (nResult != CGameObjectArray::SUCCESS)
        return;
    const BOOL bSprite = pObject->GetObjectType() == CGameObject::TYPE_SPRITE;
    WORD nWidth = 0, nSequence = 0;
    if (bSprite) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        const BOOL bDead = (pSprite->m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) != 0;
        const LONG nHitPoints = pSprite->m_nHitPoints;
        Measure(nHitPoints, pSprite->m_derivedStats.m_nMaxHitPoints, bDead, pGame->m_cOptions.m_nHitPointBarSequence,
                m_nFullWidth, nWidth, nSequence);
    }
    // The results are in locals by now, so the member can be given back before the lock is taken.
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    // The sequence is compared as well, since a member can change colour band or die without the
    // width changing.
    if (bSprite && nWidth == m_nCurrentWidth && nSequence == m_cCell.m_nCurrentSequence)
        return;
    if (bSprite) {
        // The frame draws the bar under the interface lock, so the bar changes under it too
        // (taken after the creature is given back, never the other way round).
        CCriticalSection* pLock = m_pPanel != nullptr && m_pPanel->m_pManager != nullptr ? &m_pPanel->m_pManager->m_csLock : nullptr;
        if (pLock != nullptr)
            pLock->Lock();
        m_nCurrentWidth = nWidth;
        m_cCell.SequenceSet(nSequence);
        if (pLock != nullptr)
            pLock->Unlock();
    }
    Invalidate();
}

BOOL CUIControlButtonPortraitHitPoints::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rBar = rControl;
    // Only the right edge moves with the hit points; the cell is cut there, not scaled.
    rBar.right = std::min<LONG>(rBar.right, rControl.left + m_nCurrentWidth);
    RECT rDraw;
    // A width of 0 leaves no area, which counts as drawn.
    if (pMode == nullptr || !IntersectRect(&rDraw, &rBar, &rClip))
        return TRUE;
    if (!pMode->LockBackSurface(rDraw))
        return FALSE;
    // Only rDraw is locked, so positions are relative to its corner: with the control at x 100 and
    // rDraw from 110, the cell is placed at -10 and its first ten columns are cut off.
    const RECT rLockClip{0, 0, rDraw.right - rDraw.left, rDraw.bottom - rDraw.top};
    const DWORD dwFlags = m_bGrey ? CVIDPALETTE_GREY : 0;
    // Release is paired with a Demand that succeeded; the surface is unlocked in either case.
    if (m_cCell.m_cResCell.Demand() != nullptr) {
        m_cCell.RealizePalette(CVIDPALETTE_KEEP_KEY | dwFlags);
        pMode->RenderCell(&m_cCell, rControl.left - rDraw.left, rControl.top - rDraw.top, rLockClip, TRUE, dwFlags);
        m_cCell.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
    return TRUE;
}
