#include "Tarsen/messages/CMessageStartCutscene.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/scripts/CGameDialog.h"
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
        pGame->m_bCutscene = FALSE;
        return;
    }
    if (m_bStart != 0) {
        // FIXME: the host resumes a paused game, the pointer is reset and the world screen
        // becomes the active one once the world screen's pause and cursor are reachable here.
        pGame->m_nInteractionMode = CORVGAME_INTERACTION_CUTSCENE;
        pGame->m_bCutscene = TRUE;
        pGame->m_commandMode = CORVGAME_COMMAND_NORMAL;
        return;
    }
    // FIXME: the world screen's panel 1 is enabled and redrawn once it is reachable here.
    if (pGame->m_nInteractionMode == CORVGAME_INTERACTION_CUTSCENE)
        pGame->m_nInteractionMode = CORVGAME_INTERACTION_NONE;
    pGame->m_bCutscene = FALSE;
}

CString CMessageStartCutscene::Describe() const
{
    CString sFields;
    sFields.Format("start %d", m_bStart);
    return DescribeAs("CMessageStartCutscene", sFields);
}
