/*
 * Ends dialogue mode on a world screen that follows another machine's conversation. The sender
 * reads the exhausted byte from its live screen while marshalling, and the receiver keeps it in
 * the message until Run writes it to its own screen.
 */
#include "Tarsen/messages/CMessageLeaveDialogMode.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageLeaveDialogMode::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // The result is not checked, unlike in the strict messages: the two bytes are written whether
    // or not the target could be had.
    MarshalTarget(ppData, pSize, writer, FALSE);
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    writer.WriteU8(m_bEndRequested);                                  // 11
    writer.WriteU8(pWorld != nullptr ? pWorld->m_bDialogExhausted : 0); // 12
    EndMarshal(writer, *pSize);
}

BOOL CMessageLeaveDialogMode::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_bEndRequested = reader.ReadU8();
    // Kept until the run: a frame that waits on the run list must change nothing early.
    m_bExhausted = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageLeaveDialogMode::Run()
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    // Both screen fields are set before EndDialog, so the teardown runs with the sender's
    // exhausted state and no end request pending.
    pWorld->m_bDialogExhausted = m_bExhausted;
    pWorld->m_bDialogEndRequested = 0;
    pWorld->EndDialog(1, 1);
}

CString CMessageLeaveDialogMode::Describe() const
{
    CString sFields;
    sFields.Format("end requested %d exhausted %d", m_bEndRequested, m_bExhausted);
    return DescribeAs("CMessageLeaveDialogMode", sFields);
}
