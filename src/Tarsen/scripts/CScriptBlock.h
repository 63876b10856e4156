// CScriptBlock.h — one block of a script: a condition and the response set it chooses
// from when the condition holds. Copies are deep.
#pragma once
#include <string_view>

#include "Tarsen/scripts/CScriptCondition.h"
#include "Tarsen/scripts/CScriptResponseSet.h"

class CScriptBlock {
public:
    CScriptBlock() = default;
    // Deep copies of both.
    CScriptBlock(const CScriptCondition& condition, const CScriptResponseSet& responseSet);

    // Reads a block's inner text: the condition of its first condition section and the
    // responses of its first response-set section.
    void Read(std::string_view text);

    CScriptCondition m_condition;
    CScriptResponseSet m_responseSet;
};
