// CGameAnimationType9000.cpp — the three-resource monsters: construction over the member's
// values, the sequence table and the flags of their Render.
#include "Tarsen/animations/CGameAnimationType9000.h"

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Runs a monster whose sequences are spread over three cells, one for each suffix below.
// SetSequence looks up a Step, and ApplyStep switches to its cell pair and group, sets the
// direction and picks the start frame. The constructor takes the member row and cycle layout as
// arguments, so a derived family can reuse all of this with its own table. m_mainVidCell has to
// point into m_aCells at all times, because ResourceShown works out the current resource from it.
const char* const s_apszSuffix[CGameAnimationType9000::NUM_RESOURCES] = {"G1", "G2", "G3"};

const CGameAnimationType9000::Member s_aOgre[] = {
    {0x000, "MOGR", {-24, -18, 24, 18}, 6, 8, 5, 0, 0, "FAL_03B", TRUE},
};

} // namespace


CGameAnimationType9000::CGameAnimationType9000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType9000(nId, pColorRangeValues, nDirection, FindMember(s_aOgre, 1, nId), Layout::Eight)
{
}

// Compares the id's third hex digit in place, without shifting: 0x9000 & 0x0F00 is 0x000 and finds
// "MOGR". No match is reported and answers null.
const CGameAnimationType9000::Member* CGameAnimationType9000::FindMember(const Member* pTable, int nRows, WORD nId)
{
    for (int i = 0; i < nRows; ++i)
        if (pTable[i].nMember == (nId & 0x0F00))
            return &pTable[i];
    ReportBadValue("animation member");
    return nullptr;
}

CGameAnimationType9000::CGameAnimationType9000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection,
                                               const Member* pMember, Layout layout)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    if (pMember != nullptr) {
        const Member& m = *pMember;
        m_resRef = m.pszPrefix;
        m_boundingBox = m.box;
        m_moveScaleDefault = m_moveScale = m.nMoveScale;
        m_footstepInterval = m.nFootstepInterval;
        m_personalSpace = m.nPersonalSpace;
        // Zero in the row keeps the blood colour set by the base class; the gore value works the
        // same way.
        if (m.nBlood != 0)
            m_bloodColor = m.nBlood;
        if (m.nGore != 0)
            m_goreColor = m.nGore;
        m_fallSound = m.pszFallSound;
        m_falseColor = m.bFalseColor;
    }
    for (int r = 0; r < NUM_RESOURCES; ++r) {
        // For "MOGR" this names "MOGRG1" to "MOGRG3", and "MOGRG1E" to "MOGRG3E" for the east
        // copies.
        SetCellResRef(m_aCells[r], m_resRef + s_apszSuffix[r]);
        if (!m_bSpriteMirror)
            SetCellResRef(m_aCellsEast[r], m_resRef + s_apszSuffix[r] + "E");
    }
    UseBodyCells(&m_aCells[G1], m_bSpriteMirror ? nullptr : &m_aCellsEast[G1], layout, Mirroring::BySetting);
    for (int r = 0; r < NUM_RESOURCES; ++r) {
        // Plain cells take the even slots and east copies the odd ones, so G3 (2) fills slots 4
        // and 5. With mirroring on, the odd slots are null.
        m_apColorCells[2 * r] = &m_aCells[r];
        m_apColorCells[2 * r + 1] = m_bSpriteMirror ? nullptr : &m_aCellsEast[r];
    }
    m_mainVidCell = &m_aCells[G1];
    m_eastVidCell = &m_aCellsEast[G1];
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    m_currentSequenceGroup = 1;
    if (m_bSpriteMirror)
        RemoveShadow();
    m_maxUnmirroredDirection = 9;
    SetDirection(nDirection);
}

int CGameAnimationType9000::ResourceShown() const
{
    // The pointer difference is the array index, which equals G1, G2 or G3.
    return (int)(m_mainVidCell - m_aCells);
}

WORD CGameAnimationType9000::ApplyStep(const Step& step)
{
    // Compared before the members below change; afterwards group and resource would match the step
    // every time and no start would be random.
    const BOOL bRandom =
        step.bRandom && (m_currentSequenceGroup != step.nGroup || ResourceShown() != step.nResource);
    m_mainVidCell = &m_aCells[step.nResource];
    m_eastVidCell = &m_aCellsEast[step.nResource];
    SetBodyCellPair(m_mainVidCell, m_bSpriteMirror ? nullptr : m_eastVidCell);
    m_currentSequenceGroup = step.nGroup;
    // The call is virtual, and CGameAnimationTypeA000's version reads the group and ResourceShown,
    // so both must already hold the new step.
    SetDirection(m_currentDirection);
    StartFrame(bRandom, step.nResult == SEQ_AWAKE);
    return step.nResult;
}

WORD CGameAnimationType9000::SetSequence(WORD nSequence)
{
    Step step{};
    switch (nSequence) {
    case SEQ_CAST: step = {G3, 0, FALSE, nSequence}; break;
    case SEQ_DAMAGE: step = {G3, 1, FALSE, nSequence}; break;
    // The three share one group; only SEQ_AWAKE passes TRUE as StartFrame's second argument.
    case SEQ_AWAKE:
    case SEQ_DIE:
    case SEQ_SLEEP: step = {G3, 2, FALSE, nSequence}; break;
    case SEQ_TWITCH: step = {G3, 3, FALSE, nSequence}; break;
    case SEQ_TURN: step = {G1, 0, TRUE, nSequence}; break;
    case SEQ_CONJURE:
    case SEQ_READY: step = {G1, 1, TRUE, nSequence}; break;
    // There is no shooting group, so these show the ready stance and answer SEQ_READY.
    case SEQ_SHOOT:
    case SEQ_STATE_ON:
    case SEQ_STATE_OFF: step = {G1, 1, TRUE, SEQ_READY}; break;
    case SEQ_WALK: step = {G1, 2, FALSE, nSequence}; break;
    case SEQ_SLASH:
    case SEQ_JAB: step = {G2, 0, FALSE, SEQ_ATTACK}; break;
    case SEQ_BACKSLASH: step = {G2, 1, FALSE, SEQ_ATTACK}; break;
    default:
        ReportBadValue("sequence id");
        // An unknown id keeps the present cell and group, refreshes the direction and is answered
        // unchanged.
        SetDirection(m_currentDirection);
        return nSequence;
    }
    return ApplyStep(step);
}
