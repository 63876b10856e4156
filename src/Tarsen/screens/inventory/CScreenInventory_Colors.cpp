// The inventory's colours: four of the member's seven colour values shown beside the
// paperdoll, and the colour pop-up (panel 3) that offers what the member's subrace allows.
// Colours 1 and 2 take the game's fixed choices; colours 3 and 6 come from the subrace's
// tables ("SRTable" names its table of colours, whose row points into "SRList").
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetColorIndices.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/inventory/CInventoryMember.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LPCSTR COLORS_SUBRACE_TABLE = "SRTABLE";
constexpr LPCSTR COLORS_SUBRACE_FILE_COLUMN = "SRFILE";
constexpr LPCSTR COLORS_SUBRACE_LIST = "SRLIST";
constexpr LPCSTR COLORS_PORTRAIT_TABLE = "PORTCOLR";
constexpr int COLORS_LIST_COLUMN_6 = 5;
constexpr int COLORS_LIST_COLUMN_3 = 6;
constexpr BYTE COLORS_LAYERS[] = {0x20, 0x30, 0x10};

// The table is loaded again only under a new name, so a redraw of the panel reads nothing.
void LoadNamedTable(C2daTable& table, CString& sLoaded, const CString& sName)
{
    if (sName == sLoaded)
        return;
    sLoaded = sName;
    table.ParseText(CString(), COLORS_SUBRACE_LIST);
    if (!sName.IsEmpty() && sName != "*")
        table.Load(CResRef(sName));
}

} // namespace

LONG CScreenInventory::GetColorChoiceValue(int nColor, DWORD nChoice, const C2daTable& table3, const C2daTable& table6)
{
    if (nChoice > COLOR_LAST_CHOICE)
        return -1;
    switch (nColor) {
    case 1:
    case 2:
        return nChoice < 31 ? (LONG)nChoice + 36 : (LONG)nChoice - 10;
    case 3:
    case 6: {
        const C2daTable& table = nColor == 3 ? table3 : table6;
        if ((int)nChoice >= table.GetHeight())
            return -1;
        return table.GetInt(0, (int)nChoice);
    }
    default:
        // Only four colours are offered; another is a caller's mistake, answered with none.
        LogPrintf("Inventory screen: colour %d has no choices\n", nColor);
        return -1;
    }
}

BYTE CScreenInventory::GetDefaultColor(int nColor)
{
    switch (nColor) {
    case 1: return 39;
    case 2: return 41;
    case 3: return 12;
    default: return 0;
    }
}

LONG CScreenInventory::GetMemberColor(int nColor)
{
    CInventoryMember member(m_nSelectedCharacter, FALSE);
    if (member.Get() == nullptr || nColor < 0 || nColor >= CMessageSetColorIndices::COLORS)
        return -1;
    return member.Get()->m_baseStats.U8(CCreatureFileBaseStats::COLORS + (DWORD)nColor);
}

void CScreenInventory::UpdateColorTables(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    C2daTable subraces;
    subraces.Load(CResRef(COLORS_SUBRACE_TABLE));
    const CString sRace = pGame->m_cRuleTables.GetRaceString(sprite.GetAIType().m_nRace, 0);
    LoadNamedTable(m_tSubraceColors, m_sSubraceColors, subraces.GetAt(CString(COLORS_SUBRACE_FILE_COLUMN), sRace));
    // A table without columns has no rows to look up: its default value stands.
    const LONG nRow = m_tSubraceColors.GetWidth() > 0
                          ? m_tSubraceColors.GetInt(0, (int)sprite.GetAIType().m_nSubRace)
                          : C2daTable::ToInt(m_tSubraceColors.GetDefault());
    C2daTable list;
    list.Load(CResRef(COLORS_SUBRACE_LIST));
    LoadNamedTable(m_tColor6Table, m_sColor6Table, list.GetAt(COLORS_LIST_COLUMN_6, (int)nRow));
    LoadNamedTable(m_tColor3Table, m_sColor3Table, list.GetAt(COLORS_LIST_COLUMN_3, (int)nRow));
}

void CScreenInventory::OnColorButton(int nColor)
{
    if (!m_bCanHandle)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nColorSlot = nColor;
    SummonPopup(CSCREENINVENTORY_PANEL_COLOR);
}

void CScreenInventory::OnColorChoice(DWORD nChoice)
{
    if (!m_bCanHandle)
        return;
    if (nChoice == COLOR_DEFAULT_BUTTON) {
        m_nColorValue = m_nColorSlot;
        m_nColorSlot = COLOR_RESTORE;
    } else {
        const LONG nValue = GetColorChoiceValue(nChoice);
        if (nValue < 0)
            return;
        m_nColorValue = nValue;
    }
    OnPopupDone();
}

void CScreenInventory::ApplyColor()
{
    CInventoryMember member(m_nSelectedCharacter, TRUE);
    CGameSprite* pSprite = member.Get();
    if (pSprite == nullptr)
        return;
    int nColor = m_nColorSlot;
    BYTE nValue = (BYTE)m_nColorValue;
    if (nColor == COLOR_RESTORE) {
        nColor = (int)m_nColorValue;
        // The portrait's row in "portcolr": columns 3, 2, 0 and 1 for colours 1, 2, 3 and 6.
        C2daTable portraits;
        portraits.Load(CResRef(COLORS_PORTRAIT_TABLE));
        CString sPortrait = pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8).FormatResRef();
        const int nColumn = nColor == 1 ? 3 : nColor == 2 ? 2 : nColor == 3 ? 0 : 1;
        const int nRow = portraits.FindRowIndex(sPortrait);
        nValue = nRow >= 0 ? (BYTE)portraits.GetInt(nColumn, nRow) : GetDefaultColor(nColor);
    }
    if (nColor < 0 || nColor >= CMessageSetColorIndices::COLORS)
        return;
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + (DWORD)nColor, nValue);
    if (CGameAnimationType* pAnimation = pSprite->m_animation.get()) {
        pAnimation->SetColorRange((BYTE)nColor, nValue);
        // Worn items that bring a layer of their own take the colour too.
        for (BYTE nLayer : COLORS_LAYERS) {
            CString sRange;
            // The query takes the layer's code alone: with the colour in it, it names no layer.
            if (!pAnimation->GetRangeResRef(sRange, nLayer).IsEmpty())
                pAnimation->SetColorRange((BYTE)(nColor | nLayer), nValue);
        }
    }
    BYTE aColors[CMessageSetColorIndices::COLORS];
    for (int n = 0; n < CMessageSetColorIndices::COLORS; ++n)
        aColors[n] = pSprite->m_baseStats.U8(CCreatureFileBaseStats::COLORS + (DWORD)n);
    LogPrintf("Inventory screen: colour %d of %s is %u\n", nColor, pSprite->GetName().GetString(), (unsigned)nValue);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetColorIndices(aColors, pSprite->GetId(), pSprite->GetId()), FALSE);
}
