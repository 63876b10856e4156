// CreateGameControl.h — the control factory: which class a panel file's control record
// becomes, chosen by the panel file's name, the panel id and the control id. Ids from
// 0x0FFFFFFF up are labels in every file; everything else comes from the game's table of
// class rows (CreateGameControl_Table.cpp), typed in once as data, whose classes register
// their builders by name from their own source files. The rows a screen adds while it exists
// (its wing's CScreen*_Controls.cpp, typed by class) and those tests add for their own panel
// files are searched before the game's table.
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

// A row of the game's table: a control-id range of a panel-id range of one file group (the
// group's first file name: "GUIW" stands for its resolution variants, "GUISPL" for
// "GUISPL08"), and the class built there. A row without a class marks ids that no panel file
// of the game has: they are reported and give none.
struct CGameControlClassRow {
    LPCSTR pszGroup;
    DWORD nFirstPanel;
    DWORD nLastPanel;
    DWORD nFirstControl;
    DWORD nLastControl;
    LPCSTR pszClass;
    BYTE nFlags = 0;
};
// The text display built there takes its string list from the display it replaces.
constexpr BYTE CGAMECONTROL_BORROWED_LIST = 0x01;
// The highest control id below the labels: the end of the rows that cover "every other id".
constexpr DWORD CGAMECONTROL_LAST_ID = CREATEGAMECONTROL_FIRST_LABEL_ID - 1;

// The game's table in search order, and its size.
const CGameControlClassRow* GetGameControlClassRows(int& nRows);
// The file group a panel-file name belongs to (its first name), compared as resource names
// compare: "guiw08" is "GUIW"; null for a file the game does not have.
LPCSTR FindGameControlGroup(const CResRef& panelFile);
// The game's row for a control id below the labels, or null when the game has none (no
// control, silently). A row whose class is null is an id the file must not have.
const CGameControlClassRow* FindGameControlClassRow(const CResRef& panelFile, DWORD nPanel, DWORD nControl);

// Builds a control of a registered class; nFlags are the row's.
typedef CUIControlBase* (*CGameControlClassBuilder)(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                    BYTE nFlags);
// Enters a class of the game's table under its name; a class registers itself from its own
// source file (CREATEGAMECONTROL_REGISTER) while the program starts. TRUE.
BOOL RegisterGameControlClass(LPCSTR pszClass, CGameControlClassBuilder pfnBuild);
// The builder of a registered class, null for a class not registered (yet).
CGameControlClassBuilder FindGameControlClass(LPCSTR pszClass);

// A new control for the record, owned by the caller, or null: no row for it, an id the file
// must not have (reported, "FALSE"), a class not registered (one log line naming it, the
// first time), a
// record its class refuses (one log line naming the file, panel and control), or no memory.
// Panel files are data: none of these stops the game. Asserts "controlInfo != NULL".
CUIControlBase* CreateGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

// Classes still to come are named in the log again (for tests).
void ForgetMissingGameControlClasses();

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

template <class T> CUIControlBase* BuildGameControlOfClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                           BYTE /*nFlags*/)
{
    return BuildGameControl<T>(pPanel, pControlInfo);
}

// Placed once in a control class's source file: the class enters the factory by its name.
#define CREATEGAMECONTROL_REGISTER(CLASS)                                                                         \
    static const BOOL s_bGameControlRegistered##CLASS =                                                           \
        RegisterGameControlClass(#CLASS, &BuildGameControlOfClass<CLASS>)
