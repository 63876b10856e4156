// The area map screen's life cycle, input, keys and per-tick work, and the flags it keeps
// for the area's notes. Pop-ups and notes are CScreenMap_Popups.cpp.
#include "Tarsen/screens/map/CScreenMap.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR MAP_PANEL_FILE = "GUIMAP";
constexpr LPCSTR MAP_NOTE_CELL = "FLAG1";
constexpr BYTE MAP_NO_REPEAT = 255;
constexpr int MAP_KEYMAP_INVENTORY = 0;
constexpr int MAP_KEYMAP_MAP = 4;
constexpr int MAP_KEYMAP_ARBITRATION = 7;
constexpr int MAP_KEYMAP_REST = 29;
// Indexed by keymap entry 0 to 7, giving the number for SwitchScreen: entry 0 leads to screen 5,
// entry 7 to screen 13. The value at entry 4, the map's own, is not used, since RunKeymapEntry
// returns before it.
constexpr int MAP_SCREEN_OF_ENTRY[MAP_KEYMAP_ARBITRATION + 1] = {5, 8, 0, 6, 7, 4, 9, 13};
constexpr BYTE MAP_PUNCTUATION[] = {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191};

// True only for the host of an open session with a service provider selected. The world screen is
// part of the test, so callers may use ScreenOf<CScreenWorld>() without a null check once this
// holds.
BOOL HostsSession()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    return pApp != nullptr && pApp->cNetwork.GetSessionOpen() && pApp->cNetwork.GetSessionHosting() &&
           pApp->cNetwork.GetServiceProviderSelected() && ScreenOf<CScreenWorld>() != nullptr;
}

// Without a world screen the answer is not paused.
BOOL WorldPaused()
{
    return ScreenOf<CScreenWorld>() != nullptr &&
           ScreenOf<CScreenWorld>()->m_bPaused;
}

} // namespace

// Fills the table of keys this screen takes. The entries add up to 90, and the assertion at the
// end ties that to CSCREENMAP_NUM_KEYS, so adding or dropping a key means changing the constant
// too.
CScreenMap::CScreenMap()
{
    int n = 0;
    m_aKeys[n++] = CKeyInfo(VK_ESCAPE, MAP_NO_REPEAT, 0);
    for (char c = '1'; c <= '9'; ++c)
        m_aKeys[n++] = CKeyInfo((BYTE)c, 0, 0);
    m_aKeys[n++] = CKeyInfo(VK_SPACE, MAP_NO_REPEAT, 0);
    for (char c = 'A'; c <= 'Z'; ++c)
        m_aKeys[n++] = CKeyInfo((BYTE)c, 0, 0);
    m_aKeys[n++] = CKeyInfo('0', 0, 0);
    m_aKeys[n++] = CKeyInfo(VK_BACK, 0, 0);
    m_aKeys[n++] = CKeyInfo(VK_END, MAP_NO_REPEAT, 0);
    m_aKeys[n++] = CKeyInfo(VK_HOME, MAP_NO_REPEAT, 0);
    for (BYTE k : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        m_aKeys[n++] = CKeyInfo(k, 0, 0);
    m_aKeys[n++] = CKeyInfo(VK_SNAPSHOT, MAP_NO_REPEAT, 0);
    m_aKeys[n++] = CKeyInfo(VK_INSERT, MAP_NO_REPEAT, 0);
    m_aKeys[n++] = CKeyInfo(VK_DELETE, 0, 0);
    for (int k = 0; k < 10; ++k)
        m_aKeys[n++] = CKeyInfo((BYTE)(VK_NUMPAD0 + k), MAP_NO_REPEAT, 0);
    for (int k = 106; k <= 123; ++k)
        m_aKeys[n++] = CKeyInfo((BYTE)k, MAP_NO_REPEAT, 0);
    m_aKeys[n++] = CKeyInfo(VK_NUMLOCK, MAP_NO_REPEAT, 0);
    m_aKeys[n++] = CKeyInfo(VK_RETURN, MAP_NO_REPEAT, 0);
    for (BYTE k : MAP_PUNCTUATION)
        m_aKeys[n++] = CKeyInfo(k, 0, 0);
    m_aKeys[n++] = CKeyInfo(VK_TAB, MAP_NO_REPEAT, 0);
    SN_ASSERT(n == CSCREENMAP_NUM_KEYS, "the key table");
    SelectVideoMode(0);
}

// Looks the control up on each call instead of keeping a pointer. Null when the panel or control
// is absent or of another class, so callers must check.
CUIControlButtonAreaMap* CScreenMap::GetMapControl() const
{
    CUIPanel* pPanel = GetPanel(CSCREENMAP_MAIN_PANEL);
    return pPanel != nullptr ? dynamic_cast<CUIControlButtonAreaMap*>(pPanel->GetControl(CSCREENMAP_MAP_CONTROL))
                             : nullptr;
}

SIZE CScreenMap::GetMapSize() const
{
    CUIControlButtonAreaMap* pMap = GetMapControl();
    return pMap != nullptr ? SIZE{pMap->m_nWidth, pMap->m_nHeight} : SIZE{0, 0};
}

// Puts a flag on the map and returns its control id, or -1 with no marker added when the map
// control, the flag's picture or the new control is not available.
LONG CScreenMap::AddMarker(const POINT& pt, WORD nSequence, const CResRef& area)
{
    CUIControlButtonAreaMap* pMap = GetMapControl();
    if (pMap == nullptr)
        return -1;
    CVidCell cell(CResRef(MAP_NOTE_CELL), FALSE);
    SIZE size{0, 0};
    // The marker takes the size of the flag's first frame, so a frame without a size is refused
    // before a control is made.
    if (!cell.GetFrameSize(0, 0, size, FALSE) || size.cx <= 0 || size.cy <= 0)
        return -1;
    // m_nNextNoteId holds the last id given out, not the next one: at 41 the new marker becomes
    // 42. It is advanced only after Create succeeds, so a failed attempt uses up no id.
    const LONG nId = pMap->m_nNextNoteId + 1;
    CUIControlButtonMapNote* pNote =
        CUIControlButtonMapNote::Create(pMap->m_pPanel, nId, pt, size, nSequence, area);
    if (pNote == nullptr)
        return -1;
    pMap->m_nNextNoteId = nId;
    pMap->AddNoteControl(nId);
    // A flag added while the map shows its area appears with the next frame.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() == this && IsPopupOpen() == nullptr &&
        pMap->GetArea() != nullptr && pMap->GetArea()->m_resRef == area)
        pMap->m_bShowNotesPending = 1;
    return nId;
}

void CScreenMap::RemoveMarker(LONG nId)
{
    CUIControlButtonAreaMap* pMap = GetMapControl();
    if (pMap == nullptr || pMap->GetNoteControl(nId) == nullptr)
        return;
    // The hover is dropped first; otherwise m_nHoveredMarkerId would go on naming a marker that no
    // longer exists.
    if (m_nHoveredMarkerId == nId)
        m_nHoveredMarkerId = -1;
    // The map's list forgets the id before the panel gives up the control, so the list does not
    // name a removed control.
    pMap->RemoveNoteControl(nId);
    pMap->m_pPanel->RemoveControl((DWORD)nId);
    pMap->m_pPanel->InvalidateRect(nullptr);
}

CUIControlButtonMapNote* CScreenMap::FindMarker(LONG nId) const
{
    CUIControlButtonAreaMap* pMap = GetMapControl();
    return pMap != nullptr ? pMap->GetNoteControl(nId) : nullptr;
}

// Collects the markers in the order of the map's id list, leaving out ids whose control is not
// found; the result is empty when there is no map control.
std::vector<CUIControlButtonMapNote*> CScreenMap::GetMarkers() const
{
    std::vector<CUIControlButtonMapNote*> aMarkers;
    if (CUIControlButtonAreaMap* pMap = GetMapControl())
        for (LONG nId : pMap->GetNoteControls())
            if (CUIControlButtonMapNote* pNote = pMap->GetNoteControl(nId))
                aMarkers.push_back(pNote);
    return aMarkers;
}

// Needed when the words behind a note change but its strref may not: SetInfoText ignores a strref
// equal to the last one, and the label would keep the old words. With no hovered marker the label
// is cleared.
void CScreenMap::RefreshNoteText()
{
    ++m_nNoteTextRefreshes;
    const LONG nId = m_nHoveredMarkerId;
    m_nInfoTextRef = 0xFFFFFFFF - 1; // differs from every strref: the label is written again
    if (CUIControlButtonMapNote* pNote = FindMarker(nId))
        SetInfoText(pNote->GetNoteStrref());
    else
        SetInfoText(0xFFFFFFFF);
}

// 0xFFFFFFFF stands for no text and empties the label. A repeated strref returns at once, so this
// can be called often without rewriting the label; a caller that needs a rewrite first changes
// m_nInfoTextRef.
void CScreenMap::SetInfoText(DWORD nStrref)
{
    if (nStrref == m_nInfoTextRef)
        return;
    m_nInfoTextRef = nStrref;
    CUIPanel* pPanel = GetPanel(CSCREENMAP_MAIN_PANEL);
    if (pPanel == nullptr || dynamic_cast<CUIControlLabel*>(pPanel->GetControl(CSCREENMAP_INFO_LABEL)) == nullptr)
        return;
    const CString sText = nStrref == 0xFFFFFFFF ? CString() : FetchString(nStrref);
    // The text goes through "%s" so that a percent sign in a note is not read as a format.
    SetLabelTextFormat(pPanel, CSCREENMAP_INFO_LABEL, "%s", sText.GetString());
}

// Reads a party member's area, and the position if asked, under a shared hold on the object. TRUE
// means the member was found, not that it stands in an area, so pArea may still be null. On FALSE
// pArea is null and pPos is untouched.
BOOL CScreenMap::GetMemberArea(LONG nSlot, CGameArea*& pArea, POINT* pPos)
{
    pArea = nullptr;
    COrvGame* pGame = Game();
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return FALSE;
    const LONG nId = pGame->m_aCharacterIds[nSlot];
    CGameObject* pMember = nullptr;
    if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pMember) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    pArea = pMember->GetArea();
    if (pPos != nullptr)
        pMember->GetPos(*pPos);
    // Each successful GetShareWaiting must be matched by this release; the member pointer is not
    // used after it.
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

void CScreenMap::UpdateMainPanel()
{
    // Set to a value that is neither a strref in use nor 0xFFFFFFFF, so the next call really
    // clears the label.
    m_nInfoTextRef = 0xFFFFFFFF - 1;
    SetInfoText(0xFFFFFFFF);
    CUIControlButtonAreaMap* pMap = GetMapControl();
    COrvGame* pGame = Game();
    if (pMap == nullptr || pGame == nullptr)
        return;
    CGameArea* pArea = nullptr;
    GetMemberArea(GetSelectedCharacter(), pArea);
    // When the selected member has no area, or cannot be read, the map falls back to the area now
    // visible. If that is null as well, the map keeps what it has.
    if (pArea == nullptr)
        pArea = pGame->GetVisibleArea();
    if (pArea != nullptr)
        pMap->SetArea(pArea);
}

// Makes a party slot the selected one. A slot out of range, or a member that cannot be read,
// leaves the selection as it was.
void CScreenMap::SelectCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return;
    CGameArea* pNew = nullptr;
    if (!GetMemberArea(nSlot, pNew))
        return;
    CGameArea* pOld = nullptr;
    // The old member's area is read before the selection changes, because the two areas are
    // compared below.
    const BOOL bOld = GetMemberArea(m_nSelectedCharacter, pOld);
    const LONG nPrevious = m_nSelectedCharacter;
    m_nSelectedCharacter = nSlot;
    CUIControlButtonAreaMap* pMap = GetMapControl();
    if (pMap != nullptr && pMap->IsShown())
        pMap->RequestMarkerRedraw();
    // The map is set again only when the area differs or the old one could not be read; two
    // members in the same area need just the marker redraw above.
    if (!bOld || pOld != pNew) {
        UpdateMainPanel();
        if (CUIPanel* pPanel = GetPanel(CSCREENMAP_MAIN_PANEL))
            pPanel->InvalidateRect(nullptr);
    }
    if (pGame != nullptr) {
        // Both portraits are redrawn, the one that loses the selection and the one that gains it.
        if (nPrevious >= 0 && nPrevious < CORVGAME_MAXCHARACTERS)
            UpdatePortrait(pGame->m_aCharacterIds[nPrevious]);
        UpdatePortrait(pGame->m_aCharacterIds[nSlot]);
    }
}

void CScreenMap::CenterOnCharacter(LONG nSlot)
{
    CUIControlButtonAreaMap* pMap = GetMapControl();
    CGameArea* pArea = nullptr;
    POINT pos{0, 0};
    // Only a member standing in the area on the map can be centred on; a position from another
    // area would mean nothing here.
    if (pMap == nullptr || !GetMemberArea(nSlot, pArea, &pos) || pArea == nullptr || pArea != pMap->GetArea())
        return;
    const RECT& rView = pMap->m_rViewRect;
    // Half the view is taken off the position: a member at x 1000 in a view 400 wide puts the left
    // edge at 800.
    pMap->SetViewPosition(POINT{pos.x - (rView.right - rView.left) / 2, pos.y - (rView.bottom - rView.top) / 2});
}

void CScreenMap::OnGameInit()
{
    LoadMenuPanels(CResRef(MAP_PANEL_FILE));
    // OnActivate does nothing while this is unset, so the panels must be loaded before the screen
    // is entered.
    m_bLoaded = m_cUIManager.m_bLoaded;
    m_nSelectedCharacter = 0;
    for (DWORD nId : {CSCREENMAP_MESSAGE_PANEL, CSCREENMAP_QUESTION_PANEL, CSCREENMAP_CHOICE_PANEL, CSCREENMAP_NOTE_PANEL})
        if (CUIPanel* pPanel = GetPanel(nId)) {
            // The pop-up panels start closed, and are not drawn while inactive.
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    m_aPopups.clear();
    m_bMapDoubleClicked = 0;
    m_nHighlightedCharacter = -1;
    m_nInfoTextRef = 0xFFFFFFFF;
}

void CScreenMap::OnActivate()
{
    if (!m_bLoaded)
        return;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // Only the pause made when the application was left is undone on the way back.
    if (m_bAutoPaused && HostsSession()) {
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
        // TogglePauseGame flips the state, so the flag is cleared to keep the next activation from
        // flipping it again.
        m_bAutoPaused = FALSE;
    }
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    if (COrvGame* pGame = Game())
        if (!WorldPaused())
            pGame->m_worldTime.StartTime();
    if (CUIPanel* pPanel = GetPanel(CSCREENMAP_MAIN_PANEL))
        pPanel->m_bHasMouseMove = 1;
    // OnDeactivate took the area from the map, so it is set again here, before the log line below
    // reads it.
    UpdateMainPanel();
    if (CUIControlButtonAreaMap* pMap = GetMapControl())
        if (pMap->GetArea() != nullptr)
            LogPrintf("Area map screen: %s, a map of %d x %d\n", pMap->GetArea()->m_resRef.FormatResRef().GetString(),
                      (int)pMap->GetImageSize().cx, (int)pMap->GetImageSize().cy);
    UpdateCursorShape(0);
    EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenMap::OnDeactivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The game is paused only when the application itself lost the focus, this machine hosts and
    // the world was running. The flag records that the pause came from here, so OnActivate lifts
    // no pause made by someone else.
    if (pApp != nullptr && !pApp->m_bAppActive && HostsSession() && !WorldPaused()) {
        m_bAutoPaused = TRUE;
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
    }
    // The fonts are set only while the screen is active; OnActivate assigns them again.
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontTool.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    if (m_cUIManager.m_pCapture != nullptr)
        m_cUIManager.ReleaseCapture();
    const BOOL bSession = pApp != nullptr && pApp->cNetwork.GetSessionOpen();
    if (COrvGame* pGame = Game())
        if (!WorldPaused() && !bSession)
            pGame->m_worldTime.StopTime();
    if (CUIControlButtonAreaMap* pMap = GetMapControl())
        pMap->SetArea(nullptr);
}

void CScreenMap::OnLeave()
{
    // Pop-ups can be stacked, so they are cancelled one by one. The loop relies on OnPopupCancel
    // closing one on each pass.
    while (IsPopupOpen() != nullptr)
        OnPopupCancel();
}

// Finds the party member under the pointer, by portrait or by marker on the map, and keeps
// portrait and marker highlights in step. The loop ends at the first hit, so the lowest slot wins
// where markers overlap.
void CScreenMap::UpdateHighlight()
{
    COrvGame* pGame = Game();
    CUIControlButtonAreaMap* pMap = GetMapControl();
    if (pGame == nullptr || pMap == nullptr)
        return;
    const POINT pt = CUIManager::GetPointerPosition();
    SHORT nFound = -1;
    BOOL bFromPortrait = FALSE;
    CUIPanel* pRight = GetPanel(CSCREENMAP_RIGHT_PANEL);
    CUIPanel* pMain = GetPanel(CSCREENMAP_MAIN_PANEL);
    for (LONG nSlot = 0; nSlot < (LONG)pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS && nFound < 0; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pMember = nullptr;
        if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pMember) !=
            CGameObjectArray::SUCCESS)
            continue;
        // Members outside the area on the map are skipped, even when the pointer is on their
        // portrait. The null test keeps a member with no area from matching a map with no area.
        const BOOL bHere = pMember->GetArea() != nullptr && pMember->GetArea() == pMap->GetArea();
        if (bHere && pRight != nullptr && pRight->IsPointInside(&pt)) {
            CUIControlBase* pPortrait = pRight->GetControl((DWORD)nSlot);
            // IsInside takes coordinates relative to the panel, so the panel's origin is
            // subtracted from the screen position.
            if (pPortrait != nullptr && pPortrait->IsInside(pt.x - pRight->m_nX, pt.y - pRight->m_nY)) {
                nFound = (SHORT)nSlot;
                bFromPortrait = TRUE;
            }
        } else if (bHere && pMain != nullptr && pMain->IsPointInside(&pt)) {
            if (pMap->IsOverCharacter(dynamic_cast<CGameSprite*>(pMember), pt))
                nFound = (SHORT)nSlot;
        }
        // The hold is released on both the hit and the miss, before the redraw calls, which need
        // only the id and the slot.
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        // This runs on each tick while the pointer rests on a member, not just when the highlight
        // changes.
        if (nFound >= 0) {
            m_nSecondCharacter = nFound;
            UpdatePortrait(nId);
            pMap->InvalidateMarker(nFound, 0);
        }
    }
    // On a change the former member is redrawn without its highlight: moving from slot 1 to slot 3
    // updates portrait 1 here, after portrait 3 was updated in the loop.
    if (nFound != m_nHighlightedCharacter) {
        if (m_nHighlightedCharacter >= 0 && m_nHighlightedCharacter < CORVGAME_MAXCHARACTERS) {
            UpdatePortrait(pGame->m_aCharacterIds[m_nHighlightedCharacter]);
            if (!bFromPortrait)
                pMap->InvalidateMarker(m_nHighlightedCharacter, 0);
        }
        if (nFound < 0)
            m_nSecondCharacter = -1;
        m_nHighlightedCharacter = nFound;
    }
    pMap->RefreshNoteControls();
}

void CScreenMap::OnAsyncTick()
{
    // The highlight stays frozen under a pop-up, while the game beneath goes on advancing.
    if (IsPopupOpen() == nullptr)
        UpdateHighlight();
    AdvanceGameBeneath();
}

void CScreenMap::OnSyncTick()
{
    RenderMenuFrame();
}

void CScreenMap::OnLButtonDblClk(LONG x, LONG y)
{
    // The controls get the double click first; after that the screen only notes that it fell on
    // the map. The switch to the world screen waits for OnLButtonUp, so the release still arrives
    // here.
    m_cUIManager.OnLButtonDblClk(POINT{x, y});
    CUIControlButtonAreaMap* pMap = GetMapControl();
    if (pMap == nullptr || !pMap->m_bActive || !pMap->HasImage())
        return;
    RECT rMap;
    pMap->GetScreenRect(rMap);
    // Bounds inclusive on all four sides.
    if (x >= rMap.left && x <= rMap.right && y >= rMap.top && y <= rMap.bottom)
        m_bMapDoubleClicked = 1;
}

void CScreenMap::OnLButtonUp(LONG x, LONG y)
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = FALSE;
    // The controls see the release before any screen switch, so a pressed control can finish its
    // click.
    m_cUIManager.OnLButtonUp(POINT{x, y});
    if (m_bMapDoubleClicked) {
        // Cleared before switching, so a later single click does not leave the map.
        m_bMapDoubleClicked = 0;
        if (CUIControlButtonAreaMap* pMap = GetMapControl())
            LogPrintf("Area map: back to the world screen with the view at (%d, %d)\n", (int)pMap->m_rViewRect.left,
                      (int)pMap->m_rViewRect.top);
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->SwitchScreen(0);
    }
}

void CScreenMap::OnRButtonUp(LONG x, LONG y)
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = FALSE;
    m_cUIManager.OnRButtonUp(POINT{x, y});
    // Sets the map to the selected member's area again and clears the info label, after the
    // controls have handled the click.
    UpdateMainPanel();
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenMap::OnKeyDown(SHORT nKeys)
{
    for (SHORT i = 0; i < nKeys && i < CSCREENMAP_NUM_KEYS; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        // The panels have first claim on a key, so one they take does not also act as a shortcut.
        if (m_cUIManager.OnKeyDown(nKey))
            continue;
        OnKeyPressed(nKey);
    }
}

// Tab, Return, Escape and the screenshot key work with or without a pop-up; the keys below the
// switch act only when none is open. Return without a pop-up does nothing, while Escape then leads
// back to the world screen.
void CScreenMap::OnKeyPressed(BYTE nKey)
{
    switch (nKey) {
    case VK_TAB:
        m_cUIManager.ForceToolTip();
        return;
    case VK_RETURN:
        if (IsPopupOpen() != nullptr)
            OnPopupDone();
        return;
    case VK_ESCAPE:
        if (IsPopupOpen() != nullptr) {
            OnPopupCancel();
        } else if (g_pTarsenSarnic != nullptr) {
            g_pTarsenSarnic->SwitchScreen(0);
        }
        return;
    case VK_SNAPSHOT:
        if (pVidMode != nullptr)
            pVidMode->RequestScreenShot();
        return;
    default: break;
    }
    if (IsPopupOpen() != nullptr)
        return;
    // Digits pick party slots counted from 0, so '3' selects slot 2. They return here and never
    // reach the keymap.
    if (nKey >= '1' && nKey <= '6') {
        SelectCharacter(nKey - '1');
        return;
    }
    if (COrvGame* pGame = Game()) {
        // The Ctrl state is part of the lookup, so the same key can lead to different entries; a
        // negative result means no entry.
        const int nEntry = CScreenWorld::FindKeymapEntry(*pGame, nKey, m_bCtrlKeyDown ? 1 : 0);
        if (nEntry >= 0)
            RunKeymapEntry(nEntry);
    }
}

void CScreenMap::RunKeymapEntry(int nEntry)
{
    // Must come before the range check: entry 29 lies past the end of the screen table and would
    // be dropped there.
    if (nEntry == MAP_KEYMAP_REST) {
        OnRestButton();
        return;
    }
    // The map's own entry leaves the screen as it is.
    if (nEntry < MAP_KEYMAP_INVENTORY || nEntry > MAP_KEYMAP_ARBITRATION || nEntry == MAP_KEYMAP_MAP ||
        g_pTarsenSarnic == nullptr)
        return;
    // The check above keeps the index within 0 to 7; entry 5, for example, switches to screen 4.
    g_pTarsenSarnic->SwitchScreen(MAP_SCREEN_OF_ENTRY[nEntry]);
}

// Toggles the world's pause from the map; without a world screen the click does nothing.
void CScreenMap::OnClockButton()
{
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->TogglePauseGame(1, 1, 0);
}
