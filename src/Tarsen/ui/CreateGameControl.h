// CreateGameControl.h — the control factory: which class a panel file's control record
// becomes, chosen by the panel file's name, the panel id and the control id. Ids from
// 0x0FFFFFFF up are labels in every file; everything else comes from rows of data that the
// screens add for their panel files (the same rows for a screen's resolution variants).
#pragma once
#include <new>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResUI.h"

class CUIControlBase;
class CUIPanel;

// Control ids from this one up are labels whatever the file.
constexpr DWORD CREATEGAMECONTROL_FIRST_LABEL_ID = 0x0FFFFFFF;

typedef CUIControlBase* (*CGameControlBuilder)(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

// One row of the factory's table: a control-id range of a panel-id range of the panel file
// named (compared without regard to case, the whole name). Rows are searched in the order
// they were added; a row covering every id of a panel goes after the panel's specific rows.
struct CGameControlRow {
    LPCSTR pszPanelFile;
    DWORD nFirstPanel;
    DWORD nLastPanel;
    DWORD nFirstControl;
    DWORD nLastControl;
    CGameControlBuilder pfnBuild;
};

// A new control for the record, owned by the caller, or null: no row for it, a record its
// class refuses (one log line naming the file, panel and control), or no memory. Asserts
// "controlInfo != NULL".
CUIControlBase* CreateGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

// The screens add their rows at start-up and remove them at the end; the array must outlive
// its entry. Not for use while panels load on another thread.
void AddGameControlRows(const CGameControlRow* pRows, int nRows);
void RemoveGameControlRows(const CGameControlRow* pRows);

// Logs the refusal of a record by a control class: one line naming its file, panel and id.
void ReportRefusedControl(CUIPanel* pPanel, const UI_CONTROL_INFO& info, const CString& sReason);

// The builder of one class: the class checks the record (its static CheckRecord), then is
// made from it.
template <class T> CUIControlBase* BuildGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
{
    CString sReason;
    if (!T::CheckRecord(*pControlInfo, sReason)) {
        ReportRefusedControl(pPanel, *pControlInfo, sReason);
        return nullptr;
    }
    return new (std::nothrow) T(pPanel, pControlInfo);
}
