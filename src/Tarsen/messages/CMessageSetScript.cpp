/*
 * Puts a named script into one of a creature's script slots. The frame carries the level and a
 * fixed-width resource name behind the target pair; Unmarshal checks both before Run loads the
 * script and passes it to the creature. Run works under a shared hold, which it gives back at the
 * end.
 */
#include "Tarsen/messages/CMessageSetScript.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScript.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetScript::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4 + CRESREF_LENGTH;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nLevel); // 11
    // Zeroed first, so that a short name does not send stray stack bytes behind it.
    BYTE aName[CRESREF_LENGTH] = {};
    m_resRef.CopyToResRef(aName);
    writer.WriteBytes(aName, CRESREF_LENGTH); // 15
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetScript::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nLevel = reader.ReadS32();
    BYTE aName[CRESREF_LENGTH] = {};
    reader.ReadBytes(aName, CRESREF_LENGTH);
    // Tested before the level and name are judged, so a short frame is refused for its length and
    // not for values that were never read.
    if (reader.Failed())
        return Refuse("shorter than its fields");
    if (m_nLevel < CMESSAGESETSCRIPT_FIRST_LEVEL || m_nLevel > CMESSAGESETSCRIPT_LAST_LEVEL)
        return Refuse("a script level outside the script slots 1-6");
    DWORD nLength = 0;
    // The name ends at its first zero byte or, without one, at the full width: the bytes 'A', 'B',
    // 0 give length 2. Only that part is checked for valid characters.
    while (nLength < CRESREF_LENGTH && aName[nLength] != 0)
        ++nLength;
    if (!CMessageRecords::IsResRefText(aName, nLength))
        return Refuse("a script name that holds characters no resource name has");
    m_resRef = CResRef(aName);
    return EndUnmarshal(reader);
}

void CMessageSetScript::Run()
{
    CGameObject* pObject = ShareTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        // Each run makes a new script object, and only for a creature; it is passed to SetScript
        // and not deleted here.
        CScript* pScript = new CScript;
        pScript->m_resRef = m_resRef;
        pScript->Load(m_resRef, FALSE);
        static_cast<CGameSprite*>(pObject)->SetScript((SHORT)m_nLevel, pScript);
    }
    FreeSharedTarget();
}

CString CMessageSetScript::Describe() const
{
    CString sFields;
    sFields.Format("level %d resref %s", (int)m_nLevel, m_resRef.GetResRefBuffer().szName);
    return DescribeAs("CMessageSetScript", sFields);
}
