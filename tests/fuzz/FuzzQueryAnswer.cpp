// Hands a datagram of up to 256 bytes to the matchmaking reporter's query answer, with fixed
// reply texts and a send that only checks each packet's bound; the first inputs are the
// query table of tools/matchmaking/queries.txt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sarnic/network/CServerListReporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const char* s_apReplies[] = {"\\gamename\\vkr2\\gamever\\\\location\\US", "\\hostname\\Inn\\numplayers\\1",
                                        "\\PasswordProtection\\0", "\\player_0\\No Game Loaded"};
    CServerListReporter reporter;
    reporter.m_bActive = TRUE;
    reporter.m_nSourceRate = 0;
    reporter.m_nTotalRate = 0;
    reporter.m_fnKey = [](CString& sKey) { sKey = "tK3yq9"; };
    reporter.m_fnReply = [](int nKind, BYTE** ppData, DWORD* pnSize) {
        if (nKind < 0 || nKind > 3)
            return FALSE;
        *pnSize = (DWORD)strlen(s_apReplies[nKind]);
        *ppData = new BYTE[*pnSize];
        memcpy(*ppData, s_apReplies[nKind], *pnSize);
        return TRUE;
    };
    reporter.m_fnSend = [](const BYTE*, DWORD nLength, DWORD, WORD) {
        if (nLength > CSERVERLISTREPORTER_PACKET_BYTES)
            abort();
    };
    const DWORD nLength = (DWORD)(nSize < CSERVERLISTREPORTER_QUERY_BYTES ? nSize : CSERVERLISTREPORTER_QUERY_BYTES);
    reporter.AnswerQuery(0x7F000001, 4000, pData, nLength);
    return 0;
}
