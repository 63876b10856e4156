/*
 * Builds the message window in memory, forwards text to it and runs the world's tick. The
 * constructor fills a control record byte by byte, has CResUI parse it and hands the resulting
 * display to a panel. Text calls then go through that display, while the tick works on the game
 * object and needs neither.
 */
#include "Tarsen/screens/CScreenWorld.h"

#include <algorithm>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"

namespace {

constexpr DWORD CSCREENWORLD_MESSAGE_PANEL = 4;
constexpr DWORD CSCREENWORLD_MESSAGE_LOG = 3;
constexpr WORD CSCREENWORLD_MESSAGE_WIDTH = 550;
constexpr WORD CSCREENWORLD_MESSAGE_HEIGHT = 96;
constexpr COLORREF CSCREENWORLD_MESSAGE_TEXT = 0xFFFFFF;
constexpr COLORREF CSCREENWORLD_MESSAGE_LABEL = 0x00C8FF;
constexpr COLORREF CSCREENWORLD_MESSAGE_BACKGROUND = 0x000000;

// Writes the low nBytes of v, lowest byte first: 550 (0x226) in two bytes becomes 26 02.
void Put(BYTE* p, DWORD v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        p[i] = (BYTE)(v >> (8 * i));
}

} // namespace

CScreenWorld::CScreenWorld()
{
    SelectVideoMode(0);
    UI_PANEL_INFO panel{};
    panel.nId = CSCREENWORLD_MESSAGE_PANEL;
    panel.nWidth = CSCREENWORLD_MESSAGE_WIDTH;
    panel.nHeight = CSCREENWORLD_MESSAGE_HEIGHT;
    m_pMessagePanel = new CUIPanel(&m_cUIManager, &panel);

    BYTE aRecord[CUICONTROLTEXTDISPLAY_RECORD_BYTES] = {};
    Put(aRecord + 0, CSCREENWORLD_MESSAGE_LOG, 4);
    Put(aRecord + 8, CSCREENWORLD_MESSAGE_WIDTH, 2);
    Put(aRecord + 10, CSCREENWORLD_MESSAGE_HEIGHT, 2);
    const char szFont[] = "NORMAL";
    // The - 1 leaves out the terminator; the zeroed record already pads the six letters.
    std::copy(std::begin(szFont), std::end(szFont) - 1, aRecord + 14);
    std::copy(std::begin(szFont), std::end(szFont) - 1, aRecord + 22);
    Put(aRecord + 30, CSCREENWORLD_MESSAGE_TEXT, 4);
    Put(aRecord + 34, CSCREENWORLD_MESSAGE_LABEL, 4);
    Put(aRecord + 38, CSCREENWORLD_MESSAGE_BACKGROUND, 4);
    Put(aRecord + 42, 0xFFFFFFFF, 4);
    UI_CONTROL_INFO info;
    CResUI::ReadControlInfo(aRecord, sizeof(aRecord), info);
    m_pMessageLog = new CUIControlTextDisplay(m_pMessagePanel, &info, TRUE);
    m_pMessagePanel->AddControl(m_pMessageLog);
}

CScreenWorld::~CScreenWorld()
{
    // The panel owns the log, so deleting m_pMessageLog as well would free it twice.
    delete m_pMessagePanel;
}

void CScreenWorld::DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText,
                               LONG nValue, BOOL bFlag)
{
    m_pMessageLog->DisplayString(sLabel, sText, rgbLabel, rgbText, nValue, bFlag, TRUE);
}

void CScreenWorld::DisplayTextDefault(const CString& sLabel, const CString& sText, LONG nValue, BOOL bFlag)
{
    // The colours are read from the log at each call, so a later change of them applies to new
    // lines.
    DisplayText(sLabel, sText, m_pMessageLog->m_rgbLabelColor, m_pMessageLog->m_rgbTextColor, nValue, bFlag);
}

void CScreenWorld::OnAsyncTick()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // Without an application or a game there is no clock to advance.
    if (pGame == nullptr)
        return;
    pGame->m_worldTime.Update(FALSE);
    pGame->m_timedMoves.Update();
}
