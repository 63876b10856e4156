// Hands arbitrary bytes to a client's receive step as a game-message frame from the host,
// dispatched on byte 2, over a fixed map: one creature the host controls and one the
// client controls. A frame of a strict class that is taken must write back to bytes of its
// size that read and write again unchanged (object selectors are normalised as they are
// copied, so a sub-race of 255 or a missing class mask comes back filled in). The null pair
// names no target: such a frame is taken but has nothing to write back. The same bytes go
// in as a session's biography frame too, and as the host's party change ("pA"); a host's
// receive step beside it takes them as a client's party request ("pR") and inventory request
// ("IR"). Both take them as a journal kind too: the client the host's order ("jA", "jU",
// "jC"), the host a client's request ("jE", "ju", "jc"), byte 2 choosing which.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "fixtures/GameFileWriter.h"
#include "support/MessageFrames.h"
#include "support/TestWorld.h"

namespace {

fixtures::Bytes ItemFile(uint16_t nType, uint8_t nAbility, uint8_t nLauncher)
{
    return fixtures::WriteOneAbilityItem(nType, nAbility, nLauncher);
}

// The pairs the seeds name.
constexpr LONG HOST_OBJECT = 0x10001;
constexpr LONG CLIENT_OBJECT = 0x20002;

// Classes whose frames carry no text that is normalised on the way in: what they take
// they write again byte for byte.
bool WritesBackExactly(BYTE nSubType)
{
    switch (nSubType) {
    case 0: case 4: case 5: case 6: case 7: case 8: case 14: case 16: case 17: case 19: case 21: case 22:
    case 25: case 27: case 28: case 35:
    case 34: case 36: case 37: case 42: case 43: case 44: case 45: case 48: case 49: case 50: case 53:
    case 58: case 60: case 61: case 63: case 64: case 66: case 69: case 71: case 76: case 77: case 80: case 85:
    case 102: case 104: case 115: case 116: case 118:
    case 3: case 9: case 10: case 20: case 26: case 38: case 39: case 40: case 41: case 54: case 56: case 67:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::vector<LONG> s_aIds;
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        // Items the frames may name: a sword, a bow with its arrows, and a weapon without any
        // ability; every other name is an item whose file cannot be had.
        pWorld->Resources().Add("SWORD.ITM", ItemFile(20, 1, 0));
        pWorld->Resources().Add("BOW.ITM", ItemFile(15, 4, 0));
        pWorld->Resources().Add("ARROW.ITM", ItemFile(5, 2, 1));
        fixtures::AbilityFile bare;
        bare.item.nType = 20;
        pWorld->Resources().Add("NOABIL.ITM", fixtures::WriteAbilityFile(bare));
        pWorld->Resources().Load();
        pWorld->SetMode(CTestWorld::Mode::Client);
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, pWorld->Network().GetRawPlayerID(nSlot));
        CGameArea* pArea = pWorld->AddArea("AR0100");
        for (int i = 0; i < 2; ++i)
            s_aIds.push_back(pWorld->AddCreature(pArea, {i * 10 + 10, 10}));
        return pWorld;
    }();
    if (nSize < 3 || nSize > CMESSAGE_STATICBUFFERSIZE)
        return 0;
    CGameRemoteObjectArray& remote = s_pWorld->Game().GetRemoteObjectArray();
    remote.Clean();
    const LONG aPlayers[] = {(LONG)CTestWorld::HOST_PLAYER, (LONG)CTestWorld::CLIENT_PLAYER};
    const LONG aRemote[] = {HOST_OBJECT, CLIENT_OBJECT};
    for (int i = 0; i < 2; ++i) {
        remote.Add(aPlayers[i], aRemote[i], s_aIds[i], FALSE);
        CGameAIBase* pObject = s_pWorld->Get<CGameAIBase>(s_aIds[i]);
        pObject->m_remotePlayerId = aPlayers[i];
        pObject->m_remoteObjectId = aRemote[i];
        pObject->ClearActions(FALSE);
    }
    std::vector<BYTE> aFrame(pData, pData + nSize);
    aFrame[0] = CMESSAGE_MARKER;
    aFrame[1] = CMESSAGE_TYPE_GAME;
    s_pWorld->App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
    s_pWorld->Pump();

    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    if (pMessage != nullptr && pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()) &&
        WritesBackExactly(aFrame[2]) && pMessage->m_targetId != -1) {
        const std::vector<BYTE> aWritten = MarshalFrame(*pMessage);
        std::unique_ptr<CMessage> pAgain(CMessageFactory::Create(aFrame[2]));
        if (aWritten.size() != aFrame.size() || !pAgain->Unmarshal(aWritten.data(), (DWORD)aWritten.size()) ||
            MarshalFrame(*pAgain) != aWritten)
            __builtin_trap();
    }
    // The same bytes as a biography frame of the session: byte 2 picks the host's order or
    // a client's request.
    std::vector<BYTE> aSession(pData, pData + nSize);
    aSession[0] = 0xFF;
    aSession[1] = CTarsenMessage::TYPE_BIOGRAPHY;
    aSession[2] = (pData[2] & 1) != 0 ? CTarsenMessage::SUBTYPE_BIOGRAPHY_CHANGE : CTarsenMessage::SUBTYPE_BIOGRAPHY_REQUEST;
    s_pWorld->App().m_cTarsenMessage.OnSessionMessage(0, aSession.data(), (DWORD)aSession.size());
    aSession[1] = CTarsenMessage::TYPE_PARTY;
    aSession[2] = CTarsenMessage::SUBTYPE_PARTY_CHANGE;
    s_pWorld->App().m_cTarsenMessage.OnSessionMessage(0, aSession.data(), (DWORD)aSession.size());
    // And as the host's journal order of the kind byte 2 names (the add, note or change).
    static const char s_szJournalKinds[] = "AEUuCc";
    const char* pszKind = pData[2] != 0 ? strchr(s_szJournalKinds, (char)pData[2]) : nullptr;
    const int nJournalKind = pszKind != nullptr ? (int)(pszKind - s_szJournalKinds) / 2 : pData[2] % 3;
    aSession[1] = CTarsenMessage::TYPE_JOURNAL;
    aSession[2] = (BYTE)"AUC"[nJournalKind];
    s_pWorld->Game().m_cJournal.ClearAll();
    s_pWorld->App().m_cTarsenMessage.OnSessionMessage(0, aSession.data(), (DWORD)aSession.size());
    s_pWorld->ClearMessages();
    s_pWorld->ClearNetworkCalls();

    // The host's side: the same bytes as a client's party request, over the same two
    // creatures, one of them the client's.
    static std::vector<LONG> s_aHostIds;
    static CTestWorld* s_pHost = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Host);
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, pWorld->Network().GetRawPlayerID(nSlot));
        CGameArea* pArea = pWorld->AddArea("AR0100");
        for (int i = 0; i < 2; ++i) {
            s_aHostIds.push_back(pWorld->AddCreature(pArea, {i * 10 + 10, 10}));
            pWorld->AddPartyMember(s_aHostIds.back());
        }
        return pWorld;
    }();
    g_pSarnic = &s_pHost->App();
    g_pTarsenSarnic = &s_pHost->App();
    CGameRemoteObjectArray& hostRemote = s_pHost->Game().GetRemoteObjectArray();
    hostRemote.Clean();
    for (int i = 0; i < 2; ++i) {
        hostRemote.Add(aPlayers[i], aRemote[i], s_aHostIds[i], FALSE);
        CGameAIBase* pObject = s_pHost->Get<CGameAIBase>(s_aHostIds[i]);
        pObject->m_remotePlayerId = aPlayers[i];
        pObject->m_remoteObjectId = aRemote[i];
    }
    aSession[2] = CTarsenMessage::SUBTYPE_PARTY_CHANGE_REQUEST;
    s_pHost->App().m_cTarsenMessage.OnSessionMessage(1, aSession.data(), (DWORD)aSession.size());
    // And as a client's journal request, the client controlling party slot 1.
    aSession[1] = CTarsenMessage::TYPE_JOURNAL;
    aSession[2] = (BYTE)"Euc"[nJournalKind];
    s_pHost->Game().m_cJournal.ClearAll();
    s_pHost->App().m_cTarsenMessage.OnSessionMessage(1, aSession.data(), (DWORD)aSession.size());
    // And as a client's inventory request of the host's character.
    aSession[1] = CTarsenMessage::TYPE_INVENTORY;
    aSession[2] = CTarsenMessage::SUBTYPE_INVENTORY_REQUEST;
    s_pHost->App().m_cTarsenMessage.OnSessionMessage(1, aSession.data(), (DWORD)aSession.size());
    s_pHost->Pump();
    s_pHost->ClearMessages();
    s_pHost->ClearNetworkCalls();
    g_pSarnic = &s_pWorld->App();
    g_pTarsenSarnic = &s_pWorld->App();
    return 0;
}
