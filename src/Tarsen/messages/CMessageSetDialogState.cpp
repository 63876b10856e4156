/*
 * Moves the open conversation to a given state for its speaker. Marshal and Unmarshal carry the
 * state index and a flag, and Run passes both to the world screen's dialogue, which does the
 * actual work. Run checks the index before it holds the target, so those early returns owe no
 * release.
 */
#include "Tarsen/messages/CMessageSetDialogState.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetDialogState::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 5;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nState); // 11
    writer.WriteU8(m_nFlag);   // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetDialogState::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    // FALSE makes this lenient: a speaker unknown here does not refuse the frame, and Run then
    // finds no target.
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nState = reader.ReadS32();
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetDialogState::Run()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    // Sent ahead of the checks below, so the ping goes out even when the state is then ignored.
    g_pTarsenSarnic->m_cTarsenMessage.SendHostPing();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // A peer's index outside the open dialogue must not reset the state shown here.
    if (pWorld == nullptr || pWorld->m_cDialog.GetState(m_nState) == nullptr)
        return;
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        pWorld->m_cDialog.EnterState(m_nState, static_cast<CGameSprite*>(pObject), m_nFlag);
    ReleaseTarget();
}

CString CMessageSetDialogState::Describe() const
{
    CString sFields;
    sFields.Format("state %d flag %d", m_nState, m_nFlag);
    return DescribeAs("CMessageSetDialogState", sFields);
}
