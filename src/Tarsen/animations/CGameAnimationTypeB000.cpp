// CGameAnimationTypeB000.cpp — the standing townsfolk and large animals: the member table,
// the sequence groups and the flags of their Render.
#include "Tarsen/animations/CGameAnimationTypeB000.h"

#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Builds the figure for a 0xBxxx id and picks the cycle group it shows. The constructor finds the
// row for the id's third hex digit from the right, copies its traits over the base's defaults,
// loads the art and registers the cells with the base before it applies colours and direction.
// SetSequence later maps a requested sequence to a group of that same body cell, so a change of
// sequence never changes the art.
struct TypeB000Member {
    WORD nMember;         // id & 0x0F00
    LPCSTR apszPrefix[2]; // id & 0xF0 zero, else; null: the first for both
    BOOL bAnimal;         // gore 255, box (-24, -18, 24, 18), personal space 5, no false colour
    LPCSTR pszFallSound;  // null: the base's
    BOOL bChild;
};

const TypeB000Member s_aTypeB000Members[] = {
    {0x000, {"ACOW", nullptr}, TRUE, "FAL_03B", FALSE},  {0x100, {"AHRS", nullptr}, TRUE, "FAL_03B", FALSE},
    {0x200, {"NBEGL", "NPROL"}, FALSE, nullptr, FALSE},  {0x300, {"NBOYL", "NGRLL"}, FALSE, "FAL_01B", TRUE},
    {0x400, {"NFAML", "NFAWL"}, FALSE, nullptr, FALSE},  {0x500, {"NSIML", "NSIWL"}, FALSE, nullptr, FALSE},
    {0x600, {"NNOML", "NNOWL"}, FALSE, nullptr, FALSE},  {0x700, {"NSLVL", nullptr}, FALSE, nullptr, FALSE},
};

} // namespace

CGameAnimationTypeB000::CGameAnimationTypeB000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection)
    : CGameAnimationType(nId)
{
    m_falseColor = TRUE;
    SetOffsetTable(0, 10, -10, 10, -10, 0, -10, -10, 0, -10, 10, -10, 10, 0, 10, 10);
    m_moveScaleDefault = m_moveScale = 0;
    CString sPrefix;
    const TypeB000Member* pMember = nullptr;
    for (const TypeB000Member& m : s_aTypeB000Members)
        if (m.nMember == (nId & 0x0F00))
            pMember = &m;
    if (pMember == nullptr) {
        ReportBadValue("animation member");
    } else {
        const TypeB000Member& m = *pMember;
        // The low byte's high digit selects the second prefix: 0xB200 gives NBEGL and 0xB210 gives
        // NPROL. A row with a null second prefix, such as NSLVL, uses its first for both.
        sPrefix = (nId & 0xF0) != 0 && m.apszPrefix[1] != nullptr ? m.apszPrefix[1] : m.apszPrefix[0];
        if (m.bAnimal) {
            m_goreColor = 255;
            m_boundingBox = RECT{-24, -18, 24, 18};
            m_personalSpace = 5;
            m_falseColor = FALSE;
        }
        if (m.pszFallSound != nullptr)
            m_fallSound = m.pszFallSound;
        m_isChild = m.bChild;
    }
    SetCellResRef(m_bodyCell, sPrefix + "G1");
    if (!m_bSpriteMirror)
        SetCellResRef(m_bodyCellEast, sPrefix + "G1E");
    m_mainVidCell = &m_bodyCell;
    m_eastVidCell = &m_bodyCellEast;
    // A null east cell tells the base there is no separate east art, which matches the load
    // skipped above while mirroring is on.
    UseBodyCells(&m_bodyCell, m_bSpriteMirror ? nullptr : &m_bodyCellEast, Layout::Eight, Mirroring::BySetting);
    // This has to follow the table lookup, since an animal's row switches false colour off.
    if (m_falseColor)
        ApplyFalseColors(pColorRangeValues);
    m_currentSequenceGroup = 0;
    if (m_bSpriteMirror)
        RemoveShadow();
    m_maxUnmirroredDirection = 7;
    SetDirection(nDirection);
}

CString& CGameAnimationTypeB000::GetRangeResRef(CString& sName, BYTE nRangeId)
{
    // The test is on the whole id, so 0xB010 does not match although the table gives it the same
    // art.
    sName = m_id == 0xB000 && (nRangeId & 0xF0) == 0 ? "ACOW" : "";
    return sName;
}

void CGameAnimationTypeB000::ClearColorEffectsAll()
{
    CGameAnimationType::ClearColorEffectsAll();
    if (!m_falseColor)
        return;
    // Slots may be null, as when no east cell was registered.
    for (CVidCell* pCell : m_apColorCells)
        if (pCell != nullptr) {
            pCell->DeleteEffects();
            pCell->m_cColorEffects.m_nRangeMask = 0;
        }
}

WORD CGameAnimationTypeB000::SetSequence(WORD nSequence)
{
    WORD nGroup = 0;
    // A sequence without a standing group keeps the group shown; the direction is applied again
    // and the request is still returned.
    if (!StandingGroup(nSequence, nGroup)) {
        SetDirection(m_currentDirection);
        return nSequence;
    }
    // Groups 0 and 1 start at random only when newly entered, so repeated requests do not make a
    // figure jump. The comparison must come before ShowGroup, while the members still describe the
    // old state.
    const BOOL bRandom = (nGroup == 0 || nGroup == 1) &&
                         (nGroup != m_currentSequenceGroup || m_currentVidCell != m_mainVidCell);
    ShowGroup(nGroup, bRandom, nSequence == SEQ_AWAKE);
    return nSequence;
}
