// The world screen's container panel (panel 8): opened for the game's current container and
// the member who opened it, in the command panel's place; its sounds and picture by the
// container's kind; the weight and backpack figures of the opener. A hidden interface is shown
// for the time of the panel and hidden again when it closes.
#include "Tarsen/screens/world/CScreenWorld.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CUIControlButtonWorldContainerPicture.h"
#include "Tarsen/ui/CUIControlNumberPair.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Ids below this are item slots; SetContainerTopRow also takes it as the first id of the opener's
// own slots, 10..13.
constexpr DWORD CONTAINER_SLOTS = 10;          // controls 0..9, two rows of five
constexpr DWORD CONTAINER_PICTURE = 50;
constexpr DWORD CONTAINER_ITEMS_BAR = 52;
constexpr DWORD CONTAINER_OPENER_BAR = 53;
constexpr DWORD CONTAINER_FIGURES = 54;
constexpr DWORD CONTAINER_GOLD_LABEL = 0x10000036;
constexpr LONG CONTAINER_ROW = 5;
// Highest top row for the opener's slots, fixed where the items' limit follows the container's
// contents.
constexpr LONG CONTAINER_OPENER_LAST_ROW = 10;

struct CContainerKind {
    LPCSTR pszOpen;
    LPCSTR pszPicture;
    LPCSTR pszClose;
};
// Kinds 1..12; any other kind has no sound and the body's picture.
constexpr CContainerKind CONTAINER_KINDS[] = {
    {"GAM_12A1", "CONTSACK", "GAM_12A"}, {"AMB_D05A", "CONTCHST", "AMB_D05B"}, {"AMB_D05A", "CONTDRWR", "AMB_D13"},
    {"AMB_D18", "CONTGRND", ""},         {"AMB_D08", "CONTTABL", ""},          {"AMB_D07", "CONTSHLF", ""},
    {"AMB_D07", "CONTALTR", ""},         {"AMB_D18", "", ""},                  {"GAM_06", "CONTBOOK", "GAM_05"},
    {"AMB_D08G", "CONTBODY", ""},        {"AMB_D12", "CONTBARL", "AMB_D13"},   {"AMB_D05A", "CONTCRAT", "AMB_D05B"},
};

// Turns a one-based kind into a table entry: 1 gives entry 0, 12 gives entry 11, while 0 or 13
// gives null, which callers must test. The bound 12 has to match the length of the table.
const CContainerKind* FindKind(SHORT nKind)
{
    return nKind >= 1 && nKind <= 12 ? &CONTAINER_KINDS[nKind - 1] : nullptr;
}

void PlayIfNamed(const CResRef& sound)
{
    if (!sound.IsEmpty())
        PlayGUISound(sound);
}

} // namespace

CResRef CScreenWorld::GetContainerOpenSound(SHORT nKind)
{
    const CContainerKind* pKind = FindKind(nKind);
    return CResRef(pKind != nullptr ? pKind->pszOpen : "");
}

CResRef CScreenWorld::GetContainerCloseSound(SHORT nKind)
{
    const CContainerKind* pKind = FindKind(nKind);
    return CResRef(pKind != nullptr ? pKind->pszClose : "");
}

// Unlike the two sound lookups, an unknown kind still yields a name here, so the picture control
// gets one for any kind.
CResRef CScreenWorld::GetContainerPicture(SHORT nKind)
{
    const CContainerKind* pKind = FindKind(nKind);
    return CResRef(pKind != nullptr ? pKind->pszPicture : "CONTBODY");
}

// m_nCurrentContainer and m_nContainerOpener must be set before this call, since the kind, rows
// and figures are all read through them.
void CScreenWorld::OpenContainerPanel()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    ClosePopupPanel();
    m_dwBottomPanelId = CSCREENWORLD_PANEL_CONTAINER;
    m_cUIManager.KillToolTip();
    // The count is raised even when the interface is already visible but a hide is still owed. A
    // visible interface with a zero count takes neither branch.
    if (IsInterfaceHidden()) {
        ++m_nHideInterfaceCount;
        UnhideInterface();
    } else if (m_nHideInterfaceCount > 0) {
        ++m_nHideInterfaceCount;
    }
    // An active dialog panel is remembered before the action and command panels are disabled; with
    // none active, the field keeps its earlier value.
    if (CUIPanel* pDialog = m_cUIManager.GetPanel(GetDialogPanelId()))
        if (pDialog->m_bActive)
            m_nPreviousMessagePanel = GetDialogPanelId();
    EnableActionAndCommandPanels(FALSE, FALSE);
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    if (pPanel == nullptr)
        return;
    pPanel->SetEnabled(TRUE);
    pPanel->InvalidateRect(nullptr);
    const RECT& rView = g_rViewportLayout[VIEWPORT_LAYOUT_CONTAINER];
    SetViewportRect(rView.left, rView.top, rView.right, rView.bottom, FALSE);
    // The wheel scrolls the items' bar, not the opener's. The cast leaves the pointer null if the
    // control is absent or of another class.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CONTAINER_ITEMS_BAR));
    // -1 is a row the clamp can never produce, so the following call sees a change and invalidates
    // the slots even if the last container was also left at row 0.
    m_nContainerTopRow = -1;
    SetContainerTopRow(CONTAINER_ITEMS_BAR, 0);
    m_nOpenerTopRow = -1;
    SetContainerTopRow(CONTAINER_OPENER_BAR, 0);
    const SHORT nKind = pGame->GetContainerType(pGame->m_nCurrentContainer);
    PlayIfNamed(GetContainerOpenSound(nKind));
    if (auto* pPicture = dynamic_cast<CUIControlButtonWorldContainerPicture*>(pPanel->GetControl(CONTAINER_PICTURE)))
        pPicture->SetPicture(GetContainerPicture(nKind));
    UpdateContainerFigures();
    LogPrintf("Container panel: %d items of kind %d\n", (int)pGame->GetContainerItemCount(pGame->m_nCurrentContainer),
              (int)nKind);
}

// Undoes the opening: viewport, command panels and hidden interface are put back. A null game is
// tolerated and handled like a game with no current container.
void CScreenWorld::CloseContainerPanel()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (IsInterfaceHidden()) {
        ++m_nHideInterfaceCount;
        UnhideInterface();
    } else if (m_nHideInterfaceCount > 0) {
        ++m_nHideInterfaceCount;
    }
    const RECT& rView = g_rViewportLayout[VIEWPORT_LAYOUT_DEFAULT];
    SetViewportRect(rView.left, rView.top, rView.right, rView.bottom, FALSE);
    EnableActionAndCommandPanels(TRUE, FALSE);
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER))
        pPanel->SetEnabled(FALSE);
    // A panel closed without its container (a game that named none) has nothing to compact.
    const LONG nContainer = pGame != nullptr ? pGame->m_nCurrentContainer : CGameObjectArray::INVALID_INDEX;
    if (nContainer != CGameObjectArray::INVALID_INDEX) {
        // The kind is read for the sound before the container is compacted.
        PlayIfNamed(GetContainerCloseSound(pGame->GetContainerType(nContainer)));
        pGame->CompressContainer(nContainer);
    }
    // The count was raised above for a hidden interface (or one owed a hide): pay one back.
    if (m_nHideInterfaceCount > 0) {
        --m_nHideInterfaceCount;
        HideInterface();
    }
    // From here OnContainerItemsChanged returns early, because it requires the container panel to
    // be the bottom panel.
    m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
}

// Invalidates what an item change touches, and only if the panel is showing that same container. A
// negative slot stands for the whole container.
void CScreenWorld::OnContainerItemsChanged(LONG nContainerId, SHORT nSlot)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER);
    if (pGame == nullptr || pPanel == nullptr || !pPanel->m_bActive || m_dwBottomPanelId != CSCREENWORLD_PANEL_CONTAINER ||
        nContainerId != pGame->m_nCurrentContainer)
        return;
    if (nSlot < 0) {
        for (DWORD nId = 0; nId < CONTAINER_SLOTS; ++nId)
            if (CUIControlBase* pControl = pPanel->GetControl(nId))
                pControl->Invalidate();
        return;
    }
    // Converts a container slot to a control id by taking off the rows scrolled past. With top row
    // 2, slot 13 becomes control 3, slot 9 becomes -1 and slot 20 becomes 10; the last two are out
    // of view. The test must come before the cast to DWORD, which would turn -1 into a huge id.
    const SHORT nShown = (SHORT)(nSlot - CONTAINER_ROW * (SHORT)m_nContainerTopRow);
    if (nShown < 0 || nShown >= (SHORT)CONTAINER_SLOTS)
        return;
    CUIControlBase* pControl = pPanel->GetControl((DWORD)nShown);
    SN_ASSERT(pControl != nullptr, "pControl != NULL");
    if (pControl != nullptr)
        pControl->Invalidate();
}

// Reads the opener under a share: carried weight against allowance goes in the first pair, used
// against total pack size in the second.
void CScreenWorld::UpdateContainerFigures()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER);
    if (pGame == nullptr || pPanel == nullptr)
        return;
    const LONG nOpener = pGame->m_nContainerOpener;
    CGameObject* pObject = nullptr;
    BYTE nAccess;
    // The opening runs on the update thread, which may find the opener held a moment.
    do {
        nAccess = pGame->GetObjectArray().GetShare(nOpener, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    } while (nAccess == 4 || nAccess == 5);
    // Any other failure leaves the panel's old figures, and the gold label too, as they were.
    if (nAccess != CGameObjectArray::SUCCESS)
        return;
    if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
        if (auto* pFigures = dynamic_cast<CUIControlNumberPair*>(pPanel->GetControl(CONTAINER_FIGURES))) {
            int nUsed = 0, nSize = 0;
            pSprite->GetPackUsage(nUsed, nSize);
            pFigures->SetSecondPair((DWORD)nUsed, (DWORD)nSize);
            // A negative allowance is raised to 0 first, as the cast to DWORD would show -5 as
            // 4294967291.
            pFigures->SetFirstPair(pSprite->GetTotalItemWeight(), (DWORD)std::max<LONG>(0, pSprite->GetWeightAllowance()));
        }
    }
    // Reached on every path after a successful GetShare, even when the object is no sprite. A
    // return added above this line would leave the share held.
    pGame->GetObjectArray().FreeShare(nOpener, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pPanel->GetControl(CONTAINER_GOLD_LABEL) != nullptr)
        SetLabelTextFormat(pPanel, CONTAINER_GOLD_LABEL, "%d", (int)pGame->m_nPartyGold);
}

// Rounds up so that a part-filled row counts: 10 items give 14 / 5 = 2 rows, 11 give 15 / 5 = 3,
// and an empty container gives 0.
LONG CScreenWorld::GetContainerRows()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return 0;
    return ((LONG)pGame->GetContainerItemCount(pGame->m_nCurrentContainer) + CONTAINER_ROW - 1) / CONTAINER_ROW;
}

// Serves both bars; any id other than the items' bar is treated as the opener's.
void CScreenWorld::SetContainerTopRow(DWORD nBar, LONG nTop)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER);
    if (pPanel == nullptr)
        return;
    const BOOL bItems = nBar == CONTAINER_ITEMS_BAR;
    // A reference, so the assignment below writes the member of whichever list was chosen.
    LONG& nRow = bItems ? m_nContainerTopRow : m_nOpenerTopRow;
    const LONG nRows = bItems ? GetContainerRows() : CONTAINER_OPENER_LAST_ROW;
    // The row count itself is an allowed top, so 11 items permit 0..3. The inner max keeps the
    // upper bound from falling below the lower, which std::clamp requires.
    nTop = std::clamp<LONG>(nTop, 0, std::max<LONG>(0, nRows));
    if (nTop != nRow) {
        nRow = nTop;
        // Items occupy controls 0..9 and the opener's slots 10..13, both ends included.
        const DWORD nFirst = bItems ? 0 : CONTAINER_SLOTS;
        const DWORD nLast = bItems ? CONTAINER_SLOTS - 1 : CONTAINER_SLOTS + 3;
        for (DWORD nId = nFirst; nId <= nLast; ++nId)
            if (CUIControlBase* pControl = pPanel->GetControl(nId))
                pControl->Invalidate();
    }
    // Updated even when the row stayed the same, since the number of rows may have changed. For 3
    // item rows the bar receives 5 and 2, whose difference is the highest top row the clamp
    // allows.
    if (auto* pScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(nBar))) {
        if (bItems)
            pScrollBar->UpdateScrollBar(nRow, nRows + 2, 2);
        else
            pScrollBar->UpdateScrollBar(nRow, CONTAINER_OPENER_LAST_ROW + 2, 2);
    }
}
