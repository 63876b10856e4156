// The inventory's paperdoll: an animation object of the member's own kind and colours, which
// takes the member's animation's place while the member's worn items lay their looks on it,
// so that it shows what the member wears without the member's own animation changing. It is
// drawn on the main thread while item moves come from the controls: every change of it is
// made under the manager's lock.
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetColorIndices.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/screens/inventory/CInventoryMember.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

namespace {

constexpr WORD PAPERDOLL_MODE = 2;
constexpr LONG PAPERDOLL_WIDTH = 128;
constexpr LONG PAPERDOLL_HEIGHT = 160;
constexpr LONG PAPERDOLL_DROP = 25;
constexpr COLORREF PAPERDOLL_TINT = 0xFFFFFF;
constexpr int PAPERDOLL_MAX_CELLS = 1 + CGameAnimationType5000A::NUM_LAYERS;

// The member a paperdoll step works on; null for a dead one, whose paperdoll stays as it is.
CGameSprite* LivingMember(const CInventoryMember& member)
{
    CGameSprite* pSprite = member.Get();
    return pSprite != nullptr && (pSprite->m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) == 0 ? pSprite
                                                                                                       : nullptr;
}

// The paperdoll in the member's animation's place for one step; the member's own comes back
// whatever the step does.
template <class TStep> void WithPaperdollInPlace(CGameSprite& sprite, std::unique_ptr<CGameAnimationType>& pPaperdoll,
                                                 TStep step)
{
    std::swap(sprite.m_animation, pPaperdoll);
    step();
    std::swap(sprite.m_animation, pPaperdoll);
}

// The cells the paperdoll shows, back to front: a character figure's body and the layers its
// worn items lay on it, or any other family's current cell.
int PaperdollCells(CGameAnimationType& paperdoll, CVidCell* apCells[PAPERDOLL_MAX_CELLS])
{
    if (auto* pFigure = dynamic_cast<CGameAnimationType5000A*>(&paperdoll))
        return pFigure->GetDrawOrder(apCells);
    apCells[0] = paperdoll.m_currentVidCell;
    return apCells[0] != nullptr ? 1 : 0;
}

// One cell in its own palette, untinted, at the point inside the locked rectangle; FALSE when
// its art cannot be had or drawn.
BOOL DrawPaperdollCell(CVidMode& mode, CVidCell& cell, POINT ptAt, const RECT& rLockClip)
{
    if (cell.m_cResCell.Demand() == nullptr)
        return FALSE;
    const COLORREF rgbSaved = cell.GetTintColor();
    cell.SetTintColor(PAPERDOLL_TINT);
    cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
    const BOOL bDrawn = mode.RenderCell(&cell, ptAt.x, ptAt.y, rLockClip, TRUE, 0);
    cell.SetTintColor(rgbSaved);
    cell.m_cResCell.Release();
    return bDrawn;
}

// The colours the member's worn layers show, on the paperdoll's same layers: the item layers
// take no colours when they are put on, so only the member's own animation knows them.
void MatchLayerColors(CGameAnimationType& own, CGameAnimationType& paperdoll)
{
    for (BYTE nLayer : {(BYTE)0x10, (BYTE)0x20, (BYTE)0x30}) {
        CString sRange;
        if (own.GetRangeResRef(sRange, nLayer).IsEmpty() || paperdoll.GetRangeResRef(sRange, nLayer).IsEmpty())
            continue;
        const CVidPalette* pOwn = own.GetLayerPalette(nLayer);
        if (pOwn == nullptr)
            continue;
        for (BYTE r = 0; r < CVidPalette::NUM_RANGES; ++r)
            paperdoll.SetColorRange((BYTE)(nLayer | r), pOwn->m_nRangeColors[r]);
    }
}

} // namespace

void CScreenInventory::FreePaperdoll()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_pPaperdoll.reset();
}

void CScreenInventory::RebuildPaperdoll()
{
    CInventoryMember member(m_nSelectedCharacter);
    CGameSprite* pSprite = LivingMember(member);
    if (pSprite == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    BYTE aColors[CMessageSetColorIndices::COLORS];
    for (int n = 0; n < CMessageSetColorIndices::COLORS; ++n)
        aColors[n] = pSprite->m_baseStats.U8(CCreatureFileBaseStats::COLORS + (DWORD)n);
    const WORD nAnimation = pSprite->m_animation != nullptr ? pSprite->m_animation->m_id
                                                            : pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
    m_pPaperdoll.reset(CGameAnimationType::Create(nAnimation, aColors, PAPERDOLL_MODE));
    if (m_pPaperdoll == nullptr)
        return;
    WithPaperdollInPlace(*pSprite, m_pPaperdoll, [pSprite] { pSprite->EquipAll(TRUE); });
    if (pSprite->m_animation != nullptr)
        MatchLayerColors(*pSprite->m_animation, *m_pPaperdoll);
    m_nPaperdollSequence = pSprite->GetIdleSequence();
    m_pPaperdoll->SetSequence(m_nPaperdollSequence);
    m_nPaperdollFrameSeen = -1;
}

void CScreenInventory::PrepareMove()
{
    CInventoryMember member(m_nSelectedCharacter);
    CGameSprite* pSprite = LivingMember(member);
    if (pSprite == nullptr || m_pPaperdoll == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The looks come off here and go on again after the move, so what left a slot leaves the
    // paperdoll too.
    WithPaperdollInPlace(*pSprite, m_pPaperdoll, [pSprite] { pSprite->UnequipAll(TRUE); });
}

void CScreenInventory::FinishMove()
{
    CInventoryMember member(m_nSelectedCharacter);
    CGameSprite* pSprite = LivingMember(member);
    if (pSprite == nullptr || m_pPaperdoll == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    WithPaperdollInPlace(*pSprite, m_pPaperdoll, [pSprite] { pSprite->EquipAll(TRUE); });
}

BOOL CScreenInventory::RenderPaperdoll(CUIControlBase& control, const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    CInventoryMember member(m_nSelectedCharacter);
    CGameSprite* pSprite = LivingMember(member);
    if (pMode == nullptr || pSprite == nullptr || !m_bCanHandle)
        return TRUE;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_pPaperdoll == nullptr)
        return TRUE;
    const LONG nScale = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1 ? 2 : 1;
    RECT rControl;
    control.GetScreenRect(rControl);
    const POINT ptCentre{(rControl.left + rControl.right) / 2, (rControl.top + rControl.bottom) / 2};
    const RECT rDoll{ptCentre.x - PAPERDOLL_WIDTH * nScale / 2, ptCentre.y - PAPERDOLL_HEIGHT * nScale / 2,
                     ptCentre.x + PAPERDOLL_WIDTH * nScale / 2, ptCentre.y + PAPERDOLL_HEIGHT * nScale / 2};
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rDoll, &rClip))
        return TRUE;
    // It moves on a frame whenever the member's own animation does, and starts its idle
    // sequence again at the end of it.
    const SHORT nFrame = pSprite->m_animation != nullptr ? pSprite->m_animation->GetCurrentFrame() : 0;
    if (nFrame != m_nPaperdollFrameSeen) {
        m_pPaperdoll->IncrementFrame();
        if (m_pPaperdoll->IsEndOfSequence())
            m_pPaperdoll->SetSequence(m_nPaperdollSequence);
        m_nPaperdollFrameSeen = nFrame;
    }
    // The figure's cells are drawn back to front straight onto the screen, each anchored at its
    // centre point below the control's centre: the area's effect surfaces are not there on
    // this screen.
    CVidCell* apCells[PAPERDOLL_MAX_CELLS] = {};
    const int nCells = PaperdollCells(*m_pPaperdoll, apCells);
    if (nCells == 0)
        return FALSE;
    const POINT ptDraw{ptCentre.x, ptCentre.y + PAPERDOLL_DROP * nScale};
    if (!pMode->LockBackSurface(rDraw))
        return FALSE;
    // Positions inside the lock count from its corner.
    const RECT rLockClip{0, 0, rDraw.right - rDraw.left, rDraw.bottom - rDraw.top};
    BOOL bDrawn = TRUE;
    for (int n = 0; n < nCells; ++n)
        bDrawn = DrawPaperdollCell(*pMode, *apCells[n], POINT{ptDraw.x - rDraw.left, ptDraw.y - rDraw.top},
                                   rLockClip) &&
                 bDrawn;
    pMode->UnlockBackSurface();
    return bDrawn;
}
