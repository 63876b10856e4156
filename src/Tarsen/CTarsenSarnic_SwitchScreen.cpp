// Screen codes: the key map's screen commands and the side bar's buttons name screens by
// number; each target is prepared before the switch. Nothing happens when the target is
// the active screen already.
#include "Tarsen/CTarsenSarnic.h"

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/screens/journal/CScreenJournal.h"
#include "Tarsen/screens/map/CScreenMap.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Chapters count from 0, so the journal's valid numbers are 0 to 6.
constexpr LONG TARSEN_JOURNAL_CHAPTERS = 7;

} // namespace

// Chooses the target by code, returns if no switch can follow, then prepares the target and
// switches. A code without a case, such as 1 or 10, changes nothing.
void CTarsenSarnic::SwitchScreen(int nCode)
{
    // The cast gives null when the active engine is no CScreenBase, or when there is none; then
    // nothing can do the switching and the method returns below.
    CScreenBase* pActive = dynamic_cast<CScreenBase*>(GetActiveEngine());
    CScreenBase* pTarget = nullptr;
    switch (nCode) {
    case 0:
        pTarget = m_pScreenWorld;
        break;
    case 4:
        pTarget = m_pScreenSpellbook;
        break;
    case 5:
        pTarget = m_pScreenInventory;
        break;
    case 6:
        pTarget = m_pScreenJournal;
        break;
    case 7:
        pTarget = m_pScreenMap;
        break;
    case 8:
        pTarget = m_pScreenCharacter;
        break;
    case 9:
        pTarget = m_pScreenOptions;
        break;
    case 13:
        // Code 13 has two targets: without a service provider the single-player screen, with any
        // other provider number the multiplayer one.
        if (cNetwork.m_nServiceProvider == 0)
            pTarget = m_pScreenSinglePlayer;
        else
            pTarget = m_pScreenMultiPlayer;
        break;
    default:
        return;
    }
    // Tested before any preparation, so a request that leads to no switch leaves the target's
    // mode, chapter and selection as they were.
    if (pTarget == nullptr || pTarget == GetActiveEngine() || pActive == nullptr)
        return;

    if (nCode == 6) {
        // Brings the chapter into the journal's range: -1 becomes 0, 9 becomes 6, and without a
        // game it is 0.
        LONG nChapter = m_pObjectGame != nullptr ? m_pObjectGame->GetChapter() : 0;
        if (nChapter < 0)
            nChapter = 0;
        if (nChapter > TARSEN_JOURNAL_CHAPTERS - 1)
            nChapter = TARSEN_JOURNAL_CHAPTERS - 1;
        m_pScreenJournal->m_nChapter = nChapter;
    }
    // The key map's options command is an in-game entry: the main panel, not the start panel.
    if (nCode == 9)
        m_pScreenOptions->m_bFromConnection = 0;
    if (nCode == 13) {
        if (pTarget == m_pScreenSinglePlayer) {
            m_pScreenSinglePlayer->m_nScreenMode = CSCREENSINGLEPLAYER_MODE_VIEW;
            m_pScreenSinglePlayer->UpdateStatusText(CSCREENSINGLEPLAYER_MODE_VIEW);
        } else {
            m_pScreenMultiPlayer->m_nScreenMode = 2;
            m_pScreenMultiPlayer->PrintSettingsStatus(2);
        }
    } else if (nCode != 0) {
        // Carries the selected character over, so the new screen shows the one chosen on the old.
        // Codes 0 and 13 do not come here.
        pTarget->SelectCharacter(pActive->GetSelectedCharacter());
    }
    pActive->SwitchTo(pTarget);
    // Done after SwitchTo, unlike the preparation above, because it belongs to a screen already
    // entered.
    if (nCode == 5)
        m_pScreenInventory->CheckPauseOnEnter();
}

// Unlike code 9 of SwitchScreen, the caller decides the flag, and the game's options are loaded
// first if there is a game. Flag and options are set before the switch, so the screen finds them
// on entry.
void CTarsenSarnic::OpenOptions(BYTE bFromConnection)
{
    SN_ASSERT(m_pScreenOptions != NULL, "pOptions != NULL");
    m_pScreenOptions->m_bFromConnection = bFromConnection;
    if (m_pObjectGame != nullptr)
        m_pObjectGame->LoadOptions();
    if (CScreenBase* pActive = dynamic_cast<CScreenBase*>(GetActiveEngine()))
        pActive->SwitchTo(m_pScreenOptions);
}

// Steps the world without making its screen the active one; without a world screen or a game there
// is nothing to step.
void CTarsenSarnic::AdvanceWorldBeneath()
{
    if (m_pScreenWorld != nullptr && GetObjectGame() != nullptr)
        m_pScreenWorld->AsynchronousUpdate(FALSE);
}

// The order counts: the old screen is left first, then the session is closed, and the game is
// destroyed last, when pFrom has already handed over.
void CTarsenSarnic::QuitToConnectionScreen(CScreenBase* pFrom)
{
    // Fetched before anything changes, so the game destroyed at the end is the one that was
    // running on entry.
    COrvGame* pGame = GetObjectGame();
    if (m_pScreenConnection != nullptr)
        pFrom->SwitchTo(m_pScreenConnection);
    if (cNetwork.GetSessionOpen()) {
        // The popup is armed before the session closes, and only for a selected provider.
        if (cNetwork.GetServiceProviderSelected() && m_pScreenConnection != nullptr)
            m_pScreenConnection->ArmPopup();
        cNetwork.CloseSession(TRUE);
    }
    if (pGame != nullptr)
        pGame->DestroyGame(1, 0);
}
