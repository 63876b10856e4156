// CSwitchCDStatus.h — the overlay that asks for another disc of a multi-disc installation while
// the resource manager waits for it. It is no screen engine: the thread that needs the archive
// shows and hides it, the main thread's frame draws it straight onto the back surface, and
// m_csLock serialises the three.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMosaic.h"

class CVidMode;

constexpr DWORD CSWITCHCDSTATUS_STRREF_HEADING = 16509;
constexpr DWORD CSWITCHCDSTATUS_STRREF_WRONG_DISC = 16619;
constexpr DWORD CSWITCHCDSTATUS_STRREF_NO_DISC = 16620;
constexpr DWORD CSWITCHCDSTATUS_STRREF_DISC = 16506;
constexpr DWORD CSWITCHCDSTATUS_STRREF_SINGLE_MEDIA = 16507;
constexpr DWORD CSWITCHCDSTATUS_STRREF_DRIVE = 16508;
constexpr DWORD CSWITCHCDSTATUS_STRREF_BOX = 20704;
constexpr DWORD CSWITCHCDSTATUS_TEXT_BOX_FLAGS = 0x148;
constexpr int CSWITCHCDSTATUS_CURSOR = 100;
constexpr int CSWITCHCDSTATUS_BOX_LINES = 8;

// The layout of the 800 x 600 box; AdjustLayout doubles it for the double-size display. The
// centring offset is added when drawing, for the screen size of that moment.
struct CSwitchCDLayout {
    int nRequestX = 280, nRequestY = 228;
    int nHeadingY = 276, nLine1Y = 291, nLine2Y = 306, nLine3Y = 321;
    int nBoxX = 35, nBoxY = 545, nBoxWidth = 765, nBoxHeight = 48;
    int nWidth = 800, nHeight = 600;
};

class CSwitchCDStatus {
public:
    CSwitchCDStatus() = default;
    ~CSwitchCDStatus();
    CSwitchCDStatus(const CSwitchCDStatus&) = delete;
    CSwitchCDStatus& operator=(const CSwitchCDStatus&) = delete;

    // Doubles the layout, once, in the double-size display.
    void AdjustLayout(BOOL bDoubleSize);
    // Show (bShow 1, bDraw 0), hide (0, 0) or draw and flip (bDraw 1, each frame while the
    // resource manager's prompt is up). nDisc counts from 1; bDiscInDrive: a readable disc,
    // not the one asked for, is in the drive.
    void Update(BOOL bShow, BOOL bDraw, BYTE nDisc, const CString& sDrive, BYTE nSingleMedia, BYTE bDiscInDrive);
    // Left-aligned lines of sText centred vertically in the box (x, y, size) cut by rClip, on
    // the locked back surface; only the flags 0x148 are used.
    static void DrawTextBox(CVidMode* pMode, int x, int y, SIZE size, const RECT& rClip, const CString& sText,
                            CVidFont* pFont, DWORD dwFlags);
    // The four lines above the box, as drawn.
    static void ComposeLines(BYTE nDisc, const CString& sDrive, BYTE nSingleMedia, BYTE bDiscInDrive,
                             CString* aLines);
    // The box's top-left on the screen.
    POINT Origin() const;

    BOOL m_bUp = FALSE;
    CVidMosaic m_aBorders[4];
    CVidMosaic m_vmBackground;
    CVidMosaic m_vmRequest;
    CVidFont m_fontLines;
    CVidFont m_fontBox;
    BOOL m_bReactivate = FALSE;
    CCriticalSection m_csLock;
    CSwitchCDLayout m_layout;

private:
    void Show();
    void Hide();
    void Draw(BYTE nDisc, const CString& sDrive, BYTE nSingleMedia, BYTE bDiscInDrive);
    void ReleaseAll();

    BOOL m_bLayoutAdjusted = FALSE;
    BOOL m_abHeld[6]{}; // which of the mosaics' demands succeeded
    BOOL m_abFontHeld[2]{};
};
