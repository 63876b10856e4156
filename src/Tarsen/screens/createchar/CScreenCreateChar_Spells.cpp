// The creation screen's first-level spells, the end of the sixth step: the spells a wizard or
// sorcerer learns (pop-up 7, with the automatic choice), the wizard's book (16) and the priest
// spells with a cleric's one domain spell (17, two passes). The offered spells come from the game's
// master lists, which are game data: a listed spell that is not in the spell index or whose file
// does not load is skipped with a log line, and a count to choose never exceeds what is offered, so
// every caster can finish. Resets and updates run under the pop-up machinery's lock and creature
// hold; the toggles' clicks and the automatic choice take both.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include <algorithm>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenLearnSpell.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenMemorizePriestSpell.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenMemorizeSpell.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SPELLSTEP_DONE = 0;
constexpr DWORD SPELLSTEP_TITLE = 0x10000000;
constexpr DWORD SPELLSTEP_COUNT = 0x1000001B;
// Toggles have consecutive control ids starting at 2, so toggle n is control 2 + n. The 24 learn
// toggles take ids 2 to 25, just below the scroll bar at 26, and the 12 book toggles take ids 2 to
// 13.
constexpr DWORD SPELLSTEP_FIRST_TOGGLE = 2;
constexpr DWORD SPELLSTEP_LEARN_TOGGLES = 24;
constexpr DWORD SPELLSTEP_BOOK_TOGGLES = 12;
constexpr DWORD SPELLSTEP_SCROLLBAR = 26;
constexpr DWORD SPELLSTEP_HELP = 27;
constexpr DWORD SPELLSTEP_AUTO_PICK = 30;
constexpr DWORD SPELLSTEP_LEVEL_STRREF = 7192;
constexpr DWORD SPELLSTEP_AUTO_PICK_STRREF = 27338;
constexpr DWORD SPELLSTEP_LEARN_TITLE_STRREF = 31614;
constexpr DWORD SPELLSTEP_LEARN_HELP_STRREF = 17250;
constexpr DWORD SPELLSTEP_BOOK_TITLE_STRREF = 17189;
constexpr DWORD SPELLSTEP_BOOK_HELP_STRREF = 17253;
constexpr DWORD SPELLSTEP_PRIEST_TITLE_STRREF = 17224;
constexpr DWORD SPELLSTEP_PRIEST_HELP_STRREF = 17254;
constexpr DWORD SPELLSTEP_DOMAIN_TITLE_STRREF = 39848;
constexpr DWORD SPELLSTEP_DOMAIN_HELP_STRREF = 39852;
// A kit bit with two effects here: a creature that has it starts from 2 spells to learn instead of
// 3, and the automatic choice skips its search for a specialist school spell.
constexpr DWORD SPELLSTEP_NO_SCHOOL = 0x4000;
// Masks the kit down to the bits that select a domain list; the result is 0 when none of them is
// set.
constexpr DWORD SPELLSTEP_DOMAIN_BITS = 0xFF8000;
constexpr BYTE SPELLSTEP_WIZARD = 11;
constexpr COLORREF SPELLSTEP_WHITE = 0xFFFFFF;
// COLORREF stores its bytes as 0x00BBGGRR, so this is full red and full green: yellow, shown while
// choices remain.
constexpr COLORREF SPELLSTEP_COUNT_LEFT = 0xFFFF;
// Never chosen for the player.
constexpr LPCSTR SPELLSTEP_NEVER_AUTO = "spwi402";

// Does nothing when the panel is null or the control is absent or not a label, so callers may pass
// the result of GetPanel unchecked.
void SetSpellLabel(CUIPanel* pPanel, DWORD nId, const CString& sText, COLORREF rgb)
{
    auto* pLabel = pPanel != nullptr ? dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) : nullptr;
    if (pLabel == nullptr)
        return;
    pLabel->SetForegroundColor(rgb);
    pLabel->SetText(sText);
}

// The pop-up resets call this before they set the help text, so a string that uses the "number"
// token is fetched with the current count in place.
void SetSpellNumberToken(int nValue)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CString sValue;
    sValue.Format("%d", nValue);
    g_pTarsenSarnic->m_tlkTable.SetToken("number", sValue);
}

void SetSpellTitle(CUIPanel* pPanel, DWORD nTitleStrref, BYTE nLevel)
{
    CString sTitle;
    sTitle.Format("%s: %s %d", FetchString(nTitleStrref).GetString(), FetchString(SPELLSTEP_LEVEL_STRREF).GetString(),
                  (int)nLevel);
    SetSpellLabel(pPanel, SPELLSTEP_TITLE, sTitle, SPELLSTEP_WHITE);
}

// Casts to the common toggle type, so one loop serves the learn, wizard and priest pop-ups. It
// clears only the selection; the spell a toggle holds and its enabled state are set by
// FillToggles.
void DeselectToggles(CUIPanel* pPanel, DWORD nCount)
{
    for (DWORD n = 0; n < nCount; ++n)
        if (auto* pToggle = pPanel != nullptr
                                ? dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(SPELLSTEP_FIRST_TOGGLE + n))
                                : nullptr)
            pToggle->SetSelected(FALSE);
}

// The spell of master-index entry n, or empty (logged) when the index does not hold it.
CResRef MasterSpell(const COrvGame& game, DWORD nMaster)
{
    // The master lists and the spell index are separate data, so an entry may point past the end
    // of the index. Callers must expect an empty name back.
    if (nMaster >= game.m_spells.GetCount()) {
        LogPrintf("Creation screen: spell %u is not in the spell index, skipped\n", (unsigned)nMaster);
        return CResRef();
    }
    return game.m_spells.GetResRef(nMaster);
}

// Whether the spell's file loads and the creature may use it; a spell whose file is missing is
// logged.
BOOL IsUsableSpell(const CResRef& spellRef, CGameSprite& sprite)
{
    // An empty name comes from MasterSpell, which has already logged it, so it is refused here
    // without a second line.
    if (spellRef.IsEmpty())
        return FALSE;
    CSpell spell(spellRef);
    if (!spell.Demand()) {
        CString sName;
        spellRef.GetResRefStr(sName);
        LogPrintf("Creation screen: spell %s does not load, skipped\n", sName.GetString());
        return FALSE;
    }
    // Compares with exactly 1, so any other result of IsUsableBy counts as not usable. The answer
    // is taken while the file is still held, before Release.
    const BOOL bUsable = spell.IsUsableBy(&sprite) == 1;
    spell.Release();
    return bUsable;
}

// The known first-level spells of a level list, in order, by resource name.
std::vector<CResRef> LevelSpells(const COrvGame& game, const CSpellListLevel* pLevel)
{
    // An index entry that cannot be resolved stays in the result as an empty name instead of being
    // dropped. Position n here therefore matches position n in the level list, which
    // OnMemorizePriestSpellButton depends on when it turns a control id into an entry.
    std::vector<CResRef> aSpells;
    if (pLevel == nullptr)
        return aSpells;
    for (DWORD n = 0; n < pLevel->GetCount(); ++n)
        aSpells.push_back(MasterSpell(game, pLevel->GetAt(n).m_nId));
    return aSpells;
}

// GetMaxSpells returns the base count and writes the bonus through its last argument; the two are
// added, so a base of 1 with a bonus of 1 gives 2. The floor of 0 matters because callers cast the
// result to DWORD, where -1 would become 4294967295.
int MaxSpellsWithBonus(const COrvGame& game, CGameSprite& sprite, BYTE nClass, int nLevel)
{
    int nBonus = 0;
    const int nMax = game.m_cRuleTables.GetMaxSpells(nClass, sprite.GetAIType(), sprite.m_derivedStats, sprite.GetKit(),
                                                     nLevel, nBonus);
    return std::max(0, nMax + nBonus);
}

// Both book resets call this after changing the spell pools and before working out how many spells
// may be prepared.
void RecomputeCaster(CGameSprite& sprite)
{
    sprite.m_bUpdateRequested = 1;
    sprite.RebuildAnimation();
}

// The description of a spell, or -1 when its file does not load.
DWORD SpellDescription(const CResRef& spellRef)
{
    if (spellRef.IsEmpty())
        return (DWORD)-1;
    CSpell spell(spellRef);
    if (!spell.Demand())
        return (DWORD)-1;
    // The description is read before Release, while the spell data is still held; every successful
    // Demand in these helpers is paired with one Release.
    const DWORD nStrref = spell.GetDescriptionRef();
    spell.Release();
    return nStrref;
}

// Returns null for a null panel, a missing control or a control of another toggle type. The click
// handlers rely on this to reject an id that is not one of their own toggles.
template <class TToggle> TToggle* SpellToggle(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<TToggle*>(pPanel->GetControl(nId)) : nullptr;
}

// Fills toggles 2.. with the spells, enabled; the rest empty and disabled.
template <class TToggle> void FillToggles(CUIPanel* pPanel, DWORD nToggles, const std::vector<CResRef>& aSpells)
{
    // Visits every toggle, not just the filled ones, so no spell from an earlier fill stays
    // behind. With 3 spells and 24 toggles, ids 2 to 4 are filled and enabled, and ids 5 to 25 are
    // emptied and disabled. Selection is left alone, since updates run after each click and must
    // keep the player's choices.
    for (DWORD n = 0; n < nToggles; ++n) {
        auto* pToggle = SpellToggle<TToggle>(pPanel, SPELLSTEP_FIRST_TOGGLE + n);
        if (pToggle == nullptr)
            continue;
        const BOOL bFilled = n < aSpells.size();
        pToggle->SetSpell(bFilled ? aSpells[n] : CResRef());
        pToggle->SetEnabled(bFilled);
    }
}

} // namespace

// Looks through the wizard's master list, whatever the creature's own class, for a spell of the
// school the creature specialises in. nLevel counts from 1. Out-of-range levels and a missing game
// give FALSE.
BOOL CScreenCreateChar::HasSchoolSpellAtLevel(int nLevel, const CGameSprite& sprite) const
{
    const COrvGame* pGame = Game();
    const int nCaster = COrvGame::GetSpellCasterIndex(SPELLSTEP_WIZARD);
    if (pGame == nullptr || nLevel < 1 || nLevel > CSPELLLIST_MAX_LEVELS || nCaster < 0 ||
        nCaster >= CORVGAME_SPELL_CASTERS)
        return FALSE;
    const CResRefLookup& list = pGame->m_aCasterSpellLevels[nCaster].m_aLevels[nLevel - 1];
    for (DWORD n = 0; n < list.GetCount(); ++n) {
        const CResRef spellRef = MasterSpell(*pGame, list.GetPair(n).nMasterIndex);
        CSpell spell(spellRef);
        // The empty test comes first so that Demand is not tried on an empty name. Nothing is held
        // when this skips, so no Release is due.
        if (spellRef.IsEmpty() || !spell.Demand())
            continue;
        // The result is kept in a variable so that the spell can be released before the early
        // return.
        const BOOL bSchool = sprite.IsSpecialistSchool(spell.GetSchool());
        spell.Release();
        if (bSchool)
            return TRUE;
    }
    return FALSE;
}

// Callers must have settled m_nSpellChoicesLeft first, because both the number shown and the state
// of the Done button are refreshed here.
void CScreenCreateChar::ShowSpellChoicesLeft(CUIPanel* pPanel, CGameSprite& sprite)
{
    CString sText;
    sText.Format("%d", m_nSpellChoicesLeft);
    SetSpellLabel(pPanel, SPELLSTEP_COUNT, sText, m_nSpellChoicesLeft != 0 ? SPELLSTEP_COUNT_LEFT : SPELLSTEP_WHITE);
    EnableDoneButton(sprite, SPELLSTEP_DONE);
}

// Spells to learn (pop-up 7).

void CScreenCreateChar::ResetLearnSpellsPopup(CGameSprite& sprite)
{
    const COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_LEARN_SPELLS);
    if (pGame == nullptr)
        return;
    // Spell levels count from 1 on this screen while tables and level lists count from 0, hence
    // the "- 1" in the lookups that follow.
    m_nSpellLevel = 1;
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    // The number of spells to learn comes from one of three sources. Class 2 and class 10 each
    // read their own table by spell level and class level, so a first-level creature reads cell
    // (0, 0). Any other class takes the rule below.
    if (sprite.HasClassInMask(COrvGame::GetClassMask(2))) {
        m_nSpellChoicesLeft = (int)pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SPLBRDKN)
                                  .GetInt(m_nSpellLevel - 1, sprite.m_derivedStats.GetClassLevel(2) - 1);
    } else if (nClass == 10) {
        m_nSpellChoicesLeft = (int)pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SPLSRCKN)
                                  .GetInt(m_nSpellLevel - 1, sprite.m_derivedStats.GetClassLevel(10) - 1);
    } else {
        // The maximum that GetMaxSpells returns is ignored on purpose; only the bonus it writes is
        // used. With a bonus of 1, a kit with the no-school bit learns 1 + 2 = 3 spells and any
        // other kit 1 + 3 = 4.
        int nBonus = 0;
        pGame->m_cRuleTables.GetMaxSpells(nClass, sprite.GetAIType(), sprite.m_derivedStats, sprite.GetKit(),
                                          m_nSpellLevel, nBonus);
        m_nSpellChoicesLeft = nBonus + ((sprite.GetKit() & SPELLSTEP_NO_SCHOOL) ? 2 : 3);
    }
    // A negative table value or bonus would otherwise leave a count that never reaches zero by
    // choosing spells.
    m_nSpellChoicesLeft = std::max(m_nSpellChoicesLeft, 0);
    // Everything learned earlier is forgotten, because the count above is the full allowance
    // again. Keeping old spells would let a player who reopens the pop-up learn more than that.
    // The list pointer is null-checked because the class may have none.
    if (CSpellList* pList = sprite.GetSpellList(nClass)) {
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel)
            pList->GetLevel(nLevel).Clear();
        pList->m_nHighestLevel = 0;
    }
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel)
        sprite.m_domainSpells.GetLevel(nLevel).Clear();
    sprite.m_domainSpells.m_nHighestLevel = 0;
    // No spell is known at this point, so no toggle may stay selected.
    DeselectToggles(pPanel, SPELLSTEP_LEARN_TOGGLES);
    if (auto* pAuto =
            pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(SPELLSTEP_AUTO_PICK)) : nullptr)
        pAuto->SetText(FetchString(SPELLSTEP_AUTO_PICK_STRREF));
    SetSpellNumberToken(m_nSpellChoicesLeft);
    SetSpellTitle(pPanel, SPELLSTEP_LEARN_TITLE_STRREF, m_nSpellLevel);
    SetHelpText(CSCREENCREATECHAR_POPUP_LEARN_SPELLS, SPELLSTEP_HELP, SPELLSTEP_LEARN_HELP_STRREF);
}

void CScreenCreateChar::UpdateLearnSpellsPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_LEARN_SPELLS);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, SPELLSTEP_SCROLLBAR);
    // A class without a valid caster index gets an empty offer: all toggles are disabled and the
    // count drops to 0 further down.
    const int nCaster = COrvGame::GetSpellCasterIndex(sprite.m_typeAI.m_nClass);
    std::vector<CResRef> aOffered;
    if (nCaster >= 0 && nCaster < CORVGAME_SPELL_CASTERS) {
        const CResRefLookup& list = pGame->m_aCasterSpellLevels[nCaster].m_aLevels[0];
        // The limit of 24 applies to usable spells, not to list entries, so unusable ones ahead in
        // the list do not cost a usable spell its toggle.
        for (DWORD n = 0; n < list.GetCount() && aOffered.size() < SPELLSTEP_LEARN_TOGGLES; ++n) {
            const CResRef spellRef = MasterSpell(*pGame, list.GetPair(n).nMasterIndex);
            if (IsUsableSpell(spellRef, sprite))
                aOffered.push_back(spellRef);
        }
    }
    FillToggles<CUIControlButtonCharGenLearnSpell>(pPanel, SPELLSTEP_LEARN_TOGGLES, aOffered);
    // A caster offered fewer spells than it may learn can still finish: the count is held to the
    // offered spells it does not know yet.
    const CSpellListLevel* pKnown = sprite.GetSpellListLevel(sprite.m_typeAI.m_nClass, 0);
    int nUnknown = 0;
    for (const CResRef& spellRef : aOffered) {
        // The known list stores index numbers and the offer holds names, so each name is first
        // looked up in the spell index and the number is then searched among the known spells. A
        // spell adds 0 only if both lookups succeed.
        DWORD nMaster = 0, nFound = 0;
        nUnknown +=
            pGame->m_spells.Find(spellRef, &nMaster) && pKnown != nullptr && pKnown->Find(nMaster, &nFound) ? 0 : 1;
    }
    // This can only lower the count. With 3 left to learn, 5 offered and 4 of them known, 1 is
    // unknown and the count becomes 1. When a spell is given back, the count and the unknown total
    // both rise by one, so the limit does not swallow the returned choice.
    m_nSpellChoicesLeft = std::min(m_nSpellChoicesLeft, nUnknown);
    ShowSpellChoicesLeft(pPanel, sprite);
    // Runs after the Done button has been refreshed with the limited count; the automatic choice
    // is on offer only while Done is not yet possible.
    if (auto* pAuto = dynamic_cast<CUIControlButton*>(pPanel->GetControl(SPELLSTEP_AUTO_PICK)))
        pAuto->SetEnabled(!IsPopupDoneEnabled(sprite));
    pPanel->InvalidateRect(nullptr);
}

// Toggles one spell to learn: a selected one is forgotten, an unselected one is learned if a
// choice is left. The help text shows the clicked spell either way, even when learning is refused.
void CScreenCreateChar::OnLearnSpellButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_LEARN_SPELLS);
    auto* pToggle = SpellToggle<CUIControlButtonCharGenLearnSpell>(pPanel, nControlId);
    COrvGame* pGame = Game();
    if (pToggle == nullptr || pGame == nullptr)
        return;
    // From here to FreeDenyCreature the creature is held, so code added in between must not return
    // early without freeing it.
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    const CResRef spellRef = pToggle->GetSpell();
    CSpell spell(spellRef);
    const BOOL bPresent = !spellRef.IsEmpty() && spell.Demand();
    const DWORD nHelp = bPresent ? spell.GetDescriptionRef() : (DWORD)-1;
    // Only classes 2 and 10 store prepared uses along with a learned spell, as many as they can
    // cast at first level. Other classes learn with 0 uses and prepare spells later.
    const DWORD nCopies = nClass == 2 || nClass == 10 ? (DWORD)MaxSpellsWithBonus(*pGame, *pSprite, nClass, 1) : 0;
    // Giving a spell back does not depend on its file loading, so the player can always undo a
    // selection.
    if (pToggle->m_bSelected) {
        pToggle->SetSelected(FALSE);
        ++m_nSpellChoicesLeft;
        pSprite->RemoveSpell(nClass, 0, spellRef, TRUE, 0, 0);
    } else if (m_nSpellChoicesLeft > 0 && bPresent && spell.IsUsableBy(pSprite) == 1 &&
               pSprite->AddSpell(nClass, 0, spellRef, nCopies, nCopies, 0)) {
        // Reached only when AddSpell accepted the spell, which keeps the toggle, the count and the
        // creature's list in step.
        pToggle->SetSelected(TRUE);
        --m_nSpellChoicesLeft;
    }
    if (bPresent)
        spell.Release();
    // The help string id was read earlier, because the spell has been released by now.
    SetHelpText(CSCREENCREATECHAR_POPUP_LEARN_SPELLS, SPELLSTEP_HELP, nHelp);
    // The update works on the held creature, so it has to come before FreeDenyCreature.
    UpdatePopup(CSCREENCREATECHAR_POPUP_LEARN_SPELLS, *pSprite);
    FreeDenyCreature();
}

// Fills the remaining choices in two stages: first a random spell of the specialist's school if
// none is known yet, then the rows of the automatic-choice table in order. Spells the player has
// already picked stay and are not chosen twice.
void CScreenCreateChar::AutoPickSpells()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    m_nSpellLevel = 1;
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    const DWORD dwKit = pSprite->GetKit();
    const DWORD nUses = nClass == 2 || nClass == 10 ? (DWORD)MaxSpellsWithBonus(*pGame, *pSprite, nClass, 1) : 0;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_LEARN_SPELLS);
    CString sPicked;
    // Adds the name to the log text and selects the toggle that shows the spell. A spell learned
    // without a matching toggle is still logged.
    auto selectToggle = [pPanel, &sPicked](const CResRef& spellRef) {
        sPicked += " ";
        sPicked += spellRef.GetResRefBuffer().szName;
        for (DWORD n = 0; n < SPELLSTEP_LEARN_TOGGLES; ++n) {
            auto* pToggle = SpellToggle<CUIControlButtonCharGenLearnSpell>(pPanel, SPELLSTEP_FIRST_TOGGLE + n);
            if (pToggle != nullptr && pToggle->GetSpell() == spellRef) {
                pToggle->SetSelected(TRUE);
                return;
            }
        }
    };
    const CSpellListLevel* pKnown = pSprite->GetSpellListLevel(nClass, 0);
    if (!(dwKit & SPELLSTEP_NO_SCHOOL) && HasSchoolSpellAtLevel(1, *pSprite)) {
        // Looks for a school spell the player picked by hand; if there is one, the candidate list
        // stays empty and the first stage adds nothing.
        BOOL bKnowsSchool = FALSE;
        for (const CResRef& known : LevelSpells(*pGame, pKnown)) {
            CSpell spell(known);
            if (known.IsEmpty() || !spell.Demand())
                continue;
            bKnowsSchool = bKnowsSchool || pSprite->IsSpecialistSchool(spell.GetSchool());
            spell.Release();
        }
        const int nCaster = COrvGame::GetSpellCasterIndex(SPELLSTEP_WIZARD);
        std::vector<CResRef> aCandidates;
        if (!bKnowsSchool && nCaster >= 0 && nCaster < CORVGAME_SPELL_CASTERS) {
            const CResRefLookup& list = pGame->m_aCasterSpellLevels[nCaster].m_aLevels[0];
            for (DWORD n = 0; n < list.GetCount(); ++n) {
                const CResRef spellRef = MasterSpell(*pGame, list.GetPair(n).nMasterIndex);
                CSpell spell(spellRef);
                // The excluded spell is filtered here and again in the table loop below, since
                // either source could list it.
                if (spellRef.IsEmpty() || spellRef == CResRef(SPELLSTEP_NEVER_AUTO) || !spell.Demand())
                    continue;
                if (spell.IsUsableBy(pSprite) == 1 && pSprite->IsSpecialistSchool(spell.GetSchool()))
                    aCandidates.push_back(spellRef);
                spell.Release();
            }
        }
        // Drawn at random, each once, until the creature takes one; a list with none skips it.
        while (!aCandidates.empty()) {
            // The remainder gives a valid position: a random value of 17 with 5 candidates picks
            // number 2. The loop condition guarantees a non-empty list, so there is no division by
            // zero.
            const size_t nAt = (size_t)CrtRand() % aCandidates.size();
            // The name is copied before the erase, which invalidates the element. Erasing each
            // drawn candidate is also what ends the loop if the creature refuses them all.
            const CResRef spellRef = aCandidates[nAt];
            aCandidates.erase(aCandidates.begin() + (std::ptrdiff_t)nAt);
            CSpell spell(spellRef);
            const BOOL bSchool = spell.Demand() && pSprite->IsSpecialistSchool(spell.GetSchool());
            if (!spellRef.IsEmpty())
                spell.Release();
            // Candidates were admitted only if they belonged to the school, so a mismatch here
            // means the data changed between the two loads.
            SN_ASSERT(bSchool, "FALSE");
            if (pSprite->AddSpell(nClass, 0, spellRef, nUses, 0, 0)) {
                --m_nSpellChoicesLeft;
                selectToggle(spellRef);
                break;
            }
        }
    }
    // Row order is the order of preference: the loop walks from row 0 and stops as soon as no
    // choices are left or the rows run out.
    const int nRows = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SPLAUTOP).GetHeight();
    for (int nRow = 0; nRow < nRows && m_nSpellChoicesLeft > 0; ++nRow) {
        CResRef spellRef;
        pGame->m_cRuleTables.GetAutoPickSpell(spellRef, 1, nRow);
        if (spellRef.IsEmpty() || spellRef == CResRef(SPELLSTEP_NEVER_AUTO))
            continue;
        CSpell spell(spellRef);
        if (!spell.Demand())
            continue;
        // A single shared bit between the spell's exclusion flags and the kit is enough to refuse
        // it: flags 0110 with kit 0100 give 0100, which is not zero.
        const BOOL bRefused = (spell.GetExclusionFlags() & dwKit) != 0 || spell.IsUsableBy(pSprite) != 1;
        spell.Release();
        // Skips spells missing from the index and spells already known. Without the second check,
        // a spell the player picked by hand would use up another choice.
        DWORD nMaster = 0, nFound = 0;
        if (bRefused || !pGame->m_spells.Find(spellRef, &nMaster) ||
            (pKnown != nullptr && pKnown->Find(nMaster, &nFound)))
            continue;
        if (pSprite->AddSpell(nClass, 0, spellRef, nUses, 0, 0)) {
            --m_nSpellChoicesLeft;
            selectToggle(spellRef);
        }
    }
    // The log names what the button chose, which the player sees only as toggles.
    LogPrintf("Creation screen: spells picked:%s\n", sPicked.IsEmpty() ? " none" : sPicked.GetString());
    // Refreshes whichever pop-up is on top, which updates the count and buttons after the picks.
    if (CUIPanel* pTop = GetTopPopup())
        UpdatePopup(pTop->m_nID, *pSprite);
    FreeDenyCreature();
}

// The wizard's book (pop-up 16).

void CScreenCreateChar::ResetWizardBookPopup(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_WIZARD_BOOK);
    if (pGame == nullptr)
        return;
    // Classes 2 and 10 cast from a per-level pool, so their pools get a maximum; for other
    // creatures every pool maximum is set to 0. The current pool starts at 0 in both cases.
    const BOOL bPoolCaster = sprite.HasClassInMask(COrvGame::GetClassMask(2) | COrvGame::GetClassMask(10));
    for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            CSpellListLevel& level = sprite.m_spells[nCaster].GetLevel(nLevel);
            level.m_nPoolMax =
                bPoolCaster
                    ? (DWORD)MaxSpellsWithBonus(*pGame, sprite, COrvGame::GetSpellCasterClass(nCaster), (int)nLevel + 1)
                    : 0;
            level.m_nPool = 0;
        }
    }
    RecomputeCaster(sprite);
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    const CSpellListLevel* pKnown = sprite.GetSpellListLevel(nClass, 0);
    // The count is limited by the spells known, so a wizard who may prepare 2 but knows 1 gets a
    // count of 1 and can still finish.
    m_nSpellChoicesLeft =
        std::min(MaxSpellsWithBonus(*pGame, sprite, nClass, 1), pKnown != nullptr ? (int)pKnown->GetCount() : 0);
    SetSpellTitle(pPanel, SPELLSTEP_BOOK_TITLE_STRREF, m_nSpellLevel);
    for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            CSpellListLevel& level = sprite.m_spells[nCaster].GetLevel(nLevel);
            for (DWORD n = 0; n < level.GetCount(); ++n) {
                // The entry is taken by value, so its counts stay valid while Remove changes the
                // level. Passing the entry's own maximum and remaining counts withdraws all its
                // prepared uses, and the choice starts again from none.
                const CSpellListEntry entry = level.GetAt(n);
                level.Remove(entry.m_nId, FALSE, entry.m_nMax, entry.m_nRemaining);
            }
        }
    }
    DeselectToggles(pPanel, SPELLSTEP_BOOK_TOGGLES);
    SetSpellNumberToken(m_nSpellChoicesLeft);
    SetHelpText(CSCREENCREATECHAR_POPUP_WIZARD_BOOK, SPELLSTEP_HELP, SPELLSTEP_BOOK_HELP_STRREF);
}

void CScreenCreateChar::UpdateWizardBookPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_WIZARD_BOOK);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, SPELLSTEP_SCROLLBAR);
    std::vector<CResRef> aOffered;
    // Usability is tested before the spell is added, so unusable known spells take no toggle. The
    // toggles can therefore run ahead of the known list, which OnMemorizeSpellButton allows for.
    for (const CResRef& spellRef : LevelSpells(*pGame, sprite.GetSpellListLevel(sprite.m_typeAI.m_nClass, 0)))
        if (aOffered.size() < SPELLSTEP_BOOK_TOGGLES && IsUsableSpell(spellRef, sprite))
            aOffered.push_back(spellRef);
    FillToggles<CUIControlButtonCharGenMemorizeSpell>(pPanel, SPELLSTEP_BOOK_TOGGLES, aOffered);
    ShowSpellChoicesLeft(pPanel, sprite);
    pPanel->InvalidateRect(nullptr);
}

void CScreenCreateChar::OnMemorizeSpellButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_WIZARD_BOOK);
    auto* pToggle = SpellToggle<CUIControlButtonCharGenMemorizeSpell>(pPanel, nControlId);
    COrvGame* pGame = Game();
    // The id is checked against the first toggle because the subtraction below is unsigned: id 0
    // would wrap to 4294967294.
    if (pToggle == nullptr || pGame == nullptr || nControlId < SPELLSTEP_FIRST_TOGGLE)
        return;
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const CResRef spellRef = pToggle->GetSpell();
    const DWORD nHelp = SpellDescription(spellRef);
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    CSpellList* pList = pSprite->GetSpellList(nClass);
    const CSpellListLevel* pLevel = pSprite->GetSpellListLevel(nClass, 0);
    // The toggles skip spells the creature may not use: the entry is found from the toggle's own
    // position onwards.
    DWORD nEntry = nControlId - SPELLSTEP_FIRST_TOGGLE;
    // Skipped spells only push later ones further along the known list, so an entry is never
    // before its toggle's position. If the known list is A, B, C and A is unusable, B sits on
    // toggle 2; the search starts at entry 0, passes A and stops at entry 1.
    while (pLevel != nullptr && nEntry < pLevel->GetCount() &&
           MasterSpell(*pGame, pLevel->GetAt(nEntry).m_nId) != spellRef)
        ++nEntry;
    if (pList != nullptr && pLevel != nullptr && nEntry < pLevel->GetCount()) {
        const DWORD nId = pLevel->GetAt(nEntry).m_nId;
        if (pToggle->m_bSelected) {
            // Takes back a single prepared use. The flag is FALSE here, whereas the learn pop-up
            // passes TRUE when it makes the creature forget a spell.
            pList->Remove(nId, 0, FALSE, 1, 1);
            ++m_nSpellChoicesLeft;
            pToggle->SetSelected(FALSE);
        } else if (m_nSpellChoicesLeft > 0 && IsUsableSpell(spellRef, *pSprite)) {
            pList->Add(nId, 0, 1, 1, 0);
            --m_nSpellChoicesLeft;
            pToggle->SetSelected(TRUE);
        }
    }
    SetHelpText(CSCREENCREATECHAR_POPUP_WIZARD_BOOK, SPELLSTEP_HELP, nHelp);
    UpdatePopup(CSCREENCREATECHAR_POPUP_WIZARD_BOOK, *pSprite);
    FreeDenyCreature();
}

// Priest and domain spells (pop-up 17, two passes).

void CScreenCreateChar::ResetMemorizePopup(CGameSprite& sprite)
{
    // One panel serves both passes. The same flag picks the reset, the update and, in the click
    // handler, the list that changes, so it must be set before the pop-up is reset.
    if (m_bSecondMemorizeRound)
        ResetDomainSpellPopup(sprite);
    else
        ResetPriestSpellsPopup(sprite);
}

void CScreenCreateChar::UpdateMemorizePopup(CGameSprite& sprite)
{
    if (m_bSecondMemorizeRound)
        UpdateDomainSpellPopup(sprite);
    else
        UpdatePriestSpellsPopup(sprite);
}

void CScreenCreateChar::ResetPriestSpellsPopup(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_MEMORIZE);
    if (pGame == nullptr)
        return;
    // All pools of all casters are zeroed, and the domain pools after them, before the caster is
    // recomputed.
    for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster)
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            sprite.m_spells[nCaster].GetLevel(nLevel).m_nPoolMax = 0;
            sprite.m_spells[nCaster].GetLevel(nLevel).m_nPool = 0;
        }
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        sprite.m_domainSpells.GetLevel(nLevel).m_nPoolMax = 0;
        sprite.m_domainSpells.GetLevel(nLevel).m_nPool = 0;
    }
    RecomputeCaster(sprite);
    SetSpellTitle(pPanel, SPELLSTEP_PRIEST_TITLE_STRREF, m_nSpellLevel);
    // Reopened, the known class spells are built again from nothing.
    for (int nCaster = 0; nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster)
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel)
            sprite.m_spells[nCaster].GetLevel(nLevel).Clear();
    // The divine classes receive their full spell lists rather than learning spells. This must
    // follow the clearing above and come before the known spells are counted, or the count would
    // be 0.
    for (BYTE nDivine : {3, 4, 7, 8})
        sprite.AddAllClassSpells(nDivine);
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    const CSpellListLevel* pKnown = sprite.GetSpellListLevel(nClass, 0);
    // The number to prepare cannot exceed the spells known, so an empty list gives 0 and does not
    // block the step.
    m_nSpellChoicesLeft =
        std::min(MaxSpellsWithBonus(*pGame, sprite, nClass, 1), pKnown != nullptr ? (int)pKnown->GetCount() : 0);
    DeselectToggles(pPanel, SPELLSTEP_BOOK_TOGGLES);
    SetSpellNumberToken(m_nSpellChoicesLeft);
    SetHelpText(CSCREENCREATECHAR_POPUP_MEMORIZE, SPELLSTEP_HELP, SPELLSTEP_PRIEST_HELP_STRREF);
}

void CScreenCreateChar::UpdatePriestSpellsPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_MEMORIZE);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, SPELLSTEP_SCROLLBAR);
    std::vector<CResRef> aKnown = LevelSpells(*pGame, sprite.GetSpellListLevel(sprite.m_typeAI.m_nClass, 0));
    // The size can only shrink to 12, never grow. Entries are not filtered, so toggle n shows
    // entry n of the known list.
    aKnown.resize(std::min<size_t>(aKnown.size(), SPELLSTEP_BOOK_TOGGLES));
    FillToggles<CUIControlButtonCharGenMemorizePriestSpell>(pPanel, SPELLSTEP_BOOK_TOGGLES, aKnown);
    ShowSpellChoicesLeft(pPanel, sprite);
    pPanel->InvalidateRect(nullptr);
}

// Builds the domain pass: the creature's domain list is refilled from the master list of its kit's
// domain, and one spell may be chosen from it.
void CScreenCreateChar::ResetDomainSpellPopup(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_MEMORIZE);
    if (pGame == nullptr)
        return;
    SetSpellTitle(pPanel, SPELLSTEP_DOMAIN_TITLE_STRREF, m_nSpellLevel);
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel)
        sprite.m_domainSpells.GetLevel(nLevel).Clear();
    sprite.m_domainSpells.m_nHighestLevel = 0;
    const DWORD dwDomain = sprite.GetKit() & SPELLSTEP_DOMAIN_BITS;
    // A cleric without a deity bit (an imported creature) has no domain list to offer.
    const int nDomain = dwDomain != 0 ? COrvGame::GetSpellCasterDomainIndex(dwDomain) : CORVGAME_DOMAINS;
    // Without domain bits the index is CORVGAME_DOMAINS, one past the last valid one, so this test
    // fails and the list stays empty.
    if (nDomain >= 0 && nDomain < CORVGAME_DOMAINS) {
        const CResRefLookup& list = pGame->m_aDomainSpellLevels[nDomain].m_aLevels[0];
        for (DWORD n = 0; n < list.GetCount(); ++n) {
            const CResRef spellRef = MasterSpell(*pGame, list.GetPair(n).nMasterIndex);
            // Each spell is added with no uses, which only makes it available; the click handler
            // adds the one prepared use.
            if (!spellRef.IsEmpty())
                sprite.AddDomainSpell(0, spellRef, 0, 0, 0);
        }
    }
    // One domain spell at most, and 0 when the list is empty, so that a cleric with nothing to
    // choose can still finish.
    m_nSpellChoicesLeft = std::min<int>(1, (int)sprite.m_domainSpells.GetLevel(0).GetCount());
    DeselectToggles(pPanel, SPELLSTEP_BOOK_TOGGLES);
    SetSpellNumberToken(1);
    SetHelpText(CSCREENCREATECHAR_POPUP_MEMORIZE, SPELLSTEP_HELP, SPELLSTEP_DOMAIN_HELP_STRREF);
}

void CScreenCreateChar::UpdateDomainSpellPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_MEMORIZE);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, SPELLSTEP_SCROLLBAR);
    // Reads the creature's own domain list, not the master list, so toggle positions match the
    // entries the click handler looks up.
    std::vector<CResRef> aDomain = LevelSpells(*pGame, &sprite.m_domainSpells.GetLevel(0));
    aDomain.resize(std::min<size_t>(aDomain.size(), SPELLSTEP_BOOK_TOGGLES));
    FillToggles<CUIControlButtonCharGenMemorizePriestSpell>(pPanel, SPELLSTEP_BOOK_TOGGLES, aDomain);
    ShowSpellChoicesLeft(pPanel, sprite);
    pPanel->InvalidateRect(nullptr);
}

// Prepares or withdraws one use of the clicked spell, in the class list on the first pass and in
// the domain list on the second.
void CScreenCreateChar::OnMemorizePriestSpellButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_MEMORIZE);
    auto* pToggle = SpellToggle<CUIControlButtonCharGenMemorizePriestSpell>(pPanel, nControlId);
    COrvGame* pGame = Game();
    if (pToggle == nullptr || pGame == nullptr || nControlId < SPELLSTEP_FIRST_TOGGLE)
        return;
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    const BOOL bDomain = m_bSecondMemorizeRound != 0;
    const CSpellListLevel* pLevel =
        bDomain ? &pSprite->m_domainSpells.GetLevel(0) : pSprite->GetSpellListLevel(nClass, 0);
    // The toggle position is the list position, as the priest updates drop nothing: control 5 is
    // entry 3. No search like the wizard's is needed.
    const DWORD nEntry = nControlId - SPELLSTEP_FIRST_TOGGLE;
    if (pLevel != nullptr && nEntry < pLevel->GetCount()) {
        const DWORD nId = pLevel->GetAt(nEntry).m_nId;
        const CResRef spellRef = MasterSpell(*pGame, nId);
        const DWORD nHelp = SpellDescription(spellRef);
        CSpellList* pList = pSprite->GetSpellList(nClass);
        // No usability test here: the priest knows its whole list and may prepare any of it.
        if (pToggle->m_bSelected) {
            // Domain spells go through the creature by name, class spells through the class list
            // by index number; both withdraw one use.
            if (bDomain)
                pSprite->RemoveDomainSpell(0, spellRef, FALSE, 1, 1);
            else if (pList != nullptr)
                pList->Remove(nId, 0, FALSE, 1, 1);
            ++m_nSpellChoicesLeft;
            pToggle->SetSelected(FALSE);
        } else if (m_nSpellChoicesLeft >= 1) {
            if (bDomain)
                pSprite->AddDomainSpell(0, spellRef, 1, 1, 0);
            else if (pList != nullptr)
                pList->Add(nId, 0, 1, 1, 0);
            --m_nSpellChoicesLeft;
            pToggle->SetSelected(TRUE);
        }
        SetHelpText(CSCREENCREATECHAR_POPUP_MEMORIZE, SPELLSTEP_HELP, nHelp);
    }
    // Runs even when no entry matched, so the panel is redrawn from the current state before the
    // creature is freed.
    UpdatePopup(CSCREENCREATECHAR_POPUP_MEMORIZE, *pSprite);
    FreeDenyCreature();
}
