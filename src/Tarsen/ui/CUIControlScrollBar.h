// CUIControlScrollBar.h — the vertical scroll bar of a panel: an up arrow, a trough tiled down
// the track with a thumb on it, and a down arrow, all frames of one cell sequence. It scrolls
// the text display whose id it names, looked up in its own panel whenever it is needed (an id
// the panel lacks counts as none), and the display places its thumb. Screens derive bars that
// scroll other lists by overriding the scrolling operations.
#pragma once
#include <atomic>

#include "Tarsen/ui/CUIControlBase.h"
#include "sarnic/video/CVidCell.h"

class CUIControlScrollBarArrow;
class CUIControlTextDisplay;
class CVidMode;

constexpr DWORD CUICONTROLSCROLLBAR_RECORD_BYTES = 40;
// The linked id of a bar that scrolls nothing.
constexpr DWORD CUICONTROLSCROLLBAR_NO_LINK = 0xFFFFFFFF;
// Arrow directions.
constexpr BYTE CUICONTROLSCROLLBAR_UP = 1;
constexpr BYTE CUICONTROLSCROLLBAR_DOWN = 2;
// The page that a track click asks for: the display's visible lines less one.
constexpr DWORD CUICONTROLSCROLLBAR_PAGE = 0xFFFFFFFF;

class CUIControlScrollBar : public CUIControlBase {
public:
    // Asserts "panel != NULL && controlInfo != NULL": the factory checked the record. Builds
    // both arrows from records made here, their heights from the arrow frames.
    CUIControlScrollBar(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    ~CUIControlScrollBar() override;

    // A scroll bar record is 40 bytes.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    // Places the thumb for a list showing nVisible of nTotal lines from nTop; nothing while
    // the thumb is held.
    void UpdateScrollBar(LONG nTop, LONG nTotal, LONG nVisible);

    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override { return OnLButtonDown(x, y); }
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    // Every pass (the bar hovers always): the arrow under the pointer counts its hold.
    void OnMouseHover(BYTE bOver) override;
    // The arrows are redrawn with the bar.
    void Invalidate() override;
    BOOL NeedsRender() override;

    // The scrolling operations; the bar's own act on the linked display.
    virtual void OnTrackClick(LONG x, LONG y);
    virtual void OnThumbDrag();
    virtual void OnScrollUp();
    virtual void OnScrollDown();
    virtual void OnArrowRelease(BYTE nDirection);
    // n is unsigned: the page of a track click (all bits set) then counts as at least a page.
    virtual void OnPageUp(DWORD nLines);
    virtual void OnPageDown(DWORD nLines);

    // The linked display of the bar's panel, or null.
    CUIControlTextDisplay* GetLinkedDisplay() const;
    // The top of the track and of the thumb, relative to the panel.
    LONG TrackTop() const;
    LONG ThumbTop() const { return TrackTop() + m_nThumbPosition; }
    WORD GetThumbPosition() const { return m_nThumbPosition; }

    DWORD m_nLinkedId = CUICONTROLSCROLLBAR_NO_LINK;
    CVidCell m_cCell;
    WORD m_nSequence = 0, m_nTroughFrame = 0, m_nThumbFrame = 0;
    CUIControlScrollBarArrow* m_pUpArrow = nullptr;   // owned
    CUIControlScrollBarArrow* m_pDownArrow = nullptr; // owned
    WORD m_nTrackLength = 0; // screen pixels between the arrows
    WORD m_nThumbTravel = 1; // at least 1
    BOOL m_bThumbGrabbed = FALSE;
    LONG m_nGrabOffset = 0;

protected:
    BOOL Draw(const RECT& rClip) override;
    // Moves the thumb (0 to the travel); the main thread reads it while drawing.
    void SetThumbPosition(WORD nPosition) { m_nThumbPosition = nPosition; }

private:
    // Draws the trough tiles and the thumb into the locked surface, the bar's corner at (x, y).
    void DrawTrack(CVidMode* pMode, LONG x, LONG y, const RECT& rLockClip);
    // Draws frame nFrame with its top-left corner at (x, y), cut to rCut.
    BOOL DrawFrameAt(CVidMode* pMode, WORD nFrame, LONG x, LONG y, const RECT& rCut);
    // The arrow under a panel-relative point, or null.
    CUIControlScrollBarArrow* ArrowAt(LONG x, LONG y) const;

    std::atomic<WORD> m_nThumbPosition{0};
};
