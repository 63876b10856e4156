// COrvToolTip.h — the tooltip scroll: a left end, a middle and a right end ("TOOLTIP":
// sequence 0 frame 0 the middle, sequences 1 and 2 the ends, each end with its own frames)
// around one or two lines of text in "TOOLFONT". The cursor hands it to the video mode as the
// pointer image (cursor number 101), so it follows the mouse and is saved, drawn and restored
// by the mode's pointer code through the cell operations overridden here, all under the
// mode's pointer lock.
// L and R below are the widths of the left and right ends at their current frames; the room
// for text is A = maximum width - L - R.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"

// States of the scroll.
constexpr BYTE CORVTOOLTIP_OPENING = 0;
constexpr BYTE CORVTOOLTIP_OPEN = 2;
constexpr BYTE CORVTOOLTIP_CLOSED = 3;
constexpr WORD CORVTOOLTIP_MAX_WIDTH = 256;
// Colours of the text: white on a near-black edge.
constexpr COLORREF CORVTOOLTIP_TEXT_COLOR = 0xFFFFFF;
constexpr COLORREF CORVTOOLTIP_TEXT_BACKGROUND = 0x0E0E0E;
// Tries of the background copy while the surface is lost or busy, before the frame goes
// without a tooltip.
constexpr int CORVTOOLTIP_STORE_TRIES = 100;

class COrvToolTip : public CVidCell {
public:
    COrvToolTip() = default;
    ~COrvToolTip() override = default;

    // Open, both ends at frame 0, the widths of the ends taken from the cell, the font
    // "TOOLFONT" demanded with its colours. FALSE when the cell or the font cannot be had
    // (the tooltip then draws nothing).
    BOOL Initialize();
    // The lines and the text width from a string reference and a text (either may be
    // missing: -1, empty). A string reference the talk table lacks leaves the tooltip empty.
    void SetText(DWORD nStrRef, const CString& sText);
    // A control's tooltip: the prefix, the string, the suffix and the hot-key text joined
    // into at most two lines. -1 changes nothing at all.
    void SetTextEx(DWORD nStrRef, DWORD nPrefix, DWORD nSuffix, const CString& sHotKey);
    // Closed, the ends back at frame 0 and the width of the two half ends, then opening: the
    // next step shows it at full width with its ends one frame on.
    void Reopen();

    // The scroll's step, once a frame. TRUE.
    BOOL FrameAdvance() override;
    // Composes the scroll in the FX surface and blits it beside the pointer (x, y) onto the
    // back surface; 0 when the cell cannot be had, a piece cannot be drawn (logged) or the
    // background copy of this frame failed.
    BOOL RenderToSurface(int nSurface, int x, int y, const RECT& rClip, CVidPoly* pPolys, int nPolys, DWORD dwFlags,
                         int nTransVal) override;
    // Where the scroll lies for the pointer at (x, y), cut by the clip; empty without art.
    void GetFrameRect(int x, int y, const RECT& rClip, RECT& rFrame, BOOL bGrow) override;
    // Copies the screen under the scroll into the save surface (cut to its size); the copy is
    // retried a bounded number of times while the surface is lost or busy, and when it fails
    // the area is empty and this frame draws no tooltip.
    BOOL StoreBackground(int nSourceSurface, int nSaveSurface, int x, int y, const RECT& rClip, RECT& rArea,
                         BOOL bGrow) override;
    // The geometry of the current sequence and frame after the cell's wrap rules; FALSE
    // without art.
    BOOL GetCurrentFrame(CCellFrame& frame);

    // Text, with the scroll's clip: each line centred in rText, at most nMaxWidth wide.
    void RenderText(const RECT& rText, const RECT& rClip, int nMaxWidth);

    int GetLineCount() const { return m_sLine1.IsEmpty() ? 0 : (m_sLine2.IsEmpty() ? 1 : 2); }

    CVidFont m_cFont;
    WORD m_nLeftFrame = 0;
    WORD m_nRightFrame = 0;
    WORD m_nCurrentWidth = 0; // the middle's width
    WORD m_nDrawnWidth = 0;   // the middle's width when the rectangle was last computed
    BYTE m_nState = CORVTOOLTIP_OPEN;
    WORD m_nMaxWidth = CORVTOOLTIP_MAX_WIDTH;
    WORD m_nTextWidth = 0; // the widest line plus 8, at most A
    WORD m_nLeftFrames = 0;
    WORD m_nRightFrames = 0;
    CString m_sLine1;
    CString m_sLine2;

private:
    // The widths of the ends at their current frames, and the middle's height and centre.
    void GetEnds(int& nLeft, int& nRight);
    BOOL GetMiddle(int& nHeight, int& nCenterY);
    // The room for text, A.
    int Room();
    // The wrap width of a room: 8 pixels of margin, but never less than one glyph.
    int WrapWidth(int nRoom);
    // The scroll's rectangle for the pointer, before the clip's cut: placed by the drawn
    // width and held inside the clip where it fits.
    BOOL Placement(int x, int y, const RECT& rClip, RECT& rPlace);
    // Wraps into at most two lines and sets the text width.
    void Wrap(const CString& sText, int nWidth);
    void SetTextWidth();

    BOOL m_bBackgroundLost = FALSE; // the last background copy failed: no tooltip this frame
};
