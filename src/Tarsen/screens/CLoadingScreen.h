// CLoadingScreen.h — the picture shown while a game or an area loads: a background (or
// the destination area's picture), a big progress bar with a skull that lights when the work
// is done, a rotating hint or a status text, and one small bar per player in a network game.
// It is no screen engine: the active screen stays active. The update thread (the loading
// code) shows and hides it, the main thread's frame draws it; m_csLock is held for the whole
// of every call.
#pragma once
#include "platform/CCriticalSection.h"
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMosaic.h"
#include "platform/WinTypes.h"

class CVidMode;

// The layout of an 800 x 600 box (doubled once in the double-size display).
struct CLoadingLayout {
    int nBoxWidth = 800, nBoxHeight = 600;
    int nTitleX = 400, nTitleY = 36;
    int nAreaPictureX = 18, nAreaPictureY = 50;
    int nHintX = 400, nHintY = 481;
    int nHintWidth = 466;
    int nBigBarX = 51, nBigBarY = 525;
    int nBigFillX = 73, nBigFillY = 543, nBigFillHeight = 26;
    int nBigFillMinimum = 45, nBigFillSpan = 550;
    int nBigCapY = 550;
    int nBigSkullX = 674, nBigSkullY = 527;
    int nPlayerBoxX = 40, nPlayerColumnStep = 570, nPlayerBoxY = 180, nPlayerRowStep = 80;
    int nPlayerBoxWidth = 155, nPlayerBoxHeight = 80;
    int nSmallBarDy = 8;
    int nSmallSkullDx = 116, nSmallSkullDy = 39;
    int nSmallFillDx = 14, nSmallFillDy = 48;
    int nSmallFillVisibleDx = 34, nSmallFillSpan = 67;
    int nSmallCapDy = 52;
    int nNameDx = 20, nNameDy = 35, nNameWidth = 98;
    int nNetworkTitleX = 100, nNetworkTitleY1 = 130, nNetworkTitleY2 = 142, nNetworkTitleY3 = 159;
};

constexpr int CLOADINGSCREEN_HINT_LINES = 4;
constexpr COLORREF CLOADINGSCREEN_HINT_COLOR = 0x96F5F5;
constexpr int CLOADINGSCREEN_HOLDERS = 21; // pictures, fonts and the cell's two resources

class CLoadingScreen {
public:
    CLoadingScreen() = default;
    ~CLoadingScreen() = default; // members go in reverse order
    CLoadingScreen(const CLoadingScreen&) = delete;
    CLoadingScreen& operator=(const CLoadingScreen&) = delete;

    // The next call repaints everything (after something drew over the screen).
    void Reset() { m_nDrawCount = 0; }
    // Doubles every layout constant, once, for the double-size display.
    void ScaleLayout();
    // The one entry point: show (done = total = 0, show flag 1), draw (done or total non-zero)
    // or hide (done = total = 0, show flag 0).
    void Progress(BOOL bShow, DWORD nTitleStrRef, LONG nDone, LONG nTotal, BOOL bAreaMode, DWORD nAreaTitleStrRef,
                  BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout, BOOL bNetworkTitle, DWORD nNumber);

    // The hint to show and the setting to write back: a setting past the last hint starts
    // again at 0.
    static int ChooseHint(int nSetting, int nLastHint) { return nSetting > nLastHint ? 0 : nSetting; }
    // The x where the big fill ends; a total of 0 counts as no progress beyond the minimum.
    int BigFillEnd(LONG nDone, LONG nTotal) const;
    // The lit skull shows from a fraction of 0.99, and for a total of 0.
    static BOOL IsDone(LONG nDone, LONG nTotal);
    // The baselines of n hint lines (1 to 4) centred on the hint position, h the font's
    // second height.
    void HintBaselines(int nLines, int h, int* pBaselines) const;
    // Top-left of player slot 0-5's box (relative to the layout box).
    POINT PlayerBox(int nSlot) const;
    // The x where a player's small fill ends (relative to the layout box).
    int SmallFillEnd(int nSlot, LONG nDone, LONG nTotal) const;
    // The mosaic shown behind everything, and the picture of the area being loaded ("" for none).
    const CResRef& GetBackgroundName() const { return m_resBackground; }
    const CResRef& GetAreaPictureName() const { return m_resAreaPicture; }
    // The text of the hint being shown, its line breaks made blanks.
    CString GetHintText() const;
    // The layout box's top-left on the screen: the box is centred.
    POINT BoxOrigin() const;

    int m_nDrawCount = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bAreaMode = FALSE;
    DWORD m_strrefTitle = 0;
    DWORD m_strrefAreaTitle = 0;
    DWORD m_nLastFullDraw = 0;
    int m_nHint = 0;
    // The hint and status texts the bar last drew, fetched again only when they change: a
    // fetch takes the sound mixer's lock, which the music's decoding holds for long stretches,
    // and a frame stalled there holds up every step that waits for it. Main thread only; a
    // full repaint fetches them again.
    int m_nDrawnHint = -1;
    CString m_sDrawnHint;
    DWORD m_nDrawnStatus = 0xFFFFFFFF;
    CString m_sDrawnStatus;
    CVidMosaic m_aSideBars[4];
    CVidMosaic m_vmBackground;
    CVidMosaic m_vmAreaPicture;
    CVidMosaic m_vmUnused; // made and destroyed, never loaded
    CVidFont m_fontNormal;
    CVidFont m_fontInitials;
    CVidFont m_fontInfo;
    CVidMosaic m_vmBigSkull;
    CVidMosaic m_vmBigSkullLit;
    CVidMosaic m_vmBigBackground;
    CVidMosaic m_vmBigFill;
    CVidMosaic m_vmBigCap;
    CVidCell m_vcSkull;
    CVidMosaic m_vmSmallSkull;
    CVidMosaic m_vmSmallSkullLit;
    CVidMosaic m_vmSmallBackground;
    CVidMosaic m_vmSmallFill;
    CVidMosaic m_vmSmallCap;
    CCriticalSection m_csLock;
    BOOL m_bReactivatePending = FALSE;
    int m_nLastMode = 0;
    CLoadingLayout m_layout;
    BOOL m_bLayoutScaled = FALSE;

private:
    void Show(BOOL bAreaMode, DWORD nTitleStrRef, DWORD nAreaTitleStrRef);
    void Hide();
    void Draw(LONG nDone, LONG nTotal, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout, BOOL bNetworkTitle,
              DWORD nNumber);
    void DrawBackground(CVidMode* pMode);
    void DrawPlayers(CVidMode* pMode, LONG nDone, LONG nTotal, BYTE nMode, BOOL bNetworkTitle, DWORD nNumber);
    // FALSE when the back surface cannot be locked (the frame then ends after its flip).
    BOOL DrawBigBar(CVidMode* pMode, LONG nDone, LONG nTotal, BYTE nMode, DWORD nStatusStrRef);
    // One mosaic of the box at box position (x, y), cut by rClip (box coordinates).
    void DrawPicture(CVidMosaic& picture, int x, int y, const RECT& rClip);
    // Text centred on x with its baseline at y, inside the locked box.
    void DrawCentred(CVidMode* pMode, const CString& sText, int x, int y);
    // The pictures, fonts and the cell demanded by a show, released by the hide.
    void DemandAll();
    void ReleaseAll();

    CResRef m_resBackground;
    CResRef m_resAreaPicture;
    BOOL m_bDemanded = FALSE;
    BOOL m_abHeld[CLOADINGSCREEN_HOLDERS]{}; // which demands of the show succeeded
};
