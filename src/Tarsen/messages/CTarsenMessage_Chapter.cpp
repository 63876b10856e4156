// Chapters between the machines of a session. Only the host starts a chapter screen for all:
// a client's script asks it (Jr), and the host shows the chapter and announces it (Ja). A
// request for a chapter the game has reached already changes nothing, so no client can show
// the same chapter to everyone again and again.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/res/CResRef.h"

namespace {


// The chapter byte, then the name; FALSE for anything else.
BOOL ReadChapterFrame(const BYTE* pMessage, DWORD nSize, BYTE& nChapter, CString& sTable)
{
    // The smallest frame has the chapter byte and at least one byte for the name reader.
    if (pMessage == nullptr || nSize < 2)
        return FALSE;
    nChapter = pMessage[0];
    return CTarsenMessage::ReadResourceName(pMessage + 1, nSize - 1, sTable);
}

// pPayload needs room for the chapter byte plus whatever WriteResourceName produces; both senders
// reserve 2 + RESOURCE_NAME_MAX. nSize is set only on success: 7 name bytes give 8.
BOOL WriteChapterFrame(BYTE nChapter, const CString& sTable, BYTE* pPayload, DWORD& nSize)
{
    pPayload[0] = nChapter;
    DWORD nName = 0;
    if (!CTarsenMessage::WriteResourceName(CResRef(sTable), pPayload + 1, nName))
        return FALSE;
    nSize = 1 + nName;
    return TRUE;
}

} // namespace

// Goes to the host alone and changes nothing on this machine; the chapter starts here only when
// the host's announcement arrives.
BOOL CTarsenMessage::SendChapterRequest(BYTE nChapter, const CString& sTable)
{
    CString sHost;
    if (!HostToAsk(sHost))
        return FALSE;
    BYTE aPayload[2 + RESOURCE_NAME_MAX];
    DWORD nSize = 0;
    if (!WriteChapterFrame(nChapter, sTable, aPayload, nSize))
        return FALSE;
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sHost, TO_PLAYER, TYPE_CHAPTER, SUBTYPE_CHAPTER_REQUEST,
                                                         aPayload, nSize);
}

BOOL CTarsenMessage::SendChapterAnnounce(BYTE nChapter, const CString& sTable)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    BYTE aPayload[2 + RESOURCE_NAME_MAX];
    DWORD nSize = 0;
    if (!WriteChapterFrame(nChapter, sTable, aPayload, nSize))
        return FALSE;
    return network.SendSpecificMessage(CString(), TO_ALL, TYPE_CHAPTER, SUBTYPE_CHAPTER_ANNOUNCE, aPayload, nSize);
}

BOOL CTarsenMessage::OnChapterRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    CScreenChapter* pChapter = ScreenOf<CScreenChapter>();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // Both screens and the game are needed further down, so a host that lacks one of them refuses
    // before reading the frame.
    if (pWorld == nullptr || pChapter == nullptr || pGame == nullptr || !network.GetSessionOpen() ||
        !network.GetSessionHosting())
        return FALSE;
    BYTE nChapter = 0;
    CString sTable;
    if (!ReadChapterFrame(pMessage, nSize, nChapter, sTable)) {
        LogPrintf("Jr: chapter request of player slot %d refused: not a chapter and a table name\n", nSenderSlot);
        return FALSE;
    }
    // In chapter 3, a request for 2 or 3 ends here as handled, and one for 4 goes on. The cast
    // compares the byte as a number from 0 to 255.
    if (pGame->GetChapter() >= (LONG)nChapter)
        return TRUE;
    // When the world screen does not allow a host action now, the request is left with it as the
    // pending chapter instead of being dropped.
    if (!pWorld->IsHostActionAllowed())
        pWorld->SetPendingChapter(nChapter, CResRef(sTable));
    else
        pChapter->StartChapterScreen(nChapter, sTable);
    return TRUE;
}

// Accepts the frame only on a client and only from the host's slot, so another client cannot move
// this machine to a chapter.
BOOL CTarsenMessage::OnChapterAnnounce(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenChapter* pChapter = ScreenOf<CScreenChapter>();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pChapter == nullptr || pGame == nullptr || !network.GetSessionOpen() || network.GetSessionHosting() ||
        nSenderSlot != network.GetHostSlot())
        return FALSE;
    BYTE nChapter = 0;
    CString sTable;
    // The whole frame is read before the game is touched; a refused one leaves chapter and screen
    // as they were.
    if (!ReadChapterFrame(pMessage, nSize, nChapter, sTable)) {
        LogPrintf("Ja: chapter announcement refused: not a chapter and a table name\n");
        return FALSE;
    }
    // The host's number is taken as it is, without the comparison OnChapterRequest makes. It is
    // set here because StartChapter below receives only the table name.
    pGame->SetChapterVariable(nChapter);
    // No switch is made when the chapter screen is already active, or when the active engine is
    // not a CScreenBase; StartChapter runs in either case.
    if (CScreenBase* pActive = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        if (pActive != pChapter)
            pActive->SwitchTo(pChapter);
    pChapter->StartChapter(sTable);
    return TRUE;
}
