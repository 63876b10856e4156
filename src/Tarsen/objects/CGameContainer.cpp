#include "Tarsen/objects/CGameContainer.h"

#include "Tarsen/areas/CGameArea.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

CGameContainer::CGameContainer(CGameArea* pArea)
{
    m_objectType = TYPE_CONTAINER;
    if (pArea != nullptr)
        m_areaResRef = pArea->m_resRef;
}

void CGameContainer::Marshal(BYTE** ppData, DWORD* pSize)
{
    CString sArea;
    m_areaResRef.GetResRefStr(sArea);
    const DWORD nNameLength = (DWORD)sArea.GetLength();
    // FIXME: the outline points and the items follow the record once containers hold them.
    const DWORD nSize = 1 + nNameLength + 2 + 2 + CGAMECONTAINER_RECORD_BYTES;
    *ppData = new BYTE[nSize];
    CByteWriter writer(*ppData, nSize);
    writer.WriteU8((BYTE)nNameLength);
    writer.WriteBytes(sArea.GetString(), nNameLength);
    writer.WriteU16(0); // outline points
    writer.WriteU16(0); // items
    writer.WriteBytes(m_aRecord, sizeof(m_aRecord));
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == *dwSize");
    *pSize = nSize;
}
