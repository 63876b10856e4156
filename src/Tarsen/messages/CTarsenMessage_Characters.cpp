// Party characters between the machines. The machine of a character's controller holds its
// reference state: "PD"/"Pd" copy a character whole while a game is set up, "PU"/"Pu" refresh
// the character behind a portrait during play, rebuilt in place under its old object id.
// Every frame is read whole and checked before anything is built: the creature data then
// go through the creature reader's own checks. Update thread.
//
// "Pd" payload: slot (i16), present (u8), then the saved-character record, the creature data
// and the name text (u32 length, its bytes). "Pu" puts the base statistics, the animation id
// (i16), the icon count (i16) and the icons (u32 each) before the record. The record's data
// field holds the payload offset of the creature data, its size field their length and its
// field at 0x00c the creature's resource name.
#include "Tarsen/messages/CTarsenMessage.h"

#include <cstring>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "platform/Log.h"

namespace {

constexpr DWORD RECORD_DATA_AT = 0x004;     // the creature data's payload offset
constexpr DWORD RECORD_RESREF_AT = 0x00c;   // the creature's resource name
constexpr DWORD CHARACTER_FIXED = 3;        // slot, present
constexpr DWORD PORTRAIT_STATS_BYTES = CCreatureFileBaseStats::BLOCK_BYTES;
constexpr DWORD PORTRAIT_FIXED = CHARACTER_FIXED + PORTRAIT_STATS_BYTES + 4; // + animation id, icon count
constexpr int PROGRESS_STEP = 500000;
constexpr LONG PROGRESS_REQUESTS_STRREF = 19714;
constexpr LONG PROGRESS_SENDING_STRREF = 19715;
constexpr WORD SEQUENCE_NOT_RESTORED = 10;

CNetwork* SessionNetwork()
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return nullptr;
    return &g_pTarsenSarnic->cNetwork;
}

CString SlotName(int nPlayerSlot)
{
    CString sName;
    if (nPlayerSlot >= 0 && nPlayerSlot < CNETWORK_MAX_PLAYERS)
        g_pTarsenSarnic->cNetwork.GetPlayerName(nPlayerSlot, sName);
    return sName;
}

// A character as it travels: its record with the data beside it, and its name text.
struct CCharacterImage {
    std::vector<BYTE> aRecord;
    std::vector<BYTE> aData;
    CString sNameText;
    BYTE aStats[PORTRAIT_STATS_BYTES] = {};
    WORD nAnimationId = 0;
    std::vector<DWORD> aIcons;
};

// The slot's character, read under shared access; FALSE when it cannot be had.
BOOL ReadCharacter(SHORT nSlot, CCharacterImage& image)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !COrvGame::IsValidCharacterSlot(nSlot))
        return FALSE;
    const LONG nId = pGame->GetCharacterId(nSlot);
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (nId == -1 || objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    if (pSprite != nullptr && pSprite->m_bGlobal) {
        CGameSaveCharacter record;
        pSprite->MarshalSaveCharacter(record, image.aData, TRUE);
        record.Write(image.aRecord);
        pSprite->m_resRef.CopyToResRef(image.aRecord.data() + RECORD_RESREF_AT);
        memcpy(image.aStats, pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::BLOCK_AT, PORTRAIT_STATS_BYTES);
        image.nAnimationId = pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
        image.aIcons = pSprite->m_portraitIcons;
        CTlkString text;
        const DWORD nRef = pSprite->m_baseStats.U32(CCreatureFileBaseStats::NAME);
        if (nRef != CTLKTABLE_NO_STRREF && g_pTarsenSarnic->m_tlkTable.Fetch(nRef, text))
            image.sNameText = text.m_sText.Left((int)CTarsenMessage::CHARACTER_TEXT_MAX);
    }
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return pSprite != nullptr && pSprite->m_bGlobal;
}

// The record, the data and the text, with the record's data field set to the payload offset.
void WriteCharacter(CByteWriter& writer, CCharacterImage& image)
{
    const DWORD nDataAt = (DWORD)writer.GetPosition() + (DWORD)image.aRecord.size();
    image.aRecord[RECORD_DATA_AT] = (BYTE)nDataAt;
    image.aRecord[RECORD_DATA_AT + 1] = (BYTE)(nDataAt >> 8);
    image.aRecord[RECORD_DATA_AT + 2] = (BYTE)(nDataAt >> 16);
    image.aRecord[RECORD_DATA_AT + 3] = (BYTE)(nDataAt >> 24);
    writer.WriteBytes(image.aRecord.data(), image.aRecord.size());
    writer.WriteBytes(image.aData.data(), image.aData.size());
    writer.WriteU32((DWORD)image.sNameText.GetLength());
    writer.WriteBytes((const BYTE*)image.sNameText.GetString(), (uint64_t)image.sNameText.GetLength());
}

// A character read whole from the reader's place to the frame's end: the record, whose data
// field names the place right after it, the data of the size the record gives, and a text of
// at most CHARACTER_TEXT_MAX bytes that ends the frame.
struct CCharacterFrame {
    CGameSaveCharacter record;
    CResRef resRef;
    const BYTE* pData = nullptr;
    DWORD nData = 0;
    CString sNameText;
};

BOOL ReadCharacterFrame(CByteReader& reader, CCharacterFrame& frame)
{
    const uint64_t nRecordAt = reader.GetPosition();
    if (!reader.Holds(nRecordAt, CGAMESAVECHARACTER_BYTES))
        return FALSE;
    const BYTE* pRecord = reader.GetData() + nRecordAt;
    if (!frame.record.Read(pRecord, CGAMESAVECHARACTER_BYTES))
        return FALSE;
    CByteReader fields(pRecord, CGAMESAVECHARACTER_BYTES);
    fields.Seek(RECORD_DATA_AT);
    const DWORD nDataAt = fields.ReadU32();
    fields.Seek(RECORD_RESREF_AT);
    BYTE aResRef[8] = {};
    fields.ReadBytes(aResRef, sizeof(aResRef));
    frame.resRef = CResRef(aResRef);
    // Payload offsets: the message's header comes before them.
    if (fields.Failed() || (uint64_t)nDataAt + CSESSIONKIND_HEADER != nRecordAt + CGAMESAVECHARACTER_BYTES)
        return FALSE;
    reader.Skip(CGAMESAVECHARACTER_BYTES);
    frame.nData = frame.record.m_nCreatureDataSize;
    const uint64_t nDataStart = reader.GetPosition();
    if (frame.nData == 0 || !reader.Holds(nDataStart, frame.nData))
        return FALSE;
    frame.pData = reader.GetData() + nDataStart;
    reader.Skip(frame.nData);
    const DWORD nText = reader.ReadU32();
    const uint64_t nTextAt = reader.GetPosition();
    if (reader.Failed() || nText > CTarsenMessage::CHARACTER_TEXT_MAX || nTextAt + nText != reader.GetSize())
        return FALSE;
    frame.sNameText = CString((LPCSTR)reader.GetData() + nTextAt, (int)nText);
    reader.Skip(nText);
    return !reader.Failed();
}

// The sender may speak for the slot: it hosts, or the settings give it the slot.
BOOL SpeaksForSlot(int nSenderSlot, SHORT nSlot)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !COrvGame::IsValidCharacterSlot(nSlot) || network.GetPlayerID(nSenderSlot) == 0)
        return FALSE;
    return network.GetPlayerID(nSenderSlot) == network.m_nHostPlayerId.load() ||
           pGame->m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot) == nSenderSlot;
}

// The name text becomes the override of the creature's name reference.
void SetNameText(CGameSprite& sprite, const CString& sText)
{
    const DWORD nRef = sprite.m_baseStats.U32(CCreatureFileBaseStats::NAME);
    if (sText.IsEmpty() || nRef == CTLKTABLE_NO_STRREF)
        return;
    CTlkString text;
    text.m_sText = sText;
    g_pTarsenSarnic->m_tlkTable.RemoveOverride(nRef);
    g_pTarsenSarnic->m_tlkTable.AddOverride(nRef, text);
}

// The slot becomes empty and its creature leaves the object table: a character a peer
// replaces or removes is not left behind where nothing reaches it.
void EmptyCharacterSlot(COrvGame& game, SHORT nSlot)
{
    const LONG nId = game.GetCharacterId(nSlot);
    if (nId == -1)
        return;
    game.ClearCharacterSlot(nSlot);
    CTarsenMessage& messages = g_pTarsenSarnic->m_cTarsenMessage;
    messages.m_bDeletingRemoteObject = 1;
    CGameObject* pObject = nullptr;
    if (game.GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
        CGameObjectArray::SUCCESS)
        delete pObject;
    messages.m_bDeletingRemoteObject = 0;
}

// The chosen slots: every slot or the one given.
std::vector<SHORT> ChosenSlots(BOOL bAllSlots, SHORT nSlot)
{
    std::vector<SHORT> aSlots;
    for (SHORT n = 0; n < CORVGAME_MAXCHARACTERS; ++n)
        if (bAllSlots || n == nSlot)
            aSlots.push_back(n);
    return aSlots;
}

// Whether this machine sends the slot's character: the null provider, the host, or its own.
BOOL SendsCharacter(SHORT nSlot)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (network.GetServiceProvider() == CNetwork::PROVIDER_NULL || network.GetSessionHosting())
        return TRUE;
    const LONG nId = pGame->GetCharacterId(nSlot);
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    const BOOL bOwn = (DWORD)pObject->m_remotePlayerId == network.m_nLocalPlayerId.load();
    objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bOwn;
}

// The progress bar over a real provider, while a loop of exchanges runs.
class CCharacterProgress {
public:
    CCharacterProgress(BOOL bProgress, LONG nStrRef)
        : m_bShown(bProgress && g_pTarsenSarnic->cNetwork.GetServiceProvider() != CNetwork::PROVIDER_NULL)
    {
        if (!m_bShown)
            return;
        CProgressBar& bar = g_pTarsenSarnic->m_cProgressBar;
        bar.m_nTitleStrRef = nStrRef;
        bar.m_bScreenShown = 1;
    }
    ~CCharacterProgress()
    {
        if (!m_bShown)
            return;
        g_pTarsenSarnic->m_cProgressBar.Reset();
        g_pTarsenSarnic->m_cProgressBar.m_bScreenShown = 0;
        if (g_pTarsenSarnic->m_pLoadingScreen != nullptr)
            g_pTarsenSarnic->m_pLoadingScreen->Reset();
    }
    void Step()
    {
        if (m_bShown)
            g_pTarsenSarnic->m_cProgressBar.m_nActionDone += PROGRESS_STEP;
    }

private:
    BOOL m_bShown;
};

// The party slot a "PD" or "PU" asks for; FALSE (and one line) for a frame without one.
BOOL ReadDemandedSlot(const BYTE* pMessage, DWORD nSize, SHORT& nSlot)
{
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    nSlot = reader.ReadS16();
    if (reader.Failed() || !COrvGame::IsValidCharacterSlot(nSlot)) {
        SnReport(__LINE__, __FILE__, "PD/PU: a demand of no character slot dropped");
        return FALSE;
    }
    return TRUE;
}

// A "PD" or "PU" answered by pSend to its sender, with the slot's character or its absence;
// FALSE when there is no game, no slot in the frame or no such player.
BOOL AnswerDemand(CTarsenMessage& messages, BOOL (CTarsenMessage::*pSend)(const CString&, SHORT, BOOL),
                  int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    SHORT nSlot = 0;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !ReadDemandedSlot(pMessage, nSize, nSlot))
        return FALSE;
    const CString sName = SlotName(nSenderSlot);
    return !sName.IsEmpty() && (messages.*pSend)(sName, nSlot, pGame->GetCharacterId(nSlot) != -1);
}

// The slot and the present flag that open a "Pd" or "Pu" in a session's game, from the sender
// who may speak for the slot: the game, or nullptr without one (and with one line, pszRefused,
// for a frame refused).
COrvGame* ReadCharacterHead(CByteReader& reader, int nSenderSlot, SHORT& nSlot, BYTE& bPresent,
                            const char* pszRefused)
{
    COrvGame* pGame = Game();
    if (SessionNetwork() == nullptr || pGame == nullptr)
        return nullptr;
    reader.Skip(CSESSIONKIND_HEADER);
    nSlot = reader.ReadS16();
    bPresent = reader.ReadU8();
    if (reader.Failed() || !SpeaksForSlot(nSenderSlot, nSlot) || bPresent > 1) {
        SnReport(__LINE__, __FILE__, pszRefused);
        return nullptr;
    }
    return pGame;
}

// The frame's creature, built as a peer's (named pszKind in the refusal's line) with the
// frame's resource name, global; the peer's build is left marked on success, for the caller
// to end once the character is in place.
CGameSprite* BuildPeerCharacter(CTarsenMessage& messages, CCharacterFrame& frame, SHORT nFacing, SHORT nSlot,
                                const char* pszKind)
{
    // The receiver places the character itself: a peer's record never loads an area here.
    frame.record.m_wFlags |= CGAMESAVECHARACTER_FLAG_NOT_PLACED;
    messages.m_bBuildingRemoteObject = 1;
    BYTE nStatus = 0;
    CString sReason;
    CGameSprite* pSprite = CGameSprite::Create(frame.pData, frame.nData, FALSE, 0, -1, 0, 0, 0xFFFFFF, -1, -1, nFacing,
                                               nStatus, &sReason);
    if (pSprite == nullptr) {
        messages.m_bBuildingRemoteObject = 0;
        LogPrintf("%s: the character of slot %d is refused (%s)\n", pszKind, (int)nSlot, sReason.GetString());
        return nullptr;
    }
    pSprite->SetResRef(frame.resRef.FormatResRef());
    pSprite->m_bGlobal = 1;
    return pSprite;
}

} // namespace

BOOL CTarsenMessage::SendCharacterDemand(SHORT nCharacterSlot, BOOL bWait, int nPlayerSlot)
{
    CNetwork* pNetwork = SessionNetwork();
    if (pNetwork == nullptr)
        return FALSE;
    CString sName;
    if (bWait) {
        if (pNetwork->GetSessionHosting() || !pNetwork->GetHostPlayerName(sName) || sName.IsEmpty())
            return FALSE;
    } else {
        sName = SlotName(nPlayerSlot);
        if (sName.IsEmpty())
            return FALSE;
    }
    BYTE aPayload[2];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU16((WORD)nCharacterSlot);
    pNetwork->SendSpecificMessage(sName, TO_PLAYER, TYPE_CHARACTER, SUBTYPE_CHARACTER_DEMAND, aPayload, sizeof(aPayload));
    if (!bWait)
        return TRUE;
    DWORD nSize = 0;
    BYTE* pReply = WaitForReply(sName, TYPE_CHARACTER, SUBTYPE_CHARACTER_DATA, nSize, DEFAULT_REPLY_TIMEOUT_MS);
    if (pReply == nullptr)
        return FALSE;
    const int nHostSlot = pNetwork->GetHostSlot();
    const BOOL bTaken = PassesKindChecks(nHostSlot, pReply, nSize) && OnCharacterData(nHostSlot, pReply, nSize);
    delete[] pReply;
    return bTaken;
}

BOOL CTarsenMessage::OnCharacterDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return AnswerDemand(*this, &CTarsenMessage::SendCharacterData, nSenderSlot, pMessage, nSize);
}

BOOL CTarsenMessage::SendCharacterData(const CString& sPlayerName, SHORT nCharacterSlot, BOOL bPresent)
{
    CNetwork* pNetwork = SessionNetwork();
    if (pNetwork == nullptr || sPlayerName.IsEmpty())
        return FALSE;
    CCharacterImage image;
    if (bPresent && !ReadCharacter(nCharacterSlot, image))
        bPresent = FALSE;
    const uint64_t nSize = CHARACTER_FIXED + (bPresent ? image.aRecord.size() + image.aData.size() + 4 +
                                                             (uint64_t)image.sNameText.GetLength()
                                                       : 0);
    std::vector<BYTE> aPayload((size_t)nSize);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU16((WORD)nCharacterSlot);
    writer.WriteU8(bPresent ? 1 : 0);
    if (bPresent)
        WriteCharacter(writer, image);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    return pNetwork->SendSpecificMessage(sPlayerName, TO_PLAYER, TYPE_CHARACTER, SUBTYPE_CHARACTER_DATA,
                                         aPayload.data(), (DWORD)aPayload.size());
}

void CTarsenMessage::SendCharacterDataToAll(BOOL bAllSlots, SHORT nCharacterSlot, BOOL bProgress)
{
    CNetwork* pNetwork = SessionNetwork();
    COrvGame* pGame = Game();
    if (pNetwork == nullptr || pGame == nullptr)
        return;
    CCharacterProgress progress(bProgress, PROGRESS_SENDING_STRREF);
    const DWORD nLocal = pNetwork->m_nLocalPlayerId.load();
    for (SHORT nSlot : ChosenSlots(bAllSlots, nCharacterSlot)) {
        if (pGame->GetCharacterId(nSlot) != -1 && SendsCharacter(nSlot))
            for (int nPlayer = 0; nPlayer < CNETWORK_MAX_PLAYERS; ++nPlayer)
                if (pNetwork->GetPlayerVisible(nPlayer) && pNetwork->GetPlayerID(nPlayer) != nLocal &&
                    !SlotName(nPlayer).IsEmpty())
                    SendCharacterData(SlotName(nPlayer), nSlot, TRUE);
        progress.Step();
    }
}

BOOL CTarsenMessage::OnCharacterData(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CByteReader reader(pMessage, nSize);
    SHORT nSlot = 0;
    BYTE bPresent = 0;
    COrvGame* pGame = ReadCharacterHead(reader, nSenderSlot, nSlot, bPresent,
                                        "Pd: character data of a slot the sender does not speak for dropped");
    if (pGame == nullptr)
        return FALSE;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    const BOOL bHost = g_pTarsenSarnic->cNetwork.GetSessionHosting();
    if (bPresent == 0) {
        if (reader.GetPosition() != nSize) {
            SnReport(__LINE__, __FILE__, "Pd: an empty slot's frame of another size dropped");
            return FALSE;
        }
        EmptyCharacterSlot(*pGame, nSlot);
        if (!bHost && settings.GetCharacterStatus(nSlot) == CMultiplayerSettings::STATUS_PRESENT)
            SendCharacterDemand(nSlot, FALSE, g_pTarsenSarnic->cNetwork.GetHostSlot());
        if (bHost)
            settings.SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, TRUE, TRUE);
        return TRUE;
    }
    CCharacterFrame frame;
    if (!ReadCharacterFrame(reader, frame)) {
        SnReport(__LINE__, __FILE__, "Pd: character data whose sizes are not the frame's dropped");
        return FALSE;
    }
    CGameSprite* pSprite = BuildPeerCharacter(*this, frame, (SHORT)frame.record.m_nFacing, nSlot, "Pd");
    if (pSprite == nullptr)
        return FALSE;
    pGame->EnablePortrait(nSlot, TRUE);
    pSprite->UnmarshalSaveCharacter(frame.record, TRUE, FALSE);
    m_bBuildingRemoteObject = 0;
    const LONG nId = pSprite->GetId();
    EmptyCharacterSlot(*pGame, nSlot);
    pGame->SetCharacterSlot(nSlot, nId);
    if (bHost)
        settings.SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_PLACED, TRUE, TRUE);
    SetNameText(*pSprite, frame.sNameText);
    return TRUE;
}

void CTarsenMessage::SendPortraitUpdateRequests(BOOL bAllSlots, SHORT nCharacterSlot, BOOL bProgress)
{
    CNetwork* pNetwork = SessionNetwork();
    COrvGame* pGame = Game();
    if (pNetwork == nullptr || pGame == nullptr)
        return;
    CCharacterProgress progress(bProgress, PROGRESS_REQUESTS_STRREF);
    for (SHORT nSlot : ChosenSlots(bAllSlots, nCharacterSlot)) {
        const LONG nId = pGame->GetCharacterId(nSlot);
        CGameObject* pObject = nullptr;
        if (nId == -1 || pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
            continue;
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        const int nController = pGame->m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot);
        const DWORD nControllerId = pNetwork->GetPlayerID(nController);
        if (nControllerId == pNetwork->m_nLocalPlayerId.load())
            continue;
        const CString sController = SlotName(nController);
        BOOL bDone = FALSE;
        if (!sController.IsEmpty() && SendPortraitUpdateRequest(nSlot, nController)) {
            DWORD nSize = 0;
            if (BYTE* pReply = WaitForReply(sController, TYPE_CHARACTER, SUBTYPE_PORTRAIT_UPDATE, nSize,
                                            DEFAULT_REPLY_TIMEOUT_MS)) {
                if (PassesKindChecks(nController, pReply, nSize))
                    OnPortraitUpdate(nController, pReply, nSize);
                delete[] pReply;
                bDone = TRUE;
            }
        }
        // A controller who left: a client asks the host, unless the host was the controller.
        const int nHost = pNetwork->GetHostSlot();
        if (!bDone && pNetwork->GetSessionOpen() && !pNetwork->GetSessionHosting() && nHost >= 0 &&
            pNetwork->GetPlayerID(nHost) != nControllerId && SendPortraitUpdateRequest(nSlot, nHost)) {
            DWORD nSize = 0;
            if (BYTE* pReply = WaitForReply(SlotName(nHost), TYPE_CHARACTER, SUBTYPE_PORTRAIT_UPDATE, nSize,
                                            DEFAULT_REPLY_TIMEOUT_MS)) {
                if (PassesKindChecks(nHost, pReply, nSize))
                    OnPortraitUpdate(nHost, pReply, nSize);
                delete[] pReply;
            }
        }
        progress.Step();
    }
}

void CTarsenMessage::SendPortraitUpdates(BOOL bAllSlots, SHORT nCharacterSlot, BOOL bProgress)
{
    CNetwork* pNetwork = SessionNetwork();
    COrvGame* pGame = Game();
    if (pNetwork == nullptr || pGame == nullptr)
        return;
    CCharacterProgress progress(bProgress, PROGRESS_SENDING_STRREF);
    for (SHORT nSlot : ChosenSlots(bAllSlots, nCharacterSlot)) {
        const LONG nId = pGame->GetCharacterId(nSlot);
        CGameObject* pObject = nullptr;
        if (nId != -1 && pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
                             CGameObjectArray::SUCCESS) {
            if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
                pSprite->m_bRecomputeStats = TRUE;
            pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            if (SendsCharacter(nSlot))
                SendPortraitUpdate(CString(), nSlot, TRUE);
        }
        progress.Step();
    }
}

BOOL CTarsenMessage::SendPortraitUpdateRequest(SHORT nCharacterSlot, int nPlayerSlot)
{
    CNetwork* pNetwork = SessionNetwork();
    const CString sName = pNetwork != nullptr ? SlotName(nPlayerSlot) : CString();
    if (sName.IsEmpty())
        return FALSE;
    BYTE aPayload[2];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU16((WORD)nCharacterSlot);
    return pNetwork->SendSpecificMessage(sName, TO_PLAYER, TYPE_CHARACTER, SUBTYPE_PORTRAIT_UPDATE_REQUEST, aPayload,
                                         sizeof(aPayload));
}

BOOL CTarsenMessage::OnPortraitUpdateRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return AnswerDemand(*this, &CTarsenMessage::SendPortraitUpdate, nSenderSlot, pMessage, nSize);
}

BOOL CTarsenMessage::SendPortraitUpdate(const CString& sPlayerName, SHORT nCharacterSlot, BOOL bPresent)
{
    CNetwork* pNetwork = SessionNetwork();
    if (pNetwork == nullptr)
        return FALSE;
    CCharacterImage image;
    if (bPresent && !ReadCharacter(nCharacterSlot, image))
        bPresent = FALSE;
    // A creature keeps fewer icons than a frame may carry; the rest is not sent.
    if (image.aIcons.size() > PORTRAIT_ICONS_MAX)
        image.aIcons.resize(PORTRAIT_ICONS_MAX);
    const uint64_t nSize =
        bPresent ? PORTRAIT_FIXED + 4 * image.aIcons.size() + image.aRecord.size() + image.aData.size() + 4 +
                       (uint64_t)image.sNameText.GetLength()
                 : CHARACTER_FIXED;
    std::vector<BYTE> aPayload((size_t)nSize);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU16((WORD)nCharacterSlot);
    writer.WriteU8(bPresent ? 1 : 0);
    if (bPresent) {
        writer.WriteBytes(image.aStats, PORTRAIT_STATS_BYTES);
        writer.WriteU16(image.nAnimationId);
        writer.WriteU16((WORD)image.aIcons.size());
        for (DWORD nIcon : image.aIcons)
            writer.WriteU32(nIcon);
        WriteCharacter(writer, image);
    }
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    return pNetwork->SendSpecificMessage(sPlayerName, sPlayerName.IsEmpty() ? TO_ALL : TO_PLAYER, TYPE_CHARACTER,
                                         SUBTYPE_PORTRAIT_UPDATE, aPayload.data(), (DWORD)aPayload.size());
}

namespace {

// What the old creature was, so the new one stands where it stood.
struct COldCharacter {
    BOOL bSelected = FALSE;
    CGameArea* pArea = nullptr;
    LONG nRemotePlayerId = 0;
    LONG nRemoteObjectId = 0;
    POINT pos{-1, -1};
    BYTE nListType = 0;
    POSITION posVertList = nullptr;
    WORD nSequence = 0;
    SHORT nFacing = 0;
    DWORD nStoreState = 0;
};

// The store screen shows the slot's portrait disabled (the customer is another character):
// a rebuilt character must not enable it there.
BOOL StoreHoldsPortraitDisabled(SHORT nSlot)
{
    CScreenStore* pStore = ScreenOf<CScreenStore>();
    if (pStore == nullptr || g_pTarsenSarnic->GetActiveEngine() != pStore)
        return FALSE;
    CUIPanel* pPanel = pStore->GetUIManager()->GetPanel(CSCREENBASE_PORTRAIT_PANEL);
    CUIControlBase* pControl = pPanel != nullptr ? pPanel->GetControl((DWORD)nSlot) : nullptr;
    return pControl != nullptr && !pControl->m_bActive;
}

} // namespace

BOOL CTarsenMessage::OnPortraitUpdate(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CByteReader reader(pMessage, nSize);
    SHORT nSlot = 0;
    BYTE bPresent = 0;
    COrvGame* pGame = ReadCharacterHead(reader, nSenderSlot, nSlot, bPresent,
                                        "Pu: a portrait update of a slot the sender does not speak for dropped");
    if (pGame == nullptr)
        return FALSE;
    if (bPresent == 0) {
        if (reader.GetPosition() == nSize)
            return TRUE;
        SnReport(__LINE__, __FILE__, "Pu: an absent character's frame of another size dropped");
        return FALSE;
    }
    BYTE aStats[PORTRAIT_STATS_BYTES];
    reader.ReadBytes(aStats, PORTRAIT_STATS_BYTES);
    const WORD nAnimationId = reader.ReadU16();
    const SHORT nIcons = reader.ReadS16();
    if (reader.Failed() || nIcons < 0 || nIcons > (SHORT)PORTRAIT_ICONS_MAX ||
        !CGameAnimationType::IsKnownId(nAnimationId)) {
        SnReport(__LINE__, __FILE__, "Pu: a portrait update of an unknown animation or too many icons dropped");
        return FALSE;
    }
    std::vector<DWORD> aIcons((size_t)nIcons);
    for (DWORD& nIcon : aIcons)
        nIcon = reader.ReadU32();
    CCharacterFrame frame;
    if (reader.Failed() || !ReadCharacterFrame(reader, frame)) {
        SnReport(__LINE__, __FILE__, "Pu: a portrait update whose sizes are not the frame's dropped");
        return FALSE;
    }
    const LONG nOldId = pGame->GetCharacterId(nSlot);
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    // The character comes whole by "Pd"; an update has a creature to rebuild.
    if (nOldId == -1 ||
        objects.GetDenyWaiting(nOldId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    CGameSprite* pOld = dynamic_cast<CGameSprite*>(pObject);
    if (pOld == nullptr) {
        objects.FreeDeny(nOldId, CGameObjectArray::THREAD_ASYNCH, -1);
        return FALSE;
    }
    COldCharacter old;
    // The old creature leaves the store (its count of creatures in stores with it); the new
    // one takes its place there.
    old.nStoreState = pOld->m_storeState;
    pOld->SetInStore(0, FALSE);
    old.bSelected = pGame->GetGroup()->InGroup(nOldId);
    if (old.bSelected)
        pOld->Unselect();
    old.pArea = pOld->GetArea();
    old.nRemotePlayerId = pOld->m_remotePlayerId;
    old.nRemoteObjectId = pOld->m_remoteObjectId;
    old.pos = pOld->m_pos;
    old.nListType = pOld->GetVertListType();
    old.posVertList = pOld->GetVertListPos();
    old.nSequence = pOld->m_nSequence;
    old.nFacing = pOld->m_nFacing;
    // The peer's own update: the creature's stepping out of its area tells the peers nothing.
    if (old.pArea != nullptr) {
        pGame->m_bSuppressStateBroadcast = 1;
        pOld->RemoveFromArea();
        pGame->m_bSuppressStateBroadcast = 0;
    }
    objects.FreeDeny(nOldId, CGameObjectArray::THREAD_ASYNCH, -1);

    CGameSprite* pNew = BuildPeerCharacter(*this, frame, old.nFacing, nSlot, "Pu");
    if (pNew == nullptr) {
        // The old creature stands again where it stood.
        if (objects.GetDenyWaiting(nOldId, CGameObjectArray::THREAD_ASYNCH, &pObject) == CGameObjectArray::SUCCESS) {
            if (old.pArea != nullptr) {
                m_bBuildingRemoteObject = 1;
                pOld->AddToArea(old.pArea, old.pos, 0, old.nListType);
                m_bBuildingRemoteObject = 0;
            }
            pOld->SetInStore(old.nStoreState, FALSE);
            objects.FreeDeny(nOldId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        return FALSE;
    }
    const BOOL bPortrait = !StoreHoldsPortraitDisabled(nSlot);
    if (bPortrait)
        pGame->EnablePortrait(nSlot, TRUE);
    pNew->UnmarshalSaveCharacter(frame.record, TRUE, FALSE);
    pNew->SetInStore(old.nStoreState, FALSE);
    // The new creature takes the old one's id; its own is freed without telling anyone.
    m_bDeletingRemoteObject = 1;
    objects.DeleteWaiting(pNew->GetId(), CGameObjectArray::THREAD_ASYNCH);
    m_bDeletingRemoteObject = 0;
    while (objects.Substitute(nOldId, CGameObjectArray::THREAD_ASYNCH, pNew, -1) == CGameObjectArray::SHARED) {
    }
    m_bBuildingRemoteObject = 0;

    if (objects.GetDenyWaiting(nOldId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    pNew->m_id = nOldId;
    pNew->m_defaultTypeAI = pNew->m_typeAI;
    pNew->m_animation.reset(CGameAnimationType::Create(
        nAnimationId, pNew->m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, (WORD)(old.nFacing & 15)));
    if (pNew->m_animation != nullptr)
        pNew->m_nPersonalSpace = pNew->m_animation->GetPersonalSpace();
    pNew->EquipAll(FALSE);
    pNew->m_remotePlayerId = old.nRemotePlayerId;
    pNew->m_remoteObjectId = old.nRemoteObjectId;
    if (old.pArea != nullptr) {
        m_bBuildingRemoteObject = 1;
        pNew->AddToArea(old.pArea, old.pos, 0, old.nListType);
        m_bBuildingRemoteObject = 0;
        // The id is the same: the old creature's place in the drawing list is the new one's.
        if (POSITION pos = old.pArea->KeepVertListPlace(old.posVertList, old.nListType, nOldId))
            pNew->SetVertListPos(pos);
        if (old.nSequence != SEQUENCE_NOT_RESTORED) {
            WORD nSequence = old.nSequence;
            pNew->CheckAttackSequence(nSequence);
            pNew->SetSequence(nSequence);
        }
        pNew->SetTargetDirection(old.nFacing);
        if (old.bSelected)
            pNew->Select();
    }
    pNew->m_portraitIcons = aIcons;
    SetNameText(*pNew, frame.sNameText);
    objects.FreeDeny(nOldId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()); pScreen && bPortrait)
        pScreen->UpdatePortrait(nOldId);
    return TRUE;
}
