// ShapeEffectWorld.h — an effect world whose override folder holds the creature files the shape and
// familiar effects build from: "SHAPE" (animation 0x7F01, strength 18, dexterity 17, constitution
// 16, two attacks) and "FAMILIAR" (12 hit points, animation 0x7F02). The game's familiar choice for
// the lawful-good caster (alignment 0x11) is "FAMILIAR".
#pragma once
#include "Tarsen/game/COrvGame.h"
#include "fixtures/CreatureWriter.h"
#include "support/EffectWorld.h"

namespace shapeworld {

constexpr WORD SHAPE_ANIMATION = 0x7F01;
constexpr WORD FAMILIAR_ANIMATION = 0x7F02;
constexpr BYTE LAWFUL_GOOD = 0x11;

inline void AddCreatures(COverrideApplication& resources)
{
    fixtures::CreatureDescription shape;
    shape.aFields = {{"animation", SHAPE_ANIMATION},
                     {"str", 18},
                     {"dex", 17},
                     {"con", 16},
                     {"attacks", 2},
                     {"hp", 30},
                     {"maxHp", 30}};
    EXPECT_TRUE(resources.Add("SHAPE.CRE", fixtures::WriteCreature(shape)));
    fixtures::CreatureDescription familiar;
    familiar.aFields = {{"animation", FAMILIAR_ANIMATION}, {"hp", 12}, {"maxHp", 12}, {"allegiance", 128}};
    EXPECT_TRUE(resources.Add("FAMILIAR.CRE", fixtures::WriteCreature(familiar)));
}

} // namespace shapeworld

class CShapeEffectWorld : public CEffectWorld {
public:
    CShapeEffectWorld() : CEffectWorld({}, shapeworld::AddCreatures)
    {
        const BYTE nIndex = COrvGame::GetRandomAlignmentIndex(shapeworld::LAWFUL_GOOD);
        world.Game().m_aRandomCreatureDefaults[nIndex] = CResRef("FAMILIAR");
        CAIObjectType type = pTarget->GetAIType();
        type.m_nAlignment = shapeworld::LAWFUL_GOOD;
        pTarget->SetTypeAI(type, TRUE, TRUE);
    }
    // A record's effect with a resource name; permanent (timing 1) unless given.
    static CGameEffect* MakeNamed(WORD nOpcode, const char* pszResource, DWORD dwParam2 = 0, BYTE nTiming = 1)
    {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, nOpcode);
        CResRef(pszResource).CopyToResRef(record.res);
        record.dwFlags = dwParam2;
        record.durationType = nTiming;
        record.targetType = 2;
        return CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, -1, POINT{300, 240});
    }
};
