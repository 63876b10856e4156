/*
 * Sends a shake's four numbers in five bytes and starts the shake on the visible area's viewport.
 * Unmarshal restores the signs of the narrow fields. Run then lets the local option and any shake
 * in progress decide whether the view moves.
 */
#include "Tarsen/messages/CMessageScreenShake.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageScreenShake::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 5;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU16((WORD)(SHORT)m_nDuration);  // 3
    // The field is wider than its byte, so a sender must stay within -128 to 127: an amplitude of
    // 200 would arrive as -56.
    writer.WriteU8((BYTE)(signed char)m_nAmplitudeX); // 5
    writer.WriteU8((BYTE)(signed char)m_nAmplitudeY); // 6
    writer.WriteU8((BYTE)m_nForce);                   // 7
    EndMarshal(writer, *pSize);
}

BOOL CMessageScreenShake::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    m_targetId = -1;
    m_nDuration = reader.ReadS16();
    // The cast brings the sign back: byte 0xFE becomes -2, not 254.
    m_nAmplitudeX = (signed char)reader.ReadU8();
    m_nAmplitudeY = (signed char)reader.ReadU8();
    m_nForce = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageScreenShake::Run()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !pGame->m_cOptions.m_bAllScreenShake)
        return;
    CGameArea* pArea = pGame->GetVisibleArea();
    if (pArea == nullptr)
        return;
    COrvanith& viewport = pArea->m_cViewport;
    // Force 0 gives way to a running shake; any other value goes on and starts the new one.
    if (m_nForce == 0 && viewport.m_bShaking)
        return;
    // A peer's duration below 0 would count down for ever: it shakes for none.
    viewport.StartScreenShake(TRUE, (WORD)std::max<LONG>(m_nDuration, 0), m_nAmplitudeX, m_nAmplitudeY);
}

CString CMessageScreenShake::Describe() const
{
    CString sFields;
    sFields.Format("duration %d amplitude %d %d force %d", (int)m_nDuration, (int)m_nAmplitudeX, (int)m_nAmplitudeY,
                   (int)m_nForce);
    return DescribeAs("CMessageScreenShake", sFields);
}
