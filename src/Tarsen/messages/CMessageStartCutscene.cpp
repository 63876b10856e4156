/*
 * Moves the game into or out of its cutscene state, which is kept in two places: the interaction
 * mode and m_bCutscene. Run first gives way to an open dialogue, then takes either the start path,
 * which also resets the cursor and command mode and brings up the world screen, or the end path.
 */
#include "Tarsen/messages/CMessageStartCutscene.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStartCutscene::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 9;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_bStart); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageStartCutscene::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    // A target that is not here does not refuse the frame, since Run never looks it up.
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_bStart = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageStartCutscene::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    // A cutscene never starts over this player's own open dialogue.
    if (pGame->m_nInteractionMode == CGAMEDIALOG_MODE) {
        // An end message stops here too: the flag is cleared and the dialogue keeps its
        // interaction mode.
        pGame->m_bCutscene = FALSE;
        return;
    }
    CTarsenSarnic& app = *g_pTarsenSarnic;
    // May be null; each use below tests it, and the game's own state changes either way.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (m_bStart != 0) {
        // A cutscene plays on: the host lifts its own pause for everyone.
        if (pWorld != nullptr && pWorld->m_bPaused == 1 && app.cNetwork.GetSessionOpen() &&
            app.cNetwork.GetSessionHosting())
            pWorld->TogglePauseGame(0, 1, 0);
        pGame->m_nInteractionMode = CORVGAME_INTERACTION_CUTSCENE;
        pGame->m_bCutscene = TRUE;
        if (app.m_pCursor != nullptr)
            app.m_pCursor->SetCursor(0, FALSE);
        pGame->m_commandMode = CORVGAME_COMMAND_NORMAL;
        // Whatever screen the player had open, the cutscene is watched in the world.
        if (CScreenBase* pActive = dynamic_cast<CScreenBase*>(app.GetActiveEngine()))
            if (pWorld != nullptr && pActive != pWorld)
                pActive->SwitchTo(pWorld);
        // The start path is complete; what follows belongs to ending a cutscene.
        return;
    }
    // Only the cutscene mode is undone. An end that arrives in some other mode leaves that mode
    // alone and just clears the flag below.
    if (pGame->m_nInteractionMode == CORVGAME_INTERACTION_CUTSCENE) {
        pGame->m_nInteractionMode = CORVGAME_INTERACTION_NONE;
        if (pWorld != nullptr)
            if (CUIPanel* pPanel = pWorld->GetUIManager()->GetPanel(1)) {
                pPanel->SetEnabled(TRUE);
                pPanel->InvalidateRect(nullptr);
            }
    }
    pGame->m_bCutscene = FALSE;
}

CString CMessageStartCutscene::Describe() const
{
    CString sFields;
    sFields.Format("start %d", m_bStart);
    return DescribeAs("CMessageStartCutscene", sFields);
}
