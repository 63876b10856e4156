/*
 * Holds the world screen's frame-time statistics, its message log and its end-of-play request.
 * Frame times are counted in a histogram, from which percentiles are logged now and then. Both
 * display forms lead to AddMessageEntry, which may move the log to the command panel's window, so
 * m_pMessageDisplay can change with any added text. Later changes to an entry go through HoldsLine
 * first, because callers may keep handles longer than the log keeps its lines.
 */
#include "Tarsen/screens/world/CScreenWorld.h"

#include <algorithm>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageEndStore.h"
#include "Tarsen/messages/CMessageStartStore.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/CUIControlButtonPartyAI.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"

CScreenWorld::CScreenWorld()
{
    SelectVideoMode(0);
    BuildKeyTable();
}

CScreenWorld::~CScreenWorld()
{
    // Frames drawn since the last periodic line would otherwise go unreported.
    LogFrameTimes();
    EmptyChatterQueue();
}

namespace {

constexpr size_t WORLDSCREEN_FRAME_TIME_STEPS = 10000;              // 0.1 ms each: up to a second
constexpr int64_t WORLDSCREEN_FRAME_TIME_LOG_PERIOD = 60 * 1000000; // a line a minute at most

} // namespace

// Counts one frame and, once a minute has passed since the last line, logs the figures. The first
// frame only starts that minute.
void CScreenWorld::RecordFrameTime(int64_t nMicroseconds, int64_t nNow)
{
    // The counts are allocated at the first frame. A frame of 16700 microseconds goes to step 167,
    // one of two seconds to the last entry, 10000, and a negative time to step 0.
    if (m_aFrameTimeCounts.empty())
        m_aFrameTimeCounts.assign(WORLDSCREEN_FRAME_TIME_STEPS + 1, 0);
    const size_t nStep = (size_t)std::max<int64_t>(0, nMicroseconds / 100);
    ++m_aFrameTimeCounts[std::min(nStep, WORLDSCREEN_FRAME_TIME_STEPS)];
    // A long session is seen while it runs, not only once it ends.
    if (m_nFrameTimesLoggedAt < 0)
        m_nFrameTimesLoggedAt = nNow;
    else if (nNow - m_nFrameTimesLoggedAt >= WORLDSCREEN_FRAME_TIME_LOG_PERIOD) {
        // Logging leaves the counts in place, so the next line includes these frames too.
        LogFrameTimes();
        m_nFrameTimesLoggedAt = nNow;
    }
}

void CScreenWorld::LogFrameTimes() const
{
    uint64_t nFrames = 0;
    for (DWORD nCount : m_aFrameTimeCounts)
        nFrames += nCount;
    if (nFrames == 0)
        return;
    // The step at which the share of frames reaches the fraction, in milliseconds.
    auto percentile = [this, nFrames](double dFraction) {
        // Rounds up to a whole frame: for the median of 3 frames, 1.5 + 0.999999 gives 2, the
        // middle one. The minimum of 1 keeps empty leading steps from matching.
        const uint64_t nWanted = std::max<uint64_t>(1, (uint64_t)(dFraction * (double)nFrames + 0.999999));
        uint64_t nSeen = 0;
        for (size_t n = 0; n < m_aFrameTimeCounts.size(); ++n) {
            nSeen += m_aFrameTimeCounts[n];
            if (nSeen >= nWanted)
                return (double)n / 10.0;
        }
        return (double)WORLDSCREEN_FRAME_TIME_STEPS / 10.0;
    };
    CString sLine;
    sLine.Format("World screen frame times: median %.1f ms, 99th percentile %.1f ms over %llu frames\n",
                 percentile(0.5), percentile(0.99), (unsigned long long)nFrames);
    LogPrintf("%s", (LPCSTR)sLine);
}

POSITION CScreenWorld::DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel,
                                   COLORREF rgbText, LONG nValue, BOOL bFlag)
{
    return AddMessageEntry(sLabel, sText, rgbLabel, rgbText, nValue, bFlag, TRUE);
}

POSITION CScreenWorld::DisplayTextDefault(const CString& sLabel, const CString& sText, LONG nValue, BOOL bFlag)
{
    // Tested here as well as in AddMessageEntry, because the colours are read from the display
    // before that call.
    if (m_pMessageDisplay == nullptr)
        return nullptr;
    return AddMessageEntry(sLabel, sText, m_pMessageDisplay->m_rgbLabelColor, m_pMessageDisplay->m_rgbTextColor,
                           nValue, bFlag, FALSE);
}

POSITION CScreenWorld::AddMessageEntry(const CString& sLabel, const CString& sText, COLORREF rgbLabel,
                                       COLORREF rgbText, LONG nValue, BOOL bFlag, BOOL bScroll)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (m_pMessageDisplay == nullptr || pGame == nullptr || pGame->m_bGameRunning == 0)
        return nullptr;
    // A full log lets its oldest item go to take this one: a reply must not keep its handle.
    CPtrList* pLines = m_pMessageDisplay->m_plstStrings;
    // This has to come before the append, while the head position still names the item about to
    // go.
    if (pLines != nullptr && !pLines->IsEmpty() && m_pMessageDisplay->GetItemCount() >= m_pMessageDisplay->m_nMaxItems)
        m_cDialog.ForgetLine(pLines->GetHeadPosition());
    const POSITION posEntry = m_pMessageDisplay->DisplayString(sLabel, sText, rgbLabel, rgbText, nValue, bFlag, TRUE);
    // Entries of one or two lines stay in the present window; the move below starts at three.
    if (posEntry == nullptr || m_pMessageDisplay->GetItemLineCount(posEntry) <= 2)
        return posEntry;
    // A long entry needs the room of the command panel's window: the display moves there
    // with its view, and the area gives the panel its place back.
    CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId());
    if (pCommand == nullptr || !pCommand->IsShown() || m_cUIManager.m_bHidden)
        return posEntry;
    CUIControlTextDisplay* pTarget = dynamic_cast<CUIControlTextDisplay*>(pCommand->GetControl(1));
    if (pTarget == nullptr)
        return posEntry;
    if (pTarget != m_pMessageDisplay) {
        // The copy reads the old display, so it precedes the switch. posEntry is then used on the
        // new display and must stay valid across the copy.
        pTarget->CopyDisplayState(m_pMessageDisplay);
        m_pMessageDisplay = pTarget;
    }
    if (bScroll)
        m_pMessageDisplay->SetTopString(posEntry);
    const RECT& rDefault = g_rViewportLayout[CSCREENWORLD_DEFAULT_VIEWPORT];
    SetViewportRect(rDefault.left, rDefault.top, rDefault.right, rDefault.bottom, FALSE);
    return posEntry;
}

// Looks the handle up by walking the list and comparing positions, so a handle that is gone is
// never followed. A continuation line fails too, since its posBoss names the item's first line.
BOOL CScreenWorld::HoldsLine(POSITION posLine) const
{
    const CPtrList* pLines = m_pMessageDisplay != nullptr ? m_pMessageDisplay->m_plstStrings : nullptr;
    if (posLine == nullptr || pLines == nullptr)
        return FALSE;
    for (POSITION pos = pLines->GetHeadPosition(); pos != nullptr;) {
        const POSITION posThis = pos;
        const CUIDisplayLine* pLine = static_cast<const CUIDisplayLine*>(pLines->GetNext(pos));
        if (posThis == posLine)
            return pLine->posBoss == posLine;
    }
    return FALSE;
}

void CScreenWorld::RemoveMessageEntry(POSITION posLine)
{
    // TRUE from HoldsLine also means the display exists, so this method and the two after it need
    // no null test of their own.
    if (HoldsLine(posLine))
        m_pMessageDisplay->RemoveString(posLine);
}

void CScreenWorld::SetMessageEntryValue(POSITION posLine, LONG nValue)
{
    if (HoldsLine(posLine))
        m_pMessageDisplay->SetItemValue(posLine, nValue);
}

void CScreenWorld::SetDialogLineColor(POSITION posLine, COLORREF rgbText)
{
    if (HoldsLine(posLine))
        m_pMessageDisplay->SetItemTextColor(posLine, rgbText);
}

BOOL CScreenWorld::ScrollToDialogLine(const CString& sText)
{
    const CPtrList* pLines = m_pMessageDisplay != nullptr ? m_pMessageDisplay->m_plstStrings : nullptr;
    if (pLines == nullptr)
        return FALSE;
    // Searches from the tail, so the newest of several equal lines is found. Each display line is
    // compared whole, not as part of its item.
    for (POSITION pos = pLines->GetTailPosition(); pos != nullptr;) {
        // GetPrev moves pos on, so the handle of the line being read is kept first.
        const POSITION posThis = pos;
        const CUIDisplayLine* pLine = static_cast<const CUIDisplayLine*>(pLines->GetPrev(pos));
        if (pLine->sText == sText) {
            m_pMessageDisplay->SetTopString(posThis);
            return TRUE;
        }
    }
    return FALSE;
}

void CScreenWorld::ResetMultiplayer()
{
    // The no-time mark is used because 0 could be a real time.
    m_nLastPauseTime = m_nLastPauseRequestTime = CSCREENWORLD_NO_TIME;
    m_bPausedByRequest = FALSE;
    m_bEndSyncStarted = m_bEndSyncAnswered = FALSE;
    m_nListIndex = -1;
    m_bPendingMode = 0;
}

void CScreenWorld::StartEndSync()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // Only a client of an open session is turned away; a game without a session goes on like a
    // host.
    if (network.GetSessionOpen() && !network.GetSessionHosting())
        return;
    g_pTarsenSarnic->m_cTarsenMessage.SendSyncRequest(CSCREENWORLD_SYNC_END_OF_PLAY);
    m_bEndSyncStarted = TRUE;
    // Cleared so that an answer left from an earlier wait cannot end this one.
    m_bEndSyncAnswered = FALSE;
}

void CScreenWorld::OnPartyAIFlipped(DWORD nText)
{
    // The label is empty, so its colour of 0 does not show. The returned handle is dropped, as
    // this notice is not changed later.
    DisplayText(CString(), FetchString(nText), 0, CUICONTROLBUTTONPARTYAI_MESSAGE_COLOR, -1, FALSE);
}
