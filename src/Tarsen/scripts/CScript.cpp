// A script is read from one text demanded once: every level finds its sections by moving
// a view over that text, never by copying or erasing, so loading is linear in its size.
#include "Tarsen/scripts/CScript.h"

#include <atomic>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/ScriptText.h"
#include "platform/Timing.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResText.h"

namespace {

// The triggers of the next block fetched ahead while a block is tested: an OR and its pair.
constexpr int CSCRIPT_PREFETCHED_TRIGGERS = 3;

// Counts the blocks read while loads yield, across every script of the process.
std::atomic<DWORD> s_nYieldBlocks{0};

BOOL IsLoading()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr && (pGame->m_bInLoadGame || pGame->m_bInLoadArea);
}

template <WORD NTYPE> BOOL ReadText(const CResRef& resRef, CString& sText)
{
    CResHelper<CResText, NTYPE> holder;
    holder.SetResRef(resRef, FALSE, FALSE);
    if (holder.GetRes() == nullptr)
        return FALSE;
    sText = holder.GetRes()->CopyText();
    return TRUE;
}

} // namespace

CScript::CScript(const CResRef& resRef) : m_resRef(resRef)
{
    Load(resRef, FALSE);
}

CScript::~CScript()
{
    RemoveAll();
}

void CScript::RemoveAll()
{
    while (!m_blockList.IsEmpty())
        delete static_cast<CScriptBlock*>(m_blockList.RemoveHead());
}

void CScript::Load(const CResRef& resRef, BOOL bBSOnly)
{
    RemoveAll();
    m_resRef = resRef;
    CString sText;
    const BOOL bFound = bBSOnly ? ReadText<TARSEN_RESTYPE_BS>(resRef, sText)
                                : ReadText<TARSEN_RESTYPE_BCS>(resRef, sText) ||
                                      ReadText<TARSEN_RESTYPE_BS>(resRef, sText);
    if (!bFound)
        return;
    Read(std::string_view(sText.GetString(), (size_t)sText.GetLength()));
}

void CScript::Read(std::string_view text)
{
    const BOOL bYield = IsLoading();
    std::string_view body;
    ScriptTextNextSection(text, "SC\n", body);
    ScriptTextForEachSection(body, "CR\n", [this, bYield](std::string_view section) {
        if (bYield) {
            if ((s_nYieldBlocks.load(std::memory_order_relaxed) & CSCRIPT_YIELD_MASK) == CSCRIPT_YIELD_MASK)
                SleepEx(CSCRIPT_YIELD_MSEC, FALSE);
            s_nYieldBlocks.fetch_add(1, std::memory_order_relaxed);
        }
        CScriptBlock* pBlock = new CScriptBlock;
        pBlock->Read(section);
        m_blockList.AddTail(pBlock);
    });
}

void CScript::AddBlockCopy(const CScriptCondition& condition, const CScriptResponseSet& responseSet)
{
    m_blockList.AddTail(new CScriptBlock(condition, responseSet));
}

CScriptBlock* CScript::GetBlock(int nIndex) const
{
    POSITION pos = m_blockList.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CScriptBlock*>(m_blockList.GetAt(pos)) : nullptr;
}

CScriptResponse* CScript::Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    CScriptResponse* pResult = new CScriptResponse;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    SHORT nBlock = 0;
    for (POSITION pos = m_blockList.GetHeadPosition(); pos != nullptr;) {
        CScriptBlock* pBlock = static_cast<CScriptBlock*>(m_blockList.GetNext(pos));
        ++nBlock;
        // Most blocks fail: the next block's first triggers are asked for while this one is
        // tested, so a script of many blocks does not wait on memory block by block.
        if (pos != nullptr) {
            const CScriptBlock* pNext = static_cast<const CScriptBlock*>(m_blockList.GetAt(pos));
            POSITION posTrigger = pNext->m_condition.m_triggerList.GetHeadPosition();
            for (int i = 0; i < CSCRIPT_PREFETCHED_TRIGGERS && posTrigger != nullptr; ++i) {
                __builtin_prefetch(posTrigger->pData);
                posTrigger = posTrigger->pNext;
            }
        }
        if (!pBlock->m_condition.Evaluate(pendingTriggers, pActor))
            continue;
        // A block that yields no response counts as one without actions.
        if (CScriptResponse* pPicked = pBlock->m_responseSet.PickResponse()) {
            pResult->Append(*pPicked);
            pResult->m_responseNum = pPicked->m_responseNum;
        }
        pResult->m_responseSetNum = nBlock;
        if (!pResult->LastActionIs(CGameAIBase::ACTION_NOOP_36))
            return pResult;
        if (pGame != nullptr)
            RunInstantActions(*pResult, pGame->m_cRuleTables.GetIds(CRuleTables::IDS_SCRINST), pActor);
    }
    return pResult;
}

void CScript::RunInstantActions(CScriptResponse& response, const CIdsTable& instant, CGameAIBase* pActor)
{
    POSITION pos = response.m_actionList.GetHeadPosition();
    while (pos != nullptr) {
        POSITION posThis = pos;
        CScriptAction* pAction = static_cast<CScriptAction*>(response.m_actionList.GetNext(pos));
        const CScriptAction saved(pActor->GetCurrentAction());
        if (instant.FindById(pAction->m_nActionId) != nullptr) {
            pActor->SetCurrentAction(*pAction);
            pActor->ExecuteAction();
            response.m_actionList.RemoveAt(posThis);
            delete pAction;
        }
        pActor->SetCurrentAction(saved);
    }
}
