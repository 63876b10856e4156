// The sheet's skills page and statistics page, under the caller's shared access to the shown
// creature. The party's kill totals take each other member shared in turn and release it
// before the next; a member the object table refuses is left out of the totals.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"

namespace {

void StatisticsHeading(CUIControlTextDisplay* pText, DWORD nStrref)
{
    // The fetched text goes in as an argument and not as the format, so a percent sign in it is
    // printed as it stands.
    DisplayTextFormatColor(pText, CSCREENCHARACTER_HEADING_COLOR, "%s", FetchString(nStrref).GetString());
}

void StatisticsLine(CUIControlTextDisplay* pText, DWORD nStrref, const CString& sValue)
{
    DisplayTextFormat(pText, "%s: %s", FetchString(nStrref).GetString(), sValue.GetString());
}

// A share of the party's total in whole percent, unsigned and rounded down; 0 with no total.
DWORD StatisticsShare(DWORD nOwn, DWORD nTotal)
{
    // Widened to 64 bits before the multiplication, since a figure above 42949672 times 100 would
    // overflow 32 bits. One of three equal shares gives 33, so the members' shares may add up to
    // less than 100.
    return nTotal == 0 ? 0 : (DWORD)(((uint64_t)nOwn * 100) / nTotal);
}

} // namespace

void CScreenCharacter::GetPartyKillTotals(DWORD& nChapterXP, DWORD& nChapterKills, DWORD& nGameXP, DWORD& nGameKills)
{
    // Cleared before the early return, so the caller gets defined totals even without a game;
    // StatisticsShare then answers 0.
    nChapterXP = nChapterKills = nGameXP = nGameKills = 0;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return;
    for (int n = 0; n < pGame->m_nCharacters && n < CORVGAME_MAXCHARACTERS; ++n) {
        const LONG nId = pGame->m_aCharacterIds[n];
        CGameObject* pObject = nullptr;
        // An empty slot is -1 and a refused member was never shared, so both are skipped without a
        // release.
        if (nId == -1 || pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
            continue;
        // The cast and the kill figures hold for creatures alone, but the share was granted
        // whatever the type, so it is given back below, outside this test.
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            const CGameStatsSprite& stats = static_cast<CGameSprite*>(pObject)->m_cStats;
            nChapterXP += stats.m_chapterKillsXPValue;
            nChapterKills += stats.m_chapterKillsNumber;
            nGameXP += stats.m_gameKillsXPValue;
            nGameKills += stats.m_gameKillsNumber;
        }
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

void CScreenCharacter::UpdateSkillsPage(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    if (pText == nullptr)
        return;
    StatisticsHeading(pText, 11983);
    sprite.AddSkillsText(pText);
    DisplayTextFormat(pText, "%s", "");
    StatisticsHeading(pText, 36361);
    sprite.AddFeatsText(pText);
}

void CScreenCharacter::UpdateStatisticsPage(CUIControlTextDisplay* pText, CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pText == nullptr || pGame == nullptr)
        return;
    DWORD nPartyChapterXP = 0, nPartyChapterKills = 0, nPartyGameXP = 0, nPartyGameKills = 0;
    GetPartyKillTotals(nPartyChapterXP, nPartyChapterKills, nPartyGameXP, nPartyGameKills);
    const CGameStatsSprite& stats = sprite.m_cStats;

    StatisticsHeading(pText, 40320);
    CResRef favourite;
    CString sValue;
    // With no favourite spell sValue stays empty and the line shows its caption alone. A spell
    // whose file can't be loaded shows a fixed text, and only a loaded one is released.
    stats.GetFavouriteSpell(favourite);
    if (favourite.IsValid()) {
        CSpell spell(favourite);
        if (spell.Demand()) {
            sValue = FetchString(spell.GetNameRef());
            spell.Release();
        } else {
            sValue = "Bad spell resref";
        }
    }
    StatisticsLine(pText, 11949, sValue);

    // Emptied so that the spell's name doesn't show up as the weapon when there is no valid
    // favourite weapon.
    sValue.Empty();
    stats.GetFavouriteWeapon(favourite);
    if (favourite.IsValid()) {
        CItem weapon(favourite, 0, 0, 0, 0, CITEM_IDENTIFIED);
        if (weapon.Demand()) {
            const WORD nType = weapon.GetItemType();
            // WEAPONNAME is set before the sentence is fetched, so that a sentence using the token
            // gets this weapon's name.
            if (g_pTarsenSarnic != nullptr)
                g_pTarsenSarnic->m_tlkTable.SetToken("WEAPONNAME", FetchString(weapon.GetNameRef()));
            // The sentence depends on the item type; types other than 5, 14 and 31 keep this one.
            DWORD nText = 10479;
            if (nType == 5)
                nText = 10476;
            else if (nType == 14)
                nText = 10478;
            else if (nType == 31)
                nText = 10477;
            sValue = FetchString(nText);
            weapon.Release();
        }
    }
    StatisticsLine(pText, 11950, sValue);
    DisplayTextFormat(pText, "%s", "");

    StatisticsHeading(pText, 40322);
    DWORD nStrongest = (DWORD)-1;
    stats.GetStrongestKill(nStrongest);
    StatisticsLine(pText, 11947, FetchString(nStrongest));
    DWORD nTicks = 0;
    stats.GetTime(nTicks);
    pGame->m_worldTime.SetTimeTokens(nTicks, 16043, sValue);
    StatisticsLine(pText, 11948, sValue);
    DisplayTextFormat(pText, "%s: %u", FetchString(11953).GetString(), (unsigned)stats.m_gameKillsXPValue);
    DisplayTextFormat(pText, "%s: %u", FetchString(11954).GetString(), (unsigned)stats.m_gameKillsNumber);
    // Both percentages are shares of the party's totals for the whole game, not for the chapter:
    // 300 of 1200 shows as 25%.
    DisplayTextFormat(pText, "%s: %u%%", FetchString(11951).GetString(),
                      (unsigned)StatisticsShare(stats.m_gameKillsXPValue, nPartyGameXP));
    DisplayTextFormat(pText, "%s: %u%%", FetchString(11952).GetString(),
                      (unsigned)StatisticsShare(stats.m_gameKillsNumber, nPartyGameKills));
}
