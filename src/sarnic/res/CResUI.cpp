// A panel file is refused only when its header or panel table does not fit: the panel
// table sizes everything else. Control-table entries and records are checked one by one;
// a control that points outside the file is missing, not fatal, so a screen still comes up
// without it.
#include "sarnic/res/CResUI.h"

#include "sarnic/core/CByteReader.h"
#include "platform/CString.h"
#include "platform/Log.h"

CResUI::CResUI() = default;

CResUI::~CResUI() = default;

BOOL CResUI::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (!HasHeader(pData, nSize, "SNUIV1  ")) {
        sReason = "not a panel file (SNUI V1)";
        return FALSE;
    }
    CByteReader rd(pData, nSize);
    rd.Seek(8);
    DWORD nPanels = rd.ReadU32();      // 0x08
    DWORD nControlTable = rd.ReadU32(); // 0x0C
    DWORD nPanelTable = rd.ReadU32();   // 0x10
    if (rd.Failed()) {
        sReason = "header cut short";
        return FALSE;
    }
    if (!rd.Holds(nPanelTable, (uint64_t)nPanels * CRESUI_PANEL_BYTES)) {
        sReason.Format("%u panel records at %u pass the end", nPanels, nPanelTable);
        return FALSE;
    }
    m_pFile = pData;
    m_nSize = nSize;
    m_nControlTable = nControlTable;
    m_aPanels.resize(nPanels);
    rd.Seek(nPanelTable);
    for (UI_PANEL_INFO& panel : m_aPanels) {
        panel.nId = rd.ReadU32();      // 0
        panel.x = rd.ReadU16();        // 4
        panel.y = rd.ReadU16();        // 6
        panel.nWidth = rd.ReadU16();   // 8
        panel.nHeight = rd.ReadU16();  // 10
        panel.nBackground = rd.ReadU16(); // 12
        panel.nControls = rd.ReadU16(); // 14
        rd.ReadBytes(panel.refMosaic, sizeof(panel.refMosaic)); // 16
        panel.nFirstControl = rd.ReadU16(); // 24
        panel.wFlags = rd.ReadU16();   // 26
    }
    // One line for the file, naming the first missing control, however many there are.
    // Every panel may claim 65535 entries of a table that all panels share: each entry that
    // lies inside the file is checked once (those past its end are all missing) and the
    // panels sum their ranges, so many panels cost one pass instead of panels times controls.
    DWORD nReach = 0;
    for (const UI_PANEL_INFO& panel : m_aPanels)
        if ((DWORD)panel.nFirstControl + panel.nControls > nReach)
            nReach = (DWORD)panel.nFirstControl + panel.nControls;
    uint64_t nInFile = nControlTable < nSize ? (nSize - nControlTable) / CRESUI_CONTROL_ENTRY_BYTES : 0;
    DWORD nChecked = nInFile < nReach ? (DWORD)nInFile : nReach;
    std::vector<DWORD> aMissing(nChecked + 1, 0); // missing entries before each entry
    for (DWORD nEntry = 0; nEntry < nChecked; ++nEntry)
        aMissing[nEntry + 1] = aMissing[nEntry] + (GetControlOffset(nEntry) == 0 ? 1 : 0);
    auto MissingBefore = [&](DWORD nEntry) {
        return nEntry <= nChecked ? aMissing[nEntry] : aMissing[nChecked] + (nEntry - nChecked);
    };
    uint64_t nMissing = 0;
    DWORD nFirstPanel = 0, nFirstControl = 0;
    for (const UI_PANEL_INFO& panel : m_aPanels) {
        DWORD nPanelMissing =
            MissingBefore((DWORD)panel.nFirstControl + panel.nControls) - MissingBefore(panel.nFirstControl);
        if (nPanelMissing == 0)
            continue;
        if (nMissing == 0) {
            nFirstPanel = panel.nId;
            while (GetControlOffset((DWORD)panel.nFirstControl + nFirstControl) != 0)
                ++nFirstControl;
        }
        nMissing += nPanelMissing;
    }
    if (nMissing != 0) {
        CString sName = GetResRef().FormatResRef();
        LogPrintf("Resource %s (type %u): %llu controls have no record and are skipped, the first control %u of "
                  "panel %u\n",
                  sName.GetString(), GetType(), (unsigned long long)nMissing, nFirstControl, nFirstPanel);
    }
    return TRUE;
}

void CResUI::Clear()
{
    m_pFile = nullptr;
    m_nSize = 0;
    m_nControlTable = 0;
    m_aPanels.clear();
}

DWORD CResUI::GetControlOffset(DWORD nEntry, DWORD* pnLength) const
{
    CByteReader rd(m_pFile, m_nSize);
    uint64_t nEntryOffset = (uint64_t)m_nControlTable + (uint64_t)nEntry * CRESUI_CONTROL_ENTRY_BYTES;
    if (!rd.Holds(nEntryOffset, CRESUI_CONTROL_ENTRY_BYTES))
        return 0;
    rd.Seek(nEntryOffset);
    DWORD nRecord = rd.ReadU32(); // 0
    DWORD nLength = rd.ReadU32(); // 4
    // Offset 0 is the header, never a control.
    if (nRecord == 0 || !rd.Holds(nRecord, CRESUI_CONTROL_COMMON_BYTES))
        return 0;
    if (pnLength != nullptr)
        *pnLength = nLength;
    return nRecord;
}

DWORD CResUI::GetPanelCount() const
{
    return m_bParsed ? (DWORD)m_aPanels.size() : 0;
}

const UI_PANEL_INFO* CResUI::GetPanel(DWORD nPanel) const
{
    return m_bParsed && nPanel < m_aPanels.size() ? &m_aPanels[nPanel] : nullptr;
}

WORD CResUI::GetControlCount(DWORD nPanel) const
{
    const UI_PANEL_INFO* pPanel = GetPanel(nPanel);
    return pPanel != nullptr ? pPanel->nControls : 0;
}

const BYTE* CResUI::GetControl(DWORD nPanel, DWORD nControl, DWORD* pnBytes) const
{
    if (pnBytes != nullptr)
        *pnBytes = 0;
    const UI_PANEL_INFO* pPanel = GetPanel(nPanel);
    if (pPanel == nullptr || nControl >= pPanel->nControls)
        return nullptr;
    DWORD nLength = 0;
    DWORD nRecord = GetControlOffset((DWORD)pPanel->nFirstControl + nControl, &nLength);
    if (nRecord == 0)
        return nullptr;
    // The kinds read their fields only within the entry's length: a short record is the
    // file's fault and is refused by the kind, never read past.
    if (pnBytes != nullptr)
        *pnBytes = nLength < m_nSize - nRecord ? nLength : m_nSize - nRecord;
    return m_pFile + nRecord;
}

BOOL CResUI::GetControlInfo(DWORD nPanel, DWORD nControl, UI_CONTROL_INFO& info) const
{
    DWORD nBytes = 0;
    const BYTE* pRecord = GetControl(nPanel, nControl, &nBytes);
    if (pRecord == nullptr)
        return FALSE;
    // The common part is inside the file whatever the entry says (GetControlOffset checked it).
    if (!ReadControlInfo(pRecord, m_nSize - (DWORD)(pRecord - m_pFile), info))
        return FALSE;
    info.nBytes = nBytes;
    return TRUE;
}

BOOL CResUI::ReadControlInfo(const BYTE* pRecord, DWORD nBytes, UI_CONTROL_INFO& info)
{
    CByteReader rd(pRecord, nBytes);
    info.nId = rd.ReadU32();     // 0
    info.x = rd.ReadU16();       // 4
    info.y = rd.ReadU16();       // 6
    info.nWidth = rd.ReadU16();  // 8
    info.nHeight = rd.ReadU16(); // 10
    info.nKind = rd.ReadU8();    // 12
    info.nFlags = rd.ReadU8();   // 13
    info.pData = pRecord;
    info.nBytes = nBytes;
    return !rd.Failed();
}
