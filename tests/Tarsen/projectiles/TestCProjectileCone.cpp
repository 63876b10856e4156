// The cone of flame: its rows and flames, the start point's move, whom its rectangle reaches,
// and the target's single share.
#include "Tarsen/projectiles/CProjectileCone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/projectiles/CProjectileConeFlame.h"
#include "support/BurstWorld.h"
#include "support/EffectWorld.h"

namespace {

// A burst world with the caster at (300, 300); the tests fire the cone from it.
struct CConeWorld : CBurstWorld {
    CConeWorld() { nSource = world.AddObject(pArea, {300, 300}); }
    // Gives the cone two effects, so a creature reached once counts 2 in EffectsFor. The messages
    // are cleared just before Fire, which leaves only those of the launch itself.
    CProjectileCone* Fire(POINT pt, LONG nTarget = -1)
    {
        auto* p = static_cast<CProjectileCone*>(CProjectile::CreateProjectile(26, nullptr, 0));
        p->AddEffect(CEffectWorld::Make(12, 5));
        p->AddEffect(CEffectWorld::Make(12, 6));
        world.ClearMessages();
        p->Fire(pArea, nSource, nTarget, pt.x, pt.y, 0, 0);
        pArea->SortVertLists();
        return world.Get<CProjectileCone>(p->GetId());
    }
    int Flames()
    {
        int n = 0;
        CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
            if (world.Get<CProjectileConeFlame>((LONG)(intptr_t)front.GetNext(pos)) != nullptr)
                ++n;
        return n;
    }
    // Add-effect messages for the object, whether alone or inside a group.
    int EffectsFor(LONG nId)
    {
        int n = 0;
        // The space after the number keeps id 12 from matching a message for id 123.
        const std::string sTarget = "target " + std::to_string(nId) + " ";
        for (const std::string& s : world.Messages()) {
            if (s.find(sTarget) == std::string::npos)
                continue;
            // rfind at position 0 tests how the message begins. For a group the number follows "
            // effects ", which is nine characters long, so "effects 2" adds 2; any other message
            // that names the target adds 1.
            const size_t nGroup = s.rfind("CMessageAddEffects ", 0) == 0 ? s.find(" effects ") : std::string::npos;
            n += nGroup != std::string::npos ? std::atoi(s.c_str() + nGroup + 9) : 1;
        }
        return n;
    }
    LONG nSource = -1;
};

} // namespace

// From x 310 the distances are 20, 101 and 5000; divided by 32 they give 0, 3 and 156 rows, the
// last cut to 10. Row r holds 2 * r flames, so n rows make n * (n + 1): 12 for three, 110 for ten.
// With no row there are still two.
TEST(CProjectileCone, RowsMakeTwoFlamesPerCallAndTheFarTargetIsClamped)
{
    struct Case {
        const char* pszName;
        POINT ptTarget;
        LONG nRows;
        int nFlames;
    };
    // The start point moves 10 toward the target: (310, 300) for targets east.
    const Case aCases[] = {
        {"under 32 pixels: no row, still two flames", {330, 300}, 0, 2},
        {"three rows: 2 + 4 + 6", {310 + 3 * 32 + 5, 300}, 3, 12},
        {"5,000 pixels away: at most ten rows", {5310, 300}, 10, 110},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CConeWorld w;
        CProjectileCone* p = w.Fire(c.ptTarget);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_pos.x, 310);
        EXPECT_EQ(p->m_pos.y, 300) << "the target is not more than 10 away on y: no move";
        EXPECT_EQ(CProjectileCone::RowCount(p->m_pos, c.ptTarget), c.nRows);
        // The cone's own counter and the flames found in the area must agree, so none was refused
        // or is gone yet.
        EXPECT_EQ(p->m_nFlamesStarted, c.nFlames);
        EXPECT_EQ(w.Flames(), c.nFlames);
        // The cone and its flames live 55 ticks.
        const LONG nId = p->GetId();
        // One update short of the lifetime the cone must still exist, and the next one removes it.
        // It is looked up by id each time because the pointer dies with it.
        for (int n = 0; n < CPROJECTILECONE_LIFETIME - 1; ++n)
            w.world.Get<CProjectileCone>(nId)->AIUpdate();
        ASSERT_NE(w.world.Get<CProjectileCone>(nId), nullptr);
        w.world.Get<CProjectileCone>(nId)->AIUpdate();
        EXPECT_EQ(w.world.Get<CProjectileCone>(nId), nullptr);
    }
}

TEST(CProjectileCone, TheRotationTurnsTheLocalAxesByTheFacing)
{
    struct Case {
        WORD nFacing;
        POINT pt; // R(0, 32)
    };
    // Four facings make a quarter turn, starting from 0, which leaves (0, 32) as it is. At facing
    // 2, an eighth, 32 * 0.7071 is 22.6, and both parts are cut toward zero: -22 and not -23.
    for (const Case& c : {Case{0, {0, 32}}, Case{4, {-32, 0}}, Case{8, {0, -32}}, Case{12, {32, 0}},
                          Case{2, {-22, 22}}}) {
        SCOPED_TRACE(c.nFacing);
        const POINT pt = CProjectileCone::Rotate(0, 32, c.nFacing);
        EXPECT_EQ(pt.x, c.pt.x);
        EXPECT_EQ(pt.y, c.pt.y);
    }
}

// The point (411, 300) gives 101 / 32 = 3 rows, so the rectangle ends at x 556. The target, the
// other creature and the plain object lie within its length; the fourth stands behind the caster.
TEST(CProjectileCone, TheRectangleReachesTheScriptedAndTheTargetTakesItsEffectsOnce)
{
    CConeWorld w;
    // East of the caster, three rows: the rectangle spans x 310..310 + 3 * 82.
    const LONG nTarget = w.world.AddCreature(w.pArea, {400, 300});
    const LONG nInside = w.world.AddCreature(w.pArea, {450, 330});
    // It stands between the two creatures, so only its type can keep it out.
    const LONG nPlain = w.world.AddObject(w.pArea, {420, 300}, CAIObjectType()); // no scripted bit
    const LONG nBehind = w.world.AddCreature(w.pArea, {200, 300});
    CProjectileCone* p = w.Fire({411, 300}, nTarget);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nObjectsReached, 1) << "the other creature; not the plain object, not the target";
    EXPECT_EQ(w.EffectsFor(nInside), 2);
    // If the rectangle reached the target as well, its two effects would come twice and make 4.
    EXPECT_EQ(w.EffectsFor(nTarget), 2) << "the target's effects come once, by the delivery";
    EXPECT_EQ(w.EffectsFor(nPlain), 0);
    EXPECT_EQ(w.EffectsFor(nBehind), 0);
}

TEST(CProjectileCone, ARefusedSourceDeletesTheCone)
{
    CConeWorld w;
    auto* p = static_cast<CProjectileCone*>(CProjectile::CreateProjectile(26, nullptr, 0));
    p->AddEffect(CEffectWorld::Make(12, 5));
    // No object has this source id. The launch deletes the cone, so the checks use the area and
    // the holds and never p.
    p->Fire(w.pArea, 0x7FFF0004, -1, 500, 300, 0, 0);
    w.pArea->SortVertLists();
    EXPECT_EQ(w.Flames(), 0);
    w.world.ExpectNoHolds();
}
