/*
 * Takes the player out of the finished chapter screen. OnDone reads the mode already stored in
 * m_nMode, records the session steps that go with it and changes the active screen through
 * SwitchTo. A null target screen skips only the switch; the session steps still run.
 */
#include "Tarsen/screens/CScreenChapter.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChapterDone.h"
#include "Tarsen/screens/CScreenConnection.h"
#include "Tarsen/screens/CScreenMovies.h"
#include "Tarsen/screens/CScreenWorld.h"

namespace {

constexpr BYTE CHAPTER_MODE_WORLD = 0;
constexpr BYTE CHAPTER_MODE_LEAVE = 3;
constexpr BYTE CHAPTER_MODE_MOVIES = 4;

} // namespace

CScreenChapter::CScreenChapter()
{
    SelectVideoMode(0);
}

void CScreenChapter::OnDone()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CNetwork& network = app.cNetwork;
    CTarsenMessage& session = app.m_cTarsenMessage;
    // Checked ahead of the first Record, so a mode such as 1 records nothing and switches nowhere.
    // It also leaves 4 as the one mode that can reach the default case below.
    if (m_nMode != CHAPTER_MODE_WORLD && m_nMode != CHAPTER_MODE_LEAVE && m_nMode != CHAPTER_MODE_MOVIES)
        return;
    // The chapter text ends; a client reports it to the host.
    session.Record("StopChapter");
    if (network.GetSessionOpen() && !network.GetSessionHosting())
        session.Record("SendSyncSignal S1");
    switch (m_nMode) {
    case CHAPTER_MODE_WORLD:
        if (app.m_pScreenWorld != nullptr)
            SwitchTo(app.m_pScreenWorld);
        // The clients come back with the host; nothing waits here for them.
        if (network.GetServiceProviderSelected() && network.GetSessionHosting()) {
            COrvGame* pGame = app.GetObjectGame();
            // Without a game the message is still queued, carrying -1 for both ids.
            const LONG nId = pGame != nullptr ? pGame->m_nGameAIId : -1;
            app.m_cMessageDispatcher.QueueMessage(new CMessageChapterDone(nId, nId), FALSE);
        }
        break;
    case CHAPTER_MODE_LEAVE:
        if (app.m_pScreenConnection != nullptr)
            SwitchTo(app.m_pScreenConnection);
        if (network.GetSessionOpen()) {
            // Needs both an open session and a chosen provider; a session without one is closed
            // with no pop-up armed.
            if (network.GetServiceProviderSelected() && app.m_pScreenConnection != nullptr)
                app.m_pScreenConnection->ArmPopup();
            network.CloseSession(TRUE);
        }
        session.Record("DestroyGame");
        break;
    default:
        if (app.m_pScreenMovies != nullptr)
            SwitchTo(app.m_pScreenMovies);
        break;
    }
}
