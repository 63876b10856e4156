// ConfigComponents.h — the settings editor's form description: every component of its one
// window in the window's component order, with its kind, its place and its form contents.
// The language file's rules and the window builder both read this one table.
#pragma once
#include "platform/WinTypes.h"

// The kinds of component the form is made of; the language file's rules follow the kind.
enum ConfigKind : int {
    CONFIGKIND_PAGECONTROL,
    CONFIGKIND_TABSHEET,
    CONFIGKIND_GROUPBOX,
    CONFIGKIND_LABEL,
    CONFIGKIND_STATICTEXT,
    CONFIGKIND_BUTTON,
    CONFIGKIND_CHECKBOX,
    CONFIGKIND_RADIOBUTTON,
    CONFIGKIND_TRACKBAR,
    CONFIGKIND_EDIT,
    CONFIGKIND_UPDOWN,
    CONFIGKIND_MEMO,
    CONFIGKIND_COMBOBOX,
    CONFIGKIND_LISTBOX,
    CONFIGKIND_STRINGGRID,
    CONFIGKIND_BEVEL,
};

constexpr DWORD CONFIGCOMPONENT_HIDDEN = 0x0001;
constexpr DWORD CONFIGCOMPONENT_DISABLED = 0x0002;
constexpr DWORD CONFIGCOMPONENT_MAROON = 0x0004;     // text in #800000
constexpr DWORD CONFIGCOMPONENT_BOLD = 0x0008;
constexpr DWORD CONFIGCOMPONENT_RIGHT = 0x0010;      // text aligned right
constexpr DWORD CONFIGCOMPONENT_CENTRE = 0x0020;     // text centred
constexpr DWORD CONFIGCOMPONENT_VERTICAL = 0x0040;   // a track bar standing upright, its minimum at the top
constexpr DWORD CONFIGCOMPONENT_TICKSBOTH = 0x0080;  // a track bar's ticks on both sides, else below
constexpr DWORD CONFIGCOMPONENT_TEXTLEFT = 0x0100;   // a check box's text left of its box
constexpr DWORD CONFIGCOMPONENT_BOUND = 0x0200;      // an up-down that sets its edit's text
constexpr DWORD CONFIGCOMPONENT_CELLEDIT = 0x0400;   // a grid whose cells can be edited from the start
constexpr DWORD CONFIGCOMPONENT_UPPERCASE = 0x0800;  // an edit that upper-cases what is typed
constexpr DWORD CONFIGCOMPONENT_BUTTONFACE = 0x1000; // a memo drawn in the button colour, no tab stop
constexpr DWORD CONFIGCOMPONENT_ARIAL = 0x2000;      // the Arial face instead of the window's
// The mouse over it shows its long hint in the info strip (44 components).
constexpr DWORD CONFIGCOMPONENT_INFOSTRIP = 0x4000;

struct CONFIG_COMPONENT {
    LPCSTR pszName;
    ConfigKind nKind;
    LPCSTR pszParent; // the component it lies on; empty for the window itself
    int x, y, nWidth, nHeight;
    // The caption, or an edit's text; a grid's hint. Captions the language file replaces start with "*".
    LPCSTR pszCaption;
    DWORD dwFlags;
    // Track bars and up-downs: range and position (an up-down names its edit in pszCaption).
    // Radio buttons: the Tag in nPosition. Edits: the longest text in nMax (0: no limit).
    int nMin, nMax, nPosition;
    int nStep; // an up-down's step
};

// The table, in component order, and its length.
const CONFIG_COMPONENT* GetConfigComponents(int& nCount);
// The component of that name (exact spelling), nullptr when there is none.
const CONFIG_COMPONENT* FindConfigComponent(LPCSTR pszName);

// The window's own form contents.
constexpr int CONFIGCOMPONENTS_CLIENT_WIDTH = 616;
constexpr int CONFIGCOMPONENTS_CLIENT_HEIGHT = 453;
extern const char CONFIGCOMPONENTS_FORM_CAPTION[];   // "*Velkara Reach Configuration Utility"
extern const char CONFIGCOMPONENTS_APPLICATION_TITLE[]; // "Velkara Reach Configuration Utility"
