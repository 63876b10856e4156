// Actions that steer the game as a whole: spoken strings, chapters, movies, the world map,
// the multiplayer barrier and requests, area music, the final save, moving a creature to
// another area and screen fades. Most only decide who does the work and with which values;
// the game object, the screens and the session do it.
#include "Tarsen/objects/CGameAIBase.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageFadeScreen.h"
#include "Tarsen/messages/CMessageMoveToArea.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Files.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/sound/CTlkString.h"

namespace {

constexpr BYTE EA_PC = 2;
constexpr COLORREF TEXT_COLOR_PC = 14141600;
constexpr COLORREF TEXT_COLOR_OTHER = 12507095;
constexpr int VOICE_CHANNEL_OTHER = 14;
constexpr int FEEDBACK_AREA_REVEALED = 10;
// Entry numbers in AreaMusicAction run from 0 to 9; a script asking for entry 10 gets a failed
// action.
constexpr int MUSIC_ENTRIES = 10;
// The one chapter variable; the chapter screen and the status triggers read it too.
const char* const CHAPTER_VARIABLE = "CHAPTER";
const char* const CHAPTER_TABLE = "CHAPTERS";
const char* const FINAL_SAVE_NAME = "000000002-Final-Save";

// Reads g_pTarsenSarnic without a null test, so a caller rules null out first, as
// ClientRequestAction does by testing the pointer ahead of IsClient.
BOOL InSession()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// Single player has no open session and so does not count as a client: it takes the same path as a
// host.
BOOL IsClient()
{
    return InSession() && !g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

} // namespace

SHORT CGameAIBase::TargetSpeaksStringAction(CGameObject* pTarget)
{
    if (pTarget == nullptr || g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    // These defaults serve a target that is not a creature: it has no name to show, so the name
    // reference stays -1 and the voice goes to the shared channel.
    DWORD nNameRef = (DWORD)-1;
    COLORREF rgbName = 0;
    int nVoiceChannel = VOICE_CHANNEL_OTHER;
    if (pTarget->GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pTarget);
        nNameRef = pSprite->m_nNameStrref;
        rgbName = pSprite->GetNameColor();
        nVoiceChannel = pSprite->GetVoiceChannel();
    }
    const DWORD nStrref = (DWORD)m_curAction.m_nParam1;
    const BOOL bPartySide = pTarget->GetAIType().m_nEnemyAlly == EA_PC;
    CTlkString text;
    g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, text);
    // Sound and text are handled apart: an entry with a sound but no text is heard without a
    // message line, and one with text but no sound is shown silently. An entry with neither still
    // completes the action.
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.SetChannel(nVoiceChannel, (intptr_t)pTarget->GetArea());
        if (bPartySide)
            text.m_cSound.Play(FALSE);
        else
            text.m_cSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    if (!text.m_sText.IsEmpty())
        g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef(nNameRef, nStrref, rgbName,
                                                         bPartySide ? TEXT_COLOR_PC : TEXT_COLOR_OTHER, -1, m_id,
                                                         pTarget->GetId());
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::StartChapterAction()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    LONG nChapter = m_curAction.m_nParam1;
    // A zero second parameter means "the next chapter". The -1 set here is resolved below: a
    // stored value of 2 gives 3, and a variable that does not exist yet counts as 0 and gives 1. A
    // script passing -1 with a nonzero second parameter ends up in the same place.
    if (m_curAction.m_nParam2 == 0)
        nChapter = -1;
    CVariable* pChapter = pGame->GetVariables()->Find(CHAPTER_VARIABLE);
    if (nChapter == -1)
        nChapter = (pChapter != nullptr ? pChapter->m_intValue : 0) + 1;
    const BYTE nHeld = (BYTE)nChapter;
    // A client changes neither the variable nor the journal here. It sends the chapter it worked
    // out from its own variable and is done at once, without waiting for an answer.
    if (IsClient()) {
        g_pTarsenSarnic->m_cTarsenMessage.SendChapterRequest(nHeld, CHAPTER_TABLE);
        return ACTION_STATUS_COMPLETED;
    }
    // The variable has to be set before the screen starts, because the screen is given
    // pGame->GetChapter() and not the local number.
    pGame->SetChapterVariable(nHeld);
    // The host (single player included) shows the chapter; its screen tells the clients.
    if (CScreenChapter* pScreen = ScreenOf<CScreenChapter>())
        pScreen->StartChapterScreen((BYTE)pGame->GetChapter(), CHAPTER_TABLE);
    C2daTable table;
    table.Load(CResRef(CHAPTER_TABLE));
    // The journal text comes from column 1 of the row one past the chapter number, so chapter 3
    // reads row 4.
    pGame->m_cJournal.AddEntryInCurrentChapter((DWORD)table.GetInt(1, nHeld + 1), 0);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::PlayMovieAction()
{
    const CString& sMovie = m_curAction.m_sParam1;
    if (g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    // The player's search refuses names that are not 1-8 letters, digits or "_".
    CString sPath;
    // The length is tested first, so a name over eight characters is turned down before it is made
    // into a CResRef.
    if (sMovie.GetLength() > 8 || !CTarsenProjector::FindMovie(CResRef(sMovie), sPath))
        return ACTION_STATUS_FAILED;
    // Without a world screen nothing is played, yet the action completes so that the script moves
    // on.
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->PlayMovie(CResRef(sMovie), FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::RevealWorldMapAreaAction()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const CResRef area = m_curAction.m_sParam1;
    CWorldMap& map = pGame->GetWorldMapForArea(area);
    const DWORD nMap = CWorldMap::GetMapForCurrentArea();
    // A map the file lacks holds no area to reveal.
    if (nMap < map.GetMapCount())
        map.SetAreaVisible(nMap, area, TRUE);
    // The feedback, and in a session the message, go out even when the map index was out of range
    // and nothing was revealed here.
    pGame->ShowFeedback(FEEDBACK_AREA_REVEALED, 0, FALSE);
    if (InSession())
        g_pTarsenSarnic->m_cTarsenMessage.SendWorldMapArea(area.FormatResRef());
    return ACTION_STATUS_COMPLETED;
}

// The action is run again while it answers RUNNING, so its progress lives in the session's flags
// and not in this object. The Waiting flag marks that this machine has reached the barrier and
// keeps later runs from sending the request again. Outside a session there is nobody to wait for.
SHORT CGameAIBase::MultiplayerSyncAction()
{
    if (g_pTarsenSarnic == nullptr || !InSession())
        return ACTION_STATUS_COMPLETED;
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    if (g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
        if (!session.m_bScriptSyncWaiting) {
            session.m_bScriptSyncWaiting = 1;
            session.m_bScriptSyncProceed = 0;
            // A round the clients' requests started already serves this barrier too.
            if (!session.m_bScriptSyncPending) {
                session.m_bScriptSyncPending = 1;
                // The old result and the clients' signals are cleared before the new request is
                // sent. Otherwise answers left from an earlier round could open this barrier at
                // once.
                session.m_bScriptSyncComplete = 0;
                session.ClearSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, CTarsenMessage::SCRIPT_SYNC_CODE);
                session.SendSyncRequest(CTarsenMessage::SCRIPT_SYNC_CODE);
            }
        }
        // Nothing in this method sets the Complete flag to 1; the host keeps polling it, run after
        // run, until it is set elsewhere in the session.
        if (!session.m_bScriptSyncComplete)
            return ACTION_STATUS_RUNNING;
        // All three flags go back to 0 together, so the next barrier starts a fresh round instead
        // of passing on this one's result.
        session.m_bScriptSyncWaiting = 0;
        session.m_bScriptSyncPending = 0;
        session.m_bScriptSyncComplete = 0;
        return ACTION_STATUS_COMPLETED;
    }
    // The client's side mirrors the host's with a single request: the first run sends it, later
    // runs skip this block and just look at the Proceed flag.
    if (!session.m_bScriptSyncWaiting) {
        session.m_bScriptSyncWaiting = 1;
        session.m_bScriptSyncProceed = 0;
        session.SendScriptSyncRequest();
    }
    if (!session.m_bScriptSyncProceed)
        return ACTION_STATUS_RUNNING;
    // Clearing Waiting is what lets the next barrier send its own request.
    session.m_bScriptSyncWaiting = 0;
    session.m_bScriptSyncProceed = 0;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::AreaMusicAction()
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    // The two uses read the parameters differently: here they go straight to SetSong, while below
    // the first is an index into the area's song block and the second the value stored there.
    if (m_curAction.m_nActionId == ACTION_SET_AREA_SONG) {
        m_pArea->SetSong((SHORT)m_curAction.m_nParam1, (int)m_curAction.m_nParam2);
        return ACTION_STATUS_COMPLETED;
    }
    const LONG nEntry = m_curAction.m_nParam1;
    if (nEntry < 0 || nEntry >= MUSIC_ENTRIES)
        return ACTION_STATUS_FAILED;
    // The entry is overwritten in the area's own block and cut to one byte, so a value of 258
    // would be stored as 2.
    m_pArea->m_songBlock.m_songs[nEntry] = (BYTE)m_curAction.m_nParam2;
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::ClientRequestAction()
{
    // On a host or in single player this does nothing and still completes, so the same script can
    // run on every machine.
    if (g_pTarsenSarnic != nullptr && IsClient())
        g_pTarsenSarnic->m_cTarsenMessage.SendAreaTransitionScriptRequest(
            m_curAction.m_ptTarget.x, m_curAction.m_ptTarget.y, (SHORT)m_curAction.m_nParam1, m_curAction.m_sParam1,
            m_curAction.m_sParam2);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::FinalSaveAction()
{
    COrvGame* pGame = Game();
    // A client leaves the save to the host and reports the action as done.
    if (pGame == nullptr || IsClient())
        return ACTION_STATUS_COMPLETED;
    // The actor stays held while the game is written: the update thread's own shares never
    // conflict with its exclusive hold, so the save reaches every object as it is.
    pGame->m_sSaveGame = FINAL_SAVE_NAME;
    pGame->m_sLastSaveName = FINAL_SAVE_NAME;
    pGame->SaveGame(1, 0, 1);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::MoveTargetToAreaAction(CGameObject* pTarget)
{
    if (pTarget == nullptr || g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    CString sArea = m_curAction.m_sParam1;
    sArea.MakeUpper();
    // The move itself happens when the message is handled, so the target is still in its old area
    // when this returns. The message carries ids and not pointers, the target's first and this
    // object's second.
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageMoveToArea(CResRef(sArea), m_curAction.m_ptTarget.x, m_curAction.m_ptTarget.y, pTarget->GetId(),
                               m_id),
        FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::FadeScreenAction()
{
    if (g_pTarsenSarnic == nullptr)
        return ACTION_STATUS_FAILED;
    const SHORT nId = m_curAction.m_nActionId;
    // Two action ids map to 1 and 0; any other id that reaches this method sends 255.
    const BYTE nMode = nId == ACTION_FADE_SCREEN_ON ? 1 : nId == ACTION_FADE_SCREEN_OFF ? 0 : 255;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageFadeScreen(nMode, (BYTE)m_curAction.m_ptTarget.x, (BYTE)m_curAction.m_ptTarget.y,
                               (BYTE)m_curAction.m_nParam1, m_id, m_id),
        FALSE);
    return ACTION_STATUS_COMPLETED;
}
