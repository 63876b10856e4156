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

// Counts the blocks read while loads yield, across every script of the process.
std::atomic<DWORD> s_nYieldBlocks{0};

BOOL IsLoading()
{
    // Without the global object or a game nothing counts as loading, so reading a script then
    // never sleeps.
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr && (pGame->m_bInLoadGame || pGame->m_bInLoadArea);
}

template <WORD NTYPE> BOOL ReadText(const CResRef& resRef, CString& sText)
{
    CResHelper<CResText, NTYPE> holder;
    holder.SetResRef(resRef, FALSE, FALSE);
    if (holder.GetRes() == nullptr)
        return FALSE;
    // The holder ends with this function, so the text is copied out for the views that Read moves
    // over it. On failure sText stays untouched and the caller can try another type.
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
    // The three lists go together: m_blockEnds holds one entry per block, and Evaluate indexes it
    // by the count it takes from m_blocks.
    m_blocks.clear();
    m_steps.clear();
    m_blockEnds.clear();
}

void CScript::Load(const CResRef& resRef, BOOL bBSOnly)
{
    RemoveAll();
    m_resRef = resRef;
    CString sText;
    // The whole || belongs to the else branch, and its second read runs only when the first finds
    // nothing.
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
            // The count starts at 0 and is tested before it grows, so the sleep falls at 31, 63
            // and 95: ahead of the 32nd, 64th and 96th block. Being shared, it also lets many
            // short scripts add up to a sleep.
            if ((s_nYieldBlocks.load(std::memory_order_relaxed) & CSCRIPT_YIELD_MASK) == CSCRIPT_YIELD_MASK)
                SleepEx(CSCRIPT_YIELD_MSEC, FALSE);
            s_nYieldBlocks.fetch_add(1, std::memory_order_relaxed);
        }
        m_blocks.push_back(std::make_unique<CScriptBlock>());
        m_blocks.back()->Read(section);
        // The steps are copied, so this must follow Read; before it the condition has nothing to
        // copy.
        AddSteps(*m_blocks.back());
    });
}

void CScript::AddBlockCopy(const CScriptCondition& condition, const CScriptResponseSet& responseSet)
{
    m_blocks.push_back(std::make_unique<CScriptBlock>(condition, responseSet));
    AddSteps(*m_blocks.back());
}

void CScript::AddSteps(const CScriptBlock& block)
{
    const std::vector<CScriptStep>& aSteps = block.m_condition.GetSteps();
    m_steps.insert(m_steps.end(), aSteps.begin(), aSteps.end());
    // A running total: blocks with 3, 0 and 2 steps give the ends 3, 3 and 5. A block starts where
    // the one before it ends, and equal ends mark a block without steps.
    m_blockEnds.push_back(m_steps.size());
}

CScriptBlock* CScript::GetBlock(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_blocks[(size_t)nIndex].get() : nullptr;
}

CScriptResponse* CScript::Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor)
{
    CScriptResponse* pResult = new CScriptResponse;
    Evaluate(pendingTriggers, pActor, *pResult);
    return pResult;
}

void CScript::Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor, CScriptResponse& result)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    const CScriptStep* pSteps = m_steps.data();
    const size_t* pBlockEnds = m_blockEnds.data();
    const size_t nBlocks = m_blocks.size();
    // The search resumes at b + 1, so no block is picked twice in one call.
    for (size_t b = CScriptCondition::FirstHolding(pSteps, pBlockEnds, 0, nBlocks, pendingTriggers, pActor);
         b < nBlocks; b = CScriptCondition::FirstHolding(pSteps, pBlockEnds, b + 1, nBlocks, pendingTriggers, pActor)) {
        const SHORT nBlock = (SHORT)(b + 1);
        CScriptBlock* pBlock = m_blocks[b].get();
        // A block that yields no response counts as one without actions.
        if (CScriptResponse* pPicked = pBlock->m_responseSet.PickResponse()) {
            result.Append(*pPicked);
            result.m_responseNum = pPicked->m_responseNum;
        }
        // Blocks are numbered from 1 here, though GetBlock counts from 0; after a continue the
        // later block's number replaces the earlier one.
        result.m_responseSetNum = nBlock;
        // Without a closing continue action the response is final, and its instant actions stay in
        // the list for the caller. Otherwise they run before the next condition is tested, so that
        // test can see their effects.
        if (!result.LastActionIs(CGameAIBase::ACTION_NOOP_36))
            return;
        if (pGame != nullptr)
            RunInstantActions(result, pGame->m_cRuleTables.GetIds(CRuleTables::IDS_SCRINST), pActor);
    }
}

void CScript::RunInstantActions(CScriptResponse& response, const CIdsTable& instant, CGameAIBase* pActor)
{
    POSITION pos = response.m_actionList.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on before the removal, so dropping posThis leaves the walk intact.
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
