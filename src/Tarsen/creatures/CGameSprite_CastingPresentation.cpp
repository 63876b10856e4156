// Casting presentation and attack sounds: the names are built letter by letter from the
// caster's voice, the spell's kind and its casting-graphics code, the glow and the spell's
// casting effects go out as effect messages, the swing sound follows the weapon.
#include "Tarsen/creatures/CGameSprite.h"

#include <cstdio>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSpriteAttackSounds.h"
#include "Tarsen/creatures/CGameSpriteCastingGraphics.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CTlkString.h"

namespace {

constexpr int CHANT_CHANNEL = 2;
constexpr int CASTING_CHANNEL = 4;
constexpr int SWING_CHANNEL = 3; // the channel of the attack sequence's own sounds
constexpr DWORD ABILITY_CASTING_TIME = 0x12; // 16-bit, in rounds of 10 ticks
constexpr DWORD FEAT_QUICK_CASTING = 32;
constexpr BYTE RACE_HARPY = 174;
constexpr DWORD TIMING_CASTING_GLOW = 4096;
constexpr int SOUND_SET_ATTACK_FIRST = 40; // entries 40-42: sequences 11-13
constexpr DWORD DERIVED_NO_ATTACK_SOUNDS = 0x1000;

// Puts the word together from its low byte first, so the record needs no alignment: bytes 0x2C,
// 0x01 give 300.
WORD ReadWord(const BYTE* p, DWORD nOffset)
{
    return (WORD)(p[nOffset] | (p[nOffset + 1] << 8));
}

// The letter that goes into the CHA_, PRE_ and CAS_ names. Type 2 gives P, and every other type
// falls to M.
char SpellKind(CSpell* pSpell)
{
    return pSpell->GetSpellType() == 2 ? 'P' : 'M';
}

// Takes over the effect. It goes out in a message with the sprite as both source and target, or is
// deleted here when there is no game object to carry it. A null effect is accepted, so callers can
// pass on a failed creation unchecked.
void QueueToSelf(CGameSprite& sprite, CGameEffect* pEffect)
{
    if (pEffect == nullptr || g_pTarsenSarnic == nullptr) {
        delete pEffect;
        return;
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, sprite.GetId(), sprite.GetId()),
                                                      FALSE);
}

} // namespace

// Plays a sound on one of the sprite's own sound objects and queues the same name as a message.
// The sound and lastPrepared belong together as a pair: the name records what that object holds,
// so a repeated name skips SetResRef. Passing the record of another sound would leave the old
// sound playing under the new name.
void CGameSprite::PlayCastingSoundOn(CSound& sound, CResRef& lastPrepared, const CResRef& name, int nChannel)
{
    sound.SetChannel(nChannel, (intptr_t)m_pArea);
    if (name != lastPrepared) {
        // A name that cannot be had leaves nothing prepared; the sound object holds the demand.
        sound.SetResRef(name);
        lastPrepared = name;
    }
    // An empty name plays nothing here, but it has already replaced the prepared name and still
    // goes into the message below.
    if (!name.IsEmpty())
        sound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    if (g_pTarsenSarnic == nullptr)
        return;
    CMessagePlaySound* pMessage = new CMessagePlaySound(name, GetId(), GetId());
    pMessage->m_nChannel = (BYTE)nChannel;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
}

// Runs in the order chant, preparation sound, glow, casting effects. The target point is used for
// the glow alone; the effects of the spell are placed at the caster.
void CGameSprite::StartCastingPresentation(CSpell* pSpell, const BYTE* pAbility, const POINT& ptTarget)
{
    if (pSpell == nullptr || pAbility == nullptr)
        return;
    const int nReduction = m_derivedStats.m_aStats77[0];
    const int nCastingTime = ReadWord(pAbility, ABILITY_CASTING_TIME);
    const int nTime = nCastingTime - nReduction;
    // A cast shorter than 3 after the reduction has no time for a chant. Casting time 5 with
    // reduction 3 leaves 2 and gives N; with reduction 1 it leaves 4 and gives F or M by gender.
    const char chVoice = nTime < 3 ? 'N' : (GetAIType().m_nGender == 2 ? 'F' : 'M');
    const char chKind = SpellKind(pSpell);
    const WORD nCode = pSpell->GetCastingGraphics();
    const BYTE nRace = GetAIType().m_nRace;

    // The name stays empty when the voice is N or the code has no chant digits. The harpy's fixed
    // name below replaces whatever was built.
    char szName[16] = "";
    const char* pszChant = CGameSpriteCastingGraphics::GetChantDigits(nCode);
    if (chVoice != 'N' && *pszChant != '\0')
        std::snprintf(szName, sizeof(szName), "CHA_%c%c%s", chVoice, chKind, pszChant);
    if (nRace == RACE_HARPY)
        std::snprintf(szName, sizeof(szName), "HARPY06");
    // Races 1 to 6 chant when they have a voice. The harpy passes even with voice N, because its
    // sound does not depend on casting time. Other races go straight to the preparation sound.
    if ((chVoice != 'N' && nRace >= 1 && nRace <= 6) || nRace == RACE_HARPY)
        PlayCastingSoundOn(m_chantSound, m_chantPrepared, CResRef(szName), CHANT_CHANNEL);

    std::snprintf(szName, sizeof(szName), "PRE_%c%s", chKind, CGameSpriteCastingGraphics::GetPrepareDigits(nCode));
    PlayCastingSoundOn(m_castingSound, m_castingPrepared, CResRef(szName), CASTING_CHANNEL);

    const COrvGame* pGame = Game();
    const CGameSpriteCastingGraphicsRow* pRow = CGameSpriteCastingGraphics::Find(nCode);
    if (pRow != nullptr) {
        int nGlowTime = nCastingTime;
        // The feat shortens the glow by one round but was not counted in nTime, so it does not
        // change the choice of voice.
        if (HasFeat(FEAT_QUICK_CASTING) && nGlowTime > 0)
            --nGlowTime;
        // Casting time 5 with the feat and reduction 1 gives (4 - 1) * 10 = 30 ticks. A reduction
        // larger than the time is held at 0, which leaves the 4 extra ticks added to the duration
        // below.
        const int nTicks = std::max(nGlowTime - nReduction, 0) * 10;
        ITEM_EFFECT glow;
        CGameEffect::ClearItemEffect(&glow, pRow->m_nGlowOpcode);
        glow.effectAmount = pRow->m_nGlowParam1;
        glow.dwFlags = pRow->m_nGlowParam2;
        // The timing is split over two byte fields: 4096 is 0x1000, so durationType gets 0 and
        // resistFlags gets 16. The two have to be set together.
        glow.durationType = (BYTE)(TIMING_CASTING_GLOW & 0xFF);
        glow.resistFlags = (BYTE)(TIMING_CASTING_GLOW >> 8);
        // The duration is an end point on the game clock, not a length; with no game it counts
        // from 0.
        glow.duration = (pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0) + (DWORD)nTicks + 4;
        QueueToSelf(*this, CGameEffect::CreateFromItemEffect(&glow, m_pos, GetId(), ptTarget));
    } else if (nCode != 0) {
        CString sLine;
        sLine.Format("spell %s has casting graphics %u, outside 9-34: no glow",
                     (LPCSTR)pSpell->GetResRef().FormatResRef(), (unsigned)nCode);
        SnReport(__LINE__, __FILE__, sLine);
    }

    const WORD nEffects = pSpell->GetCastingEffectCount();
    for (int i = 0; i < nEffects; ++i) {
        CGameEffect* pEffect = pSpell->CreateCastingEffect(i);
        if (pEffect == nullptr)
            continue;
        // Source and target are both set to the caster's position, so the delivery below starts
        // from the caster whatever the effect's target type.
        pEffect->m_sourceX = pEffect->m_targetX = m_pos.x;
        pEffect->m_sourceY = pEffect->m_targetY = m_pos.y;
        pEffect->m_sourceId = GetId();
        DeliverCastingEffect(pEffect);
    }
}

// Takes over the effect. Type 1 hands the object itself to a message and returns; every other type
// reaches the delete at the end, so the party and area calls must not keep the pointer they are
// given. With no area, types 4 to 8 just delete the effect.
void CGameSprite::DeliverCastingEffect(CGameEffect* pEffect)
{
    CGameArea* pArea = m_pArea;
    switch (pEffect->m_targetType) {
    case 1:
        QueueToSelf(*this, pEffect);
        return;
    case 3:
        AddEffectToParty(pEffect);
        break;
    case 4:
        if (pArea != nullptr)
            pArea->AddEffectToCreatures(pEffect, FALSE, FALSE, 0, nullptr);
        break;
    case 5:
        if (pArea != nullptr)
            pArea->AddEffectToCreatures(pEffect, TRUE, FALSE, 0, nullptr);
        break;
    case 6:
        // Types 6 and 7 make the same call and differ in where the specific value is read: the
        // m_typeAI field here, GetAIType() in type 7.
        if (pArea != nullptr)
            pArea->AddEffectToCreatures(pEffect, FALSE, TRUE, m_typeAI.m_nSpecific, nullptr);
        break;
    case 7:
        if (pArea != nullptr)
            pArea->AddEffectToCreatures(pEffect, FALSE, TRUE, GetAIType().m_nSpecific, nullptr);
        break;
    case 8:
        if (pArea != nullptr)
            pArea->AddEffectToCreatures(pEffect, FALSE, FALSE, 0, this);
        break;
    default:
        // Type 2 goes with a projectile, which casting effects have none of: spell data.
        if (pEffect->m_targetType == 2) {
            CString sLine;
            sLine.Format("a casting effect of target type 2 (opcode %u) is dropped", (unsigned)pEffect->m_opcode);
            SnReport(__LINE__, __FILE__, sLine);
        }
        break;
    }
    delete pEffect;
}

void CGameSprite::PlayCastingRelease(CSpell* pSpell, const BYTE* pAbility)
{
    if (pSpell == nullptr || pAbility == nullptr)
        return;
    // The preparation sound is stopped before the digits are looked up, so it ends even for a
    // spell that has no release sound. The release then uses the same sound object and the same
    // prepared name.
    m_castingSound.Stop();
    const char* pszDigits = CGameSpriteCastingGraphics::GetReleaseDigits(pSpell->GetCastingGraphics());
    if (*pszDigits == '\0')
        return;
    char szName[16];
    std::snprintf(szName, sizeof(szName), "CAS_%c%s", SpellKind(pSpell), pszDigits);
    PlayCastingSoundOn(m_castingSound, m_castingPrepared, CResRef(szName), CASTING_CHANNEL);
}

// Chooses by priority: the creature's own lists, the weapon's override, the item type's row, then
// the sound set. The choice is left in m_lastAttackSound, which also serves to avoid a repeat next
// time. When the answer is FALSE that member keeps its former value, so callers must test the
// result.
BOOL CGameSprite::ChooseAttackSound(CItem* pWeapon, CItem* pSecond)
{
    if ((m_derivedStateFlags & DERIVED_NO_ATTACK_SOUNDS) != 0)
        return FALSE;
    if (m_bOwnAttackSounds) {
        // Sequences 11, 12 and 13 use lists 0, 1 and 2, and any other sequence uses list 3, so the
        // array needs four lists.
        const int nList = m_nSequence >= 11 && m_nSequence <= 13 ? m_nSequence - 11 : 3;
        const std::vector<CAttackSound>& list = m_attackSoundLists[nList];
        if (list.empty())
            return FALSE;
        size_t n = (size_t)SnRandom((int)list.size());
        // A repeat moves on to the next entry and wraps: in a list of 3, entry 2 becomes entry 0.
        // A list of one entry wraps to itself and repeats.
        if (list[n].m_res == m_lastAttackSound)
            n = (n + 1) % list.size();
        m_lastAttackSound = list[n].m_res;
        m_lastAttackSoundValue = list[n].m_nValue;
        return TRUE;
    }
    char szName[16] = "";
    if (pWeapon != nullptr) {
        const CString sWeapon = pWeapon->GetResRef().FormatResRef();
        if (const char* pszOwn = CGameSpriteAttackSounds::FindWeaponOverride(sWeapon))
            std::snprintf(szName, sizeof(szName), "%s", pszOwn);
    }
    // The override above goes by the weapon, but the item type is taken from the second item when
    // there is one. PlaySwingSound passes the launcher there, so a shot sounds like its launcher.
    CItem* pTyped = pSecond != nullptr ? pSecond : pWeapon;
    if (szName[0] == '\0' && pTyped != nullptr) {
        if (const CGameSpriteAttackSoundRow* pRow = CGameSpriteAttackSounds::Find(pTyped->GetItemType())) {
            int k = SnRandom(pRow->m_nVariants);
            CGameSpriteAttackSounds::FormatName(*pRow, k, szName, sizeof(szName));
            if (CResRef(szName) == m_lastAttackSound) {
                // The same step past a repeat as in the lists; the wrap needs a row with at least
                // one variant.
                k = (k + 1) % pRow->m_nVariants;
                CGameSpriteAttackSounds::FormatName(*pRow, k, szName, sizeof(szName));
            }
        }
    }
    // A creature in sequences 11 to 13 with no name yet, or with a fist sound, uses its own sound
    // set instead. The comparison covers the first 7 letters, so every numbered fist variant
    // matches. Sequence 12 reads entry 41, which lies 4 * 41 = 164 bytes into the set.
    if ((szName[0] == '\0' || std::strncmp(szName, "Sw_Fist", 7) == 0) && m_nSequence >= 11 && m_nSequence <= 13 &&
        g_pTarsenSarnic != nullptr) {
        const DWORD nRef = m_baseStats.U32(CCreatureFileBaseStats::SOUND_SET +
                                           4 * (SOUND_SET_ATTACK_FIRST + (m_nSequence - 11)));
        // An entry of -1 has no line, so a fist name found above stays in use.
        if (nRef != (DWORD)-1) {
            CTlkString line;
            g_pTarsenSarnic->m_tlkTable.Fetch(nRef, line);
            std::snprintf(szName, sizeof(szName), "%s", (LPCSTR)line.m_cSound.GetResRef().FormatResRef());
        }
    }
    if (szName[0] == '\0')
        return FALSE;
    m_lastAttackSound = CResRef(szName);
    m_lastAttackSoundValue = 0;
    return TRUE;
}

void CGameSprite::PlaySwingSound(CItem* pWeapon, CItem* pLauncher)
{
    if (ChooseAttackSound(pWeapon, pLauncher))
        PlayCastingSoundOn(m_swingSound, m_swingPrepared, m_lastAttackSound, SWING_CHANNEL);
}
