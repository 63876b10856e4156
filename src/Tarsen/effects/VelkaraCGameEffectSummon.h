// VelkaraCGameEffectSummon.h — a summoning (opcodes 67, 410 and 411): param1 plus the dice of
// creatures of the resource at the open squares nearest the effect's point, in the summoner's
// area. Opcode 410 makes allies of a party summoner's creatures and enemies of the others',
// 411 the opposite, 67 leaves the file's side. The party's summons count against the summon
// table's six entries; timed summonings give each creature its own delayed departure; param2
// 1-7 names the summoning's visual. The summoner is held by id, looked up for each use.
#pragma once
#include "Tarsen/effects/CGameEffectConditionBase.h"

class CGameAIBase;
class CGameSprite;
class CResRef;

constexpr LONG VELKARACGAMEEFFECTSUMMON_MAX_COUNT = 20; // creatures one summoning makes at most

class VelkaraCGameEffectSummon : public CGameEffectCopy<VelkaraCGameEffectSummon, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    BOOL UsesDice() const override { return TRUE; }
    void CopyMembersFrom(const VelkaraCGameEffectSummon&)
    {
        m_nSummonerId = -1;
        m_nAllegianceMode = 0;
    }

    // The source as the summoner when the object table knows it; otherwise the summoner stays
    // as it was.
    virtual void FindSummoner();
    // One creature of the resource at the open square nearest pt, in the summoner's area,
    // entered in the summon table and told to the peers; null when none could be made or
    // placed. The summoner is held by the caller.
    virtual CGameSprite* CreateCreature(CGameAIBase* pSummoner, const CResRef& resource, const POINT& pt);

    LONG m_nSummonerId = -1;
    LONG m_nAllegianceMode = 0;

private:
    // param1 plus the dice, held to 0-20 (a larger count is reported).
    LONG RollCount() const;
    // The creature's departure and visual, for a creature just made.
    void SetDeparture(CGameSprite* pCreature);
    void AddSummonVisual(CGameSprite* pCreature);
    // The summoning's projectile by param2 at the point, here and for the peers.
    void PlaySummonAnimation(CGameAIBase* pSummoner);
    // Ally (EA 4, in the party's summons) or enemy (EA 255) by the mode and the summoner's side.
    void SetAllegiance(CGameAIBase* pSummoner, CGameSprite* pCreature);
};
