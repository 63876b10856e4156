/*
 * Carries an opened store to the world screens of the other machines. Marshal works out the size
 * before it writes, because the store name and both selectors vary in length; Unmarshal reads them
 * back in the same order and refuses a bad one. Run hands the result to the world screen.
 */
#include "Tarsen/messages/CMessageStartStore.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStartStore::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_store) +
             CMessageRecords::ObjectTypeSize(m_owner) + CMessageRecords::ObjectTypeSize(m_customer);
    // A size of 0 reports that the selectors outgrew the static buffer; nothing has been written
    // at that point.
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    CMessageRecords::WriteResRef8(writer, m_store);       // 11
    // Offsets count the 3-byte header, the 8-byte target pair and the name's count byte, so a
    // store name of 5 letters puts this record at 17.
    CMessageRecords::WriteObjectType(writer, m_owner);    // 12 + L
    CMessageRecords::WriteObjectType(writer, m_customer); // 40 + L + L1
    EndMarshal(writer, *pSize);
}

BOOL CMessageStartStore::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadResRef8(reader, m_store))
        return Refuse("a store name longer than 8 characters, past the end of the frame or no resource name");
    if (!CMessageRecords::ReadObjectType(reader, m_owner) || !CMessageRecords::ReadObjectType(reader, m_customer))
        return Refuse("a selector that runs past the end of the frame or names an object not here");
    return EndUnmarshal(reader);
}

void CMessageStartStore::Run()
{
    // A machine that has no world screen drops the message.
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->StartStore(m_owner, m_customer, m_store, FALSE);
}

CString CMessageStartStore::Describe() const
{
    CString sFields;
    sFields.Format("store %s owner %d customer %d", m_store.FormatResRef().GetString(), m_owner.m_nInstance,
                   m_customer.m_nInstance);
    return DescribeAs("CMessageStartStore", sFields);
}
