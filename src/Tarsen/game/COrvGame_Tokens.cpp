// Party-member queries for the scripts' object selectors, and the dialogue tokens that name
// the character who speaks for the party. Members are read shared, for a bounded time each.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD TOKENS_STATE_DEAD = 0x800;
// Stands for a race with no row in TOKENS_RACES. TokensText answers it with an empty string and
// asks the talk table nothing.
constexpr DWORD TOKENS_NO_TEXT = (DWORD)-1;
constexpr DWORD TOKENS_SURFACE = 25688;
constexpr DWORD TOKENS_UNDERDARK = 25689;
constexpr BYTE TOKENS_GENDER_FEMALE = 2;

// Levels of the classes whose sum breaks level ties: 1, 5, 7 and 8 (class mask 0xD1).
LONG TokensTieLevels(const CGameSprite& sprite)
{
    return sprite.m_derivedStats.GetClassLevel(1) + sprite.m_derivedStats.GetClassLevel(5) +
           sprite.m_derivedStats.GetClassLevel(7) + sprite.m_derivedStats.GetClassLevel(8);
}

// One race's text and the subraces that live below the surface.
struct CTokensRace {
    BYTE nRace;
    DWORD nText;
    // A subrace of this race that counts as living below. 0 fills an unused slot and matches
    // nobody, because SetCharacterTokens rules out subrace 0 before it compares.
    BYTE nUnderdark1;
    BYTE nUnderdark2;
};
constexpr CTokensRace TOKENS_RACES[] = {
    {1, 7193, 0, 0}, {2, 7194, 1, 0}, {3, 7197, 0, 0}, {4, 7182, 1, 2}, {5, 7195, 0, 0}, {6, 7196, 1, 0}, {7, 22, 0, 0},
};

struct CTokensWord {
    const char* pszToken;
    // Used for gender 2. Any other gender value, not just 1, takes nOther.
    DWORD nFemale;
    DWORD nOther;
};
constexpr CTokensWord TOKENS_WORDS[] = {
    {"PROTAGONIST_SIRMAAM", 27475, 27473},   {"PROTAGONIST_GIRLBOY", 27476, 27477},
    {"PROTAGONIST_BROTHERSISTER", 27479, 27478}, {"PROTAGONIST_LADYLORD", 27480, 27481},
    {"PROTAGONIST_MALEFEMALE", 27483, 27482}, {"PROTAGONIST_HESHE", 27485, 27484},
    {"PROTAGONIST_HISHER", 27487, 27486},    {"PROTAGONIST_HIMHER", 27487, 27488},
    {"PROTAGONIST_MANWOMAN", 27490, 27489},
};

// Empty for TOKENS_NO_TEXT and for a failed fetch, so a token set from the result loses its
// previous speaker's text instead of keeping it.
CString TokensText(CTlkTable& tlk, DWORD nStrRef)
{
    CTlkString text;
    if (nStrRef == TOKENS_NO_TEXT || !tlk.Fetch(nStrRef, text))
        return CString();
    return text.m_sText;
}

} // namespace

// Returns the id of the living member that fits best, or -1 when none qualifies. The criteria are
// 1 lowest level, 2 highest level, 3 most damage taken, 4 least damage taken, 5 highest level
// among gender 1, 6 highest armor class value, 7 lowest armor class value.
LONG COrvGame::FindPartyMemberBy(int nCriterion)
{
    if (nCriterion < 1 || nCriterion > 7)
        return -1;
    // The value a member must strictly beat, indexed by criterion; slot 0 is unused. The start
    // also acts as a threshold: criterion 3 starts at 0, so an unhurt party gives -1, and
    // criterion 7 starts at 20, so a member with armor class 20 is not picked.
    static const LONG aStart[8] = {0, 0x7FFF, 0, 0, 0x7FFF, 0, -20, 20};
    LONG nBest = -1;
    LONG nBestValue = aStart[nCriterion];
    LONG nBestTie = 0;
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        // A member that cannot be had within the wait is left out of the comparison. Nothing was
        // acquired then, so the continue skips FreeShare.
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
            CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        if (pSprite != nullptr && (pSprite->m_derivedStateFlags & TOKENS_STATE_DEAD) == 0) {
            const LONG nLevel = pSprite->m_derivedStats.GetCharacterLevel();
            const LONG nTie = TokensTieLevels(*pSprite);
            // Negative while hit points stand above the maximum: 35 of 30 gives -5, which
            // criterion 4 ranks ahead of an unhurt member's 0.
            const LONG nDamage = (LONG)pSprite->m_nMaxHitPoints - (LONG)pSprite->m_nHitPoints;
            const LONG nArmor = pSprite->m_nArmorClass;
            BOOL bBetter = FALSE;
            LONG nValue = 0;
            switch (nCriterion) {
            case 1:
                nValue = nLevel;
                // On equal levels the smaller tie sum wins: with level 5 and sum 3 held, a later
                // level 5 with sum 2 takes over. If the sums are equal too, the earlier party slot
                // stays.
                bBetter = nValue < nBestValue || (nBest != -1 && nValue == nBestValue && nTie < nBestTie);
                break;
            case 2:
            case 5:
                nValue = nLevel;
                // Criterion 5 differs from 2 just by the gender test. The nBest check keeps the
                // tie rule out until a member is held; without it, a level 0 member with a
                // positive tie sum would win against the start values.
                bBetter = (nCriterion == 2 || pSprite->GetAIType().m_nGender == 1) &&
                          (nValue > nBestValue || (nBest != -1 && nValue == nBestValue && nTie > nBestTie));
                break;
            case 3:
                nValue = nDamage;
                bBetter = nValue > nBestValue;
                break;
            case 4:
                nValue = nDamage;
                bBetter = nValue < nBestValue;
                break;
            case 6:
                nValue = nArmor;
                bBetter = nValue > nBestValue;
                break;
            // The range check at the top leaves 7 as the one value that arrives here.
            default:
                nValue = nArmor;
                bBetter = nValue < nBestValue;
                break;
            }
            if (bBetter) {
                nBest = nId;
                nBestValue = nValue;
                nBestTie = nTie;
            }
        }
        // Stands outside the sprite test, so dead members and objects that are not sprites are
        // released too. The id was copied out, so the result does not depend on the share.
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return nBest;
}

// Fills the talk table's tokens from the creature's name, race, subrace and gender. An id of -1,
// an object that cannot be had or one that is not a sprite leaves the tokens and m_nTokenOwnerId
// as they were.
void COrvGame::SetCharacterTokens(LONG nObjectId)
{
    // A chosen speaker of the world screen would take the given creature's place, but no rule
    // says what chooses one, so the world screen keeps none and the given creature speaks.
    if (nObjectId == -1 || g_pTarsenSarnic == nullptr)
        return;
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) !=
        CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
        const CString sName = pSprite->GetName();
        // A nameless creature leaves the earlier CHARNAME in place, while the race and gender
        // tokens below are still replaced.
        if (!sName.IsEmpty())
            tlk.SetToken("CHARNAME", sName);
        const CAIObjectType& typeAI = pSprite->GetAIType();
        DWORD nRaceText = TOKENS_NO_TEXT;
        BOOL bUnderdark = FALSE;
        // Race numbers are unique in the table, so at most one row applies. Race 4 with subrace 2
        // gives text 7182 and the underdark text; race 3 with subrace 1 gives 7197 and the surface
        // text. An unlisted race gets an empty race token and the surface text.
        for (const CTokensRace& race : TOKENS_RACES) {
            if (race.nRace != typeAI.m_nRace)
                continue;
            nRaceText = race.nText;
            bUnderdark = typeAI.m_nSubRace != 0 &&
                         (typeAI.m_nSubRace == race.nUnderdark1 || typeAI.m_nSubRace == race.nUnderdark2);
        }
        tlk.SetToken("PROTAGONIST_RACE", TokensText(tlk, nRaceText));
        tlk.SetToken("SURFACE_UNDERDARK", TokensText(tlk, bUnderdark ? TOKENS_UNDERDARK : TOKENS_SURFACE));
        const BOOL bFemale = typeAI.m_nGender == TOKENS_GENDER_FEMALE;
        for (const CTokensWord& word : TOKENS_WORDS)
            tlk.SetToken(word.pszToken, TokensText(tlk, bFemale ? word.nFemale : word.nOther));
        m_nTokenOwnerId = nObjectId;
    }
    m_cObjectArray.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}
