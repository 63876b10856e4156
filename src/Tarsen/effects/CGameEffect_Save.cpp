// Saving throws and spell resistance, and the small feedback, colour and sound steps that many
// effects share. The creature's four d20 bytes are drawn anew at each of its effect checks;
// bit 7 of a byte marks a roll already reported, so the effects of one spell that arrive
// between two draws meet the same roll and print one line. Update thread only.
#include "Tarsen/effects/CGameEffect.h"

#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDeath.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The low seven bits hold the roll itself: 0x8C is a roll of 12 that has already been reported.
constexpr BYTE CGAMEEFFECTSAVE_REPORTED = 0x80;
constexpr BYTE CGAMEEFFECTSAVE_NEVER_RESISTS = 190; // race
// Bits of m_saveType; CheckSave also passes the one that decided to DisplaySaveFeedback as the
// kind of save.
constexpr DWORD CGAMEEFFECTSAVE_FORTITUDE = 4, CGAMEEFFECTSAVE_REFLEX = 8, CGAMEEFFECTSAVE_WILL = 16;
constexpr DWORD CGAMEEFFECTSAVE_STRREF_RESISTED = 19224;
constexpr DWORD CGAMEEFFECTSAVE_STRREF_RESISTANCE_ROLL = 39673;
constexpr DWORD CGAMEEFFECTSAVE_STRREF_HEALED_ONE = 8667;
constexpr DWORD CGAMEEFFECTSAVE_STRREF_HEALED = 8666;
constexpr int CGAMEEFFECTSAVE_FEEDBACK_ROLL = 83;
constexpr int CGAMEEFFECTSAVE_FEEDBACK_IMMUNE = 58;
constexpr int CGAMEEFFECTSAVE_START_LINES = 8; // of the feedback options
// A COLORREF keeps red in its lowest byte, so this is red 215, green 215, blue 190.
constexpr COLORREF CGAMEEFFECTSAVE_TEXT_COLOR = 0xBED7D7;
constexpr int CGAMEEFFECTSAVE_SOUND_CHANNEL = 14;
constexpr BYTE CGAMEEFFECTSAVE_CLASS_MONK = 6, CGAMEEFFECTSAVE_CLASS_PALADIN = 7;

// Gates the start lines only; heal, resistance and save lines do not ask it. It is FALSE without a
// game, so a caller that got TRUE may use the game pointer.
BOOL SaveStartLinesShown()
{
    COrvGame* pGame = Game();
    return pGame != nullptr && (pGame->m_cOptions.m_nEffectTextLevel & CGAMEEFFECTSAVE_START_LINES) != 0 &&
           pGame->m_bInLoadingGame == 0 && pGame->m_bLoadingArea == 0;
}

// A paladin of the party within reach lends its aura against the spell that makes fear.
BOOL SavePaladinNear(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int i = 0; i < pGame->m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = pGame->m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        if (nId == -1 ||
            objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        BOOL bNear = FALSE;
        // The type has to be known before the downcast, since an id yields only a CGameObject.
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
            CGameSprite* pMember = static_cast<CGameSprite*>(pObject);
            const LONG dx = pMember->m_pos.x - pSprite->m_pos.x;
            const LONG dy = pMember->m_pos.y - pSprite->m_pos.y;
            // Distance is compared squared, so no root is needed: an offset of 60 and 80 gives
            // exactly 10000 and still counts. The products are taken in 64 bits because an offset
            // above 46340 would overflow 32 when squared.
            bNear = (pMember->m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) == 0 &&
                    pMember->m_derivedStats.GetClassLevel(CGAMEEFFECTSAVE_CLASS_PALADIN) >= 2 &&
                    (int64_t)dx * dx + (int64_t)dy * dy <= 10000;
        }
        // Released before the result is looked at, so the early return below cannot leave a share
        // held. From here on pMember must not be used.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bNear)
            return TRUE;
    }
    return FALSE;
}

// The trap bonus of a reflex save: only against a trigger region's effect.
int SaveTrapBonus(CGameSprite* pSprite, LONG nSourceId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nSourceId == -1)
        return 0;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pSource = nullptr;
    if (objects.GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) != CGameObjectArray::SUCCESS)
        return 0;
    // Read while the share is held; after FreeShare only this flag is used, not the object.
    const BOOL bTrap = pSource->GetObjectType() == CGameObject::TYPE_TRIGGER;
    objects.FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bTrap ? pGame->m_cRuleTables.GetTrapSaveBonus(pSprite->m_derivedStats) : 0;
}

// Gives an empty string when the resource has no name, which lets the resistance line drop its
// brackets.
CString SaveResourceName(const CResRef& resource)
{
    const DWORD nRef = CGameEffect::GetResourceNameRef(resource);
    return nRef == (DWORD)-1 ? CString() : FetchString(nRef);
}

} // namespace

// Tries the resource as an item first and as a spell second, so an item wins if both exist under
// one name. Returns -1 for an empty resource or when neither loads. Each successful Demand is
// paired with a Release, after the reference has been copied out.
DWORD CGameEffect::GetResourceNameRef(const CResRef& resource)
{
    if (resource == CResRef())
        return (DWORD)-1;
    CItem item(resource, 0, 0, 0, 0, 0);
    if (item.Demand()) {
        const DWORD nRef = item.GetIdentifiedNameRef();
        item.Release();
        return nRef;
    }
    CSpell spell(resource);
    if (spell.Demand()) {
        const DWORD nRef = spell.GetNameRef();
        spell.Release();
        return nRef;
    }
    return (DWORD)-1;
}

// Returns TRUE when the effect takes hold and FALSE when it is stopped. The order matters: fixed
// exceptions come first, then spell resistance, then the save, so a resisted effect never marks or
// reports a save roll. The four bytes are both input and output, as the reported bit is written
// back through the pointers.
BOOL CGameEffect::CheckSave(CGameSprite* pSprite, BYTE* pFortitude, BYTE* pReflex, BYTE* pWill,
                            BYTE* pSpellResistance)
{
    // The bit is stripped before any arithmetic; left in, it would add 128 to a roll that was
    // already reported.
    const int nFortitudeRoll = *pFortitude & ~CGAMEEFFECTSAVE_REPORTED;
    const int nReflexRoll = *pReflex & ~CGAMEEFFECTSAVE_REPORTED;
    const int nWillRoll = *pWill & ~CGAMEEFFECTSAVE_REPORTED;
    const int nResistanceRoll = *pSpellResistance & ~CGAMEEFFECTSAVE_REPORTED;
    const CAIObjectType& type = pSprite->GetAIType();
    if (type.m_nRace == CGAMEEFFECTSAVE_NEVER_RESISTS)
        return TRUE;
    COrvGame* pGame = Game();
    // Once the end game has begun, a creature's effects on itself and opcode 104 pass at once. A
    // forced opcode 13 goes on to the ordinary checks below, and everything else is stopped. The
    // cast is reached only for opcode 13, so effects of that opcode must be CGameEffectDeath
    // objects.
    if (pGame != nullptr && pGame->m_bEndGameStarted) {
        if (pSprite->GetId() == m_sourceId || m_opcode == 104)
            return TRUE;
        if (m_opcode != 13 || !static_cast<CGameEffectDeath*>(this)->m_forced)
            return FALSE;
    }
    if ((m_opcode == 25 || (m_opcode == 142 && m_param2 == 6)) &&
        (pSprite->m_nMirrorImages > 0 || pSprite->m_derivedStats.GetStat(88) > 0))
        return FALSE;

    // Only the low byte counts as the level: 0x10005 is read as 5.
    const LONG nCasterLevel = (LONG)(m_casterLevel & 0xFF);
    // Resistance needs all three conditions: a hostile parent, a dispellable effect and no flag to
    // ignore resistance. It must exceed the sum, so a tie lets the effect through: against roll
    // 12, level 10 and bonus 2, a resistance of 25 stops it and 24 does not.
    if ((m_parentFlags & CGAMEEFFECT_PARENT_HOSTILE) != 0 && (m_flags & CGAMEEFFECT_FLAG_IGNORES_RESISTANCE) == 0 &&
        (m_flags & CGAMEEFFECT_FLAG_DISPELLABLE) != 0) {
        LONG nResistance = (SHORT)pSprite->m_derivedStats.GetStat(18);
        // Integer division drops the fraction, so 25 becomes 12.
        if (m_opcode == 451)
            nResistance /= 2;
        // Taken once, before the bit can be set below, so the roll line and the resisted line
        // follow the same answer.
        const BOOL bReported = (*pSpellResistance & CGAMEEFFECTSAVE_REPORTED) != 0;
        if (!bReported)
            pSprite->DisplayRollFeedback(CGAMEEFFECTSAVE_FEEDBACK_ROLL, nResistance, nResistanceRoll, nCasterLevel,
                                         CGAMEEFFECTSAVE_STRREF_RESISTANCE_ROLL, m_penetrationBonus, 0);
        // The bonus comes from files and peers: summed wide, so no value overflows.
        if (nResistance > (int64_t)nResistanceRoll + nCasterLevel + m_penetrationBonus) {
            // Governs the text alone; the effect is stopped whether or not a line is printed.
            if (!bReported && g_pTarsenSarnic != nullptr) {
                CString sLine = FetchString(CGAMEEFFECTSAVE_STRREF_RESISTED);
                const CString sName = SaveResourceName(m_parentResource);
                if (!sName.IsEmpty())
                    sLine += " (" + sName + ")";
                g_pTarsenSarnic->m_cTarsenMessage.DisplayText(pSprite->GetName(), sLine, pSprite->GetNameColor(),
                                                              CGAMEEFFECTSAVE_TEXT_COLOR, -1, pSprite->GetId(),
                                                              pSprite->GetId());
                *pSpellResistance |= CGAMEEFFECTSAVE_REPORTED;
            }
            return FALSE;
        }
    }
    if (m_saveType == 0)
        return TRUE;
    // With power 4 and a save bonus of 3 the total to reach is 17. The sum is made in 64 bits so
    // that a large bonus cannot overflow it.
    const int64_t nDifficulty = 10 + (int64_t)m_power + m_saveBonus;

    // The last flag set decides; every roll used is marked.
    LONG nTotal = 0;
    // Stands as the deciding roll when m_saveType is set but holds none of the three known bits;
    // nKind then stays 0 and no save line is shown.
    int nRoll = nResistanceRoll;
    int nKind = 0;
    BOOL bNewlyMarked = FALSE;
    // Both nKind and bNewlyMarked describe the latest call only. If fortitude was reported before
    // and will is fresh, the will line is still printed.
    auto useRoll = [&](BYTE* pByte, int nValue, DWORD nFlag) {
        nRoll = nValue;
        nKind = (int)nFlag;
        if ((*pByte & CGAMEEFFECTSAVE_REPORTED) == 0) {
            *pByte |= CGAMEEFFECTSAVE_REPORTED;
            bNewlyMarked = TRUE;
        } else {
            bNewlyMarked = FALSE;
        }
    };
    // Each of the three blocks assigns nTotal instead of adding to it, so a save type of 20 (4 +
    // 16) is settled by will alone, and the fortitude bonuses are lost.
    if ((m_saveType & CGAMEEFFECTSAVE_FORTITUDE) != 0) {
        nTotal = (SHORT)pSprite->m_derivedStats.GetStat(9) + nFortitudeRoll;
        if (m_opcode == 25) {
            if (type.m_nRace == 4)
                nTotal += 2;
            if (pSprite->HasFeat(59))
                nTotal += 2;
            if (pSprite->HasFeat(50))
                nTotal += 4;
        }
        useRoll(pFortitude, nFortitudeRoll, CGAMEEFFECTSAVE_FORTITUDE);
    }
    if ((m_saveType & CGAMEEFFECTSAVE_REFLEX) != 0) {
        nTotal = (SHORT)pSprite->m_derivedStats.GetStat(10) + nReflexRoll + SaveTrapBonus(pSprite, m_sourceId);
        useRoll(pReflex, nReflexRoll, CGAMEEFFECTSAVE_REFLEX);
    }
    if ((m_saveType & CGAMEEFFECTSAVE_WILL) != 0) {
        nTotal = (SHORT)pSprite->m_derivedStats.GetStat(11) + nWillRoll;
        if (type.m_nEnemyAlly <= 30 && m_parentResource == CResRef("SPWI420") && SavePaladinNear(pSprite))
            nTotal += 4;
        if (m_opcode == 24 && type.m_nRace == 5)
            nTotal += 2;
        if (type.m_nRace == 2 && type.m_nSubRace == 1)
            nTotal += 2;
        useRoll(pWill, nWillRoll, CGAMEEFFECTSAVE_WILL);
    }

    // The adjustments from here on apply to whichever save decided. They must follow the three
    // blocks, which would overwrite them.
    if ((pSprite->m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 0x1) != 0)
        nTotal += 5;
    if (type.m_nEnemyAlly != 2 && pGame != nullptr) {
        if (pGame->m_cOptions.m_nDifficultyLevel == 1)
            nTotal -= 4;
        else if (pGame->m_cOptions.m_nDifficultyLevel == 2)
            nTotal -= 2;
    }
    // These bonuses stack: a race 2 creature with three monk levels gets 4 against school 4.
    if ((type.m_nRace == 2 || type.m_nRace == 3) && m_school == 4)
        nTotal += 2;
    if (type.m_nRace == 6 && m_school == 5)
        nTotal += 2;
    if (type.m_nRace == 4 && (m_flags & CGAMEEFFECT_FLAG_IGNORES_RESISTANCE) == 0)
        nTotal += 2;
    if (pSprite->m_derivedStats.GetClassLevel(CGAMEEFFECTSAVE_CLASS_MONK) >= 3 && m_school == 4)
        nTotal += 2;
    // School 0 is ruled out first, so an effect without a school cannot match a kit for which the
    // table also gives 0.
    if (m_school != 0 && pGame != nullptr && m_school == pGame->m_cRuleTables.GetMageSchool(pSprite->m_derivedStats.m_nKit))
        nTotal += 2;

    // A natural 20 saves whatever the total and a natural 1 fails whatever the total; otherwise a
    // tie saves. Against 17, a roll of 12 with 5 in bonuses is enough.
    const BOOL bSaved = nRoll == 20 || (nTotal >= nDifficulty && nRoll != 1);
    // The bonus shown is the total less the roll, 17 - 12 = 5, so it includes every adjustment
    // above.
    if (nKind != 0 && bNewlyMarked)
        pSprite->DisplaySaveFeedback(nKind, bSaved, nRoll, (int)(nTotal - nRoll), SaveResourceName(m_parentResource));
    return !bSaved;
}

// Looks up the line for this opcode, with the opcode in decimal as the row name. A value of -1 in
// the table means the effect has no start line.
void CGameEffect::DisplayFeedback(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    if (!SaveStartLinesShown())
        return;
    CString sRow;
    sRow.Format("%d", (int)m_opcode);
    const LONG nStrref = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_EFFTEXT).GetInt("STRREF", sRow);
    if (nStrref != -1)
        DisplayStringFeedback(pSprite, (DWORD)nStrref);
}

void CGameEffect::DisplayStringFeedback(CGameSprite* pSprite, DWORD nStrref)
{
    // The gate is asked again here, so a caller that comes straight to this method is held to the
    // same options.
    if (!SaveStartLinesShown() || g_pTarsenSarnic == nullptr)
        return;
    // By text, under the creature's own name (it may have one of its own rather than a
    // string), for every machine.
    const CString sText = FetchString(nStrref);
    if (!sText.IsEmpty())
        g_pTarsenSarnic->m_cTarsenMessage.DisplayText(pSprite->GetName(), sText, pSprite->GetNameColor(),
                                                      CGAMEEFFECTSAVE_TEXT_COLOR, -1, pSprite->GetId(),
                                                      pSprite->GetId());
}

// Amounts below 1 print nothing, and exactly 1 has a string of its own.
void CGameEffect::DisplayHealFeedback(CGameSprite* pSprite, LONG nAmount)
{
    if (nAmount < 1 || g_pTarsenSarnic == nullptr)
        return;
    CString sAmount;
    sAmount.Format("%d", (int)nAmount);
    // Has to come before FetchString, since a token set later could not reach the text already
    // copied into sLine.
    g_pTarsenSarnic->m_tlkTable.SetToken("HIT_POINTS", sAmount);
    const CString sLine = FetchString(nAmount == 1 ? CGAMEEFFECTSAVE_STRREF_HEALED_ONE : CGAMEEFFECTSAVE_STRREF_HEALED);
    g_pTarsenSarnic->m_cTarsenMessage.DisplayText(pSprite->GetName(), sLine, pSprite->GetNameColor(),
                                                  CGAMEEFFECTSAVE_TEXT_COLOR, -1, pSprite->GetId(), pSprite->GetId());
}

void CGameEffect::AddColorEffect(CGameSprite* pSprite, BYTE nRed, BYTE nGreen, BYTE nBlue, BYTE nPeriod)
{
    // Set ahead of the animation test, so the change is noted even for a creature that has no
    // animation.
    pSprite->m_bColorsChanged = TRUE;
    // Packs red lowest: 255, 128, 0 becomes 0x0080FF. Each byte is widened before its shift.
    const COLORREF rgb = (COLORREF)nRed | ((COLORREF)nGreen << 8) | ((COLORREF)nBlue << 16);
    if (pSprite->m_animation == nullptr)
        return;
    // The tint goes to the animation at once and is also recorded in the derived stats; colour,
    // period and effect type must agree in both places.
    pSprite->m_animation->SetColorEffectAll(1, rgb, nPeriod);
    CColorEffect entry;
    entry.m_effectType = 1;
    entry.m_range = 255;
    entry.m_tintColor = rgb;
    entry.m_periodLength = nPeriod;
    pSprite->m_derivedStats.m_appliedColorEffects.AddTail(entry);
}

// Sends a message for the sound to the dispatcher and also plays it here at the creature's
// position. The effect has a single m_sound, so whatever it was playing is stopped before it is
// set up again.
void CGameEffect::PlaySound(const CResRef& sound, CGameSprite* pSprite)
{
    m_sound.Stop();
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessagePlaySound(sound, pSprite->GetId(), pSprite->GetId()), FALSE);
    // The resource is set only when it differs, so repeating the same sound skips that step.
    if (m_sound.GetResRef() != sound)
        m_sound.SetResRef(sound);
    if (!m_sound.m_bFireForget)
        m_sound.SetFireForget(TRUE);
    m_sound.SetChannel(CGAMEEFFECTSAVE_SOUND_CHANNEL, (intptr_t)pSprite->GetArea());
    m_sound.PlayAtPosition(pSprite->m_pos.x, pSprite->m_pos.y, 0, FALSE);
}

// Passes the name's string reference itself, with zeros for the roll numbers; a resource without a
// name prints nothing.
void CGameEffect::DisplayImmunityFeedback(CGameSprite* pSprite, const CResRef& resource)
{
    const DWORD nRef = GetResourceNameRef(resource);
    if (nRef != (DWORD)-1)
        pSprite->DisplayRollFeedback(CGAMEEFFECTSAVE_FEEDBACK_IMMUNE, 0, 0, 0, nRef, 0, 0);
}
