// Area bursts: whom a burst hits and with what, when it goes, its picture, the trap that waits
// for a victim, the homing fire burst, and the reported faults.
#include "Tarsen/projectiles/CProjectileAreaBurst.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/projectiles/CProjectileBurstHit.h"
#include "Tarsen/projectiles/CProjectileFireBurst.h"
#include "Tarsen/projectiles/CProjectileFireball.h"
#include "Tarsen/projectiles/CProjectileTrapBurst.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"
#include "support/BurstWorld.h"
#include "support/EffectWorld.h"

namespace {

// A burst that counts its pictures instead of drawing them.
struct CCountingBurst : CProjectileAreaBurst {
    // Replaces only the picture. Arrival, counting of bursts and sending of hits remain those of
    // the base class.
    CCountingBurst() : CProjectileAreaBurst(CResRef("LONGA")) {}
    void OnBurstVisual() override { ++*pPictures; }
    // The count lives in the test because the burst deletes itself after its last burst, when a
    // member could no longer be read. It must be set before the first burst, as OnBurstVisual
    // writes through it unchecked.
    int* pPictures = nullptr;
};

struct CBurstShots : CBurstWorld {
    // The source is a plain object, not a creature, so it adds no creature for a burst to hit.
    CBurstShots() { nSource = world.AddObject(pArea, {100, 100}); }
    // Fires with two effects; the burst's id.
    LONG Fire(CProjectile* p, POINT pt, LONG nTarget = -1)
    {
        // Two effects let a test see that a hit carries the whole set and not just the first. The
        // id is read after Fire, so this helper suits only a source that can be found; otherwise
        // the burst would already be deleted.
        p->AddEffect(CEffectWorld::Make(12, 5));
        p->AddEffect(CEffectWorld::Make(17, 3));
        p->Fire(pArea, nSource, nTarget, pt.x, pt.y, 0, 0);
        pArea->SortVertLists();
        return p->GetId();
    }
    // The burst hits standing in the area that the burst sent, in firing order.
    std::vector<CProjectile*> Hits(LONG nBurst)
    {
        pArea->SortVertLists();
        std::vector<CProjectile*> apHits;
        CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;) {
            auto* p = world.Get<CProjectile>((LONG)(intptr_t)front.GetNext(pos));
            // A hit names the burst as its source, not the object that fired the burst. That id
            // stays in the hit after the burst is gone, so this search also works then. The burst
            // itself is excluded by its own id.
            if (p != nullptr && p->GetId() != nBurst && p->m_sourceId == nBurst)
                apHits.push_back(p);
        }
        return apHits;
    }
    // Updates until it has arrived; FALSE when it never does in 200 ticks.
    bool Arrive(LONG nId)
    {
        for (int n = 0; n < 200; ++n) {
            // Looked up again on each pass, since an update may delete the burst and leave an
            // older pointer dangling.
            auto* p = world.Get<CProjectileAreaBurst>(nId);
            if (p == nullptr)
                return false;
            // Stops as soon as arrival is marked, before the update that bursts, so a test can
            // inspect the state in between. Only the burst is updated, not the area, so hits it
            // sends later stay where they were made.
            if (p->m_bArrived)
                return true;
            p->AIUpdate();
        }
        return false;
    }
    // The area orders its front list by place again, as the visible area does every five
    // ticks: a new object makes it do so now.
    void Resort() { world.AddObject(pArea, {900, 10}); }
    LONG nSource = -1;
};

} // namespace

// Arrival and burst are two separate updates. The first hides the travelling picture and sends
// nothing; the next sends one hit to each of the three creatures in range and removes the
// fireball.
TEST(CProjectileAreaBurst, AFireballHitsEveryScriptedObjectInRangeWithCopiesAndGoesInTheTickOfItsBurst)
{
    CBurstShots w;
    std::vector<LONG> aInside;
    for (POINT pt : {POINT{400, 300}, POINT{450, 320}, POINT{380, 260}})
        aInside.push_back(w.world.AddCreature(w.pArea, pt));
    // Stands only 10 pixels from the centre, so distance can't be what spares it. The far creature
    // is the opposite case: the right kind of object, but out of range.
    const LONG nPlain = w.world.AddObject(w.pArea, {410, 300}, CAIObjectType()); // no scripted bit
    const LONG nFar = w.world.AddCreature(w.pArea, {800, 300});
    // Set to a place where the creature isn't, so that the burst's rewriting of the previous
    // position to x 400 can be seen.
    w.world.Creature(aInside[0])->m_lastPosition = {0, 0};
    CProjectile* p = CProjectile::CreateProjectile(104, nullptr, 0);
    ASSERT_NE(dynamic_cast<CProjectileFireball*>(p), nullptr);
    const LONG nId = w.Fire(p, {400, 300});
    ASSERT_TRUE(w.Arrive(nId));
    EXPECT_FALSE(w.world.Get<CProjectileAreaBurst>(nId)->m_bVisible) << "the travel cell is hidden on arrival";
    EXPECT_TRUE(w.Hits(nId).empty());
    w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
    EXPECT_EQ(w.world.Get<CProjectileAreaBurst>(nId), nullptr) << "one burst: gone in the tick of its burst";
    // Collected after the fireball's deletion, which is why each hit needs its own copies: three
    // hits with two effects each make six.
    const std::vector<CProjectile*> apHits = w.Hits(nId);
    ASSERT_EQ(apHits.size(), 3u);
    std::vector<LONG> aHit;
    for (CProjectile* pHit : apHits) {
        EXPECT_NE(dynamic_cast<CProjectileBurstHit*>(pHit), nullptr);
        aHit.push_back(pHit->m_targetId);
        ASSERT_EQ(pHit->m_aEffects.size(), 2u);
        // The copies carry the hit's own type number instead of the fireball's.
        for (const auto& pEffect : pHit->m_aEffects)
            EXPECT_EQ(pEffect->m_projectile, CPROJECTILEAREABURST_HIT_TYPE);
        EXPECT_TRUE(pHit->m_travelSound.IsEmpty());
    }
    // Membership is checked rather than position, so the order in which the hits are sent isn't
    // fixed by this test.
    for (LONG nInside : aInside)
        EXPECT_NE(std::find(aHit.begin(), aHit.end(), nInside), aHit.end());
    EXPECT_EQ(std::find(aHit.begin(), aHit.end(), nPlain), aHit.end());
    EXPECT_EQ(std::find(aHit.begin(), aHit.end(), nFar), aHit.end());
    EXPECT_EQ(w.world.Creature(aInside[0])->m_lastPosition.x, 400) << "its previous position is its current one";
}

// The remaining count decides the burst's life: it drops by one per burst, and at zero the object
// goes in that same update. The lingering picture is dealt with only while a burst remains.
TEST(CProjectileAreaBurst, BurstsCountShowTheirPictureAndLingerOnlyBetweenSeveral)
{
    struct Case {
        const char* pszName;
        bool bCreature;
        SHORT nBursts;
        BYTE nKind;
        int nPictures;      // after the first burst
        bool bAliveAfter;   // after the first burst
    };
    // Kind 255 and the unknown kind 9 expect the same as each other. What separates the rows is
    // the number of bursts and whether anyone is in range.
    const Case aCases[] = {
        {"nobody in range: the burst still counts and shows its picture", false, 1, 255, 1, false},
        {"a default single burst never makes its lingering picture", true, 1, 0, 1, false},
        {"two bursts: it stays for the second", true, 2, 255, 1, true},
        {"an unknown lingering kind is reported and makes nothing", true, 2, 9, 1, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBurstShots w;
        if (c.bCreature)
            w.world.AddCreature(w.pArea, {400, 300});
        int nPictures = 0;
        auto* p = new CCountingBurst;
        p->pPictures = &nPictures;
        p->m_nBurstsLeft = c.nBursts;
        p->m_nLingeringKind = c.nKind;
        // Switched on by hand, so that finding it off after the first of two bursts proves the
        // request was dealt with. The unknown kind must clear it as well, or it would be tried
        // again at the next burst.
        p->m_bLingeringPending = TRUE;
        const LONG nId = w.Fire(p, {400, 300});
        ASSERT_TRUE(w.Arrive(nId));
        w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
        EXPECT_EQ(nPictures, c.nPictures);
        auto* pAfter = w.world.Get<CProjectileAreaBurst>(nId);
        EXPECT_EQ(pAfter != nullptr, c.bAliveAfter);
        if (pAfter != nullptr) {
            EXPECT_FALSE(pAfter->m_bLingeringPending);
            EXPECT_EQ(pAfter->m_nBurstsLeft, c.nBursts - 1);
            // The next burst comes interval + 1 ticks later, and then it goes.
            for (int n = 0; n < CPROJECTILEAREABURST_INTERVAL; ++n)
                w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
            EXPECT_EQ(nPictures, 1);
            w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
            EXPECT_EQ(nPictures, 2);
            EXPECT_EQ(w.world.Get<CProjectileAreaBurst>(nId), nullptr);
        }
    }
}

// Two radii are at work: 50 to set the trap off and 80 for whom it then hits. The victim is put at
// 70, where only the larger one reaches, and then at 30, where both do.
TEST(CProjectileAreaBurst, ATrapWaitsForTheFirstCreatureWithinItsTriggerRadiusBurstsOnceAndGoes)
{
    CBurstShots w;
    const LONG nVictim = w.world.AddCreature(w.pArea, {700, 300});
    CProjectile* p = CProjectile::CreateProjectile(100, nullptr, 0);
    auto* pTrap = dynamic_cast<CProjectileTrapBurst*>(p);
    ASSERT_NE(pTrap, nullptr);
    EXPECT_EQ(pTrap->m_nTriggerRadius, 50);
    EXPECT_EQ(pTrap->m_nBurstRadius, 80);
    EXPECT_TRUE(pTrap->m_bTriggerMode);
    const LONG nId = w.Fire(p, {400, 300});
    ASSERT_TRUE(w.Arrive(nId));
    // A burst without trigger mode would go in the first update after arrival; 300 quiet updates
    // show that waiting uses up neither its burst nor its life.
    for (int n = 0; n < 300; ++n)
        w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
    EXPECT_NE(w.world.Get<CProjectileAreaBurst>(nId), nullptr) << "a trap waits as long as nobody comes";
    EXPECT_TRUE(w.Hits(nId).empty());
    // Within the burst radius but not the trigger's: still nothing. The trap waits where its
    // flight ended, within a step of its point.
    const POINT ptTrap = w.world.Get<CProjectileAreaBurst>(nId)->m_pos;
    w.world.Creature(nVictim)->m_pos = {ptTrap.x + 70, ptTrap.y};
    // The position was written directly, so the front list is still ordered by the victim's old
    // place, and a search that relies on that order could miss it.
    w.Resort();
    w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
    EXPECT_TRUE(w.Hits(nId).empty());
    w.world.Creature(nVictim)->m_pos = {ptTrap.x + 30, ptTrap.y};
    w.Resort();
    w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
    EXPECT_EQ(w.world.Get<CProjectileAreaBurst>(nId), nullptr);
    const std::vector<CProjectile*> apHits = w.Hits(nId);
    ASSERT_EQ(apHits.size(), 1u);
    EXPECT_EQ(apHits[0]->m_targetId, nVictim);
}

// The bystander stands 5 pixels from the target, so a burst at that point would reach it. An empty
// list of hits therefore shows that the projectile vanished without bursting.
TEST(CProjectileAreaBurst, AFireBurstWhoseTargetDiesOrGoesVanishesUnburst)
{
    for (bool bDies : {true, false}) {
        SCOPED_TRACE(bDies ? "dies" : "is gone");
        CBurstShots w;
        const LONG nTarget = w.world.AddCreature(w.pArea, {700, 300});
        const LONG nBystander = w.world.AddCreature(w.pArea, {705, 300});
        CProjectile* p = CProjectile::CreateProjectile(3, nullptr, 0);
        ASSERT_NE(dynamic_cast<CProjectileFireBurst*>(p), nullptr);
        const LONG nId = w.Fire(p, {700, 300}, nTarget);
        // One update with the target still present shows that the projectile was under way, so its
        // removal in the next one is due to the loss of the target.
        w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
        ASSERT_NE(w.world.Get<CProjectileAreaBurst>(nId), nullptr);
        if (bDies) {
            // Only the state flag changes: the dead creature is still in the area and in the
            // table, unlike in the other case.
            w.world.Creature(nTarget)->m_derivedStats.m_generalState |= CGAMESPRITE_STATE_DEAD;
        } else {
            // The creature leaves the area first, while its id is still valid. Delete then takes
            // it out of the table and hands back the pointer, and freeing the memory is left to
            // the test.
            w.world.Creature(nTarget)->RemoveFromArea();
            CGameObject* pGone = nullptr;
            w.world.Objects().Delete(nTarget, CGameObjectArray::THREAD_ASYNCH, &pGone, -1);
            delete pGone;
        }
        w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
        EXPECT_EQ(w.world.Get<CProjectileAreaBurst>(nId), nullptr);
        EXPECT_TRUE(w.Hits(nId).empty());
        EXPECT_NE(w.world.Get(nBystander), nullptr);
    }
}

TEST(CProjectileAreaBurst, ABurstWhoseCallerIsGoneClearsItAndBurstsAndARefusedSourceDropsIt)
{
    CBurstShots w;
    w.world.AddCreature(w.pArea, {400, 300});
    int nPictures = 0;
    auto* p = new CCountingBurst;
    p->pPictures = &nPictures;
    p->m_callerId = 0x7FFF0001; // no such object
    const LONG nId = w.Fire(p, {400, 300});
    ASSERT_TRUE(w.Arrive(nId));
    // The caller is already cleared to -1, meaning none, by the time of arrival, and the burst
    // still follows in the next update.
    EXPECT_EQ(w.world.Get<CProjectileAreaBurst>(nId)->m_callerId, -1);
    w.world.Get<CProjectileAreaBurst>(nId)->AIUpdate();
    EXPECT_EQ(nPictures, 1);
    EXPECT_EQ(w.world.Get<CProjectileAreaBurst>(nId), nullptr);

    // A source that cannot be had: the burst is deleted, never left unplaced and unowned.
    auto* pOrphan = new CCountingBurst;
    pOrphan->pPictures = &nPictures;
    // Fire is called directly because the helper would read the id of a deleted object. The
    // pointer isn't used again after this call.
    pOrphan->Fire(w.pArea, 0x7FFF0002, -1, 400, 300, 0, 0);
    w.world.ExpectNoHolds();
}

// Covers the whole path: the cast creates the fireball, area updates fly and burst it, its hits
// arrive, and pumped messages apply the damage. Creatures of another allegiance and a friend are
// all burnt, so the circle makes no distinction.
TEST(CProjectileAreaBurst, ACastFireballBurnsEveryoneInItsCircleThroughTheAreasUpdatesAndLeavesNothing)
{
    // The sample's fireball line, flown as the fireball class (number 104).
    std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
    ASSERT_TRUE(fixtures::ParseGameFiles(
        "spell SPWI304 level 3 school 2 type 1 projectile 104 effect 12:2:1:0:0x80003:2:4:8\n", aFiles, nullptr));
    CEffectWorld ew({}, [&](COverrideApplication& resources) {
        for (const auto& file : aFiles)
            EXPECT_TRUE(resources.Add(file.first, file.second));
    });
    ew.pArea->m_pGame = &ew.world.Game(); // as a load leaves it
    ew.pArea->m_bLoaded = TRUE;
    ew.pTarget->m_pos = {500, 400};
    std::vector<LONG> aInside{ew.nTarget};
    for (POINT pt : {POINT{540, 420}, POINT{470, 380}})
        aInside.push_back(ew.world.AddCreature(ew.pArea, pt, CAIObjectType(255, 2, 1)));
    aInside.push_back(ew.world.AddCreature(ew.pArea, {520, 360}, CAIObjectType(2, 2, 1))); // a friend
    const LONG nOutside = ew.world.AddCreature(ew.pArea, {1200, 400}, CAIObjectType(255, 2, 1));
    // Hit points are set after placing, so each creature starts from a known 50 and any loss can
    // be read directly.
    for (LONG nId : aInside)
        ew.world.Creature(nId)->m_nHitPoints = 50;
    ew.world.Creature(nOutside)->m_nHitPoints = 50;
    ew.SetRolls(1, 1, 1, 1);
    CScriptAction cast = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE, "SPWI304", 1);
    CActionWorld::Aim(cast, ew.nTarget);
    ew.pSource->SetCurrentAction(cast);
    EXPECT_EQ(ew.pSource->ExecuteAction(), CGameAIBase::ACTION_STATUS_COMPLETED);
    ew.world.Pump();
    // Counts in both the front and the back list, and by the general projectile test, so the
    // fireball's hits are included. The loop below therefore runs until they too have finished,
    // not merely until the burst.
    auto projectiles = [&] {
        ew.pArea->SortVertLists();
        int n = 0;
        for (BYTE nList : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
            CPtrList& list = ew.pArea->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (CGameObject* p = ew.world.Get((LONG)(intptr_t)list.GetNext(pos)); p != nullptr && p->IsProjectile())
                    ++n;
        }
        return n;
    };
    ASSERT_EQ(projectiles(), 1);
    for (int n = 0; n < 400 && projectiles() != 0; ++n) {
        ++ew.world.App().m_nUpdateCount;
        ew.pArea->AIUpdate();
        ew.world.Pump();
    }
    EXPECT_EQ(projectiles(), 0) << "the fireball and its hits are gone";
    // Effects queued by the last hits are applied here, before hit points are compared.
    ew.world.Pump();
    for (LONG nId : aInside)
        EXPECT_LT(ew.world.Creature(nId)->m_nHitPoints, 50) << nId;
    EXPECT_EQ(ew.world.Creature(nOutside)->m_nHitPoints, 50);
    ew.world.ExpectNoHolds();
}
