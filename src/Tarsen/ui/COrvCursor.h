// COrvCursor.h — the game's mouse pointer: which picture the video mode draws as the pointer.
// Cursor numbers: the even numbers 0 to 46 are sequences of "CURSORS" (the next sequence is
// the picture while a mouse button is held), 100 the scroll arrow of "CURSARW" by the scroll
// direction, 101 the tooltip and 102 a custom icon; any other number hides the pointer.
// The cell's sequence and frame change under the video mode's pointer lock, which the
// pointer drawing holds.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidCell.h"

class CUIControlBase;
class CVidMode;

constexpr int CORVCURSOR_TOOLTIP = 101;
constexpr int CORVCURSOR_SCROLL = 100;
constexpr int CORVCURSOR_CUSTOM = 102;
constexpr int CORVCURSOR_LAST_CELL = 46;

class COrvCursor {
public:
    COrvCursor() = default;
    // A video mode still drawing one of the cursor's cells is given none.
    ~COrvCursor();
    COrvCursor(const COrvCursor&) = delete;
    COrvCursor& operator=(const COrvCursor&) = delete;

    // Names "CURSARW" and "CURSORS" (cell and geometry) and turns the pointer on. TRUE.
    BOOL LoadArt();
    // Sets the pointer by number; the same number again without bForce only resets the tint
    // (and the grey).
    void SetCursor(int nCursor, BOOL bForce);
    // Greys the pointer until the next SetCursor.
    void SetGreyed(BOOL bGreyed);
    // Cursor 102 showing an item's icon resource.
    void SetCustomCursor(const CResRef& icon, BOOL bValue, int nFrame, int nSequence);
    // Once a frame, before the frame is drawn: the picture of the number into the mode (none
    // while off or for a number without a picture). Nothing without a mode or while exiting.
    void UpdatePointer(CVidMode* pMode);
    // A control's tooltip: the prefix, tooltip and suffix texts joined, and the hot key in
    // brackets when the game shows hot keys on tooltips. Nothing for string reference -1;
    // otherwise the control is remembered and the game's cursor state becomes 101.
    void ShowControlToolTip(DWORD nStrRef, CUIControlBase* pControl, WORD nKeyMap1, WORD nKeyMap2,
                            const CString& sHotKey, DWORD nPrefix, DWORD nSuffix);
    // A tooltip of a text made by its caller (an object's name and health); the control is
    // remembered, null for the area's objects, and the game's cursor state becomes 101.
    void SetToolTip(const CString& sText, CUIControlBase* pControl);
    // The remembered tooltip control, if any, is reset and forgotten.
    void ForgetToolTipOwner();
    // The cell of the current number: arrows for 100, custom for 102, else the cursor cell.
    CVidCell* GetCurrentCell();
    // The scroll-arrow sequence of a direction.
    static WORD ArrowSequence(int nDirection);
    void Destroy() {}

    BYTE m_bOn = 0; // 0 until the art is loaded, and while the loading screen is up
    CVidCell m_cCursorCell;
    CVidCell m_cArrowCell;
    CVidCell m_cCustomCell;
    int m_nCursor = -1;
    int m_nDirection = 0;     // scroll direction, 0 to 7, written by the area
    BOOL m_bPressed = FALSE;  // a mouse button is held
    CUIControlBase* m_pToolTipOwner = nullptr;
    BYTE m_bCustomFlag = 0;
    CString m_sToolTipText;   // the joined tooltip text last shown
    BOOL m_bGreyed = FALSE;
    CResRef m_customIcon;     // the icon cursor 102 shows

private:
    // The picture the mode draws as its pointer becomes pCell (none for null).
    void ShowCell(CVidMode* pMode, CVidCell* pCell, BYTE bFrameOnly);
};
