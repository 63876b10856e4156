/*
 * Repeats an area's day and night rest-encounter chances on other machines. Marshal reads them
 * from the area its target stands in, not from m_nDay and m_nNight, which Unmarshal fills for Run
 * to apply to the visible area.
 */
#include "Tarsen/messages/CMessageSetRestEncounterChance.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetRestEncounterChance::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 0;
    const CGameObject* pObject = ShareTarget();
    if (pObject == nullptr)
        return;
    const CGameArea* pArea = pObject->GetArea();
    const SHORT nDay = pArea != nullptr ? pArea->GetRestEncounterChance(FALSE) : 0;
    const SHORT nNight = pArea != nullptr ? pArea->GetRestEncounterChance(TRUE) : 0;
    // The share is given back before the null test, so both ways out release it. After this line
    // pArea is only compared with null, never followed.
    FreeSharedTarget();
    if (pArea == nullptr)
        return;
    *pSize = 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // The cast keeps the bits, so a chance of -1 travels as 0xFFFF and ReadS16 makes it -1 again.
    writer.WriteU16((WORD)nDay);   // 3
    writer.WriteU16((WORD)nNight); // 5
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetRestEncounterChance::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    // The frame names no object, so the target is cleared explicitly.
    m_targetId = -1;
    m_nDay = reader.ReadS16();
    m_nNight = reader.ReadS16();
    return EndUnmarshal(reader);
}

void CMessageSetRestEncounterChance::Run()
{
    COrvGame* pGame = Game();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea != nullptr)
        pArea->SetRestEncounterChance((SHORT)m_nDay, (SHORT)m_nNight);
}

CString CMessageSetRestEncounterChance::Describe() const
{
    CString sFields;
    sFields.Format("day %d night %d", (int)m_nDay, (int)m_nNight);
    return DescribeAs("CMessageSetRestEncounterChance", sFields);
}
