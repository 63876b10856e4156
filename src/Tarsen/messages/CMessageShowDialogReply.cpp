/*
 * Sends the reply chosen in a dialogue, with the speaker's name and its colour, and shows it in
 * the world screen's dialogue. The name has a variable length, so the fields after it have no
 * fixed offset and must be read in the order they were written.
 */
#include "Tarsen/messages/CMessageShowDialogReply.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// A name of 5 bytes gives 8 for the target pair, 2 + 5 for the text and 12 for the three numbers:
// 27, or 30 with the header.
void CMessageShowDialogReply::Marshal(BYTE** ppData, DWORD* pSize)
{
    // The fitted copy is both measured and written, so the size and the bytes agree.
    const CString sName = CMessageRecords::FitText16(m_sName);
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::Text16Size(sName) + 12;
    // A frame too large for the static buffer ends with size 0, before anything is written.
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteText16(writer, sName); // 11
    writer.WriteS32(m_nState);                   // 13 + L
    writer.WriteS32(m_nReply);
    writer.WriteS32((LONG)m_rgbName);
    EndMarshal(writer, *pSize);
}

BOOL CMessageShowDialogReply::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadText16(reader, m_sName))
        return Refuse("a name length that runs past the end of the frame");
    m_nState = reader.ReadS32();
    m_nReply = reader.ReadS32();
    m_rgbName = (COLORREF)reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageShowDialogReply::Run()
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // A missing world screen and an unknown state both give a null entry, so one test covers them.
    CGameDialogEntry* pEntry = pWorld != nullptr ? pWorld->m_cDialog.GetState(m_nState) : nullptr;
    if (pEntry == nullptr)
        return;
    // A reply the state lacks would still take the state's reply lines off the display.
    if (pEntry->GetReply(m_nReply) == nullptr && m_nReply != CGAMEDIALOG_REPLY_END)
        return;
    pEntry->ShowChosenReply(m_nReply, m_rgbName, m_sName);
}

CString CMessageShowDialogReply::Describe() const
{
    CString sFields;
    sFields.Format("state %d reply %d colour 0x%06X name \"%s\"", m_nState, m_nReply, (unsigned)m_rgbName,
                   m_sName.GetString());
    return DescribeAs("CMessageShowDialogReply", sFields);
}
