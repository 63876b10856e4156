// CGameAnimationTypeA000.cpp — the wyvern and the carrion crawler: their member table,
// their sequence table and the walk's mirrored cycles.
#include "Tarsen/animations/CGameAnimationTypeA000.h"

#include "platform/Random.h"

namespace {

const CGameAnimationType9000::Member s_aTypeA000Members[] = {
    {0x000, "MWYV", {-24, -18, 24, 18}, 8, 8, 3, 0, 255, "FAL_03B", FALSE},
    {0x100, "MCAR", {-24, -18, 24, 18}, 6, 16, 5, 56, 255, "FAL_03B", FALSE},
};

constexpr WORD CRAWLER_MEMBER = 0x100;

} // namespace

CGameAnimationTypeA000::CGameAnimationTypeA000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType9000(nId, pColorRangeValues, nDirection, FindMember(s_aTypeA000Members, 2, nId), Layout::Sixteen)
{
    // The base ran before this family's direction rule was in place.
    SetDirection(nDirection);
}

void CGameAnimationTypeA000::SetDirection(WORD nDirection)
{
    CGameAnimationType9000::SetDirection(nDirection);
    // The walk is stored as one group of sixteen: mirrored, it reads (16 - d) mod 16.
    if (IsMirrored() && ResourceShown() == G1 && m_currentSequenceGroup == 0)
        m_currentVidCell->SequenceSet((WORD)((16 - m_currentDirection) % 16));
}

CString CGameAnimationTypeA000::GetWalkingSound(BYTE /*nTerrain*/)
{
    if ((m_id & 0x0F00) != CRAWLER_MEMBER)
        return CString();
    static const char* const s_apszSteps[4] = {"WAL_13a", "WAL_13b", "WAL_13c", "WAL_13"};
    return CString(s_apszSteps[CrtRand() % 4]);
}

WORD CGameAnimationTypeA000::SetSequence(WORD nSequence)
{
    Step step{};
    switch (nSequence) {
    case SEQ_WALK: step = {G1, 0, FALSE, nSequence}; break;
    case SEQ_TURN: step = {G2, 0, TRUE, nSequence}; break;
    case SEQ_CAST:
    case SEQ_CONJURE:
    case SEQ_READY: step = {G2, 1, FALSE, nSequence}; break;
    case SEQ_SHOOT:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: step = {G2, 1, FALSE, SEQ_READY}; break;
    case SEQ_DAMAGE: step = {G2, 2, FALSE, nSequence}; break;
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: step = {G2, 3, FALSE, nSequence}; break;
    case SEQ_TWITCH: step = {G2, 4, FALSE, nSequence}; break;
    case SEQ_SLASH: step = {G3, 0, FALSE, SEQ_ATTACK}; break;
    case SEQ_BACKSLASH: step = {G3, 1, FALSE, SEQ_ATTACK}; break;
    case SEQ_JAB: step = {G3, 2, FALSE, SEQ_ATTACK}; break;
    default:
        ReportBadValue("sequence id");
        SetDirection(m_currentDirection);
        return nSequence;
    }
    return ApplyStep(step);
}
