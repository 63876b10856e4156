// Movies between the machines of a session: a client's request ("NR") to the host, the host's
// announcement ("NA") to all. The host is the only machine that starts a movie for everyone,
// so a request is taken only for a movie it holds, under a plain name, and not more than once
// in ten seconds from one player: any client could otherwise hold every machine in a movie.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/res/CResRef.h"

namespace {

constexpr DWORD MOVIE_NAME_MAX = CTarsenMessage::RESOURCE_NAME_MAX;
// In either of these interaction modes OnMovieRequest leaves the movie pending instead of starting
// it.
constexpr DWORD MOVIE_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD MOVIE_STATE_OWN_DIALOG = 0x502;

} // namespace

// The message is one length byte and then the name, with nothing before or after: "TSSUNRIS" takes
// exactly 9 bytes, and a length of 8 in a message of 10 is refused. sName is left alone on a
// refusal.
BOOL CTarsenMessage::ReadResourceName(const BYTE* pMessage, DWORD nSize, CString& sName)
{
    CByteReader reader(pMessage, nSize);
    const BYTE nLength = reader.ReadU8();
    if (reader.Failed() || nLength == 0 || nLength > RESOURCE_NAME_MAX || (DWORD)nLength + 1 != nSize)
        return FALSE;
    // Zero-filled and one longer than the longest name, so the text is terminated at full length
    // too.
    char szName[RESOURCE_NAME_MAX + 1] = {};
    for (BYTE i = 0; i < nLength; ++i) {
        const char c = (char)reader.ReadU8();
        // Dots, slashes, colons and blanks are refused, so a name from another machine cannot
        // carry a path or an extension.
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return FALSE;
        szName[i] = c;
    }
    sName = szName;
    return !reader.Failed();
}

// pPayload must have room for 1 + RESOURCE_NAME_MAX bytes. nSize is set only on success. The
// characters are not checked here: a name with others than ReadResourceName takes is refused by
// the receiver.
BOOL CTarsenMessage::WriteResourceName(const CResRef& name, BYTE* pPayload, DWORD& nSize)
{
    const CString sName = name.FormatResRef();
    if (sName.IsEmpty() || (DWORD)sName.GetLength() > RESOURCE_NAME_MAX)
        return FALSE;
    pPayload[0] = (BYTE)sName.GetLength();
    for (int i = 0; i < sName.GetLength(); ++i)
        pPayload[1 + i] = (BYTE)sName[i];
    nSize = 1 + (DWORD)sName.GetLength();
    return TRUE;
}

// TRUE says no more than that the request was sent. OnMovieRequest on the host may still turn it
// down, and it sends no refusal back.
BOOL CTarsenMessage::SendMovieRequest(const CResRef& movie)
{
    CString sHost;
    if (!HostToAsk(sHost))
        return FALSE;
    BYTE aPayload[1 + MOVIE_NAME_MAX];
    DWORD nSize = 0;
    if (!WriteResourceName(movie, aPayload, nSize))
        return FALSE;
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sHost, TO_PLAYER, TYPE_MOVIE, SUBTYPE_MOVIE_REQUEST, aPayload,
                                                         nSize);
}

// For the host alone, matching OnMovieAnnouncement, which takes the message from the host's slot
// only.
BOOL CTarsenMessage::SendMovieAnnouncement(const CResRef& movie)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    BYTE aPayload[1 + MOVIE_NAME_MAX];
    DWORD nSize = 0;
    if (!WriteResourceName(movie, aPayload, nSize))
        return FALSE;
    return network.SendSpecificMessage(CString(), TO_ALL, TYPE_MOVIE, SUBTYPE_MOVIE_ANNOUNCE, aPayload, nSize);
}

BOOL CTarsenMessage::OnMovieRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // The slot indexes the two request arrays below, so its range is settled before anything else
    // is read.
    if (pWorld == nullptr || pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() ||
        nSenderSlot < 0 || nSenderSlot >= MOVIE_REQUEST_PLAYERS)
        return FALSE;
    CString sName;
    if (!ReadResourceName(pMessage, nSize, sName)) {
        LogPrintf("NR: movie request of player slot %d refused: not a movie name\n", nSenderSlot);
        return FALSE;
    }
    const CResRef movie(sName);
    CString sPath;
    if (!CTarsenProjector::FindMovie(movie, sPath)) {
        LogPrintf("NR: movie request of player slot %d refused: no movie %s\n", nSenderSlot, sName.GetString());
        return FALSE;
    }
    const DWORD nNow = GetTickCount();
    // The flag marks a slot that has asked before; without it a stored time of 0 would pass for a
    // recent request while the tick count is still low. With the ten-second interval, a request at
    // 5000 blocks one at 12000 but not one at 15000.
    if (m_abMovieRequested[nSenderSlot] && nNow - m_anLastMovieRequest[nSenderSlot] < MOVIE_REQUEST_INTERVAL) {
        LogPrintf("NR: movie request of player slot %d refused: too soon after its last\n", nSenderSlot);
        return FALSE;
    }
    // Recorded only once name, movie and interval have passed, so a refused request does not push
    // the next chance further back. A day or night movie refused just below does use up the
    // player's turn.
    m_abMovieRequested[nSenderSlot] = 1;
    m_anLastMovieRequest[nSenderSlot] = nNow;
    // The day and night movies follow the host's own clock.
    if (movie == "TSSUNRIS" || movie == "TSSUNSET")
        return FALSE;
    // While the world waits for a sync or a dialogue is under way, the movie is left with the
    // world screen as pending. The request counts as accepted either way.
    if (pWorld->m_bWaitingForSync || pGame->m_nInteractionMode == MOVIE_STATE_OTHER_DIALOG ||
        pGame->m_nInteractionMode == MOVIE_STATE_OWN_DIALOG || pGame->m_bDialogRunning == 1) {
        pWorld->SetPendingMovie(movie);
        return TRUE;
    }
    pWorld->PlayMovieForAll(movie);
    return TRUE;
}

// The choice was already made on the host, so neither the interval nor a running dialogue is
// tested here; the name is still read under the same strict rules. The host itself is turned away
// and does not start its movie from this message.
BOOL CTarsenMessage::OnMovieAnnouncement(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr || !network.GetSessionOpen() || network.GetSessionHosting() ||
        nSenderSlot != network.GetHostSlot())
        return FALSE;
    CString sName;
    if (!ReadResourceName(pMessage, nSize, sName)) {
        LogPrintf("NA: movie announcement refused: not a movie name\n");
        return FALSE;
    }
    pWorld->PlayMovie(CResRef(sName), 1);
    return TRUE;
}
