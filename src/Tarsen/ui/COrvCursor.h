// COrvCursor.h — the game's mouse pointer: which picture the video mode draws as the pointer.
// Cursor numbers: the even numbers 0 to 46 are sequences of "CURSORS" (the next sequence is
// the picture while a mouse button is held), 100 the scroll arrow of "CURSARW" by the scroll
// direction, 101 the tooltip scroll ("TOOLTIP") and 102 a custom icon; any other number
// hides the pointer.
// Threads: the main thread (screens, the frame step) and the update thread (the area and the
// objects) both set the number, the direction and the pressed flag, so those are atomic; the
// cells' sequences and frames change under the video mode's pointer lock, which the pointer
// drawing holds; the tooltip's owner is read and cleared under the cursor's own lock, which
// a control takes in its destructor, before it dies.
#pragma once
#include <atomic>

#include "Tarsen/ui/COrvToolTip.h"
#include "platform/CCriticalSection.h"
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
// The tint of a greyed pointer, and no tint.
constexpr COLORREF CORVCURSOR_GREY_TINT = 0xB4B4B4;
constexpr COLORREF CORVCURSOR_NO_TINT = 0xFFFFFF;
// The video mode's blit flags that draw the pointer tinted.
constexpr DWORD CORVCURSOR_TINT_FLAGS = 0xA0000;
// The talk-table text before a hot key that needs Ctrl ("CTRL-" when the table lacks it).
constexpr DWORD CORVCURSOR_CTRL_STRREF = 24638;

class COrvCursor {
public:
    COrvCursor() = default;
    // A video mode still drawing one of the cursor's cells is given none.
    ~COrvCursor();
    COrvCursor(const COrvCursor&) = delete;
    COrvCursor& operator=(const COrvCursor&) = delete;

    // Names "CURSARW", "CURSORS" and "TOOLTIP" (cell and geometry), readies the tooltip and
    // turns the pointer on. What the tooltip's readying answers: FALSE when its art or font
    // is missing (the pointer works, tooltips are not drawn).
    BOOL LoadArt();
    // Sets the pointer by number. The tint goes back to none first; the same number again
    // without bForce changes nothing else.
    void SetCursor(int nCursor, BOOL bForce);
    // Tints the current picture grey and sets the mode's tint flags, or takes both back.
    void SetGreyed(BOOL bGreyed);
    // Whether the current picture is tinted grey.
    BOOL IsGreyed() { return GetCurrentCell()->GetTintColor() == CORVCURSOR_GREY_TINT; }
    // Cursor 102 showing a picture by resource name, with the mode's pointer flag and the
    // number drawn beside it; a picture the mode refuses shows "NOICON" and the pointer goes
    // back to number 0. Returns the number it replaced.
    int SetCustomCursor(const CResRef& resRef, BYTE bFlag, LONG nNumber);
    // Once a frame, before the frame is drawn: the picture of the number steps (none while
    // off or for a number without a picture). Nothing without a mode or while exiting.
    void UpdatePointer(CVidMode* pMode);
    // A tooltip of a string reference and a text (an object's name and health); with either
    // given, the owner (null for the area's objects) is remembered and the game's cursor
    // state becomes 101.
    void SetToolTip(DWORD nStrRef, CUIControlBase* pOwner, const CString& sText);
    // A control's tooltip: the prefix, string and suffix texts, and the hot key in brackets:
    // the key of key-map entry nKeyMap1 (else nKeyMap2, else sHotKey) while the game shows
    // hot keys on tooltips. Nothing for string reference -1; otherwise the owner is
    // remembered and the game's cursor state becomes 101.
    void SetToolTipWithHotkey(DWORD nStrRef, CUIControlBase* pOwner, WORD nKeyMap1, WORD nKeyMap2,
                              const CString& sHotKey, DWORD nPrefix, DWORD nSuffix);
    // The hot-key text of a key-map entry: its character, after the Ctrl text when it needs
    // Ctrl; empty for -1, an entry out of range or a key without a character.
    static CString KeymapHotKey(WORD nKeyMap);
    // The remembered tooltip owner, if any, is reset and forgotten.
    void ForgetToolTipOwner();
    // Forgets pOwner when it is the one remembered; a control calls it before it dies.
    void ForgetToolTipOwner(CUIControlBase* pOwner);
    CUIControlBase* GetToolTipOwner();
    // The cell of the current number: arrows for 100, the tooltip for 101, custom for 102,
    // else the cursor cell.
    CVidCell* GetCurrentCell();
    // The scroll-arrow sequence of a direction.
    static WORD ArrowSequence(int nDirection);
    void Destroy() {}

    BYTE m_bOn = 0; // 0 until the art is loaded, and while the loading screen is up
    CVidCell m_cCursorCell;
    CVidCell m_cArrowCell;
    CVidCell m_cCustomCell;
    COrvToolTip m_cToolTip;
    std::atomic<int> m_nCursor{-1};
    std::atomic<int> m_nDirection{0};    // scroll direction, 0 to 7, written by the area
    std::atomic<BOOL> m_bPressed{FALSE}; // a mouse button is held
    BYTE m_bCustomFlag = 0;

private:
    // When the mode shows the tooltip, its owner is reset and forgotten (a picture change).
    void DropToolTipOwner(CVidMode* pMode);
    // Tint none and the mode's tint flags cleared.
    void ResetTint(CVidMode* pMode);

    CCriticalSection m_csOwner;
    CUIControlBase* m_pToolTipOwner = nullptr;
};
