/*
 * Takes the line entered in the world screen's edit control, saves the history and sends the line
 * on its way. Route tests in a fixed order: an armed debug dump first, then the chat prefix, then
 * a known player's name before a colon, and last the console. The returned route tells the caller
 * what became of the line. The armed state, m_bDebugDump and m_nDumpTarget, lasts across lines
 * until a dump is made or its target proves gone.
 */
#include "Tarsen/screens/world/CUIControlEditChat.h"
#include "Tarsen/TarsenScreens.h"

#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/CConsoleCommandParser.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"

namespace {

CString HistoryKey(int nIndex)
{
    CString sKey;
    sKey.Format(SN_KEY_LUA_EDIT_STRING_FORMAT, nIndex);
    return sKey;
}

LPCSTR SettingsFile()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName() : ".\\Velkara2.ini";
}

void ShowLine(const CString& sText)
{
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->DisplayTextDefault(CString(), sText, -1, FALSE);
}

BOOL SessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

} // namespace

CUIControlEditChat::CUIControlEditChat(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEdit(pPanel, pControlInfo, TRUE)
{
    // All ten entries count as used from the start, so WriteHistory rewrites every key, including
    // those of empty lines.
    m_nHistoryCount = CUICONTROLEDITCHAT_HISTORY;
    char szLine[CUICONTROLEDITCHAT_LINE_BYTES];
    for (int i = 0; i < CUICONTROLEDITCHAT_HISTORY; ++i) {
        GetPrivateProfileStringA(SN_SECTION_LUA_EDIT, HistoryKey(i), "", szLine, sizeof(szLine), SettingsFile());
        // A file edited by hand may hold what Enter never writes.
        m_aHistory[i] = CleanHistoryLine(szLine);
    }
    if (!m_aHistory[0].IsEmpty())
        SetText(m_aHistory[0]);
}

CString CUIControlEditChat::CleanHistoryLine(const CString& sText)
{
    return CleanInsertedText(sText, FALSE, -1);
}

void CUIControlEditChat::WriteHistory() const
{
    // The count is checked against the array size as well, so a larger count cannot read past
    // m_aHistory.
    for (int i = 0; i < m_nHistoryCount && i < CUICONTROLEDITCHAT_HISTORY; ++i)
        WritePrivateProfileStringA(SN_SECTION_LUA_EDIT, HistoryKey(i), CleanHistoryLine(m_aHistory[i]),
                                   SettingsFile());
}

void CUIControlEditChat::OnEditReturn(const CString& sText)
{
    // Saving comes before routing, so the file is written whatever the routed line sets off.
    WriteHistory();
    Route(sText);
}

// Both DumpRetry returns leave the flag, the target and the entry panel untouched, so the next
// Enter comes back here with its own text. Every other outcome disarms the dump and closes the
// panel.
CUIControlEditChatRoute CUIControlEditChat::DebugDump(const CString& sText)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return CUIControlEditChatRoute::DumpRetry;
    CUIControlEditChatRoute route = CUIControlEditChatRoute::DebugDump;
    if (m_nDumpTarget == -1) {
        // Having no visible area is not a retry: nothing is dumped, yet the dump is disarmed and
        // DebugDump is returned.
        if (CGameArea* pArea = pGame->GetVisibleArea())
            pArea->DebugDump(sText, TRUE);
    } else {
        CGameObjectArray& objects = pGame->GetObjectArray();
        CGameObject* pObject = nullptr;
        // Only SUCCESS yields a share, and it must be given back with the same id and thread kind
        // once the object has been used. The other results leave pObject unused and have nothing
        // to free.
        const BYTE nResult = objects.GetShare(m_nDumpTarget, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult == CGameObjectArray::SUCCESS) {
            pObject->DebugDump(sText, TRUE);
            objects.FreeShare(m_nDumpTarget, CGameObjectArray::THREAD_ASYNCH, -1);
        } else if (nResult == CGameObjectArray::STALE_ID || nResult == CGameObjectArray::INVALID_ID) {
            // A target that is gone never comes back: waiting for it would hold the line.
            ShowLine("The object of the debug dump is gone.");
            route = CUIControlEditChatRoute::DumpGone;
        } else {
            // Busy: the next Enter asks again.
            return CUIControlEditChatRoute::DumpRetry;
        }
    }
    m_bDebugDump = 0;
    m_nDumpTarget = -1;
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->CloseChatEntryPanel();
    return route;
}

CUIControlEditChatRoute CUIControlEditChat::Route(const CString& sText)
{
    if (m_bDebugDump)
        return DebugDump(sText);
    const CString sPrefix = FetchString(CUICONTROLEDITCHAT_PREFIX_STRREF);
    // Bytes, case and all: nothing is trimmed, so "prefix word" sends " word".
    const int nPrefix = sPrefix.GetLength();
    // The length is compared first, so memcmp does not read past the end of a line shorter than
    // the prefix.
    if (sText.GetLength() >= nPrefix && memcmp(sText.GetString(), sPrefix.GetString(), (size_t)nPrefix) == 0) {
        // The line has already been recognised as chat, so without a session it is refused here
        // and does not fall through to the console.
        if (!SessionOpen()) {
            ShowLine(CUICONTROLEDITCHAT_NOT_CONNECTED);
            return CUIControlEditChatRoute::NotConnected;
        }
        g_pTarsenSarnic->m_cTarsenMessage.SendChatMessage(sText.Mid(nPrefix));
        return CUIControlEditChatRoute::Chat;
    }
    // The colon is found by character, so a trail byte equal to ':' never splits a name.
    const int nColon = SnFindChar(sText, ':');
    // The name must belong to a player the network knows; otherwise a line such as "abc: def" goes
    // on to the console. The session is checked only after that, so an unknown name does not bring
    // up the not-connected message.
    if (nColon >= 0 && g_pTarsenSarnic != nullptr &&
        g_pTarsenSarnic->cNetwork.FindPlayerIDByName(sText.Left(nColon), FALSE) != 0) {
        if (!SessionOpen()) {
            ShowLine(CUICONTROLEDITCHAT_NOT_CONNECTED);
            return CUIControlEditChatRoute::NotConnected;
        }
        // The whole line goes out, name and colon included, whereas chat is sent with its prefix
        // cut off.
        g_pTarsenSarnic->m_cTarsenMessage.SendChatMessage(sText);
        return CUIControlEditChatRoute::Whisper;
    }
    // The echo comes before the parser runs, so the line is shown ahead of anything the command
    // displays.
    ShowLine(sText);
    CConsoleCommandParser parser;
    parser.Parse(sText);
    return CUIControlEditChatRoute::Console;
}
