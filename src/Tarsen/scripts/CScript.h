// CScript.h — a compiled AI script: the blocks of one script resource (type 1007, else
// 1017), in order. Every scripted object holds its own instances, since evaluation writes
// resolved selectors back into their triggers. It owns its blocks.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/CPtrList.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/scripts/CScriptBlock.h"

class CGameAIBase;
class CIdsTable;

constexpr DWORD CSCRIPT_YIELD_MASK = 0x1F; // every 32nd block read while loading
constexpr DWORD CSCRIPT_YIELD_MSEC = 25;

class CScript {
public:
    CScript() = default;
    // Stores the name and loads the script (1007, else 1017).
    explicit CScript(const CResRef& resRef);
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Empties the script, then reads it from its resource: with bBSOnly only type 1017,
    // otherwise 1007 and, missing that, 1017. A missing resource leaves it empty; damaged
    // text reads as far as it goes and gives defaults for the rest. While a saved game or
    // an area loads, every 32nd block read sleeps 25 ms to let the other threads run.
    void Load(const CResRef& resRef, BOOL bBSOnly);
    // Reads compiled script text: the blocks of its first script section.
    void Read(std::string_view text);
    // Appends a block of deep copies of both.
    void AddBlockCopy(const CScriptCondition& condition, const CScriptResponseSet& responseSet);
    void RemoveAll();
    // The actions the script wants for the acting object now: the response picked in the
    // first block that holds; while a response ends in the continue action (36) its
    // "SCRINST" actions run at once and the next blocks add theirs. A new response the
    // caller deletes, never null: numbers -1 when no block holds.
    CScriptResponse* Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor);
    // The same into a response of the caller's, empty and unnumbered: the per-tick AI keeps
    // its levels' responses where it evaluates them.
    void Evaluate(const CPtrList& pendingTriggers, CGameAIBase* pActor, CScriptResponse& result);

    int GetCount() const { return (int)m_blocks.size(); }
    // The n-th block from 0, null past the end. Its condition stays as it was added: the
    // script evaluates it through its own list of the conditions' steps.
    CScriptBlock* GetBlock(int nIndex) const;

    CResRef m_resRef;

private:
    void AddSteps(const CScriptBlock& block);

    std::vector<std::unique_ptr<CScriptBlock>> m_blocks;
    // Every block's steps one after the other, and where each block's end; a script of many
    // blocks that fail is walked in one run of memory.
    std::vector<CScriptStep> m_steps;
    std::vector<size_t> m_blockEnds;

    // Runs the response's actions listed as instant, in order, each as the actor's current
    // action for one step, and drops them; the actor's own current action is put back.
    static void RunInstantActions(CScriptResponse& response, const CIdsTable& instant, CGameAIBase* pActor);
};
