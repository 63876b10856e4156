// The record screen's rule checks: who may see and change the shown character, whether it has
// earned a level, which level-up steps have anything to offer (with the automatic feats the
// feat step gives first), and the default portrait of its gender.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int RECORD_PERMISSION_VIEW_A = 3;
constexpr int RECORD_PERMISSION_VIEW_B = 6;
constexpr int RECORD_FEATS = 75;
// Classes 1 to 11 fall on columns 3 to 13 and deity indexes 0 to 8 on columns 14 to 22, so the two
// ranges sit side by side.
constexpr int RECORD_FEAT_CLASS_COLUMN = 2;  // + the class
constexpr int RECORD_FEAT_DEITY_COLUMN = 14; // + the deity index
constexpr DWORD RECORD_DEITY_MASK = 0xFF8000;
constexpr int RECORD_SPELL_CHOICES = 30;
constexpr int RECORD_MAX_SPELL_LEVEL = 9;
constexpr BYTE RECORD_CLASS_CLERIC = 3;
constexpr BYTE RECORD_CLASS_BARD = 2;
constexpr BYTE RECORD_CLASS_SORCERER = 10;
constexpr BYTE RECORD_CLASS_RANGER = 8;

BOOL RecordIsMultiplayer()
{
    return CScreenWorld::IsMultiplayerGame();
}

DWORD RecordLocalPlayerId()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load() : 0;
}

// The deity index 0-8 of the kit's deity bit, -1 for none.
int RecordDeityIndex(DWORD dwKit)
{
    // The compare is for equality, so a kit carrying two deity bits matches none and gives -1. A
    // kit of 0x20040 masks to 0x20000, which is 0x8000 << 2: index 2.
    const DWORD dwDeity = dwKit & RECORD_DEITY_MASK;
    for (int n = 0; n < 9; ++n)
        if (dwDeity == (0x8000u << n))
            return n;
    return -1;
}

} // namespace

// Sets m_bMayView and m_bMayChange from who owns the creature. When the creature can't be shared,
// both flags keep their earlier values.
void CScreenCharacter::UpdateViewPermissions()
{
    LONG nId = -1;
    CGameSprite* pSprite = ShareCreature(nId);
    if (pSprite == nullptr)
        return;
    const BOOL bOwned = !RecordIsMultiplayer() || (DWORD)pSprite->m_remotePlayerId == RecordLocalPlayerId();
    m_bMayView = bOwned;
    m_bMayChange = bOwned && pSprite->IsControllable(TRUE);
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // Only viewing is widened here, for the session's host or by permission. m_bMayChange stays
    // tied to ownership, so a character seen this way can't be altered.
    if (!m_bMayView && pApp != nullptr && pApp->cNetwork.GetSessionOpen()) {
        const CGamePermission* pPermissions = Game() != nullptr ? &Game()->m_cPermissions : nullptr;
        m_bMayView = pApp->cNetwork.GetSessionHosting() ||
                     (pPermissions != nullptr && (pPermissions->GetPermission(RECORD_PERMISSION_VIEW_B) ||
                                                  pPermissions->GetPermission(RECORD_PERMISSION_VIEW_A)));
    }
    FreeShareCreature(nId);
}

BOOL CScreenCharacter::CanLevelUp(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (!m_bMayView || pGame == nullptr)
        return FALSE;
    // m_bMayView can be TRUE for another player's character, through hosting or a permission, so
    // ownership is tested again.
    if (RecordIsMultiplayer() && (DWORD)sprite.m_remotePlayerId != RecordLocalPlayerId())
        return FALSE;
    if ((sprite.m_derivedStats.m_generalState & CSCREENCHARACTER_STATE_DEAD) != 0)
        return FALSE;
    // The raise is worked out on a copy and the creature's own stats stay as the yardstick: at
    // level 4 with experience for 5, the copy reads 5 against 4 and the answer is TRUE.
    CDerivedStats copy = sprite.m_derivedStats;
    pGame->m_cRuleTables.UpdateLevelFromXP(sprite.m_typeAI.m_nClass, copy, &sprite);
    return copy.GetCharacterLevel() != sprite.m_derivedStats.GetCharacterLevel();
}

void CScreenCharacter::ApplyAutomaticFeats(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const C2daTable& feats = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_FEATS);
    // The deity's feats come with the first cleric level alone: without the snapshot from before
    // the level-up, or with a cleric level already in it, they are skipped.
    const BOOL bFirstClericLevel = m_currentClassSelection == RECORD_CLASS_CLERIC &&
                                   m_pBeforeLevelUpDerivedStats != nullptr &&
                                   m_pBeforeLevelUpDerivedStats->GetClassLevel(RECORD_CLASS_CLERIC) == 0;
    if (bFirstClericLevel) {
        // A kit without a deity bit reads a column before the deities: the table's default.
        const int nDeity = RecordDeityIndex(sprite.GetKit());
        const int nColumn = nDeity >= 0 ? nDeity + RECORD_FEAT_DEITY_COLUMN : -1;
        for (int nRow = 0; nRow < feats.GetHeight() && nRow < RECORD_FEATS; ++nRow) {
            const LONG v = feats.GetInt(nColumn, nRow);
            if (v > 0)
                sprite.SetFeat((DWORD)nRow, std::max<int>((int)v, sprite.GetFeatValue((DWORD)nRow)));
        }
    }
    for (int nFeat = 0; nFeat < RECORD_FEATS; ++nFeat) {
        const LONG v = feats.GetInt(m_currentClassSelection + RECORD_FEAT_CLASS_COLUMN, nFeat);
        if (v > sprite.GetFeatValue((DWORD)nFeat))
            sprite.SetFeat((DWORD)nFeat, (int)v);
    }
}

// nCaster and nLevel are used as indexes unchecked, so callers must pass a caster below
// CORVGAME_SPELL_CASTERS and a level from 1 up. The result keeps the list's order. A spell the
// creature can't learn is still returned, paired with FALSE, and counts towards nMax, as it takes
// a button too.
std::vector<std::pair<CResRef, BOOL>> CScreenCharacter::ChoosableSpells(COrvGame& game, int nCaster, int nLevel,
                                                                        DWORD dwClassMask, CGameSprite& sprite,
                                                                        int nMax)
{
    std::vector<std::pair<CResRef, BOOL>> aChoices;
    const CResRefLookup& list = game.m_aCasterSpellLevels[nCaster].m_aLevels[nLevel - 1];
    for (DWORD n = 0; n < list.GetCount() && (int)aChoices.size() < nMax; ++n) {
        const DWORD nMaster = list.GetPair(n).nMasterIndex;
        // An entry past the master list, or whose file is missing, is no choice.
        if (nMaster >= game.m_spells.GetCount())
            continue;
        const CResRef spellRef = game.m_spells.GetResRef(nMaster);
        CSpell spell(spellRef);
        if (spellRef.IsEmpty() || !spell.Demand())
            continue;
        const BOOL bLearnable =
            spell.IsUsableBy(&sprite) && !sprite.HasSpell(spellRef, dwClassMask, (DWORD)(nLevel - 1), FALSE);
        spell.Release();
        aChoices.emplace_back(spellRef, bLearnable);
    }
    return aChoices;
}

// Asking moves the state on: m_nSpellLevel is advanced before the first test, so each call resumes
// after the level where the last one stopped, and a second call for the same step would skip a
// level. On TRUE, m_nSpellLevel and m_nSpellsToChoose are what ResetSpellStep works from.
BOOL CScreenCharacter::IsSpellStepNeeded(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr ||
        (m_currentClassSelection != RECORD_CLASS_BARD && m_currentClassSelection != RECORD_CLASS_SORCERER))
        return FALSE;
    const C2daTable& known = pGame->m_cRuleTables.GetTable(m_currentClassSelection == RECORD_CLASS_BARD
                                                                 ? CRuleTables::TABLE_SPLBRDKN
                                                                 : CRuleTables::TABLE_SPLSRCKN);
    const int nLevelNow = sprite.m_derivedStats.GetClassLevel(m_currentClassSelection);
    const int nLevelBefore =
        m_pTempDerivedStats != nullptr ? m_pTempDerivedStats->GetClassLevel(m_currentClassSelection) : nLevelNow;
    const int nCaster = COrvGame::GetSpellCasterIndex(m_currentClassSelection);
    const DWORD dwClassMask = COrvGame::GetClassMask(m_currentClassSelection);
    for (++m_nSpellLevel; m_nSpellLevel <= RECORD_MAX_SPELL_LEVEL; ++m_nSpellLevel) {
        const int nColumn = m_nSpellLevel - 1;
        // Columns are spell levels and rows are class levels, both counted from 0. With 4 known at
        // the new level and 2 at the old one, 2 are to be chosen.
        m_nSpellsToChoose = (int)(known.GetInt(nColumn, nLevelNow - 1) - known.GetInt(nColumn, nLevelBefore - 1));
        if (m_nSpellsToChoose > 0 && nCaster >= 0 && nCaster < CORVGAME_SPELL_CASTERS) {
            int nLearnable = 0;
            for (const auto& choice :
                 ChoosableSpells(*pGame, nCaster, m_nSpellLevel, dwClassMask, sprite, RECORD_SPELL_CHOICES))
                nLearnable += choice.second ? 1 : 0;
            // Cut to what can be learnt, or the player would owe choices that no button offers: 2
            // with 1 learnable gives 1, and with none the search goes on to the next spell level.
            m_nSpellsToChoose = std::min(m_nSpellsToChoose, nLearnable);
        }
        if (m_nSpellsToChoose > 0)
            return TRUE;
    }
    return FALSE;
}

// Two of the answers have side effects: the feat step applies the automatic feats and the spell
// step moves m_nSpellLevel on.
BOOL CScreenCharacter::IsLevelUpStepNeeded(DWORD nPanelId, CGameSprite& sprite)
{
    SN_ASSERT(Game() != nullptr, "pGame != NULL");
    switch (nPanelId) {
    case CSCREENCHARACTER_POPUP_CLASS:
        return TRUE;
    case CSCREENCHARACTER_POPUP_KIT: {
        const BYTE c = m_currentClassSelection;
        return (c == 3 || c == 6 || c == 7 || c == 11) && m_pBeforeLevelUpDerivedStats != nullptr &&
               m_pBeforeLevelUpDerivedStats->GetClassLevel(c) == 0;
    }
    case CSCREENCHARACTER_POPUP_ABILITIES:
        // Every fourth character level gives points: going from 3 to 4 compares 1 with 0 and needs
        // the step, from 4 to 7 compares 1 with 1 and doesn't.
        return m_pTempDerivedStats != nullptr &&
               sprite.m_derivedStats.GetCharacterLevel() / 4 > m_pTempDerivedStats->GetCharacterLevel() / 4;
    case CSCREENCHARACTER_POPUP_SKILLS:
        return m_nLevelSkillPoints > 0;
    case CSCREENCHARACTER_POPUP_FEATS:
        // This runs before the answer, so the feats are given even when m_nLevelFeats is 0 and the
        // step is passed over.
        ApplyAutomaticFeats(sprite);
        return m_nLevelFeats > 0;
    case CSCREENCHARACTER_POPUP_SPELLS:
        return IsSpellStepNeeded(sprite);
    case CSCREENCHARACTER_POPUP_HATED_RACE: {
        if (m_currentClassSelection != RECORD_CLASS_RANGER)
            return FALSE;
        const int nLevel = sprite.m_derivedStats.GetClassLevel(RECORD_CLASS_RANGER);
        const int nHeld = sprite.GetNextHatedRacesSlot();
        // One race is due at level 1 and one more at each fifth level: level 10 gives 10 / 5 + 1 =
        // 3, so with 2 slots taken the step is needed. Full slots end it.
        return nLevel / 5 + 1 - nHeld > 0 && nHeld < CSCREENCHARACTER_HATED_RACE_SLOTS;
    }
    default:
        return FALSE;
    }
}

CString CScreenCharacter::GetDefaultPortraitPrefix(const CGameSprite& sprite) const
{
    // Game-data creatures may be of genders 3 to 5: they take the male table.
    const BYTE nTable = sprite.m_typeAI.m_nGender == 2 ? 2 : 1;
    return CCharacterTables::GetDefaultPortraitPrefixOfGender(nTable, m_nPortraitIndex);
}

int CScreenCharacter::GetHatedRaceTopFromThumb(int nOffset, int nTrack, int nCurrent)
{
    constexpr int nLastTop = CSCREENCHARACTER_NUM_HATEDRACES - 11;
    if (nTrack <= 0)
        return nCurrent;
    // The product is taken in 64 bits so that it can't overflow an int. Half the track gives half
    // of nLastTop, rounded down.
    const int nTop = (int)((int64_t)nOffset * nLastTop / nTrack);
    return std::max(0, std::min(nLastTop, nTop));
}
