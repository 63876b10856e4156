// PartyFixture.h — a party of CTestWorld creatures in the visible area "AR0100", each with the hit points,
// maximum and dead bit asked for, in party order.
#pragma once
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/TestWorld.h"

struct CPartyMemberDescription {
    SHORT nHitPoints = 20;
    SHORT nMaximum = 20;
    bool bDead = false;
};

// Sets one member's hit points, maximum and dead bit.
inline void SetMemberHealth(CGameSprite& sprite, const CPartyMemberDescription& member)
{
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)member.nHitPoints);
    sprite.m_nHitPoints = (SHORT)member.nHitPoints;
    sprite.m_derivedStats.m_nMaxHitPoints = member.nMaximum;
    if (member.bDead)
        sprite.m_derivedStats.m_generalState |= CGAMESPRITE_STATE_DEAD;
    else
        sprite.m_derivedStats.m_generalState &= ~CGAMESPRITE_STATE_DEAD;
}

// The members' ids in party order; the area is made visible.
inline std::vector<LONG> AddParty(CTestWorld& world, const std::vector<CPartyMemberDescription>& aMembers)
{
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    std::vector<LONG> aIds;
    for (size_t i = 0; i < aMembers.size(); ++i) {
        const LONG nId = world.AddCreature(pArea, POINT{200 + 60 * (LONG)i, 300});
        SetMemberHealth(*world.Creature(nId), aMembers[i]);
        world.AddPartyMember(nId);
        aIds.push_back(nId);
    }
    return aIds;
}

// A party of n members at full health.
inline std::vector<LONG> AddParty(CTestWorld& world, int nMembers)
{
    return AddParty(world, std::vector<CPartyMemberDescription>((size_t)nMembers));
}
