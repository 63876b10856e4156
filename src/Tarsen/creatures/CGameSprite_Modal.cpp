// Modal states, the lingering bard song and fatigue. A creature is in one modal state at a
// time; leaving one reports it, and leaving a bard song with the lingering-song feat applies
// the song once more to those around. Fatigue grows a level per four game hours without rest.
// Effects reach creatures only through queued messages. Update thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE MODAL_SONG = 1;
constexpr DWORD FEAT_LINGERING_SONG = 36;
constexpr DWORD STATE_SILENCED = 0x1000;
constexpr int FEEDBACK_SONG_ENDS = 73;
constexpr int FEEDBACK_MODAL_2_ENDS = 68;
constexpr int FEEDBACK_MODAL_3_ENDS = 23;
constexpr int FEEDBACK_MODAL_4_ENDS = 70;
constexpr int FEEDBACK_SONG_LINGERS = 88;
constexpr WORD SPELL_TYPE_SONG = 5;
constexpr LONG SONG_RANGE = 400;
constexpr DWORD SONG_LINGER_TICKS = 200;
constexpr DWORD TIMING_ABSOLUTE_END = 0x1000;
constexpr DWORD FATIGUE_PERIOD = 4 * 15 * 60 * 5;
constexpr WORD OPCODE_FATIGUE = 93;
constexpr DWORD ICON_FATIGUE = 39;
constexpr int FATIGUE_COMPLAINS = 7;
constexpr int SOUNDSET_TIRED = 3;

// The tired line, said alike on every machine.
void ComplainOfFatigue(LONG nId)
{
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessagePlaySoundSet(SOUNDSET_TIRED, TRUE, TRUE, nId, nId),
                                                       FALSE);
}

BOOL IsSameSide(BYTE nA, BYTE nB)
{
    return (nA <= 15 && nB <= 15) || (nA >= 200 && nB >= 200);
}

// Creatures the hostile song passes over: by kind, by race, and by a few figures.
BOOL IsCreatureInSetB(const CGameSprite& sprite)
{
    static const WORD s_aAnimations[] = {32517, 32518, 32558, 59337, 60168, 60184, 60200, 60365, 60376,
                                         60392, 60445, 60681, 60697, 60712, 61264, 61280, 61296};
    const CAIObjectType& type = sprite.m_typeAI;
    if (type.m_nGeneral == 4 || type.m_nRace == 152 || type.m_nRace == 156)
        return TRUE;
    const CAIObjectType& stored = sprite.m_baseTypeAI;
    if (stored.m_nRace == 1 && (stored.m_nSubRace == 1 || stored.m_nSubRace == 2))
        return TRUE;
    const WORD nAnimation = sprite.m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
    return std::find(std::begin(s_aAnimations), std::end(s_aAnimations), nAnimation) != std::end(s_aAnimations);
}

constexpr DWORD FLAG_WORD_SONG_IMMUNE = 0x40; // of the derived statistics' second flag word

} // namespace

// The bard song applied once more as it ends: its ability 0 on those within range.
static void ApplyLingeringSong(CGameSprite& singer, COrvGame& game)
{
    const CResRefLookup& songs = game.m_songs;
    // The index comes with a saved character and may name no song of this game's table.
    if (singer.m_nCurrentSong >= songs.GetCount())
        return;
    const CResRef songResRef = songs.GetResRef(singer.m_nCurrentSong);
    if (songResRef.IsEmpty())
        return;
    CSpell spell(songResRef);
    if (!spell.Demand())
        return;
    if (spell.GetSpellType() != SPELL_TYPE_SONG) {
        spell.Release();
        return;
    }
    singer.DisplayRollFeedback(FEEDBACK_SONG_LINGERS, 0, 0, 0, spell.GetNameRef(), 0, 0);
    std::vector<LONG> aTargets;
    if (singer.m_pArea != nullptr) {
        singer.m_pArea->GetFrontObjectsInRange(singer.m_pos, CAIObjectType::ANYONE, SONG_RANGE,
                                               singer.GetTerrainTable(), aTargets, FALSE, FALSE);
        singer.m_pArea->GetBackObjectsInRange(singer.m_pos, CAIObjectType::ANYONE, SONG_RANGE,
                                              singer.GetTerrainTable(), aTargets, FALSE, TRUE, FALSE);
    }
    aTargets.erase(std::remove(aTargets.begin(), aTargets.end(), singer.GetId()), aTargets.end());
    aTargets.push_back(singer.GetId());
    const BOOL bHostileSong = songResRef == CResRef("SPIN147");
    const DWORD nNow = game.m_worldTime.m_gameTime;
    CGameObjectArray& objects = game.GetObjectArray();
    for (LONG nId : aTargets) {
        CGameObject* pObject = nullptr;
        const BOOL bSelf = nId == singer.GetId();
        if (!bSelf && objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pTarget = bSelf ? &singer : dynamic_cast<CGameSprite*>(pObject);
        BOOL bAffected = FALSE;
        if (pTarget != nullptr) {
            const BOOL bSameSide = IsSameSide(singer.m_typeAI.m_nEnemyAlly, pTarget->m_typeAI.m_nEnemyAlly);
            if (bHostileSong)
                bAffected = !bSameSide && !IsCreatureInSetB(*pTarget) &&
                            (pTarget->m_derivedStats.m_aValues[1] & FLAG_WORD_SONG_IMMUNE) == 0;
            else
                bAffected = bSameSide;
        }
        for (int nEffect = 0; bAffected; ++nEffect) {
            CSpellEffectRequest request;
            request.nEffect = nEffect;
            request.pCaster = &singer;
            CGameEffect* pEffect = spell.CreateAbilityEffect(request);
            if (pEffect == nullptr)
                break;
            pEffect->m_sourceId = singer.GetId();
            pEffect->m_sourceX = singer.m_pos.x;
            pEffect->m_sourceY = singer.m_pos.y;
            // The song ends a fixed game time after it lingered, whatever the game speed.
            if (pEffect->GetTimingMode() == 0 && pEffect->m_duration == 7) {
                pEffect->m_timing = TIMING_ABSOLUTE_END;
                pEffect->m_duration = nNow + SONG_LINGER_TICKS;
            }
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, nId, singer.GetId()),
                                                               FALSE);
        }
        if (!bSelf)
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    spell.Release();
}

void CGameSprite::SetModalState(BYTE nState, BOOL bUpdateButtons)
{
    if (nState == m_nModalState)
        return;
    COrvGame* pGame = Game();
    switch (m_nModalState) {
    case MODAL_SONG:
        if (HasFeat(FEAT_LINGERING_SONG)) {
            const BOOL bSilenced = ((m_derivedStateFlags | m_baseStats.GetStateFlags()) & STATE_SILENCED) != 0;
            if (!bSilenced && pGame != nullptr && !pGame->m_bCutscene)
                ApplyLingeringSong(*this, *pGame);
        } else {
            DisplayRollFeedback(FEEDBACK_SONG_ENDS, 0, 0, 0, 0, 0, 0);
        }
        break;
    case 2:
        DisplayRollFeedback(FEEDBACK_MODAL_2_ENDS, 0, 0, 0, 0, 0, 0);
        break;
    case 3:
        if (m_modalFeedbackPending) {
            DisplayRollFeedback(FEEDBACK_MODAL_3_ENDS, 0, 0, 0, 0, 0, 0);
            m_modalFeedbackPending = FALSE;
        }
        break;
    case 4:
        DisplayRollFeedback(FEEDBACK_MODAL_4_ENDS, 0, 0, 0, 0, 0, 0);
        break;
    default:
        break;
    }
    m_nModalState = nState;
    if (bUpdateButtons && pGame != nullptr && pGame->GetGroup()->GetLeader() == m_id)
        pGame->m_cButtonArray.RefreshState();
}

void CGameSprite::UpdateFatigue()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // Signed 64-bit: a rest time later than now gives no fatigue rather than a wrapped count.
    const int64_t nNow = pGame->m_worldTime.m_gameTime;
    const int64_t nSince = nNow - (int64_t)m_timeOfLastRest;
    const int64_t n = nSince > 0 ? nSince / FATIGUE_PERIOD : 0;
    const int64_t nLevel = m_derivedStats.m_nStat30;
    if (n > nLevel) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, OPCODE_FATIGUE);
        record.durationType = 1;
        record.effectAmount = (LONG)std::min<int64_t>(n, INT32_MAX);
        record.dwFlags = 1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, POINT{-1, -1});
        if (pEffect == nullptr)
            return;
        if (m_derivedStats.m_cImmunitiesEffect.OnList(*pEffect) ||
            m_derivedStats.m_effectImmunities.count(OPCODE_FATIGUE) != 0) {
            delete pEffect;
            return;
        }
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, m_id, m_id), FALSE);
        const signed char nModifier = (signed char)(pGame->m_cRuleTables.GetFatigueModifier((int)std::min<int64_t>(n, INT32_MAX)) & 0xFF);
        m_derivedStats.m_nLuck = (SHORT)(m_derivedStats.m_nLuck + nModifier);
        if (nModifier != 0)
            AddPortraitIcon(ICON_FATIGUE);
        if (n >= FATIGUE_COMPLAINS)
            ComplainOfFatigue(m_id);
    } else if (n < nLevel) {
        // Counted on from the current level; an earlier time than the clock's start stays at 0.
        const int64_t nRest = nNow - nLevel * FATIGUE_PERIOD;
        m_timeOfLastRest = (DWORD)std::max<int64_t>(0, nRest);
        if (nLevel >= FATIGUE_COMPLAINS)
            ComplainOfFatigue(m_id);
    }
}
