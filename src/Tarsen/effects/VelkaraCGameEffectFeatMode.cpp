/*
 * Turns the use level chosen for a feat into spell states, anew on each pass. ApplyEffect finds
 * the opcode's row, checks the feat, reads the level and passes the mode's own states and its
 * rival's to LevelledMode (one state a level) or SingleMode (one state in all). Both report
 * changes only on the first application, and both must look at the rival's states before clearing
 * them.
 */
#include "Tarsen/effects/VelkaraCGameEffectFeatMode.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

struct FeatModeRow {
    WORD nOpcode;
    DWORD nFeat;
};

// The switch in ApplyEffect has to follow this table: its default case serves 457, so a row added
// without a case would run as the mode of feat 49.
const FeatModeRow s_aFeatModes[] = {{453, 47}, {454, 19}, {455, 5}, {456, 27}, {457, 49}};

constexpr int FEATMODE_FEEDBACK = 86;
constexpr int FEATMODE_LEVELS = 5;
// Level 3 of feat 47 is state 76 + 2 = 78. The next block starts right behind at 81, so the number
// of levels cannot grow without moving the states.
constexpr DWORD FEATMODE_STATES_47 = 76; // 76-80, one a level
constexpr DWORD FEATMODE_STATES_19 = 81; // 81-85
constexpr DWORD FEATMODE_LINE_47 = 35794;
constexpr DWORD FEATMODE_LINE_19 = 35785;
constexpr DWORD FEATMODE_STATE_5 = 86;
constexpr DWORD FEATMODE_STATE_27 = 87;
constexpr DWORD FEATMODE_STATE_49 = 88;
constexpr DWORD FEATMODE_LINE_5 = 35774;
constexpr DWORD FEATMODE_LINE_27 = 35787;
constexpr DWORD FEATMODE_LINE_49 = 35796;
// Negative so that it can match no state number, which is why the other state is passed as an int
// and cast only after this test.
constexpr int FEATMODE_NO_OTHER = -1;

const FeatModeRow* FindFeatMode(DWORD nOpcode)
{
    for (const FeatModeRow& row : s_aFeatModes)
        if (row.nOpcode == nOpcode)
            return &row;
    return nullptr;
}

} // namespace

BOOL VelkaraCGameEffectFeatMode::HasRow(DWORD nOpcode)
{
    return FindFeatMode(nOpcode) != nullptr;
}

LONG VelkaraCGameEffectFeatMode::ApplyEffect(CGameSprite* pSprite)
{
    const FeatModeRow* pRow = FindFeatMode(m_opcode);
    if (pRow == nullptr || !pSprite->HasFeat(pRow->nFeat))
        return 1;
    const int nLevel = pSprite->GetFeatUseLevel(pRow->nFeat);
    switch (m_opcode) {
    case 453:
        LevelledMode(pSprite, nLevel, FEATMODE_STATES_47, FEATMODE_LINE_47, FEATMODE_STATES_19, FEATMODE_LINE_19);
        break;
    case 454:
        LevelledMode(pSprite, nLevel, FEATMODE_STATES_19, FEATMODE_LINE_19, FEATMODE_STATES_47, FEATMODE_LINE_47);
        break;
    case 455:
        SingleMode(pSprite, nLevel, FEATMODE_STATE_5, FEATMODE_LINE_5, (int)FEATMODE_STATE_27, FEATMODE_LINE_27);
        break;
    case 456:
        SingleMode(pSprite, nLevel, FEATMODE_STATE_27, FEATMODE_LINE_27, (int)FEATMODE_STATE_5, FEATMODE_LINE_5);
        break;
    default: SingleMode(pSprite, nLevel, FEATMODE_STATE_49, FEATMODE_LINE_49, FEATMODE_NO_OTHER, 0); break;
    }
    return 1;
}

// nEnded is 1 for a mode that stops and 0 for one that starts.
void VelkaraCGameEffectFeatMode::Tell(CGameSprite* pSprite, int nEnded, int nLevel, DWORD nStrref)
{
    pSprite->DisplayRollFeedback(FEATMODE_FEEDBACK, nEnded, nLevel, 0, nStrref, 0, 0);
}

// One state of five for the level; the other mode's five go, so only one mode holds.
void VelkaraCGameEffectFeatMode::LevelledMode(CGameSprite* pSprite, int nLevel, DWORD nOwnFirst, DWORD nOwnLine,
                                              DWORD nOtherFirst, DWORD nOtherLine)
{
    BOOL bAny = FALSE;
    // All five states are visited, so after a change from level 2 to 4 the state of level 2 is
    // cleared.
    for (int n = 1; n <= FEATMODE_LEVELS; ++n) {
        if (n == nLevel) {
            SetSpellState(pSprite, nOwnFirst + (DWORD)(n - 1));
            bAny = TRUE;
        }
        else {
            ClearSpellState(pSprite, nOwnFirst + (DWORD)(n - 1));
        }
    }
    // A level outside 1 to 5, such as 6 or -1, matches no state and ends the mode just as 0 does,
    // with its five states already cleared.
    if (nLevel == 0 || !bAny) {
        m_done = TRUE;
        if (m_firstApplication)
            Tell(pSprite, 1, nLevel, nOwnLine);
        return;
    }
    // The rival is checked here because the loop below wipes the evidence; its end is told before
    // this mode's start.
    if (m_firstApplication) {
        BOOL bOther = FALSE;
        for (int n = 0; n < FEATMODE_LEVELS; ++n)
            bOther = bOther || HasSpellState(pSprite, nOtherFirst + (DWORD)n);
        if (bOther)
            Tell(pSprite, 1, 0, nOtherLine);
        Tell(pSprite, 0, nLevel, nOwnLine);
    }
    // Done on every pass, not just the first: with both effects alive, the one applied later in
    // the pass keeps its state.
    for (int n = 0; n < FEATMODE_LEVELS; ++n)
        ClearSpellState(pSprite, nOtherFirst + (DWORD)n);
}

void VelkaraCGameEffectFeatMode::SingleMode(CGameSprite* pSprite, int nLevel, DWORD nOwn, DWORD nOwnLine, int nOther,
                                            DWORD nOtherLine)
{
    // Each level above 0 counts the same here, so the feedback carries 0 as its level.
    if (nLevel <= 0) {
        ClearSpellState(pSprite, nOwn);
        m_done = TRUE;
        if (m_firstApplication)
            Tell(pSprite, 1, 0, nOwnLine);
        return;
    }
    SetSpellState(pSprite, nOwn);
    if (m_firstApplication) {
        if (nOther != FEATMODE_NO_OTHER && HasSpellState(pSprite, (DWORD)nOther))
            Tell(pSprite, 1, 0, nOtherLine);
        Tell(pSprite, 0, 0, nOwnLine);
    }
    // Without the test, -1 would be cast to a huge state number.
    if (nOther != FEATMODE_NO_OTHER)
        ClearSpellState(pSprite, (DWORD)nOther);
}
