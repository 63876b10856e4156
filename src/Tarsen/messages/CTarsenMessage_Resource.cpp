// Resource transfer: the host's files are the reference, so a client fetches the changing
// ones ("RD" asks, "RR" answers) and whoever loads an area tells the others to load it ("RS").
// A name from the wire becomes a file name, so it is checked before any file is touched, and a
// reply is taken only for a demand this machine made of the host. Nothing of the game sends
// "RC"; the host takes one only into its temporary folder, and only a file of the kind the
// name already is (see OnResourceUpload). Update thread.
#include "Tarsen/messages/CTarsenMessage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CRes.h"

namespace {

constexpr BYTE RESOURCE_PUSH_FLAG_BIT = 8;

BOOL IsServedType(DWORD nType)
{
    return nType == TARSEN_RESTYPE_ARE || nType == TARSEN_RESTYPE_GAM || nType == TARSEN_RESTYPE_STO ||
           nType == TARSEN_RESTYPE_WMP;
}

// One reply as it arrived: name, type and the file's bytes (pointing into the message).
struct CResourceReply {
    CString sName;
    DWORD nType = 0;
    const BYTE* pData = nullptr;
    DWORD nData = 0;
};

BOOL ReadResourceReply(const BYTE* pMessage, DWORD nSize, CResourceReply& reply)
{
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const BYTE nName = reader.ReadU8();
    if (reader.Failed() || !reader.Holds(reader.GetPosition(), nName))
        return FALSE;
    if (!CTarsenMessage::IsWireResourceName(pMessage + reader.GetPosition(), nName))
        return FALSE;
    reply.sName = CString((LPCSTR)pMessage + reader.GetPosition(), nName);
    reader.Skip(nName);
    reply.nType = reader.ReadU32();
    reply.nData = reader.ReadU32();
    // The sizes must add up exactly: 3 + 9 + L + N.
    if (reader.Failed() || (uint64_t)CSESSIONKIND_HEADER + 9 + nName + reply.nData != nSize)
        return FALSE;
    reply.pData = pMessage + reader.GetPosition();
    return TRUE;
}

} // namespace

BOOL CTarsenMessage::IsWireResourceName(const BYTE* pName, uint64_t nLength)
{
    if (pName == nullptr || nLength < 1 || nLength > RESOURCE_NAME_MAX)
        return FALSE;
    for (uint64_t i = 0; i < nLength; ++i) {
        const BYTE c = pName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '-'))
            return FALSE;
    }
    return TRUE;
}

BOOL CTarsenMessage::IsWireResourceName(const CString& sName)
{
    return IsWireResourceName((const BYTE*)sName.GetString(), (uint64_t)sName.GetLength());
}

BOOL CTarsenMessage::SendResourceDemand(const CString& sResRef, WORD nType, BOOL bSend, BOOL bWait,
                                        BOOL bTemporaryFolder)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    if (!network.GetSessionOpen() || network.GetSessionHosting() || !network.GetHostPlayerName(sHost) ||
        sHost.IsEmpty())
        return FALSE;
    CString sName = sResRef;
    sName.MakeUpper();
    if (!IsWireResourceName(sName))
        return FALSE;
    if (bSend) {
        std::vector<BYTE> aPayload(4 + (size_t)sName.GetLength());
        CByteWriter writer(aPayload.data(), aPayload.size());
        writer.WriteU32(nType);
        writer.WriteBytes((const BYTE*)sName.GetString(), (DWORD)sName.GetLength());
        SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
        if (!network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_RESOURCE, SUBTYPE_RESOURCE_DEMAND, aPayload.data(),
                                         (DWORD)aPayload.size()))
            return FALSE;
        m_aResourceDemands.push_back(CResourceDemand{sName, nType, RESOURCE_PENDING});
    }
    if (!bWait)
        return TRUE;
    auto Find = [&]() {
        return std::find_if(m_aResourceDemands.begin(), m_aResourceDemands.end(), [&](const CResourceDemand& d) {
            return d.sName == sName && d.nType == nType;
        });
    };
    // Replies of other demands may come first: each is applied as it comes.
    while (Find() != m_aResourceDemands.end() && Find()->nState == RESOURCE_PENDING) {
        DWORD nSize = 0;
        BYTE* pReply = WaitForReply(sHost, TYPE_RESOURCE, SUBTYPE_RESOURCE_REPLY, nSize,
                                    (DWORD)m_nClientTimeout * 1000);
        if (pReply == nullptr) {
            const auto it = Find();
            if (it != m_aResourceDemands.end())
                m_aResourceDemands.erase(it);
            return FALSE;
        }
        OnResourceReply(pReply, nSize, bTemporaryFolder);
        delete[] pReply;
    }
    const auto it = Find();
    if (it == m_aResourceDemands.end())
        return FALSE;
    const BOOL bDone = it->nState == RESOURCE_WRITTEN;
    m_aResourceDemands.erase(it);
    return bDone;
}

BOOL CTarsenMessage::OnResourceDemandKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return OnResourceDemand(nSenderSlot, pMessage, nSize);
}

BOOL CTarsenMessage::OnResourceDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() || nSize < 7)
        return FALSE;
    CString sRequester;
    network.GetPlayerName(nSenderSlot, sRequester);
    if (sRequester.IsEmpty())
        return FALSE;
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const DWORD nType = reader.ReadU32();
    if (reader.Failed() || !IsWireResourceName(pMessage + 7, nSize - 7)) {
        SnReport(__LINE__, __FILE__, "RD: a demand of no plain resource name dropped");
        return FALSE;
    }
    const CString sName((LPCSTR)pMessage + 7, (int)(nSize - 7));
    const CResRef resRef(sName);
    CRes* pRes = nullptr;
    const BYTE* pData = nullptr;
    DWORD nData = 0;
    if (IsServedType(nType)) {
        // The client must get the stock as the host has it now.
        // A store the cache cannot take is answered as missing: the requester's fetch fails.
        const BOOL bServed =
            nType != TARSEN_RESTYPE_STO || pGame->AddServerStoreDemand(resRef, TRUE, network.GetPlayerID(nSenderSlot));
        pRes = bServed ? g_pSarnic->cDimm.GetResObject(resRef, (WORD)nType, FALSE) : nullptr;
        if (pRes != nullptr) {
            pData = (const BYTE*)g_pSarnic->cDimm.Demand(pRes);
            nData = pData == nullptr ? 0 : pRes->GetValidSize();
        }
    }
    std::vector<BYTE> aPayload(9 + (size_t)sName.GetLength() + nData, 0);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU8((BYTE)sName.GetLength());
    writer.WriteBytes((const BYTE*)sName.GetString(), (DWORD)sName.GetLength());
    writer.WriteU32(nType);
    writer.WriteU32(nData);
    writer.WriteBytes(pData, nData);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    network.SendSpecificMessage(sRequester, TO_PLAYER, TYPE_RESOURCE, SUBTYPE_RESOURCE_REPLY, aPayload.data(),
                                (DWORD)aPayload.size());
    if (pRes != nullptr) {
        if (pData != nullptr)
            g_pSarnic->cDimm.Release(pRes);
        g_pSarnic->cDimm.ReleaseResObject(pRes);
    }
    return TRUE;
}

BOOL CTarsenMessage::OnResourceReplyKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return OnResourceReply(pMessage, nSize, TRUE);
}

BOOL CTarsenMessage::OnResourceReply(const BYTE* pMessage, DWORD nSize, BOOL bTemporaryFolder)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || network.GetSessionHosting())
        return FALSE;
    CResourceReply reply;
    if (!ReadResourceReply(pMessage, nSize, reply)) {
        SnReport(__LINE__, __FILE__, "RR: a reply that does not read whole or names no plain resource dropped");
        return FALSE;
    }
    const auto it = std::find_if(m_aResourceDemands.begin(), m_aResourceDemands.end(), [&](const CResourceDemand& d) {
        return d.nState == RESOURCE_PENDING && d.sName == reply.sName && d.nType == reply.nType;
    });
    if (it == m_aResourceDemands.end()) {
        SnReport(__LINE__, __FILE__, "RR: a reply to no demand of this machine dropped");
        return FALSE;
    }
    // An empty reply is the host's "not found": writing an empty file would hide the local one.
    it->nState = RESOURCE_FAILED;
    if (reply.nData == 0 || !IsServedType(reply.nType))
        return TRUE;
    const CString sFolder = bTemporaryFolder ? pGame->m_sTemporaryDirectory : pGame->GetMultiplayerSaveDir();
    CRes* pRes = g_pSarnic->cDimm.GetResObject(CResRef(reply.sName), (WORD)reply.nType, FALSE);
    if (pRes == nullptr)
        return TRUE;
    if (pRes->WriteToDirectory(sFolder, reply.pData, reply.nData))
        it->nState = RESOURCE_WRITTEN;
    g_pSarnic->cDimm.ReleaseResObject(pRes);
    return TRUE;
}

BOOL CTarsenMessage::OnResourceUpload(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() ||
        network.GetPlayerID(nSenderSlot) == 0)
        return FALSE;
    CResourceReply upload;
    if (!ReadResourceReply(pMessage, nSize, upload)) {
        SnReport(__LINE__, __FILE__, "RC: an upload that does not read whole or names no plain resource refused");
        return FALSE;
    }
    // Only the two kinds that a session keeps in its temporary folder, each by its file's header.
    static const char* const s_pszStoreHeader = "STORV9.0";
    static const char* const s_pszWorldMapHeader = "WMAPV1.0";
    const char* pszHeader = upload.nType == TARSEN_RESTYPE_STO   ? s_pszStoreHeader
                            : upload.nType == TARSEN_RESTYPE_WMP ? s_pszWorldMapHeader
                                                                 : nullptr;
    CString sLine;
    if (pszHeader == nullptr) {
        sLine.Format("RC: %s of type %u refused: only stores and world maps are taken", upload.sName.GetString(),
                     (unsigned)upload.nType);
    } else if (upload.nData < strlen(pszHeader) || upload.nData > RESOURCE_UPLOAD_MAX ||
               memcmp(upload.pData, pszHeader, strlen(pszHeader)) != 0) {
        sLine.Format("RC: %s refused: %u bytes that are no file of its kind", upload.sName.GetString(),
                     (unsigned)upload.nData);
    } else if (pGame->m_sTemporaryDirectory.IsEmpty()) {
        sLine.Format("RC: %s refused: the game has no temporary folder", upload.sName.GetString());
    }
    if (!sLine.IsEmpty()) {
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    // A name the game does not know would make a new resource: the peer may only replace the
    // session's copy of one, never the game's data, which stay where they are.
    CRes* pRes = g_pSarnic->cDimm.GetResObject(CResRef(upload.sName), (WORD)upload.nType, FALSE);
    if (pRes == nullptr) {
        sLine.Format("RC: %s refused: no such resource", upload.sName.GetString());
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    const BOOL bWritten = pRes->WriteToDirectory(pGame->m_sTemporaryDirectory, upload.pData, upload.nData);
    g_pSarnic->cDimm.ReleaseResObject(pRes);
    if (!bWritten) {
        sLine.Format("RC: %s could not be written", upload.sName.GetString());
        SnReport(__LINE__, __FILE__, sLine);
    }
    return bWritten;
}

BOOL CTarsenMessage::SendResourcePush(const CString& sArea, WORD nType, DWORD dwParameters)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // A push that came from a peer is not pushed back.
    if (!network.GetSessionOpen() || network.GetServiceProvider() <= 0 || m_bLoadOrderedByPeer)
        return FALSE;
    // Every machine of a launch loads the same start area by itself: no one is told to.
    const CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>();
    if (pMulti != nullptr && pMulti->m_bLaunching)
        return FALSE;
    CString sName = sArea;
    sName.MakeUpper();
    if (!IsWireResourceName(sName))
        return FALSE;
    std::vector<BYTE> aPayload(8 + (size_t)sName.GetLength());
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU32(nType);
    writer.WriteU32(dwParameters);
    writer.WriteBytes((const BYTE*)sName.GetString(), (DWORD)sName.GetLength());
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    network.SendSpecificMessage(CString(), TO_ALL, TYPE_RESOURCE, SUBTYPE_RESOURCE_PUSH, aPayload.data(),
                                (DWORD)aPayload.size());
    return TRUE;
}

BOOL CTarsenMessage::OnResourcePush(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || nSize < 11)
        return FALSE;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    // A client loads only what the host orders; the host only for a player who may move the
    // party between areas.
    const BOOL bAllowed = network.GetSessionHosting()
                              ? nSender != 0 && pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, 1) != 0
                              : nSender != 0 && nSender == network.m_nHostPlayerId.load();
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const DWORD nType = reader.ReadU32();
    const DWORD dwParameters = reader.ReadU32();
    if (!bAllowed || reader.Failed() || !IsWireResourceName(pMessage + 11, nSize - 11)) {
        SnReport(__LINE__, __FILE__, "RS: a push from a player who may not order it, or of no plain name, dropped");
        return FALSE;
    }
    if (nType != TARSEN_RESTYPE_ARE)
        return TRUE;
    const CString sName((LPCSTR)pMessage + 11, (int)(nSize - 11));
    m_nLastPushParameters = dwParameters;
    m_bLoadOrderedByPeer = 1;
    pGame->LoadArea(CResRef(sName), (BYTE)(dwParameters & 0xFF), (BYTE)((dwParameters >> RESOURCE_PUSH_FLAG_BIT) & 1),
                    FALSE);
    m_bLoadOrderedByPeer = 0;
    return TRUE;
}
