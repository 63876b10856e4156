// CreateGameControl.h — the control factory: which class a panel file's control record
// becomes, chosen by the panel file's name, the panel id and the control id. Ids from
// 0x0FFFFFFF up are labels in every file; everything else comes from the table of the screen
// whose panel file it is (its wing's CScreen*_Controls.cpp), each row building its class
// directly. Rows added for panel files the game does not have (tests, fuzzers) are searched
// first.
#pragma once
#include <new>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/res/CResUI.h"

class CUIControlBase;
class CUIPanel;

// Control ids from this one up are labels whatever the file.
constexpr DWORD CREATEGAMECONTROL_FIRST_LABEL_ID = 0x0FFFFFFF;
// The highest control id below the labels: the end of the rows that cover "every other id".
constexpr DWORD CGAMECONTROL_LAST_ID = CREATEGAMECONTROL_FIRST_LABEL_ID - 1;

typedef CUIControlBase* (*CGameControlBuilder)(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

// One row of a table: a control-id range of a panel-id range of the panel file named
// (compared as resource names compare, the whole name; a screen's rows name its file's first
// name, "GUIW" for the world screen's layouts, "GUISPL" for "GUISPL08"), and the builder of
// the class made there. Rows are searched in order; a row covering every other id of a panel
// goes after the panel's own rows.
struct CGameControlRow {
    LPCSTR pszPanelFile;
    DWORD nFirstPanel;
    DWORD nLastPanel;
    DWORD nFirstControl;
    DWORD nLastControl;
    CGameControlBuilder pfnBuild;
};

// The rows of one screen's panel file, in search order.
struct CGameControlTable {
    const CGameControlRow* pRows;
    int nRows;
};

// Every screen's table, one per panel file of the game (TarsenControlTables.cpp, where the
// screens are known).
const CGameControlTable* GetGameControlTables(int& nTables);
// The name a panel file's rows go by (its first name: "guiw08" is "GUIW"), compared as
// resource names compare; null for a file the game does not have.
LPCSTR FindGameControlGroup(const CResRef& panelFile);
// The row a control id below the labels is built by, or null when no row has it (no control,
// silently): the rows added for other files first, then the screens' tables.
const CGameControlRow* FindGameControlRow(const CResRef& panelFile, DWORD nPanel, DWORD nControl);

// A new control for the record, owned by the caller, or null: no row for it, an id the file
// must not have (reported, "FALSE"), a record its class refuses (one log line naming the
// file, panel and control), or no memory. Panel files are data: none of these stops the game.
// Asserts "controlInfo != NULL".
CUIControlBase* CreateGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

// Rows for panel files the game does not have, searched before the screens' tables; the array
// must outlive its entry. Not for use while panels load on another thread.
void AddGameControlRows(const CGameControlRow* pRows, int nRows);
void RemoveGameControlRows(const CGameControlRow* pRows);

// Logs the refusal of a record by a control class: one line naming its file, panel and id.
void ReportRefusedControl(CUIPanel* pPanel, const UI_CONTROL_INFO& info, const CString& sReason);

// The builder of the rows that mark ids no panel file of the game has: reported ("FALSE"),
// and no control, so that a mod's extra control is left out.
CUIControlBase* RefuseGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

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
