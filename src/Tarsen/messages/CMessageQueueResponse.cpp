/*
 * Carries a whole script response to the machine that controls the target and installs it there.
 * Marshal adds up the size of the actions before it writes them; Unmarshal rebuilds the response
 * from the frame. Run first executes and takes out the instant actions if asked, then hands what
 * is left to ApplyResponse. It changes m_response as it goes, so a second Run would not repeat the
 * actions already executed.
 */
#include "Tarsen/messages/CMessageQueueResponse.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// The target pair 8, three switches 12, four numbers 8 and the count 2.
constexpr DWORD CMESSAGEQUEUERESPONSE_FIXED = 30; // the payload without its actions
constexpr DWORD CMESSAGEQUEUERESPONSE_ACTION_FLAG_MESSAGE = 0x2; // run from a received response

} // namespace

void CMessageQueueResponse::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGEQUEUERESPONSE_FIXED;
    // Two actions with 10 letters of text between them make 30 + 110 + 110 + 10 = 260 bytes.
    for (int i = 0; i < m_response.GetCount(); ++i)
        *pSize += CMessageRecords::ActionSize(*m_response.GetAction(i));
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_bCheckSame);              // 11
    writer.WriteS32(m_bClearFirst);             // 15
    writer.WriteS32(m_bRunInstants);            // 19
    writer.WriteU16((WORD)m_response.m_weight); // 23
    writer.WriteU16((WORD)m_response.m_responseNum);
    writer.WriteU16((WORD)m_response.m_responseSetNum);
    writer.WriteU16((WORD)m_response.m_scriptNum);
    writer.WriteU16((WORD)m_response.GetCount()); // 31
    for (int i = 0; i < m_response.GetCount(); ++i)
        CMessageRecords::WriteAction(writer, *m_response.GetAction(i)); // 33
    EndMarshal(writer, *pSize);
}

BOOL CMessageQueueResponse::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_bCheckSame = reader.ReadS32();
    m_bClearFirst = reader.ReadS32();
    m_bRunInstants = reader.ReadS32();
    // Emptied first, so that actions already in the response do not mix with those of the frame.
    m_response.RemoveAll();
    m_response.m_weight = reader.ReadS16();
    m_response.m_responseNum = reader.ReadS16();
    m_response.m_responseSetNum = reader.ReadS16();
    m_response.m_scriptNum = reader.ReadS16();
    const WORD nCount = reader.ReadU16();
    if (reader.Failed())
        return Refuse("shorter than its fixed fields");
    // The count comes from a peer: each action takes at least its fixed bytes.
    if (!reader.Holds(reader.GetPosition(), (uint64_t)nCount * CMESSAGERECORDS_ACTION_BYTES))
        return Refuse("an action count past the end of the frame");
    for (WORD i = 0; i < nCount; ++i) {
        CScriptAction action;
        // A failure here leaves the earlier actions in m_response, so the caller must go by the
        // result.
        if (!CMessageRecords::ReadAction(reader, action))
            return Refuse("an action record that does not read or names an object unknown here");
        m_response.AddAction(action);
    }
    return EndUnmarshal(reader);
}

void CMessageQueueResponse::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0) {
        CGameAIBase* pScripted = static_cast<CGameAIBase*>(pObject);
        // Exactly 1 is needed; with another value the instant actions stay in the response for
        // ApplyResponse.
        if (m_bRunInstants == 1) {
            const CIdsTable& instant = pGame->m_cRuleTables.GetIds(CRuleTables::IDS_INSTANT);
            POSITION pos = m_response.m_actionList.GetHeadPosition();
            while (pos != nullptr) {
                // Kept because GetNext moves pos on; this node can then be removed while pos stays
                // good.
                const POSITION posAction = pos;
                CScriptAction* pAction = static_cast<CScriptAction*>(m_response.m_actionList.GetNext(pos));
                // A copy, since SetCurrentAction below replaces the action the target is carrying
                // out.
                const CScriptAction saved = pScripted->GetCurrentAction();
                // Set on the actions that stay in the list too, not just on those run now.
                pAction->m_dwFlags |= CMESSAGEQUEUERESPONSE_ACTION_FLAG_MESSAGE;
                if (instant.FindById(pAction->m_nActionId) != nullptr) {
                    pScripted->SetCurrentAction(*pAction);
                    pScripted->ExecuteAction();
                    m_response.m_actionList.RemoveAt(posAction);
                    delete pAction;
                }
                pScripted->SetCurrentAction(saved);
            }
        }
        // When the instant actions were all there was, ApplyResponse is not called and
        // m_bClearFirst has no effect.
        if (m_response.GetCount() > 0)
            pScripted->ApplyResponse(&m_response, m_bCheckSame, m_bClearFirst);
    }
    ReleaseTarget();
}

CString CMessageQueueResponse::Describe() const
{
    CString sFields;
    sFields.Format("actions %d values %d %d %d", m_response.GetCount(), m_bCheckSame, m_bClearFirst, m_bRunInstants);
    return DescribeAs("CMessageQueueResponse", sFields);
}
