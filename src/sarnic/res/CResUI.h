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

// The common part of a control record; the kind-specific fields follow at offset 14. The
// whole record stays reachable through pData while the file is demanded: nBytes is its
// length as its table entry gives it, cut at the end of the file.
struct UI_CONTROL_INFO {
    DWORD nId = 0;
    WORD x = 0;
    WORD y = 0;
    WORD nWidth = 0;
    WORD nHeight = 0;
    BYTE nKind = 0;
    BYTE nFlags = 0;
    const BYTE* pData = nullptr;
    DWORD nBytes = 0;
};

class CResUI : public CResParsed {
public:
    CResUI();
    ~CResUI() override;

    // 0 and null when not parsed or out of range.
    DWORD GetPanelCount() const;
    const UI_PANEL_INFO* GetPanel(DWORD nPanel) const;
    WORD GetControlCount(DWORD nPanel) const;
    // Control j of panel i: the record in the loaded data, with *pnBytes (when given) its
    // length: the table entry's, cut at the end of the file. Null for an invalid pair and for
    // a control whose table entry or record lies outside the file (logged once, when the
    // file is parsed): the interface manager skips such a control.
    const BYTE* GetControl(DWORD nPanel, DWORD nControl, DWORD* pnBytes = nullptr) const;
    BOOL GetControlInfo(DWORD nPanel, DWORD nControl, UI_CONTROL_INFO& info) const;
    // The common part of a record of nBytes; FALSE when it is shorter than that part.
    static BOOL ReadControlInfo(const BYTE* pRecord, DWORD nBytes, UI_CONTROL_INFO& info);

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    // The record offset of control-table entry n, 0 when the entry or record is outside;
    // *pnLength (when given) takes the entry's length field.
    DWORD GetControlOffset(DWORD nEntry, DWORD* pnLength = nullptr) const;

    const BYTE* m_pFile = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nControlTable = 0;
    std::vector<UI_PANEL_INFO> m_aPanels;
};
