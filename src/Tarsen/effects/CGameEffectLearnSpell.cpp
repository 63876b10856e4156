#include "Tarsen/effects/CGameEffectLearnSpell.h"

#include <algorithm>
#include <atomic>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE CLASS_WIZARD = 11;
constexpr DWORD KIT_NO_SCHOOL = 0x4000; // a wizard of no school learns every school alike
constexpr BYTE SCHOOL_STEP = 15;

// The learning chance of the intelligence, an 8-bit value from "INTMOD".
BYTE LearningChance(COrvGame* pGame, LONG nIntelligence)
{
    const C2daTable& table = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_INTMOD);
    return (BYTE)table.GetInt(0, (int)nIntelligence);
}

// The wizard list's level pair of the spell: TRUE and its level when one of the nine levels
// holds it.
BOOL FindWizardLevel(COrvGame* pGame, DWORD nMaster, DWORD* pnLevel)
{
    const int nCaster = COrvGame::GetSpellCasterIndex(CLASS_WIZARD);
    if (nCaster >= CORVGAME_SPELL_CASTERS)
        return FALSE;
    const CSpellLevelTable& table = pGame->m_aCasterSpellLevels[nCaster];
    for (int n = 0; n < CSPELLLIST_MAX_LEVELS; ++n) {
        DWORD nIndex = 0;
        if (table.m_aLevels[n].FindValue(nMaster, &nIndex)) {
            *pnLevel = table.m_aLevels[n].GetPair(nIndex).nLevel;
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

LONG CGameEffectLearnSpell::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return 0;
    const CDerivedStats& stats = pSprite->m_derivedStatsSnapshot;
    BYTE nChance = LearningChance(pGame, stats.m_nINT);
    const int nRoll = std::clamp(SnRandom(100, -(int)stats.m_nLuck), 0, 99);
    CSpell spell(m_resource);
    // A spell the lists know but whose file is missing is learnt as a spell of no school.
    const BOOL bDemanded = spell.Demand();
    DWORD nMaster = 0;
    DWORD nLevel = 0;
    if (!pGame->m_spells.Find(m_resource, &nMaster)) {
        static std::atomic<BOOL> s_bReported{FALSE};
        ReportOnce(s_bReported, "Invalid spell");
        if (bDemanded)
            spell.Release();
        return 0;
    }
    if (!FindWizardLevel(pGame, nMaster, &nLevel) || nLevel == 0) {
        if (bDemanded)
            spell.Release();
        return 0;
    }
    const DWORD dwKit = pSprite->GetKit();
    if ((dwKit & KIT_NO_SCHOOL) == 0) {
        if (pGame->m_cRuleTables.GetMageSchool(dwKit) == (bDemanded ? spell.GetSchool() : 0))
            nChance = (BYTE)(nChance + SCHOOL_STEP);
        else
            nChance = (BYTE)(nChance - SCHOOL_STEP);
    }
    const CGameOptions& options = pGame->m_cOptions;
    const int nModifier = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen()
                              ? options.m_nDifficultyMultiplierCopy
                              : options.m_nDifficultyMultiplier;
    if (nModifier < 0 || (BYTE)nRoll < nChance)
        Learn(pSprite, pGame, spell, nLevel, bDemanded);
    if (bDemanded)
        spell.Release();
    return 1;
}

void CGameEffectLearnSpell::Learn(CGameSprite* pSprite, COrvGame* pGame, CSpell& spell, DWORD nLevel,
                                  BOOL bDemanded)
{
    switch (pGame->GetSpellListType(m_resource)) {
    case 1:
        if (bDemanded && (spell.GetSpellType() == 1 || spell.GetSpellType() == 2))
            pSprite->AddSpell(CLASS_WIZARD, nLevel - 1, m_resource, 0, 0, 0);
        break;
    case 2:
        pSprite->AddInnateSpell(m_resource, 1, 1, 0);
        break;
    case 3:
        pSprite->AddSong(m_resource, 1, 1, 0);
        break;
    case 4:
        pSprite->AddShape(m_resource, 0);
        break;
    default: {
        // A list kind from data that no branch knows: the spell stays unlearnt.
        static std::atomic<BOOL> s_bReported{FALSE};
        ReportOnce(s_bReported, "A learnt spell's list kind is none the game knows; it stays unlearnt");
        break;
    }
    }
}
