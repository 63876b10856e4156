// TestWorld.h — a game world for the tests of objects, scripts and messages: the
// application of an override folder with its game object installed, areas, objects at
// positions with chosen selectors, a party, a clock, and single-player, host or client mode.
// It traces every game message queued (class, target, source, fields, kind) and every
// message handed to the network, and runs the queued messages when pumped. Draws come only
// from the engine's generator, seeded here.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/messages/CMessageWatcher.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "fixtures/MapWriter.h"
#include "platform/CLoopbackDatagramSession.h"
#include "platform/Random.h"
#include "sarnic/network/CNetworkWindow.h"
#include "sarnic/res/CRes.h"
#include "support/OverrideApplication.h"
#include "support/RuleTableSet.h"
#include "support/SampleData.h"

class CTestWorld : public CMessageWatcher {
public:
    enum class Mode { SinglePlayer, Host, Client };
    static constexpr DWORD HOST_PLAYER = 0x1001;
    static constexpr DWORD CLIENT_PLAYER = 0x2002;

    explicit CTestWorld(UINT nSeed = 1)
    {
        CrtSrand(nSeed);
        CGameSprite::s_nConstructionYield = 0; // creatures build without pauses here
        m_pGame = new COrvGame;
        App().m_pObjectGame = m_pGame; // the application deletes it
        App().m_cMessageDispatcher.SetWatcher(this);
    }
    ~CTestWorld() override
    {
        App().m_cMessageDispatcher.SetWatcher(nullptr);
        Network().SetDatagramSession(nullptr);
        Network().m_fnSendWatcher = nullptr;
    }

    // Writes the tables into the override folder and builds the game object anew over
    // them, as the game reads its rules; before any area or object is added, once.
    void UseRules(const CRuleTableSet& tables)
    {
        EXPECT_TRUE(tables.Write());
        EXPECT_TRUE(m_folder.Load());
        delete App().m_pObjectGame;
        m_pGame = new COrvGame;
        App().m_pObjectGame = m_pGame;
    }
    // Tables to hand to UseRules.
    CRuleTableSet Rules() { return CRuleTableSet(m_folder.Folder()); }

    CTarsenSarnic& App() { return static_cast<CTarsenSarnic&>(m_folder.Application().App()); }
    COverrideApplication& Resources() { return m_folder; }

    // Writes the sample data set into the world's folder and reads it the way the game finds
    // it: aliases, override folder, key file. FALSE when any step fails.
    bool UseSampleData()
    {
        const std::string sFolder = m_folder.Application().Folder().Path().string();
        if (!MakeSampleDataIn(sFolder))
            return false;
        CSarnic& app = m_folder.Application().App();
        app.LoadAliases();
        return app.cDimm.AddToDirectoryList((sFolder + "/override/").c_str(), TRUE) &&
               app.cDimm.LoadKeyTable((sFolder + "/Sarnic.key").c_str());
    }
    COrvGame& Game() { return *m_pGame; }
    CGameObjectArray& Objects() { return m_pGame->GetObjectArray(); }
    CNetwork& Network() { return App().cNetwork; }

    // Single player: no provider, no session. Host and client: a session of the two players
    // "Host" and "Client" in slots 0 and 1 over a datagram service of the world's own, which
    // CTestPeers connects to the other machines'. A client may be another player than CLIENT_PLAYER.
    void SetMode(Mode mode, DWORD nClientPlayer = CLIENT_PLAYER)
    {
        CNetwork& network = Network();
        const bool bSession = mode != Mode::SinglePlayer;
        const DWORD nLocal = mode == Mode::Host ? HOST_PLAYER : mode == Mode::Client ? nClientPlayer : 0;
        network.CloseSessionImmediate();
        network.SetDatagramSession(nullptr);
        m_pDatagram = std::make_unique<CLoopbackDatagramSession>(nLocal == 0 ? HOST_PLAYER : nLocal, nLocal);
        network.m_nServiceProvider = bSession ? 1 : 0;
        network.m_nLocalPlayerId = nLocal;
        network.m_fnSendWatcher = [this](const CString& sName, DWORD, const std::vector<BYTE>& aMessage) {
            m_aSent.push_back(SentMessage{sName, aMessage});
        };
        if (!bSession)
            return;
        // A lone client's host holds the same game data: each wait for its answer finds it.
        if (mode == Mode::Client)
            App().m_cTarsenMessage.m_fnWaitPass = [this] { AnswerDemandsAsHost(); };
        network.SetDatagramSession(m_pDatagram.get());
        network.StartSession(mode == Mode::Host);
        // The session starts with its players in: nobody joins it, so the host checks no one.
        const auto fnJoin = network.m_fnPlayerJoin;
        network.m_fnPlayerJoin = nullptr;
        network.AddPlayer(HOST_PLAYER, "Host", TRUE, TRUE);
        network.AddPlayer(CLIENT_PLAYER, "Client", FALSE, TRUE);
        network.m_fnPlayerJoin = fnJoin;
    }
    CLoopbackDatagramSession& Datagrams() { return *m_pDatagram; }

    // A loaded area; the visible one when asked.
    CGameArea* AddArea(const char* pszName, LONG nWidth = 2000, LONG nHeight = 1500, bool bVisible = false)
    {
        CGameArea* pArea = new CGameArea;
        pArea->m_resRef = pszName;
        pArea->m_nWidth = nWidth;
        pArea->m_nHeight = nHeight;
        // Open ground over the whole area, as far as a search map reaches.
        const int nCellsX = std::min<int>((nWidth + 15) / 16, CSearchBitmap::GRID_ACTUALX);
        const int nCellsY = std::min<int>((nHeight + 11) / 12, CSearchBitmap::GRID_ACTUALY);
        if (nCellsX > 0 && nCellsY > 0) {
            EXPECT_TRUE(AddSearchMap(pArea, fixtures::OpenFieldGrid(nCellsX, nCellsY)));
        }
        EXPECT_TRUE(m_pGame->AddArea(pArea));
        if (bVisible)
            m_pGame->m_pVisibleArea = pArea;
        return pArea;
    }

    // Gives the area a search map from a text grid (a hex digit a cell, its terrain code),
    // written by the map writer into a free-standing bitmap resource that the map binds, and a
    // visibility map of the area's size. FALSE when the map refuses the bitmap.
    bool AddSearchMap(CGameArea* pArea, const fixtures::MapGrid& grid, int nBitCount = 4)
    {
        fixtures::MapLayout layout;
        layout.grid = grid;
        layout.nBitCount = nBitCount;
        const fixtures::Bytes data = fixtures::WriteMap(layout);
        auto pRes = std::make_unique<CResBitmap>();
        pRes->m_pData = new BYTE[data.size() + 1];
        std::memcpy(pRes->m_pData, data.data(), data.size());
        pRes->m_nResSize = (DWORD)data.size();
        pRes->m_dwFlags = CRES_LOADED;
        pArea->m_search.Uninit();
        pArea->m_search.SetRes(pRes.get());
        m_aMaps.push_back(std::move(pRes));
        if (!pArea->m_visibility.HasMap() && !pArea->m_visibility.InitMap(pArea))
            return false;
        return pArea->m_search.Init(pArea, CResRef()) == TRUE;
    }

    // Every cell of the area explored and seen: searches that respect sight find what the
    // ground lets them.
    void Reveal(CGameArea* pArea)
    {
        pArea->m_visibility.SetAllTilesExplored();
        pArea->m_visibility.SetAllVisible(1);
    }

    // A creature at (100, 100) of a new area AR0100, the world's first.
    CGameSprite& AddCreatureInNewArea() { return *Creature(AddCreature(AddArea("AR0100"), {100, 100})); }

    // An area that runs as the game runs its areas: of the game, loaded, every cell revealed.
    CGameArea* AddRunningArea(const char* pszName, LONG nWidth, LONG nHeight)
    {
        CGameArea* pArea = AddArea(pszName, nWidth, nHeight);
        Reveal(pArea);
        pArea->m_pGame = &Game();
        pArea->m_bLoaded = TRUE;
        return pArea;
    }

    // Enters the object with the selector fields and places it; its id, -1 when refused.
    LONG Place(CGameObject* pObject, CGameArea* pArea, POINT pos, const CAIObjectType& typeAI,
               BYTE nListType = CGameObject::LIST_FRONT)
    {
        pObject->SetAIType(typeAI);
        if (Objects().Add(&pObject->m_id, pObject, -1) != CGameObjectArray::SUCCESS) {
            delete pObject;
            return -1;
        }
        if (pArea != nullptr) {
            pObject->AddToArea(pArea, pos, 0, nListType);
            pArea->SortVertLists(); // it stands in the area's list from now on
        }
        return pObject->GetId();
    }
    LONG AddObject(CGameArea* pArea, POINT pos, const CAIObjectType& typeAI = CAIObjectType::INACTIVE,
                   BYTE nListType = CGameObject::LIST_FRONT)
    {
        return Place(new CGameObject, pArea, pos, typeAI, nListType);
    }
    LONG AddCreature(CGameArea* pArea, POINT pos, const CAIObjectType& typeAI = CAIObjectType(2, 2, 1))
    {
        return Place(new CGameSprite, pArea, pos, typeAI);
    }
    // A creature known by a script name: the name goes into its record and, with its id, into
    // the area's name table (the game's for a creature outside any area).
    LONG AddNamedCreature(CGameArea* pArea, POINT pos, const CAIObjectType& typeAI, const char* pszName)
    {
        CAIObjectType named(typeAI);
        named.m_sName = pszName;
        CGameSprite* pSprite = new CGameSprite;
        strncpy(pSprite->GetScriptName(), pszName, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
        const LONG nId = Place(pSprite, pArea, pos, named);
        CVariable entry;
        entry.SetName(pszName);
        entry.m_intValue = nId;
        (pArea != nullptr ? pArea->GetObjectNameTable() : m_pGame->GetObjectNameTable())->Add(&entry);
        return nId;
    }
    // A creature of the world as kind CGameSprite, for setting its state.
    CGameSprite* Creature(LONG nId) { return Get<CGameSprite>(nId); }
    LONG AddContainer(CGameArea* pArea, POINT pos)
    {
        return Place(new CGameContainer(pArea), pArea, pos, CAIObjectType::INACTIVE);
    }
    void AddPartyMember(LONG nId)
    {
        ASSERT_LT(m_pGame->m_nCharacters, CORVGAME_MAXCHARACTERS);
        m_pGame->m_aCharacterIds[m_pGame->m_nCharacters++] = nId;
    }
    void SetClock(DWORD nTicks, bool bRunning = true)
    {
        m_pGame->m_worldTime.m_gameTime = nTicks;
        m_pGame->m_worldTime.m_active = bRunning ? 1 : 0;
    }

    // The object behind an id as kind T, through the update thread's uncounted share; null
    // when the id is not live.
    template <class T = CGameObject> T* Get(LONG nId)
    {
        CGameObject* pObject = nullptr;
        if (Objects().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            return nullptr;
        return dynamic_cast<T*>(pObject);
    }

    // "<class> target <id> source <id> <fields> kind <k>" per queued message, oldest first.
    const std::vector<std::string>& Messages() const { return m_asMessages; }
    void ClearMessages() { m_asMessages.clear(); }
    // Runs what waits on the run list.
    void Pump() { App().m_cMessageDispatcher.ProcessIncomingMessages(); }
    // "<type><subtype> to <name|all> <payload bytes in hex>" per message handed to the network.
    std::vector<std::string> NetworkCalls()
    {
        std::vector<std::string> asCalls;
        for (const SentMessage& message : m_aSent) {
            std::string sCall;
            sCall += (char)message.aFrame[1];
            sCall += (char)message.aFrame[2];
            sCall += message.sPlayerName.IsEmpty() ? " to all" : std::string(" to ") + message.sPlayerName.GetString();
            static const char szHex[] = "0123456789abcdef";
            if (message.aFrame.size() > 3)
                sCall += ' ';
            for (size_t i = 3; i < message.aFrame.size(); ++i) {
                sCall += szHex[message.aFrame[i] >> 4];
                sCall += szHex[message.aFrame[i] & 15];
            }
            asCalls.push_back(sCall);
        }
        return asCalls;
    }
    std::vector<std::vector<BYTE>> NetworkFrames()
    {
        std::vector<std::vector<BYTE>> aFrames;
        for (const SentMessage& message : m_aSent)
            aFrames.push_back(message.aFrame);
        return aFrames;
    }
    void ClearNetworkCalls()
    {
        m_aSent.clear();
        m_nSentAnswered = 0;
    }

    // What a lone client's host answers to a demand ("RD"): TRUE gives the client's own file
    // of that name and type (the host holds the same game data), FALSE an empty reply (no such
    // file). Unset: areas are answered, nothing else.
    std::function<BOOL(const CString&, WORD)> m_fnHostAnswer;
    // Puts the host's reply ("RR") to each demand sent since the last call into the host's
    // window, as the network thread would; run on each pass of the client's waits.
    void AnswerDemandsAsHost()
    {
        for (; m_nSentAnswered < m_aSent.size(); ++m_nSentAnswered) {
            const std::vector<BYTE> aDemand = m_aSent[m_nSentAnswered].aFrame;
            if (aDemand.size() < 7 || aDemand[1] != 'R' || aDemand[2] != 'D')
                continue;
            const WORD nType = (WORD)(aDemand[3] | (aDemand[4] << 8));
            const CString sName((LPCSTR)aDemand.data() + 7, (int)aDemand.size() - 7);
            const BOOL bAnswer = m_fnHostAnswer ? m_fnHostAnswer(sName, nType) : nType == TARSEN_RESTYPE_ARE;
            std::vector<BYTE> aData;
            if (bAnswer)
                aData = ServedFile(sName, nType);
            std::vector<BYTE> aReply{0xFF, 'R', 'R', (BYTE)sName.GetLength()};
            aReply.insert(aReply.end(), sName.GetString(), sName.GetString() + sName.GetLength());
            for (DWORD n : {(DWORD)nType, (DWORD)aData.size()})
                for (int i = 0; i < 4; ++i)
                    aReply.push_back((BYTE)(n >> (8 * i)));
            aReply.insert(aReply.end(), aData.begin(), aData.end());
            InjectFromHost(aReply);
        }
    }

    // A whole session message from the host, as its window would hold it.
    void SendFromHost(const std::vector<BYTE>& aMessage) { InjectFromHost(aMessage); }

    // Every hold taken was released.
    void ExpectNoHolds() { EXPECT_EQ(Objects().CountHolds(), 0u); }

    void OnQueued(const CMessage& message, WORD nKind) override
    {
        m_asMessages.push_back(std::string(message.Describe().GetString()) + " kind " + std::to_string(nKind));
    }
    // The bytes the machine's resource manager serves for the name and type now; none when it
    // has no such resource.
    std::vector<BYTE> ServedFile(const CString& sName, WORD nType)
    {
        std::vector<BYTE> aData;
        CDimm& dimm = App().cDimm;
        CRes* pRes = dimm.GetResObject(CResRef(sName), nType, FALSE);
        if (pRes == nullptr)
            return aData;
        if (const BYTE* pData = (const BYTE*)dimm.Demand(pRes)) {
            aData.assign(pData, pData + (pRes->m_nResSizeActual != 0 ? pRes->m_nResSizeActual : pRes->m_nResSize));
            dimm.Release(pRes);
        }
        dimm.ReleaseResObject(pRes);
        return aData;
    }

private:
    // The areas' map bitmaps, gone after the application and its areas.
    std::vector<std::unique_ptr<CResBitmap>> m_aMaps;
    COverrideApplication m_folder;
    COrvGame* m_pGame = nullptr;
    std::vector<std::string> m_asMessages;
    // What the game handed the network: the recipient (empty for all) and the message.
    struct SentMessage {
        CString sPlayerName;
        std::vector<BYTE> aFrame;
    };
    std::vector<SentMessage> m_aSent;
    size_t m_nSentAnswered = 0;
    // A whole message in the host's window, in fragments as the windows cut them.
    void InjectFromHost(const std::vector<BYTE>& aMessage)
    {
        CNetwork& network = Network();
        CNetworkWindow* pWindow = network.GetHostWindow();
        if (pWindow == nullptr)
            return;
        const DWORD nSize = (DWORD)aMessage.size();
        const DWORD nFragments = nSize + CNETWORKWINDOW_FIRST_BYTES >= CNETWORKWINDOW_FRAGMENT_BYTES
                                     ? nSize / CNETWORKWINDOW_FRAGMENT_BYTES + 1
                                     : 1;
        for (DWORD j = 0; j < nFragments; ++j) {
            const DWORD nOffset = j * CNETWORKWINDOW_FRAGMENT_BYTES;
            const DWORD nPiece = j + 1 < nFragments ? CNETWORKWINDOW_FRAGMENT_BYTES : nSize - nOffset;
            pWindow->AddToReceiveList(HOST_PLAYER, network.m_nLocalPlayerId.load(),
                                      CNetwork::CreateCopyMessage(aMessage.data() + nOffset, nPiece, FALSE, TRUE,
                                                                  j == 0 ? (WORD)nFragments : (WORD)0));
        }
    }
    std::unique_ptr<CLoopbackDatagramSession> m_pDatagram;
};
