#include "Tarsen/messages/CMessageHideInterface.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageHideInterface::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU8(m_nFlag); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessageHideInterface::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_targetId = -1;
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageHideInterface::Run()
{
    CScreenWorld* pWorld = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenWorld : nullptr;
    if (pWorld == nullptr)
        return;
    if (m_nFlag != 0) {
        if (pWorld->IsInterfaceHidden())
            return;
        pWorld->HideInterface();
        ++pWorld->m_nInterfaceHides;
    } else {
        if (pWorld->m_nInterfaceHides == 0)
            return;
        pWorld->UnhideInterface();
        --pWorld->m_nInterfaceHides;
    }
}

CString CMessageHideInterface::Describe() const
{
    CString sFields;
    sFields.Format("flag %d", (int)m_nFlag);
    return DescribeAs("CMessageHideInterface", sFields);
}
