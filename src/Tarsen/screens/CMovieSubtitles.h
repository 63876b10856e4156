// CMovieSubtitles.h — the subtitle strip under a playing movie: four lines of "NORMAL" on a
// black off-screen surface as wide as the picture, kept in entry 8 of the video mode's surface
// table, drawn onto the back surface with each frame. The movie's table gives the colour and
// (frame, text) entries; at most one strip exists, held by the movie player, under its lock.
#pragma once
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Rect.h"
#include "sarnic/video/CVidFont.h"

struct CTarsenSubtitle;
class CVidMode;

constexpr DWORD CMOVIESUBTITLES_SURFACE = 8;
constexpr int CMOVIESUBTITLES_LINES = 4;

class CMovieSubtitles {
public:
    // Takes the entries (ended by frame 0; null: none) and makes the strip on the mode; without
    // a surface the strip is left out (IsShown FALSE).
    CMovieSubtitles(CTarsenSubtitle* pEntries, COLORREF rgbColor, LONG nStripWidth, CVidFont* pFont,
                    CVidMode* pMode);
    ~CMovieSubtitles();
    CMovieSubtitles(const CMovieSubtitles&) = delete;
    CMovieSubtitles& operator=(const CMovieSubtitles&) = delete;

    // Back to the movie's start: frame counter 0, first entry, no text.
    void Reset();
    // One frame more; when the next entry's frame is reached its text replaces the shown one
    // and the strip is drawn anew.
    void OnFrame();
    // Draws the shown text onto the cleared strip.
    void DrawText();
    BOOL IsShown() const { return m_bSurface; }

    // The lines that a text takes in a strip of that width, as widths measure them: one line
    // when it is narrower than the strip; else lines broken at the last blank before the
    // character that overflows, at most 4, stopping before a line that has no blank to break at.
    static std::vector<CString> WrapLines(const CString& sText, LONG nStripWidth,
                                          const std::function<LONG(const CString&)>& fnWidth);

    CString m_sText;
    LONG m_nFrameCounter = 0;
    std::vector<CTarsenSubtitle> m_aEntries;
    size_t m_nIndex = 0;
    COLORREF m_rgbColor = 0xFFFFFF;
    RECT m_rStrip{0, 0, 0, 0};

private:
    void Clear();

    CVidFont* m_pFont;
    CVidMode* m_pMode;
    BOOL m_bSurface = FALSE;
};
