// Hands arbitrary bytes to the connection screen as what the network found: a session count,
// then per session a flag byte (bit 0: a password is asked), a 16-byte GUID and a name (a
// length byte and its bytes); then the selection the screen remembers (an index byte and a
// GUID), the session's player limit, and a player count with their names. The session
// lists of pop-ups 11 and 5 are rebuilt, the first session is joined and pop-up 8 lists its
// players. What must hold: at most 64 sessions shown, a selection within them, at most six
// players, and every text shown as it came, without a format.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/PanelWriter.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"
#include "support/TestPaths.h"

namespace {

// The network's answers, read from the fuzzer's bytes.
struct CFuzzSessionsAnswers {
    std::vector<CDatagramSessionInfo> aSessions;
    std::vector<CDatagramPlayer> aPlayers;
    DWORD nMaxPlayers = 6;
};

class CFuzzSessionsService : public CDatagramSession {
public:
    explicit CFuzzSessionsService(const CFuzzSessionsAnswers* pAnswers) : m_pAnswers(pAnswers) {}
    BOOL Send(DWORD, DWORD, const BYTE*, DWORD) override { return FALSE; }
    BOOL Receive(DWORD&, std::vector<BYTE>&) override { return FALSE; }
    BOOL InitializeConnection(const CString&, WORD, BOOL) override { return TRUE; }
    BOOL EnumSessions(DWORD, BOOL, BOOL, std::vector<CDatagramSessionInfo>& aFound) override
    {
        aFound = m_pAnswers->aSessions;
        return TRUE;
    }
    int Open(CDatagramSessionDesc&, BOOL, const CString&) override { return CDATAGRAMSESSION_OK; }
    BOOL EnumPlayers(std::vector<CDatagramPlayer>& aPlayers) override
    {
        aPlayers = m_pAnswers->aPlayers;
        return TRUE;
    }
    BOOL GetSessionDesc(CDatagramSessionDesc& desc) override
    {
        desc.nCurrentPlayers = (DWORD)m_pAnswers->aPlayers.size();
        desc.nMaxPlayers = m_pAnswers->nMaxPlayers;
        return TRUE;
    }

private:
    const CFuzzSessionsAnswers* m_pAnswers;
};

struct CFuzzSessionsWorld {
    CFuzzSessionsWorld()
    {
        CTarsenSarnic& app = GameApp(m_app);
        AddGameAndCursor(app);
        COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
        fixtures::FontFiles font = TestFontFiles(12);
        std::string sPanels;
        fixtures::PanelFile file;
        m_bOk = fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUICONN.panels", sPanels) &&
                fixtures::ParsePanelDescription(sPanels, file) &&
                folder.Add("GUICONN.SNU", fixtures::WritePanelFile(file)) && folder.Add("NORMAL.BAM", font.bam) &&
                folder.Add("NORMAL.BAH", font.bah) && folder.Load();
        if (!m_bOk)
            return;
        CNetwork& network = app.cNetwork;
        network.m_fnCreateService = [this] { return std::make_unique<CFuzzSessionsService>(&m_answers); };
        m_bOk = network.EnumerateServiceProviders() && network.SelectServiceProvider(1) &&
                network.InitializeConnection(FALSE);
        app.m_pScreenConnection = &m_screen;
        m_screen.pVidMode = nullptr;
        m_screen.OnInitialize();
    }

    ~CFuzzSessionsWorld()
    {
        CTarsenSarnic& app = GameApp(m_app);
        app.cNetwork.CloseSession(TRUE);
        app.cNetwork.ReleaseDirectPlay();
        app.cNetwork.m_fnCreateService = nullptr;
        // The screen is ours, not the application's to delete.
        app.m_pScreenConnection = nullptr;
    }

    CTestApplication m_app;
    CFuzzSessionsAnswers m_answers;
    CScreenConnection m_screen;
    BOOL m_bOk = FALSE;
};

CFuzzSessionsWorld& World()
{
    static CFuzzSessionsWorld s_world;
    return s_world;
}

class CFuzzSessionsReader {
public:
    CFuzzSessionsReader(const uint8_t* pData, size_t nSize) : m_p(pData), m_pEnd(pData + nSize) {}
    uint8_t Byte() { return m_p < m_pEnd ? *m_p++ : 0; }
    void Guid(CDatagramSessionGuid& guid)
    {
        for (BYTE& b : guid.aBytes)
            b = Byte();
    }
    // A length byte and that many bytes (as many as there are).
    CString Text()
    {
        size_t n = Byte();
        if (n > (size_t)(m_pEnd - m_p))
            n = (size_t)(m_pEnd - m_p);
        CString s((const char*)m_p, (int)n);
        m_p += n;
        return s;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_pEnd;
};

int CountItems(CUIPanel* pPanel, DWORD nId)
{
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nId)) : nullptr;
    return pText != nullptr ? pText->GetItemCount() : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CFuzzSessionsWorld& world = World();
    if (!world.m_bOk)
        return 0;
    CTarsenSarnic& app = GameApp(world.m_app);
    CNetwork& network = app.cNetwork;
    CScreenConnection& screen = world.m_screen;
    CFuzzSessionsReader rd(pData, nSize);
    CFuzzSessionsAnswers& answers = world.m_answers;
    answers = CFuzzSessionsAnswers();
    const int nSessions = rd.Byte();
    for (int i = 0; i < nSessions; ++i) {
        CDatagramSessionInfo info;
        info.bPasswordRequired = (rd.Byte() & 1) != 0;
        rd.Guid(info.guidInstance);
        info.sName = rd.Text();
        answers.aSessions.push_back(info);
    }
    const int nIndex = (int)rd.Byte() - 1;
    CDatagramSessionGuid remembered;
    rd.Guid(remembered);
    answers.nMaxPlayers = rd.Byte();
    const int nPlayers = rd.Byte() % 16;
    for (int i = 0; i < nPlayers; ++i) {
        CDatagramPlayer player;
        player.nId = (DWORD)i * 0x101 + rd.Byte();
        player.sName = rd.Text();
        player.dwFlags = i == 0 ? CDATAGRAMSESSION_PLAYER_SERVER : 0;
        answers.aPlayers.push_back(player);
    }
    network.EnumerateSessions(FALSE, FALSE);
    screen.m_nSessionIndex = nIndex;
    std::memcpy(screen.m_aSessionGuid, remembered.aBytes, sizeof(screen.m_aSessionGuid));
    const int nShown = std::min(network.GetNumSessions(), CNetwork::MAX_SESSIONS);
    for (DWORD nPopup : {CSCREENCONNECTION_SESSIONS_POPUP, CSCREENCONNECTION_ADDRESS_POPUP}) {
        screen.SummonPopup(nPopup);
        CUIPanel* pPanel = screen.m_cUIManager.GetPanel(nPopup);
        if (CountItems(pPanel, nPopup == CSCREENCONNECTION_SESSIONS_POPUP ? 1 : 6) != nShown)
            abort();
        if (screen.m_nSessionIndex < -1 || screen.m_nSessionIndex >= nShown)
            abort();
        screen.DismissAllPopups();
    }
    // The first session joined: its players in pop-up 8.
    if (network.SelectSession(0) && !network.GetSessionOpen()) {
        int nError = 0;
        if (network.JoinSession(nError)) {
            screen.SummonPopup(CSCREENCONNECTION_PLAYER_NAME_POPUP);
            if (CountItems(screen.m_cUIManager.GetPanel(CSCREENCONNECTION_PLAYER_NAME_POPUP), 3) > CNETWORK_MAX_PLAYERS)
                abort();
            screen.DismissAllPopups();
        }
    }
    network.CloseSession(TRUE);
    network.InitializeConnection(FALSE);
    return 0;
}
