/*
 * Places a control on the screen, counts its pending redraws and times its tooltip. The
 * constructor scales the record's rectangle once, and GetScreenRect adds the panel's position
 * whenever it is asked. Invalidate loads the render count; Render lowers it, cuts the control to
 * its clip and hands the rest to Draw, which can use LockBackForDraw. Threads share that count, so
 * it is touched under the manager's m_csCount when there is a manager. A long enough hover leads
 * through ShowToolTip to the game's cursor, which the destructor tells to forget the control.
 */
#include "Tarsen/ui/CUIControlBase.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Rect.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

COrvCursor* Cursor()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
}

BYTE CursorState()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? pGame->m_nCursorState : CUICONTROL_CURSOR_NORMAL;
}

} // namespace

CUIControlBase::CUIControlBase(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : m_pPanel(pPanel)
{
    SN_ASSERT(pControlInfo != NULL, "controlInfo != NULL");
    // Scale asks the panel for its manager, so the panel must know its manager before its controls
    // are built; otherwise the factor is 1. In double size a record x of 10 becomes 20.
    const LONG k = Scale();
    m_nID = pControlInfo->nId;
    m_nX = pControlInfo->x * k;
    m_nY = pControlInfo->y * k;
    m_nWidth = pControlInfo->nWidth * k;
    m_nHeight = pControlInfo->nHeight * k;
    if (pControlInfo->nFlags & CRESUI_CONTROL_HOVER_OUTSIDE)
        SetHoverEveryTick();
}

CUIControlBase::CUIControlBase(CUIPanel* pPanel, DWORD nId) : m_pPanel(pPanel), m_nID(nId) {}

CUIControlBase::~CUIControlBase()
{
    // The cursor must not keep a control whose panel is gone.
    if (COrvCursor* pCursor = Cursor())
        pCursor->ForgetToolTipOwner(this);
}

BOOL CUIControlBase::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    if (info.nBytes < (DWORD)CRESUI_CONTROL_COMMON_BYTES) {
        sReason.Format("its record holds %u bytes, fewer than %d", info.nBytes, CRESUI_CONTROL_COMMON_BYTES);
        return FALSE;
    }
    return TRUE;
}

void CUIControlBase::OnMouseHover(BYTE bOver)
{
    if (!IsShown() || !bOver || m_pPanel == nullptr || !m_pPanel->m_bActive)
        return;
    // The flag alone does not prove the tooltip is still up: once the cursor has left its tooltip
    // state, the next hover shows it again.
    if (m_bToolTipShown && CursorState() == CUICONTROL_CURSOR_TOOLTIP)
        return;
    CUIManager* pManager = GetManager();
    // A forced tooltip skips both the on switch and the delay. Otherwise a count equal to the
    // delay is enough: with a delay of 10, a count of 9 returns and 10 shows.
    if (!pManager->m_bForcedToolTip && (!pManager->ToolTipsOn() || pManager->m_nHoverCount < pManager->GetToolTipDelay()))
        return;
    ShowToolTip();
    m_bToolTipShown = TRUE;
}

void CUIControlBase::SetToolTip(DWORD nStrRef, DWORD nPrefix, DWORD nSuffix)
{
    m_nToolTip = nStrRef;
    m_nToolTipPrefix = nPrefix;
    m_nToolTipSuffix = nSuffix;
    if (nStrRef == CUICONTROL_NO_STRREF)
        SetToolTipHotKey(CUICONTROL_NO_KEY, CUICONTROL_NO_KEY, CString());
}

void CUIControlBase::SetToolTipHotKey(WORD nKeyMap1, WORD nKeyMap2, const CString& sHotKey)
{
    m_nKeyMap1 = nKeyMap1;
    m_nKeyMap2 = nKeyMap2;
    m_sHotKey = sHotKey;
}

void CUIControlBase::ShowToolTip()
{
    COrvCursor* pCursor = Cursor();
    if (pCursor == nullptr)
        return;
    // Read through the virtual getters, so a derived kind can choose its strings at the moment of
    // showing.
    DWORD nStrRef = GetToolTipStrRef();
    DWORD nPrefix = GetToolTipPrefix();
    DWORD nSuffix = GetToolTipSuffix();
    pCursor->SetToolTipWithHotkey(nStrRef, this, m_nKeyMap1, m_nKeyMap2, m_sHotKey, nPrefix, nSuffix);
}

void CUIControlBase::SetRenderCount(WORD nCount)
{
    CUIManager* pManager = GetManager();
    if (pManager != nullptr)
        pManager->m_csCount.Lock();
    m_nRenderCount = nCount;
    if (pManager != nullptr)
        pManager->m_csCount.Unlock();
}

void CUIControlBase::Invalidate()
{
    // A hidden control keeps its old count, so it must be made active or drawn-while-inactive
    // before it is invalidated.
    if (IsShown())
        SetRenderCount(g_pSarnic != nullptr ? g_pSarnic->GetRenderCount() : 1);
}

void CUIControlBase::CancelInvalidate()
{
    if (IsShown())
        SetRenderCount(0);
}

BOOL CUIControlBase::NeedsRender()
{
    if (!IsShown())
        return FALSE;
    // The update thread invalidates while the main thread asks.
    CUIManager* pManager = GetManager();
    if (pManager == nullptr)
        return m_nRenderCount > 0;
    CCriticalSectionGuard guard(pManager->m_csCount);
    return m_nRenderCount > 0;
}

void CUIControlBase::LowerRenderCount()
{
    CUIManager* pManager = GetManager();
    if (pManager != nullptr)
        pManager->m_csCount.Lock();
    // Test and decrement share one lock. Without the test, an unsigned count of 0 would wrap to
    // 65535 and keep the control repainting.
    if (m_nRenderCount > 0)
        --m_nRenderCount;
    if (pManager != nullptr)
        pManager->m_csCount.Unlock();
}

BOOL CUIControlBase::Render(BOOL bForce)
{
    if (!IsShown() || (!bForce && !NeedsRender()))
        return FALSE;
    // Lowered before drawing, so an Invalidate that arrives during Draw keeps its full count. A
    // control wholly outside its clip still uses up one.
    LowerRenderCount();
    RECT rControl, rClip;
    GetScreenRect(rControl);
    if (!IntersectRect(&rClip, &rControl, &m_rClip))
        return TRUE;
    return Draw(rClip);
}

void CUIControlBase::SetHoverEveryTick()
{
    m_bHoverAlways = 1;
    if (m_pPanel != nullptr)
        m_pPanel->m_bHasHoverAlways = 1;
}

CVidMode* CUIControlBase::LockBackForDraw(const RECT& rClip, RECT& rLockClip, LONG& x, LONG& y) const
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || !pMode->LockBackSurface(rClip))
        return nullptr;
    RECT rControl;
    GetScreenRect(rControl);
    // For a clip of (100,50)-(140,70) and a control whose corner is (90,50), the lock clip is
    // (0,0)-(40,20) and the corner x = -10, y = 0. The caller must unlock the back surface after a
    // non-null return.
    rLockClip = RECT{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
    x = rControl.left - rClip.left;
    y = rControl.top - rClip.top;
    return pMode;
}

void CUIControlBase::GetScreenRect(RECT& rRect) const
{
    LONG x = m_pPanel != nullptr ? m_pPanel->m_nX : 0;
    LONG y = m_pPanel != nullptr ? m_pPanel->m_nY : 0;
    rRect = RECT{x + m_nX, y + m_nY, x + m_nX + m_nWidth, y + m_nY + m_nHeight};
    CUIManager* pManager = GetManager();
    // A manager is reached only through the panel, so a non-null manager proves m_pPanel non-null
    // here.
    if (pManager != nullptr && pManager->m_pOwner != nullptr)
        pManager->m_pOwner->OnPanelRect((LONG)m_pPanel->m_nID, &rRect);
}

BOOL CUIControlBase::IsInside(LONG x, LONG y) const
{
    return x >= m_nX && x <= m_nX + m_nWidth && y >= m_nY && y <= m_nY + m_nHeight;
}

CUIManager* CUIControlBase::GetManager() const
{
    return m_pPanel != nullptr ? m_pPanel->m_pManager : nullptr;
}

int CUIControlBase::Scale() const
{
    CUIManager* pManager = GetManager();
    return pManager != nullptr && pManager->m_bDoubleSize ? 2 : 1;
}
