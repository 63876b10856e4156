/*
 * Builds note flags at run time and answers the mouse for them. Create packs a button record in
 * memory, runs it through the ordinary button constructor and hands the result to the panel. Later
 * calls look up the map screen and its shown area afresh instead of keeping pointers, and do
 * nothing or give an empty answer when a link of that chain is null. m_bVisible starts at 0 and
 * Create leaves it so: until it is set, a new flag neither draws nor reacts to the pointer.
 */
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

#include <cstring>

namespace {

constexpr LPCSTR MAPNOTE_CELL = "FLAG1";

// Null when the map screen, its map control or the control's area is missing, so callers test one
// result instead of three.
CGameArea* ShownArea()
{
    CScreenMap* pScreen = ScreenOf<CScreenMap>();
    CUIControlButtonAreaMap* pMap = pScreen != nullptr ? pScreen->GetMapControl() : nullptr;
    return pMap != nullptr ? pMap->GetArea() : nullptr;
}

} // namespace

CUIControlButtonMapNote::CUIControlButtonMapNote(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_RIGHT)
{
    m_bPressSound = FALSE;
}

CUIControlButtonMapNote* CUIControlButtonMapNote::Create(CUIPanel* pPanel, LONG nId, const POINT& pt, const SIZE& size,
                                                         WORD nSequence, const CResRef& area)
{
    if (pPanel == nullptr)
        return nullptr;
    // A button record of the cell's size: the common part, then the cell, its sequence and
    // frame 0 for every state. The control's size is in layout pixels, halved in double size.
    const LONG k = pPanel->m_pManager != nullptr && pPanel->m_pManager->m_bDoubleSize ? 2 : 1;
    // The writes below must fill the record exactly: 14 bytes of common part, 8 of cell name, 1 of
    // sequence and 9 zeros make 32. Adding or resizing a field trips the assertion after them.
    BYTE aRecord[CUICONTROLBUTTON_RECORD_BYTES] = {};
    CByteWriter writer(aRecord, sizeof(aRecord));
    writer.WriteU32((DWORD)nId);
    writer.WriteU16((WORD)(pt.x / k));
    writer.WriteU16((WORD)(pt.y / k));
    // A cell one pixel wide would give 1 / 2 = 0 in double size; the lower bound keeps the control
    // at least one pixel each way.
    writer.WriteU16((WORD)std::max<LONG>(1, size.cx / k));
    writer.WriteU16((WORD)std::max<LONG>(1, size.cy / k));
    writer.WriteU8(0); // a button
    writer.WriteU8(0);
    BYTE aCell[8] = {};
    // Copies five characters without the terminator; the zeroed array pads the name to its fixed
    // eight bytes.
    memcpy(aCell, MAPNOTE_CELL, strlen(MAPNOTE_CELL));
    writer.WriteBytes(aCell, sizeof(aCell));
    writer.WriteU8((BYTE)std::min<WORD>(nSequence, CGAMEAREANOTES_LAST_SEQUENCE));
    for (int i = 0; i < 9; ++i)
        writer.WriteU8(0);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == sizeof(aRecord), "the note's button record");
    // Repeats the record's position and size for the base constructor. Halving loses odd pixels: a
    // width of 13 goes in as 6, and doubling that gives 12, so the members are set again from pt
    // and size once the object exists.
    UI_CONTROL_INFO info;
    info.nId = (DWORD)nId;
    info.x = (WORD)(pt.x / k);
    info.y = (WORD)(pt.y / k);
    info.nWidth = (WORD)std::max<LONG>(1, size.cx / k);
    info.nHeight = (WORD)std::max<LONG>(1, size.cy / k);
    // Points into this stack frame, so it is good only until Create returns.
    info.pData = aRecord;
    info.nBytes = (DWORD)sizeof(aRecord);
    auto* pNote = new (std::nothrow) CUIControlButtonMapNote(pPanel, &info);
    if (pNote == nullptr)
        return nullptr;
    // The size is the cell's own, exact in either size.
    pNote->m_nX = pt.x;
    pNote->m_nY = pt.y;
    pNote->m_nWidth = size.cx;
    pNote->m_nHeight = size.cy;
    pNote->m_ptCell = pt;
    pNote->m_cResArea = area;
    pNote->SetActive(FALSE);
    pNote->SetInactiveRender(FALSE);
    pPanel->AddControl(pNote);
    return pNote;
}

void CUIControlButtonMapNote::SetSequence(WORD nSequence)
{
    // A higher number falls back to the last sequence, the same limit Create applies.
    m_cCell.SequenceSet(std::min<WORD>(nSequence, CGAMEAREANOTES_LAST_SEQUENCE));
    Invalidate();
}

DWORD CUIControlButtonMapNote::GetNoteStrref()
{
    CGameArea* pArea = ShownArea();
    return pArea != nullptr && pArea->m_pNotes != nullptr ? pArea->m_pNotes->GetNoteStrref((LONG)m_nID)
                                                         : CGAMEAREANOTES_NO_STRREF;
}

void CUIControlButtonMapNote::OnMouseMove(LONG x, LONG y)
{
    if (!m_bVisible)
        return;
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>()) {
        // Stores the flag's id on the screen along with the text, so the screen knows which marker
        // the info label speaks of.
        pScreen->m_nHoveredMarkerId = (LONG)m_nID;
        pScreen->SetInfoText(GetNoteStrref());
    }
}

BOOL CUIControlButtonMapNote::Render(BOOL bForce)
{
    return m_bVisible ? CUIControlButton::Render(bForce) : FALSE;
}

BOOL CUIControlButtonMapNote::GetInactiveRender()
{
    CGameArea* pArea = ShownArea();
    COrvGame* pGame = Game();
    // The null tests must stay first, as the later terms read through both pointers. A flag made
    // for another area stays hidden even while it is still on the panel.
    if (pArea == nullptr || pGame == nullptr || !(pArea->m_resRef == m_cResArea) || pGame->m_bMapNotes == 0)
        return FALSE;
    return CUIControlButton::GetInactiveRender();
}

void CUIControlButtonMapNote::OnRButtonClick(LONG x, LONG y)
{
    CScreenMap* pScreen = ScreenOf<CScreenMap>();
    if (!m_bVisible || pScreen == nullptr)
        return;
    CUIControlButtonAreaMap* pMap = pScreen->GetMapControl();
    if (pMap == nullptr)
        return;
    // Holds the UI manager's lock until OpenNote has returned. The click is in panel coordinates
    // and has to be turned into an area point first.
    CCriticalSectionGuard guard(pScreen->m_cUIManager.m_csLock);
    pScreen->OpenNote(pMap->PanelPointToArea(POINT{x, y}), (LONG)m_nID);
}
