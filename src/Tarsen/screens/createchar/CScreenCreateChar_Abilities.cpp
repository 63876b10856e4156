// The creation screen's fourth and fifth steps: the alignment pop-up (3), the ability pop-up
// (4) with its point-buy, roll, store and recall, and the question pop-up (53). The resets and
// updates run under the pop-up machinery's lock and creature hold; the control handlers take
// the creature themselves. Limits come from the rule tables, which are game data: a roll that
// nothing in them can satisfy falls back to the point-buy start instead of looping.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD IDENTITY_DONE = 0;
constexpr DWORD IDENTITY_CANCEL = 1;
constexpr DWORD IDENTITY_ALIGNMENT_HELP = 11;
constexpr DWORD IDENTITY_ALIGNMENT_SCROLLBAR = 12;
constexpr DWORD IDENTITY_ALIGNMENT_HELP_STRREF = 9602;
constexpr DWORD IDENTITY_ABILITY_SCROLLBAR = 28;
constexpr DWORD IDENTITY_ABILITY_HELP = 29;
constexpr DWORD IDENTITY_ABILITY_HELP_STRREF = 17247;
constexpr DWORD IDENTITY_AT_MAXIMUM_STRREF = 14838;
constexpr DWORD IDENTITY_AT_MINIMUM_STRREF = 14840;
constexpr DWORD IDENTITY_POINTS_LABEL = 0x10000002;
constexpr DWORD IDENTITY_SCORE_LABEL = 0x10000003;    // six, strength first
constexpr DWORD IDENTITY_MODIFIER_LABEL = 0x10000024; // six, strength first
constexpr DWORD IDENTITY_QUESTION_TEXT = 2;
constexpr DWORD IDENTITY_QUESTION_YES_STRREF = 13912;
constexpr DWORD IDENTITY_QUESTION_NO_STRREF = 13913;
constexpr DWORD IDENTITY_QUESTION_POINTS_STRREF = 1552;
constexpr DWORD IDENTITY_QUESTION_LEAVE_STRREF = 40275;
constexpr COLORREF IDENTITY_WHITE = 0xFFFFFF;
// A COLORREF keeps red in its low byte and green in the next, so 0xFFFF is yellow, 0xFF below is
// red and 0xFF00 is green.
constexpr COLORREF IDENTITY_POINTS_LEFT_COLOR = 0xFFFF;
constexpr COLORREF IDENTITY_LOW_COLOR = 0xFF;
constexpr COLORREF IDENTITY_HIGH_COLOR = 0xFF00;
// The least total of the six finished scores, racial modifiers included, at which a rolled set
// stands. CanRollAbilities measures the best reachable total against the same number, so both must
// go on using this constant.
constexpr int IDENTITY_ROLL_SUM = 75;
// Three six-sided dice can give no more and no less.
constexpr int IDENTITY_ROLL_LOWEST = 3;
constexpr int IDENTITY_ROLL_HIGHEST = 18;

// Per ability in the screen's order (strength, dexterity, constitution, intelligence, wisdom,
// charisma): the table columns, the byte among the base scores (strength, intelligence,
// wisdom, dexterity, constitution, charisma) and the help text.
struct CAbilityRow {
    LPCSTR pszMin;
    LPCSTR pszMax;
    LPCSTR pszMod;
    DWORD nOffset;
    DWORD nHelpStrref;
};
// The row index also numbers the score and modifier labels, the pairs of step buttons and the
// m_aAbility arrays. Only nOffset leads to the creature's own order: dexterity is index 1 here but
// byte 3 from ABILITIES.
constexpr CAbilityRow s_aIdentityAbilities[6] = {
    {"MIN_STR", "MAX_STR", "MOD_STR", 0, 9582}, {"MIN_DEX", "MAX_DEX", "MOD_DEX", 3, 9584},
    {"MIN_CON", "MAX_CON", "MOD_CON", 4, 9583}, {"MIN_INT", "MAX_INT", "MOD_INT", 1, 9585},
    {"MIN_WIS", "MAX_WIS", "MOD_WIS", 2, 9586}, {"MIN_CHR", "MAX_CHR", "MOD_CHR", 5, 9587},
};

// Option buttons 2-10 of pop-up 3 and their alignments and help texts.
struct CAlignmentRow {
    BYTE nAlignment;
    DWORD nHelpStrref;
};
constexpr DWORD IDENTITY_FIRST_ALIGNMENT = 2;
// Row i belongs to control 2 + i, so moving a row moves its alignment to another button: control 5
// takes row 3, which is 0x12. The nine values differ, so at most one button matches a creature.
constexpr CAlignmentRow s_aIdentityAlignments[9] = {
    {0x11, 9603}, {0x21, 9606}, {0x31, 9609}, {0x12, 9604}, {0x22, 9608},
    {0x32, 9610}, {0x13, 9605}, {0x23, 9607}, {0x33, 9611},
};

// One ability's limits as the tables give them, before any clamping.
struct CAbilityLimits {
    // The race's bounds apply to the value before nModifier is added, the class minimum to the
    // value after it. With a race range of 8 to 17, a modifier of +1 and a class minimum of 12,
    // the raw value must lie in 11 to 17 and the score in 12 to 18.
    LONG nRaceMin;
    LONG nRaceMax;
    LONG nModifier;
    LONG nClassMin;
};

CAbilityLimits ReadLimits(const CRuleTables& rules, const CGameSprite& sprite, int nAbility)
{
    // The index is not checked here: callers must pass 0 to 5.
    const CAbilityRow& row = s_aIdentityAbilities[nAbility];
    const CAIObjectType& type = sprite.m_typeAI;
    const CString sRace = rules.GetRaceString(type.m_nRace, type.m_nSubRace);
    // The class row depends on the best class and the kit, the racial rows on race and subrace.
    // Limits read earlier no longer hold once one of these changes.
    const CString sClass = rules.GetClassString(sprite.m_derivedStats.GetBestClass(), sprite.GetKit());
    CAbilityLimits limits;
    limits.nRaceMin = rules.GetTable(CRuleTables::TABLE_ABRACERQ).GetInt(row.pszMin, sRace);
    limits.nRaceMax = rules.GetTable(CRuleTables::TABLE_ABRACERQ).GetInt(row.pszMax, sRace);
    limits.nModifier = rules.GetTable(CRuleTables::TABLE_ABRACEAD).GetInt(row.pszMod, sRace);
    limits.nClassMin = rules.GetTable(CRuleTables::TABLE_ABCLASRQ).GetInt(row.pszMin, sClass);
    return limits;
}

BYTE ClampByte(int64_t n)
{
    return (BYTE)std::clamp<int64_t>(n, 0, 255);
}

int RollThreeDice()
{
    // Three separate draws keep the weighting of real dice. One draw from 3 to 18 would make a 3
    // as likely as a 10.
    int nSum = 0;
    for (int i = 0; i < 3; ++i)
        nSum += CrtRand() % 6 + 1;
    return nSum;
}

// Three dice thrown until the score fits the limits, drawn in one step: each fitting sum
// weighs as many of the 216 throws as give it. A narrow range (one sum of 216) would
// otherwise cost hundreds of throws a score, and thousands of sets read the tables each time.
// -1 when no sum fits.
int ThrowWithinLimits(const CAbilityLimits& limits)
{
    // Entry 0 counts the throws that give 3, entry 15 those that give 18, and the sixteen entries
    // add up to 216. The bounds below keep the index within the array.
    static constexpr int s_aWays[16] = {1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
    // The class minimum is set for the finished score, so the modifier is taken off to compare it
    // with a raw throw: minimum 12 with modifier +1 needs at least 11. The 64-bit subtraction
    // cannot overflow on extreme table values.
    const int64_t nLow = std::max<int64_t>({IDENTITY_ROLL_LOWEST, limits.nRaceMin, (int64_t)limits.nClassMin - limits.nModifier});
    const int64_t nHigh = std::min<int64_t>(IDENTITY_ROLL_HIGHEST, limits.nRaceMax);
    int nWays = 0;
    for (int64_t n = nLow; n <= nHigh; ++n)
        nWays += s_aWays[n - IDENTITY_ROLL_LOWEST];
    // A low bound above the high one leaves the loop without a pass and the count at zero. Leaving
    // here also keeps the remainder below from dividing by zero.
    if (nWays == 0)
        return -1;
    // The pick falls somewhere in the fitting throws, and each sum then takes its share off it
    // until it drops below zero. For 16 to 18 the shares are 6, 3 and 1: a pick of 7 becomes 1
    // after 16 and -2 after 17, so 17 is drawn.
    int nPick = CrtRand() % nWays;
    for (int64_t n = nLow; n <= nHigh; ++n) {
        nPick -= s_aWays[n - IDENTITY_ROLL_LOWEST];
        if (nPick < 0)
            return (int)n;
    }
    // The pick is smaller than the sum of the shares, so the loop has already returned; this line
    // merely gives the function an end.
    return (int)nHigh;
}

COLORREF ModifierColor(int nScore)
{
    // Scores of 10 and 11 fall between the two tests and stay white; 9 takes the low colour and 12
    // the high one.
    if (nScore < 10)
        return IDENTITY_LOW_COLOR;
    return nScore >= 12 ? IDENTITY_HIGH_COLOR : IDENTITY_WHITE;
}

void SetLabel(CUIPanel* pPanel, DWORD nId, const CString& sText, COLORREF rgb)
{
    // A missing panel, a missing control or one of another type is passed over without a message,
    // so the callers need not test the panel first.
    auto* pLabel = pPanel != nullptr ? dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) : nullptr;
    if (pLabel == nullptr)
        return;
    pLabel->SetForegroundColor(rgb);
    pLabel->SetText(sText);
}

} // namespace

// Alignment (pop-up 3).

void CScreenCreateChar::ResetAlignmentPopup(CGameSprite& sprite)
{
    // Zero is none of the nine values in the alignment table, so the update that follows shows no
    // button as selected.
    sprite.m_typeAI.m_nAlignment = 0;
    SetHelpText(CSCREENCREATECHAR_POPUP_ALIGNMENT, IDENTITY_ALIGNMENT_HELP, IDENTITY_ALIGNMENT_HELP_STRREF);
}

void CScreenCreateChar::UpdateAlignmentPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_ALIGNMENT);
    SetWheelTarget(pPanel, IDENTITY_ALIGNMENT_SCROLLBAR);
    const COrvGame* pGame = Game();
    for (int i = 0; i < 9; ++i) {
        auto* pToggle = pPanel != nullptr
                            ? dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(IDENTITY_FIRST_ALIGNMENT + (DWORD)i))
                            : nullptr;
        if (pToggle == nullptr)
            continue;
        const BYTE nAlignment = s_aIdentityAlignments[i].nAlignment;
        // The selection is read from the creature and not from the button last pressed, so the
        // handler has only to store the alignment and call for an update.
        pToggle->SetSelected(sprite.m_typeAI.m_nAlignment == nAlignment);
        // Without a game there are no rules to ask, and the nine buttons are disabled.
        pToggle->SetEnabled(pGame != nullptr && pGame->m_cRuleTables.IsAlignmentAllowed(sprite.m_typeAI.m_nClass, nAlignment,
                                                                                      sprite.GetKit()) != 0);
    }
    EnableDoneButton(sprite, IDENTITY_DONE);
}

void CScreenCreateChar::OnAlignmentButton(DWORD nControlId)
{
    if (nControlId < IDENTITY_FIRST_ALIGNMENT || nControlId >= IDENTITY_FIRST_ALIGNMENT + 9) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // A null creature means that nothing is held, so the early return has nothing to free. Once it
    // is held, the handler must run through to FreeDenyCreature.
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const CAlignmentRow& row = s_aIdentityAlignments[nControlId - IDENTITY_FIRST_ALIGNMENT];
    pSprite->m_typeAI.m_nAlignment = row.nAlignment;
    SetHelpText(CSCREENCREATECHAR_POPUP_ALIGNMENT, IDENTITY_ALIGNMENT_HELP, row.nHelpStrref);
    // The new alignment must already be stored, since the update reads it back from the creature
    // to light the button.
    UpdatePopup(CSCREENCREATECHAR_POPUP_ALIGNMENT, *pSprite);
    FreeDenyCreature();
}

// Abilities (pop-up 4).

BOOL CScreenCreateChar::SetAbilityScore(CGameSprite& sprite, int nAbility, BOOL bRoll)
{
    SN_ASSERT(nAbility >= 0 && nAbility < 6, "FALSE");
    const COrvGame* pGame = Game();
    // The range is tested again after the assertion, so a bad index is still refused if the
    // assertion lets the call go on.
    if (pGame == nullptr || nAbility < 0 || nAbility >= 6)
        return FALSE;
    // Dice or the configured start supply the raw value; the overload below applies the limits and
    // writes the score.
    return SetAbilityScore(sprite, nAbility, bRoll ? RollThreeDice() : pGame->m_cOptions.m_nDefaultCharGenPoints, bRoll);
}

BOOL CScreenCreateChar::SetAbilityScore(CGameSprite& sprite, int nAbility, int nThrown, BOOL bRoll)
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr || nAbility < 0 || nAbility >= 6)
        return FALSE;
    // The limits are read afresh on each call, so the score and the three arrays filled below
    // match the creature's present race, class and kit.
    const CAbilityLimits limits = ReadLimits(pGame->m_cRuleTables, sprite, nAbility);
    int64_t nRaw = nThrown;
    // The race range is tested on the raw value, the class minimum on the value with the modifier.
    // For a roll this is the whole verdict: the score is still written when it is FALSE, so the
    // caller has to heed the result.
    BOOL bAcceptable = limits.nRaceMin <= nRaw && nRaw <= limits.nRaceMax && nRaw + limits.nModifier >= limits.nClassMin;
    // A point-buy start is moved where a roll would be refused. With a race range of 8 to 17,
    // modifier 0 and class minimum 12, a start of 10 fits the race but misses the class minimum
    // and becomes 12, while a start of 20 becomes 17.
    if (!bRoll && !bAcceptable) {
        if (nRaw < limits.nRaceMin)
            nRaw = limits.nRaceMin;
        else if (nRaw > limits.nRaceMax)
            nRaw = limits.nRaceMax;
        else
            nRaw = (int64_t)limits.nClassMin - limits.nModifier;
        bAcceptable = TRUE;
    }
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + s_aIdentityAbilities[nAbility].nOffset,
                             ClampByte(nRaw + limits.nModifier));
    // Both bounds are kept as finished scores, modifier included, so the step and recall handlers
    // can compare them directly with the creature's bytes.
    m_aAbilityMaximum[nAbility] = ClampByte((int64_t)limits.nRaceMax + limits.nModifier);
    // The stricter of the two minimums counts: race minimum 8 with modifier +1 gives 9, and a
    // class minimum of 12 lifts that to 12.
    int64_t nLowest = (int64_t)limits.nRaceMin + limits.nModifier;
    if (nLowest < limits.nClassMin)
        nLowest = limits.nClassMin;
    // A minimum of 1 or less is stored as 1, so the step buttons cannot take a score down to 0.
    m_aAbilityMinimum[nAbility] = nLowest < 2 ? 1 : ClampByte(nLowest);
    m_aAbilityModifier[nAbility] = (int)std::clamp<LONG>(limits.nModifier, -255, 255);
    return bAcceptable;
}

BOOL CScreenCreateChar::CanRollAbilities(const CGameSprite& sprite) const
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    int64_t nBestSum = 0;
    for (int i = 0; i < 6; ++i) {
        const CAbilityLimits limits = ReadLimits(pGame->m_cRuleTables, sprite, i);
        // The same range as in ThrowWithinLimits, and the two must stay alike: this answer decides
        // whether RollAbilities starts to throw at all.
        const int64_t nLow = std::max<int64_t>({IDENTITY_ROLL_LOWEST, limits.nRaceMin,
                                                (int64_t)limits.nClassMin - limits.nModifier});
        const int64_t nHigh = std::min<int64_t>(IDENTITY_ROLL_HIGHEST, limits.nRaceMax);
        if (nLow > nHigh)
            return FALSE;
        // The best case takes the highest throw for each ability, clamped to a byte as the stored
        // score will be. Six maximums of 12 without modifiers give 72, which misses 75, so no set
        // is tried.
        nBestSum += std::clamp<int64_t>(nHigh + limits.nModifier, 0, 255);
    }
    return nBestSum >= IDENTITY_ROLL_SUM;
}

int CScreenCreateChar::GetAbilitySum(const CGameSprite& sprite) const
{
    int nSum = 0;
    for (const CAbilityRow& row : s_aIdentityAbilities)
        nSum += sprite.m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + row.nOffset);
    return nSum;
}

void CScreenCreateChar::RollAbilities(CGameSprite& sprite)
{
    // A rolled set comes with no points to spend. The player can still gain some by lowering a
    // score, since a step down pays one back.
    m_nAbilityPointsLeft = 0;
    // Tables no roll can satisfy would keep the loops below going for ever; a narrow but
    // reachable range is only slow, and the bounds end that too.
    BOOL bRolled = CanRollAbilities(sprite);
    if (bRolled) {
        bRolled = FALSE;
        // Game() can be used without a test here, because CanRollAbilities returns FALSE when
        // there is none. Nothing in the loop changes race, class or kit, so one reading serves for
        // the throws of every set.
        CAbilityLimits aLimits[6];
        for (int i = 0; i < 6; ++i)
            aLimits[i] = ReadLimits(Game()->m_cRuleTables, sprite, i);
        for (int nSet = 0; nSet < CSCREENCREATECHAR_MAX_ROLL_SETS && !bRolled; ++nSet) {
            BOOL bSet = TRUE;
            for (int i = 0; i < 6 && bSet; ++i) {
                const int nThrown = ThrowWithinLimits(aLimits[i]);
                // SetAbilityScore receives the throw already made and does not roll again; it adds
                // the modifier, stores the score and refreshes the bounds.
                bSet = nThrown >= 0 && SetAbilityScore(sprite, i, nThrown, TRUE);
            }
            // A set that is too low is thrown again as a whole: a total of 74 starts a new set
            // that overwrites the scores, while 75 ends the loop.
            bRolled = bSet && GetAbilitySum(sprite) >= IDENTITY_ROLL_SUM;
        }
    }
    // The last failed set is still in the creature at this point. The reset overwrites it and
    // gives back the pool that was set to zero above.
    if (!bRolled) {
        LogPrintf("Creation screen: no roll fits the ability tables, the point-buy start stands\n");
        ResetAbilityPoints(sprite);
    }
}

void CScreenCreateChar::ResetAbilityPoints(CGameSprite& sprite)
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const int nStart = pGame->m_cOptions.m_nDefaultCharGenPoints;
    // The six starts added here are taken off again in the loop, so the pool itself remains: with
    // a start of 10 and a pool of 30, 90 less 60 leaves 30. A start moved by limits or modifier is
    // still charged as nStart.
    m_nAbilityPointsLeft = pGame->m_cOptions.m_nDefaultCharGenPointsPool + 6 * nStart;
    for (int i = 0; i < 6; ++i) {
        // The call also fills the minimums and maximums that the step, recall and help handlers
        // read, so a reset or a roll has to come before them.
        SetAbilityScore(sprite, i, FALSE);
        m_nAbilityPointsLeft -= nStart;
    }
}

void CScreenCreateChar::ResetAbilitiesPopup(CGameSprite& sprite)
{
    ResetAbilityPoints(sprite);
    SetHelpText(CSCREENCREATECHAR_POPUP_ABILITIES, IDENTITY_ABILITY_HELP, IDENTITY_ABILITY_HELP_STRREF);
}

void CScreenCreateChar::UpdateAbilityPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_ABILITIES);
    SetWheelTarget(pPanel, IDENTITY_ABILITY_SCROLLBAR);
    CString sText;
    sText.Format("%d", m_nAbilityPointsLeft);
    SetLabel(pPanel, IDENTITY_POINTS_LABEL, sText,
             m_nAbilityPointsLeft > 0 ? IDENTITY_POINTS_LEFT_COLOR : IDENTITY_WHITE);
    const COrvGame* pGame = Game();
    for (int i = 0; i < 6; ++i) {
        const int nScore = sprite.m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + s_aIdentityAbilities[i].nOffset);
        sText.Format("%d", nScore);
        SetLabel(pPanel, IDENTITY_SCORE_LABEL + (DWORD)i, sText, IDENTITY_WHITE);
        // The sign is always printed, so a modifier of zero shows as +0. The colour next to it is
        // chosen from the score and not from the modifier.
        sText.Format("%+d", pGame != nullptr ? pGame->m_cRuleTables.GetAbilityModifier(nScore) : 0);
        SetLabel(pPanel, IDENTITY_MODIFIER_LABEL + (DWORD)i, sText, ModifierColor(nScore));
    }
    EnableDoneButton(sprite, IDENTITY_DONE);
}

void CScreenCreateChar::ShowAbilityHelp(int nAbility)
{
    if (nAbility < 0 || nAbility >= 6) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // The tokens are set before the help text is asked for, so that a text naming them finds this
    // ability's bounds and not those of the one shown before.
    if (g_pTarsenSarnic != nullptr) {
        CString sValue;
        sValue.Format("%d", m_aAbilityMinimum[nAbility]);
        g_pTarsenSarnic->m_tlkTable.SetToken("MINIMUM", sValue);
        sValue.Format("%d", m_aAbilityMaximum[nAbility]);
        g_pTarsenSarnic->m_tlkTable.SetToken("MAXIMUM", sValue);
    }
    SetHelpText(CSCREENCREATECHAR_POPUP_ABILITIES, IDENTITY_ABILITY_HELP, s_aIdentityAbilities[nAbility].nHelpStrref);
}

void CScreenCreateChar::OnAbilityStep(DWORD nControlId)
{
    if (nControlId < CSCREENCREATECHAR_FIRST_ABILITY_STEP || nControlId > CSCREENCREATECHAR_LAST_ABILITY_STEP) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    // Two neighbouring control ids share an ability: the first id plus 4 or plus 5 gives 2,
    // constitution. The parity of the id itself then picks the direction, even up and odd down.
    const int nAbility = (int)(nControlId - CSCREENCREATECHAR_FIRST_ABILITY_STEP) / 2;
    const DWORD nAt = CCreatureFileBaseStats::ABILITIES + s_aIdentityAbilities[nAbility].nOffset;
    const BYTE nScore = pSprite->m_baseStats.U8(nAt);
    if (nControlId % 2 == 0) {
        // With no points left the press does nothing, not even change the help text; the text for
        // the maximum appears only while points remain.
        if (m_nAbilityPointsLeft > 0) {
            if (nScore < m_aAbilityMaximum[nAbility]) {
                // The score is below a maximum of at most 255, so adding one cannot wrap the byte.
                // A step costs one point whatever the score.
                pSprite->m_baseStats.SetU8(nAt, (BYTE)(nScore + 1));
                --m_nAbilityPointsLeft;
                UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *pSprite);
            } else {
                SetHelpText(CSCREENCREATECHAR_POPUP_ABILITIES, IDENTITY_ABILITY_HELP, IDENTITY_AT_MAXIMUM_STRREF);
            }
        }
    } else if (nScore > m_aAbilityMinimum[nAbility]) {
        // The minimum is at least 1 and the score lies above it, so the subtraction cannot wrap.
        // The point returns to the pool, which keeps score total and pool in balance.
        pSprite->m_baseStats.SetU8(nAt, (BYTE)(nScore - 1));
        ++m_nAbilityPointsLeft;
        UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *pSprite);
    } else {
        SetHelpText(CSCREENCREATECHAR_POPUP_ABILITIES, IDENTITY_ABILITY_HELP, IDENTITY_AT_MINIMUM_STRREF);
    }
    FreeDenyCreature();
}

void CScreenCreateChar::OnAbilityReroll()
{
    if (CGameSprite* pSprite = DenyCreature()) {
        RollAbilities(*pSprite);
        UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *pSprite);
        FreeDenyCreature();
    }
}

void CScreenCreateChar::OnAbilityReset()
{
    if (CGameSprite* pSprite = DenyCreature()) {
        ResetAbilityPoints(*pSprite);
        UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *pSprite);
        FreeDenyCreature();
    }
}

void CScreenCreateChar::OnAbilityStore()
{
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const CCreatureFileBaseStats& base = pSprite->m_baseStats;
    auto score = [&base](int i) { return base.U8(CCreatureFileBaseStats::ABILITIES + s_aIdentityAbilities[i].nOffset); };
    // The points left are stored with the scores, because a recall must bring back the pool that
    // belongs to them.
    StoreAbilities(score(0), score(1), score(2), score(3), score(4), score(5), m_nAbilityPointsLeft);
    UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *pSprite);
    FreeDenyCreature();
}

void CScreenCreateChar::OnAbilityRecall()
{
    // Six values of 255 together with a negative pool mean that nothing has been stored. The
    // recall then ends before the creature is taken.
    if (std::all_of(std::begin(m_aStoredAbilities), std::end(m_aStoredAbilities), [](BYTE n) { return n == 255; }) &&
        m_nStoredPointsLeft < 0)
        return;
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    CCreatureFileBaseStats& base = pSprite->m_baseStats;
    // The recall works on copies, so the creature keeps its scores until the six values have been
    // checked.
    BYTE aScores[6];
    for (int i = 0; i < 6; ++i)
        aScores[i] = base.U8(CCreatureFileBaseStats::ABILITIES + s_aIdentityAbilities[i].nOffset);
    int nPointsLeft = m_nAbilityPointsLeft;
    RecallStoredAbilities(aScores[0], aScores[1], aScores[2], aScores[3], aScores[4], aScores[5], nPointsLeft);
    // The store outlives the creation: made for another race or class, its scores may lie
    // outside this one's limits, and its pool then does not pay for what they cost here.
    BOOL bWithin = TRUE;
    for (int i = 0; i < 6; ++i) {
        // std::clamp needs a lower bound no higher than the upper one; the inner max keeps that
        // true even where the tables give a minimum above the maximum.
        const BYTE nClamped = std::clamp(aScores[i], m_aAbilityMinimum[i], std::max(m_aAbilityMinimum[i], m_aAbilityMaximum[i]));
        bWithin = bWithin && nClamped == aScores[i];
        aScores[i] = nClamped;
    }
    // One score out of bounds drops the whole set: a stored 18 under a maximum of 17 leads to the
    // point-buy start, not to 17. The stored pool is taken over only together with its scores.
    if (bWithin) {
        for (int i = 0; i < 6; ++i)
            base.SetU8(CCreatureFileBaseStats::ABILITIES + s_aIdentityAbilities[i].nOffset, aScores[i]);
        m_nAbilityPointsLeft = nPointsLeft;
    } else {
        LogPrintf("Creation screen: the stored abilities lie outside this character's limits, the point-buy start stands\n");
        ResetAbilityPoints(*pSprite);
    }
    UpdatePopup(CSCREENCREATECHAR_POPUP_ABILITIES, *pSprite);
    FreeDenyCreature();
}

// Question (pop-up 53).

void CScreenCreateChar::ResetQuestionPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_QUESTION);
    if (pPanel == nullptr)
        return;
    if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(IDENTITY_DONE)))
        pDone->SetText(FetchString(IDENTITY_QUESTION_YES_STRREF));
    if (auto* pCancel = dynamic_cast<CUIControlButton*>(pPanel->GetControl(IDENTITY_CANCEL)))
        pCancel->SetText(FetchString(IDENTITY_QUESTION_NO_STRREF));
    // The reason has to be set before the pop-up is reset, as the text is chosen here. A value
    // other than the points-left one gives the text for leaving.
    SetHelpText(CSCREENCREATECHAR_POPUP_QUESTION, IDENTITY_QUESTION_TEXT,
                m_nQuestionReason == CSCREENCREATECHAR_QUESTION_POINTS_LEFT ? IDENTITY_QUESTION_POINTS_STRREF
                                                                            : IDENTITY_QUESTION_LEAVE_STRREF);
}
