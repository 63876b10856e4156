/*
 * Puts a labelled line into the world screen's message log, with the words themselves carried in
 * the frame. Marshal writes and Unmarshal reads the same fields in the same order, so a change to
 * one needs the same change to the other. Run works from the fields alone, whether the constructor
 * or Unmarshal filled them.
 */
#include "Tarsen/messages/CMessageDisplayText.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
// Texts longer than a signed 16-bit length are cut: the frame cannot say more.
CString FrameText(const CString& sText)
{
    return sText.GetLength() > 0x7FFF ? sText.Left(0x7FFF) : sText;
}
} // namespace

void CMessageDisplayText::Marshal(BYTE** ppData, DWORD* pSize)
{
    // Both texts are cut before the size is worked out, so the announced size and the bytes
    // written come from the same strings. A label of 3 characters and a text of 5 make a frame of
    // 11 + 5 + 7 + 13 = 36 bytes, header included.
    const CString sLabel = FrameText(m_sLabel);
    const CString sText = FrameText(m_sText);
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::Text16Size(sLabel) +
             CMessageRecords::Text16Size(sText) + 13;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    CMessageRecords::WriteText16(writer, sLabel); // 11
    CMessageRecords::WriteText16(writer, sText);  // 13 + L1
    writer.WriteU32(m_rgbLabel);                  // 15 + L1 + L2
    writer.WriteU32(m_rgbText);
    writer.WriteS32(m_nValue);
    writer.WriteU8(m_bFlag);
    EndMarshal(writer, *pSize);
}

BOOL CMessageDisplayText::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    // The label's length decides where the text starts, so a bad label ends the reading before the
    // text is tried.
    if (!CMessageRecords::ReadText16(reader, m_sLabel) || !CMessageRecords::ReadText16(reader, m_sText))
        return Refuse("a text length that runs past the end of the frame");
    m_rgbLabel = reader.ReadU32();
    m_rgbText = reader.ReadU32();
    m_nValue = reader.ReadS32();
    m_bFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageDisplayText::Run()
{
    if (ScreenOf<CScreenWorld>() == nullptr)
        return;
    ScreenOf<CScreenWorld>()->DisplayText(m_sLabel, m_sText, m_rgbLabel, m_rgbText, m_nValue, m_bFlag);
}

CString CMessageDisplayText::Describe() const
{
    CString sFields;
    sFields.Format("label \"%s\" text \"%s\" colours 0x%06x 0x%06x value %d flag %u", m_sLabel.GetString(),
                   m_sText.GetString(), (unsigned)m_rgbLabel, (unsigned)m_rgbText, (int)m_nValue, m_bFlag);
    return DescribeAs("CMessageDisplayText", sFields);
}
