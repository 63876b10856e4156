#include "Tarsen/effects/CGameEffectCharm.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"

namespace {

constexpr DWORD CHARM_CHARMED = 0x2000;
constexpr BYTE CHARM_PARTY_SIDE = 30;  // allegiances up to it are the party's
constexpr BYTE CHARM_ENEMY_SIDE = 200; // and from it the enemies'
constexpr WORD CHARM_OPCODE_RECHECK = 445;
std::atomic<BOOL> s_bCharmDiceReported{FALSE};

BYTE CharmOpponentSide(BYTE nSide)
{
    return nSide < CHARM_ENEMY_SIDE ? CHARM_ENEMY_SIDE : CHARM_PARTY_SIDE;
}

} // namespace

void CGameEffectCharm::OnAddSpecific(CGameSprite*)
{
    ForgetSideDecision();
}

void CGameEffectCharm::OnRemove(CGameSprite* pSprite)
{
    pSprite->m_derivedStats.m_generalState &= ~CHARM_CHARMED;
}

LONG CGameEffectCharm::ApplyEffect(CGameSprite* pSprite)
{
    BYTE nSide = 0;
    BOOL bParty = FALSE;
    BYTE nOpponent = 0;
    if (m_diceCount == -1) {
        // A source another thread holds is asked again next pass; one that is gone
        // charms for nobody's side.
        CGameObject* pSource = nullptr;
        const SourceAnswer nAnswer = ShareSource(m_sourceId, &pSource);
        if (nAnswer == SOURCE_BUSY)
            return 1;
        if (nAnswer == SOURCE_HELD) {
            const BYTE nSourceSide = pSource->GetAIType().m_nEnemyAlly;
            nSide = nSourceSide > CHARM_PARTY_SIDE ? 255 : 0;
            nOpponent = CharmOpponentSide(nSourceSide);
            bParty = IsPartyMember(pSprite->GetId()) && IsPartyMember(m_sourceId);
            FreeSource(m_sourceId);
        }
        if (m_firstApplication && pSprite->m_derivedStats.HasClass(9) && pSprite->HasFeat(58))
            SendRecheck(pSprite);
    } else {
        ReadKeptSide(s_bCharmDiceReported, "charm: a kept side outside its byte or flag is held to it", nSide, bParty);
        nOpponent = CharmOpponentSide(nSide);
    }
    if (nSide == 0)
        nSide = 7;
    else if (nSide == 255)
        nSide = 254;

    // A kind past 2 charms without a line, an icon or a mark of its own.
    if (m_param2 == 0) {
        Feedback(pSprite, 14672);
        AddPortraitIcon(pSprite, 0);
    } else if (m_param2 <= 2) {
        Feedback(pSprite, m_param2 == 1 ? 1691 : 39887);
        AddPortraitIcon(pSprite, 53);
        if (m_param2 == 2)
            AdjustToHit(pSprite, -2);
        SetSpellState(pSprite, 72);
    }
    pSprite->CheckSpecialDialog();

    if (IsPermanent()) {
        pSprite->m_defaultTypeAI.m_nEnemyAlly = nSide;
        m_done = TRUE;
    } else if (!bParty && !IsPartyMember(pSprite->GetId())) {
        // When the charm ends, such a creature stays on the side opposite its
        // charmer.
        pSprite->m_defaultTypeAI.m_nEnemyAlly = nOpponent;
    }
    TakeSideForThePass(pSprite, nSide);
    SetState(pSprite, CHARM_CHARMED);
    m_diceCount = nSide;
    m_diceSides = bParty;
    return 1;
}

void CGameEffectCharm::SendRecheck(CGameSprite* pSprite)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, CHARM_OPCODE_RECHECK);
    record.targetType = 1;
    record.spellLevel = (BYTE)m_power;
    record.effectAmount = m_param1;
    // The re-check reads its param2 as the charm's kind, to choose its line and
    // icon.
    record.dwFlags = m_param2;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_LIMITED;
    record.duration = 7;
    record.savingThrow = m_saveType;
    record.savingThrowBonus = m_saveBonus;
    record.special = m_special;
    CGameEffect* pRecheck = Build(record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos);
    if (pRecheck == nullptr)
        return;
    pRecheck->m_param3 = pSprite->GetAIType().m_nEnemyAlly;
    pRecheck->m_param4 = pSprite->m_baseTypeAI.m_nEnemyAlly;
    pRecheck->m_param5 = pSprite->m_defaultTypeAI.m_nEnemyAlly;
    pRecheck->m_flags &= ~CGAMEEFFECT_FLAG_DISPELLABLE;
    Send(pSprite, pRecheck);
}
