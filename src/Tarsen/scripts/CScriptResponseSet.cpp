/*
 * Holds the alternative responses of a block and picks one with a chance set by its weight.
 * AddCopy keeps the running total in step with the list, Read builds the set through it, and
 * PickResponse depends on that total to bound its draw.
 */
#include "Tarsen/scripts/CScriptResponseSet.h"

#include "Tarsen/scripts/ScriptText.h"
#include "platform/Random.h"

CScriptResponseSet& CScriptResponseSet::operator=(const CScriptResponseSet& other)
{
    if (this != &other) {
        RemoveAll();
        Copy(other);
    }
    return *this;
}

CScriptResponseSet::~CScriptResponseSet()
{
    RemoveAll();
}

void CScriptResponseSet::AddCopy(const CScriptResponse& response)
{
    m_responseList.AddTail(new CScriptResponse(response));
    // 32-bit and wrapping: a script of tens of thousands of responses must not overflow.
    m_weightTotal = (LONG)((DWORD)m_weightTotal + (DWORD)(LONG)response.m_weight);
}

void CScriptResponseSet::Copy(const CScriptResponseSet& other)
{
    for (POSITION pos = other.m_responseList.GetHeadPosition(); pos != nullptr;)
        m_responseList.AddTail(new CScriptResponse(*static_cast<CScriptResponse*>(other.m_responseList.GetNext(pos))));
    // The copy constructor and the assignment call this on an empty set, where the other's total
    // is also the sum of this list.
    m_weightTotal = other.m_weightTotal;
}

void CScriptResponseSet::RemoveAll()
{
    while (!m_responseList.IsEmpty())
        delete static_cast<CScriptResponse*>(m_responseList.RemoveHead());
    m_weightTotal = 0;
}

void CScriptResponseSet::Read(std::string_view text)
{
    ScriptTextForEachSection(text, "RE\n", [this](std::string_view section) {
        // A new response for each section, because its Read appends actions and would carry over
        // those of the section before.
        CScriptResponse response;
        response.Read(section);
        AddCopy(response);
    });
}

CScriptResponse* CScriptResponseSet::GetResponse(int nIndex) const
{
    POSITION pos = m_responseList.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CScriptResponse*>(m_responseList.GetAt(pos)) : nullptr;
}

CScriptResponse* CScriptResponseSet::PickResponse()
{
    // The first response also takes the draw 0: scripts' weights are tuned to that rule.
    const LONG nDraw = m_weightTotal == 0 ? 0 : CrtRand() % m_weightTotal;
    // Weights 20, 30 and 50 give draws 0 to 99: 0 to 20 pick the first, 21 to 50 the second, 51 to
    // 99 the third. A total of 0 skips the random call, which also avoids a division by zero.
    int64_t nSum = 0;
    SHORT nNumber = 0;
    for (POSITION pos = m_responseList.GetHeadPosition(); pos != nullptr;) {
        CScriptResponse* pResponse = static_cast<CScriptResponse*>(m_responseList.GetNext(pos));
        nSum += pResponse->m_weight;
        ++nNumber;
        if (nDraw <= nSum) {
            // Written into the set's own response, which the set goes on owning, so the caller
            // must not delete it.
            pResponse->m_responseNum = nNumber;
            return pResponse;
        }
    }
    return nullptr;
}
