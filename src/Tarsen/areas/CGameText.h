// CGameText.h — floating text over an object: an area object of its own that enters the
// object table and the area's top drawing list when it is made, and leaves both, and
// destroys itself, when it is removed from the area. Its lines are wrapped to a box, it stays
// for a time that grows with its lines, fades out over its last ticks, and follows the object
// it is linked to.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/video/CVidFont.h"

class CGameText : public CGameObject {
public:
    static constexpr WORD DEFAULT_SPEED = 10;
    static constexpr WORD DEFAULT_FADE = 5;
    static constexpr DWORD SHORTEST_TICKS = 45; // below this a text stays RAISED_TICKS
    static constexpr DWORD RAISED_TICKS = 65;
    static constexpr int LONG_TEXT = 255;       // characters; a longer text stays LONG_TICKS
    static constexpr DWORD LONG_TICKS = 500;
    static constexpr LONG MARGIN_X = 0;
    static constexpr LONG MARGIN_Y = 0;

    // GetId() is -1 afterwards when the object table had no room; the caller deletes it then.
    CGameText(CGameArea* pArea, const POINT& pos, COLORREF rgbColor1, COLORREF rgbColor2, const CString& sText);
    // The text at the point with its speed and fade, linked to the object nLinkedId (-1 none).
    CGameText(CGameArea* pArea, const POINT& pos, WORD nSpeed, WORD nFade, const CString& sText, LONG nLinkedId);
    ~CGameText() override;

    BOOL CanSaveGame(DWORD& nStrref) override
    {
        nStrref = (DWORD)-1;
        return TRUE;
    }
    void RemoveFromArea() override;
    // Counts down, fades the colour over the last fade ticks, removes itself at the end.
    void AIUpdate() override;

    // Wraps the text into the lines that fit the box and sets the times; the position
    // becomes the point.
    void SetText(const POINT& pos, WORD nSpeed, WORD nFade, const CString& sText);
    // Ticks a text of that many lines and characters stays at that speed.
    static DWORD DisplayTicks(int nLines, WORD nSpeed, int nLength);
    // The grey of the text with that many ticks left of a fade of that length: 255 at its
    // start, 100 at its end.
    static BYTE FadeGrey(DWORD nRemaining, DWORD nFade);
    // Moves the position so that the box lies inside the rectangle (the viewport's world
    // rectangle); a box larger than it keeps its left and top edges inside.
    void ClampToViewport(const RECT& rView);
    // The box around the position: half its size each way.
    SIZE GetHalfBox() const;
    // Where a text over the linked object stands now; FALSE when it cannot be had. A trigger
    // region leaves the text where it was placed.
    BOOL FollowSpeaker(POINT& pos);
    // Draws the box through the viewport's FX services: the background cell, then each line,
    // over the speaker when it is linked. Nothing without lines, off the viewport, or when
    // the speaker cannot be had. Main thread.
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;
    // Whether the box around the position meets the viewport's world rectangle.
    BOOL IsOnScreen() const;
    // The box around the position, in world pixels, as Render draws it.
    RECT GetBox() const;

    // Drawn under the lines; normally without a resource, and then the box is the FX surface's.
    CVidCell m_cell;
    CString m_sText;
    COLORREF m_rgbColor1 = 0;
    COLORREF m_rgbColor2 = 0;
    LONG m_nOwnerId = -1; // the object it floats over
    CVidFont m_font;
    DWORD m_nRemaining = 0;
    DWORD m_nFade = 0;
    BYTE m_nMaxLines = 0;
    std::vector<CString> m_szLine;
    BYTE m_nLines = 0;
    COLORREF m_rgbText = 0xFFFFFF;
    SIZE m_box{0, 0};

private:
    void Enter(CGameArea* pArea, const POINT& pos);
    BOOL HasBackground() const;
    // The viewport's world rectangle; empty without an area.
    RECT GetViewRect() const;
};
