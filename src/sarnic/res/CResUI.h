// CResUI.h — a panel file (type 1002, SNU): the panels of one screen and their controls.
#pragma once
#include <vector>

#include "sarnic/res/CResParsed.h"

constexpr int CRESUI_HEADER_BYTES = 20;
constexpr int CRESUI_PANEL_BYTES = 28;
constexpr int CRESUI_CONTROL_ENTRY_BYTES = 8;
constexpr int CRESUI_CONTROL_COMMON_BYTES = 14; // what every control record holds at least
constexpr WORD CRESUI_BACKGROUND_MOSAIC = 1;
constexpr WORD CRESUI_PANEL_NOT_CREATED = 0x0002; // left out when the file is loaded
constexpr BYTE CRESUI_CONTROL_HOVER_OUTSIDE = 0x01;

// One panel record, read field by field from the file.
struct UI_PANEL_INFO {
    DWORD nId;
    WORD x;
    WORD y;
    WORD nWidth;
    WORD nHeight;
    WORD nBackground;
    WORD nControls;
    BYTE refMosaic[8]; // NUL-padded, not terminated
    WORD nFirstControl;
    WORD wFlags;
};

// The common part of a control record; the kind-specific fields follow at offset 14.
struct UI_CONTROL_INFO {
    DWORD nId;
    WORD x;
    WORD y;
    WORD nWidth;
    WORD nHeight;
    BYTE nKind;
    BYTE nFlags;
};

class CResUI : public CResParsed {
public:
    CResUI();
    ~CResUI() override;

    // 0 and null when not parsed or out of range.
    DWORD GetPanelCount() const;
    const UI_PANEL_INFO* GetPanel(DWORD nPanel) const;
    WORD GetControlCount(DWORD nPanel) const;
    // Control j of panel i: the record in the loaded data, with *pnBytes (when given) the
    // bytes from it to the end of the file. Null for an invalid pair and for a control whose
    // table entry or record lies outside the file (logged once, when the file is parsed):
    // the interface manager skips such a control.
    const BYTE* GetControl(DWORD nPanel, DWORD nControl, DWORD* pnBytes = nullptr) const;
    BOOL GetControlInfo(DWORD nPanel, DWORD nControl, UI_CONTROL_INFO& info) const;

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    // The record offset of control-table entry n, 0 when the entry or record is outside.
    DWORD GetControlOffset(DWORD nEntry) const;

    const BYTE* m_pFile = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nControlTable = 0;
    std::vector<UI_PANEL_INFO> m_aPanels;
};
