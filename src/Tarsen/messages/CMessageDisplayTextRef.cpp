/*
 * Shows a message-log line from string references, so that only numbers travel and each machine
 * looks the words up in its own talk table. Run settles the label first, then the text and its
 * sound, and prints last; a target that cannot be had costs only the sound.
 * CMessageDisplayObjectString inherits all of this and changes the delivery kind and the subtype.
 */
#include "Tarsen/messages/CMessageDisplayTextRef.h"

#include <cstdint>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/sound/CTlkString.h"

namespace {
// The six references from -7 to -2 stand for party slots; -1, the default, lies outside them and
// goes to the talk table like any other number.
constexpr LONG DISPLAYTEXTREF_FIRST_SLOT = -7;
constexpr LONG DISPLAYTEXTREF_LAST_SLOT = -2;
constexpr int DISPLAYTEXTREF_CHANNEL = 14;
} // namespace

void CMessageDisplayTextRef::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 21;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    writer.WriteS32(m_nNameRef); // 11
    writer.WriteS32(m_nTextRef); // 15
    writer.WriteU32(m_rgbLabel); // 19
    writer.WriteU32(m_rgbText);  // 23
    writer.WriteS32(m_nValue);   // 27
    writer.WriteU8(m_bFlag);     // 31
    EndMarshal(writer, *pSize);
}

BOOL CMessageDisplayTextRef::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nNameRef = reader.ReadS32();
    m_nTextRef = reader.ReadS32();
    m_rgbLabel = reader.ReadU32();
    m_rgbText = reader.ReadU32();
    m_nValue = reader.ReadS32();
    m_bFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageDisplayTextRef::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CString sLabel;
    if (m_nNameRef >= DISPLAYTEXTREF_FIRST_SLOT && m_nNameRef <= DISPLAYTEXTREF_LAST_SLOT) {
        // Reference -2 gives index 0 and -7 gives index 5, so the range test above is what keeps
        // the index within those six entries.
        const LONG nId = pGame->m_aCharacterIds[-m_nNameRef - 2];
        CGameObject* pObject = nullptr;
        if (nId != -1 && objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
                             CGameObjectArray::SUCCESS) {
            // The name is taken while the share is held. An object that is no creature leaves the
            // label empty, and the share is given back either way.
            if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
                sLabel = pSprite->GetName();
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    } else {
        CTlkString name;
        g_pTarsenSarnic->m_tlkTable.Fetch((DWORD)m_nNameRef, name);
        sLabel = name.m_sText;
    }
    CTlkString text;
    g_pTarsenSarnic->m_tlkTable.Fetch((DWORD)m_nTextRef, text);
    CGameObject* pTarget = nullptr;
    if (m_targetId != -1 &&
        objects.GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) == CGameObjectArray::SUCCESS) {
        if (!text.m_cSound.GetResRef().IsEmpty()) {
            if (!text.m_cSound.m_bLooping)
                text.m_cSound.SetFireForget(TRUE);
            POINT pos;
            pTarget->GetPos(pos);
            // The area is read from the target, so the sound has to be set up before the share is
            // given back.
            text.m_cSound.SetChannel(DISPLAYTEXTREF_CHANNEL, (intptr_t)pTarget->GetArea());
            text.m_cSound.PlayAtPosition(pos.x, pos.y, 0, FALSE);
        }
        objects.FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Reached with or without a target, after the shares were given back. Without a world screen
    // the sound may have started, but no line appears.
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->DisplayText(sLabel, text.m_sText, m_rgbLabel, m_rgbText, m_nValue, m_bFlag);
}

CString CMessageDisplayTextRef::Describe() const
{
    CString sFields;
    sFields.Format("name %d text %d colours 0x%06x 0x%06x value %d flag %u", (int)m_nNameRef, (int)m_nTextRef,
                   (unsigned)m_rgbLabel, (unsigned)m_rgbText, (int)m_nValue, m_bFlag);
    return DescribeAs("CMessageDisplayTextRef", sFields);
}
