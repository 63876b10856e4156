/*
 * Carries a song type between machines and starts it in the area where the target object stands.
 * The object serves only to find the area, so Run takes a shared hold and not an exclusive one.
 */
#include "Tarsen/messages/CMessageSetSong.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// The mixer's fade of the low 16 bits, in milliseconds.
constexpr int CMESSAGESETSONG_TRANSITION = 0x10000 | 500;

} // namespace

// The 12 bytes are the 8 of the target pair and 4 for the song type; behind the 3-byte header the
// type lands at offset 11.
void CMessageSetSong::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nSongType); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetSong::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nSongType = reader.ReadS32();
    return EndUnmarshal(reader);
}

// SetSong receives only the low 16 bits of the type, so 65537 would arrive as 1.
void CMessageSetSong::Run()
{
    CGameObject* pObject = ShareTarget();
    if (pObject == nullptr)
        return;
    // The type comes from a peer: SetSong answers every value, unknown ones with no song.
    if (CGameArea* pArea = pObject->GetArea())
        pArea->SetSong((SHORT)m_nSongType, CMESSAGESETSONG_TRANSITION);
    FreeSharedTarget();
}

CString CMessageSetSong::Describe() const
{
    CString sFields;
    sFields.Format("song type %d", (int)m_nSongType);
    return DescribeAs("CMessageSetSong", sFields);
}
