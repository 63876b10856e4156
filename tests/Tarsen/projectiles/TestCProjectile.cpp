/*
 * Exercises a projectile from its launch to its end: who receives the effects, which immunities
 * stop them, where the launch point lies, and how arrival, a time skip and an area's teardown
 * dispose of it. The tests build a small world, fire or call the projectile directly, and then
 * read the queued message trace, the object table and the area's lists. Setup queues messages too,
 * so the trace is cleared before the step whose messages are counted. The last test joins the
 * pieces, running a spell cast through area updates and message pumping until the target's hit
 * points change.
 */
#include "Tarsen/projectiles/CProjectile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/projectiles/CProjectileBAM.h"
#include "Tarsen/projectiles/CProjectileDefault.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"
#include "support/EffectWorld.h"
#include "support/LoadedArea.h"
#include "support/TestWorld.h"

namespace {

// One area with a firing creature at (100, 100); the messages queued are traced.
struct CProjectileWorld {
    CProjectileWorld()
    {
        pArea = world.AddArea("AR0001");
        nSource = world.AddCreature(pArea, {100, 100});
    }
    // Tests only the start of each traced line. The added space ends the class name, so a class
    // whose longer name begins with the same letters isn't counted. The result covers everything
    // traced since the last clear.
    size_t Count(const std::string& sClass) const
    {
        size_t n = 0;
        for (const std::string& s : world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                ++n;
        return n;
    }
    // A plain projectile (type 1) carrying one damage effect, fired at the object.
    void FirePlain(LONG nTarget, LONG nSpellLevel = 0)
    {
        // Spell level and effect must be in place before Fire, because type 1 delivers inside that
        // call; an effect added afterwards would miss the message. The pointer is neither used nor
        // deleted once Fire has it.
        CProjectile* pProjectile = CProjectile::CreateProjectile(1, nullptr, 0);
        pProjectile->m_nSpellLevel = nSpellLevel;
        pProjectile->AddEffect(CEffectWorld::Make(12, 5));
        pProjectile->Fire(pArea, nSource, nTarget, 0, 0, 0, 0);
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nSource = -1;
};

// Counts the arrivals of its children.
class CCountingCaller : public CProjectile {
public:
    // Doesn't call the base class, so a child's arrival has no consequence here except the count.
    void OnChildArrived() override { ++m_nChildren; }
    int m_nChildren = 0;
};

} // namespace

// The non-creature rows use the same kind of plain object and differ only in the type byte written
// over it, so a difference in delivery between them comes from that byte alone.
TEST(CProjectile, DeliversToScriptedTargetsOnly)
{
    struct Case { const char* pszName; BYTE nType; bool bDelivers; };
    const Case aCases[] = {
        {"door", CGameObject::TYPE_DOOR, true},       {"container", CGameObject::TYPE_CONTAINER, true},
        {"region", CGameObject::TYPE_TRIGGER, true},  {"creature", CGameObject::TYPE_SPRITE, true},
        {"sound", CGameObject::TYPE_SOUND, false},    {"spawn point", CGameObject::TYPE_SPAWNING, false},
        {"static", CGameObject::TYPE_STATIC, false},  {"item", CGameObject::TYPE_ITEM, false},
        {"text", CGameObject::TYPE_TEXT, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CProjectileWorld w;
        // The creature row needs a real sprite: a type byte on a plain object wouldn't give it the
        // creature's stats, which the immunity checks read.
        const LONG nTarget = c.nType == CGameObject::TYPE_SPRITE ? w.world.AddCreature(w.pArea, {300, 100})
                                                                 : w.world.AddObject(w.pArea, {300, 100});
        w.world.Get(nTarget)->m_objectType = c.nType;
        w.world.ClearMessages();
        // Read after both objects have been added. They take ids as well, so an earlier reading
        // would differ even though the projectile took none.
        const SHORT nSequence = w.world.Objects().GetCurrentSequence();
        w.FirePlain(nTarget);
        // Type 1 queues its one message in the call that fires it and never takes an id.
        EXPECT_EQ(w.Count("CMessageAddEffects"), c.bDelivers ? 1u : 0u);
        EXPECT_EQ(w.world.Objects().GetCurrentSequence(), nSequence);
        w.world.ExpectNoHolds();
        if (c.bDelivers) {
            // Looks at the first message rather than searching for it, so the delivery must also
            // be the first thing queued after the clear.
            const std::string& sSent = w.world.Messages().front();
            EXPECT_NE(sSent.find("target " + std::to_string(nTarget) + " source " + std::to_string(w.nSource)),
                      std::string::npos)
                << sSent;
        }
    }
}

// Two separate shields are covered: a list of projectile types and a row of flags indexed by spell
// level. Either one is enough to stop the effects and must show exactly one feedback line.
TEST(CProjectile, AShieldedCreatureGetsNothingAndOneImmunityLine)
{
    struct Case { const char* pszName; DWORD nImmuneType; int nFlagLevel; LONG nSpellLevel; bool bShielded; };
    // Immune type 99 doesn't match the projectile fired here, which leaves the level flag as the
    // only possible shield; a flag level of -1 sets no flag. In the last row spell level 0x102 is
    // 258, whose low byte is 2, so flag 2 stops it.
    const Case aCases[] = {
        {"immune to its type", 0, -1, 0, true},             // type 1 is stored as 0
        {"immune to another type", 5, -1, 0, false},
        {"level 3 flag, level 3 spell", 99, 3, 3, true},
        {"level 0 flag, level 0 spell", 99, 0, 0, true},
        {"level 3 flag, level 4 spell", 99, 3, 4, false},
        {"level 9 ignores the level flags", 99, 9, 9, false},
        {"only the low byte counts", 99, 2, 0x102, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CProjectileWorld w;
        const LONG nTarget = w.world.AddCreature(w.pArea, {300, 100});
        CGameSprite* pTarget = w.world.Creature(nTarget);
        pTarget->m_derivedStats.m_cImmunitiesProjectile.AddTail(c.nImmuneType);
        // The test for a negative level also protects the index: -1 cast to size_t would be a huge
        // number, far outside the array.
        if (c.nFlagLevel >= 0)
            pTarget->m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[(size_t)c.nFlagLevel] = 1;
        w.world.ClearMessages();
        // The counter is compared as a difference, so lines shown while the creature was being set
        // up don't matter.
        const DWORD nShown = pTarget->m_nRollFeedbackShown;
        w.FirePlain(nTarget, c.nSpellLevel);
        EXPECT_EQ(w.Count("CMessageAddEffects"), c.bShielded ? 0u : 1u);
        EXPECT_EQ(pTarget->m_nRollFeedbackShown - nShown, c.bShielded ? 1u : 0u);
        if (c.bShielded)
            EXPECT_EQ(pTarget->m_nLastRollFeedback, (int)CPROJECTILE_FEEDBACK_IMMUNE);
    }
}

// Both cases share one world and one caller, so the child count carries over: the live caller
// raises it from 0 to 1, and the missing caller must leave it at 1. Swapping the rows would break
// the expected numbers.
TEST(CProjectile, ArrivalTellsALiveCallerAndGoesOnWithoutAGoneOne)
{
    CProjectileWorld w;
    const LONG nTarget = w.world.AddCreature(w.pArea, {300, 100});
    CCountingCaller* pCaller = new CCountingCaller;
    const LONG nCaller = w.world.Place(pCaller, nullptr, {0, 0}, CAIObjectType::INACTIVE);
    struct Case { const char* pszName; LONG nCallerId; int nChildren; };
    // An offset of 7 from the caller's id gives an id this test never handed out, which stands for
    // a caller removed during the flight.
    const Case aCases[] = {{"a live caller", nCaller, 1}, {"a caller that is gone", nCaller + 7, 1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.ClearMessages();
        CProjectile* pProjectile = new CProjectileDefault;
        pProjectile->AddEffect(CEffectWorld::Make(12, 5));
        pProjectile->m_callerId = c.nCallerId;
        // Fire clears the caller of a plain projectile, so the arrival is called as a flight ends.
        pProjectile->m_sourceId = w.nSource;
        // Source and target are written by hand because Fire, which would normally record them, is
        // skipped.
        pProjectile->m_targetId = nTarget;
        pProjectile->OnArrival();
        EXPECT_EQ(w.Count("CMessageAddEffects"), 1u);
        EXPECT_EQ(pCaller->m_nChildren, c.nChildren);
        delete pProjectile; // never entered the table: arrival leaves it to its owner
    }
    w.world.ExpectNoHolds();
}

// The return value tells who owns the effect afterwards. TRUE means the projectile took it and it
// goes with the projectile; FALSE means the caller still has to delete it.
TEST(CProjectile, AddEffectIfHostLeavesTheEffectWithAClient)
{
    struct Case { const char* pszName; CTestWorld::Mode mode; bool bTaken; };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, true},
        {"host", CTestWorld::Mode::Host, true},
        {"client", CTestWorld::Mode::Client, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        CProjectile* pProjectile = CProjectile::CreateProjectile(2, nullptr, 0);
        CGameEffect* pEffect = CEffectWorld::Make(12, 5);
        const BOOL bTaken = pProjectile->AddEffectIfHost(pEffect);
        EXPECT_EQ(bTaken == TRUE, c.bTaken);
        EXPECT_EQ(pProjectile->m_aEffects.size(), c.bTaken ? 1u : 0u);
        // The mark is read before the projectile is deleted, since a taken effect doesn't outlive
        // it. Type 2 is stored as 1, and that stored number is what the effect carries.
        if (c.bTaken)
            EXPECT_EQ(pEffect->m_projectile, 1) << "marked with the stored type";
        else
            delete pEffect;
        delete pProjectile;
        // Puts the mode back before the world is destroyed at the end of the pass, so no case is
        // torn down as a host or client.
        world.SetMode(CTestWorld::Mode::SinglePlayer);
    }
}

TEST(CProjectile, LaunchPointLeavesByTheFacing)
{
    struct Case { const char* pszName; LONG w; LONG h; SHORT nFacing; LONG dx; LONG dy; };
    // Facings come in pairs with equal offsets, and left and right mirror each other: 4 gives -32
    // across and 12 gives 32. Up and down don't mirror, as facing 0 gives 6 and facing 8 gives
    // -24. With the source at (100, 100), facing 4 must therefore yield (68, 101).
    const Case aCases[] = {
        {"facing 0", 16, 12, 0, 0, 6},       {"facing 1", 16, 12, 1, 0, 6},
        {"facing 2", 16, 12, 2, -18, 18},    {"facing 3", 16, 12, 3, -18, 18},
        {"facing 4", 16, 12, 4, -32, 1},     {"facing 5", 16, 12, 5, -32, 1},
        {"facing 6", 16, 12, 6, -18, -18},   {"facing 7", 16, 12, 7, -18, -18},
        {"facing 8", 16, 12, 8, 0, -24},     {"facing 9", 16, 12, 9, 0, -24},
        {"facing 10", 16, 12, 10, 18, -18},  {"facing 11", 16, 12, 11, 18, -18},
        {"facing 12", 16, 12, 12, 32, 1},    {"facing 13", 16, 12, 13, 32, 1},
        {"facing 14", 16, 12, 14, 18, 18},   {"facing 15", 16, 12, 15, 18, 18},
        {"a wide box keeps its diagonal", 200, 200, 2, -282, 282},
        {"an empty box", 0, 0, 6, 0, 0},
        {"a facing above 15 moves nothing", 16, 12, 16, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CProjectileWorld w;
        CGameSprite* pSource = w.world.Creature(w.nSource);
        pSource->m_animation = std::make_unique<CGameAnimationType>();
        // The box starts at zero, so its right and bottom edges equal the width and height of the
        // row.
        pSource->m_animation->m_boundingBox = {0, 0, c.w, c.h};
        pSource->m_nDirection = c.nFacing;
        // No row expects (-5, -5), so a call that failed to write the point would show. It is
        // reset before the second call for the same reason.
        POINT pt{-5, -5};
        CProjectile::GetLaunchPoint(w.nSource, pt, TRUE);
        EXPECT_EQ(pt.x, 100 + c.dx);
        EXPECT_EQ(pt.y, 100 + c.dy);
        pt = {-5, -5};
        CProjectile::GetLaunchPoint(w.nSource, pt, FALSE);
        EXPECT_EQ(pt.x, 100) << "not from the hand: its position";
        EXPECT_EQ(pt.y, 100);
        w.world.ExpectNoHolds();
    }
    // A container launches from the point its record keeps, not from where it stands.
    {
        CProjectileWorld w;
        CGameContainer* pBox = new CGameContainer(w.pArea);
        // Each coordinate is two bytes with the low byte first: 0x2C, 0x01 reads as 0x012C, which
        // is 300, and 0x90, 0x01 as 0x0190, which is 400.
        const BYTE aLaunch[] = {0x2C, 0x01, 0x90, 0x01}; // 0x34: x 300, y 400
        std::copy(std::begin(aLaunch), std::end(aLaunch), pBox->m_aRecord + 0x34);
        const LONG nBox = w.world.Place(pBox, w.pArea, {50, 60}, CAIObjectType::INACTIVE);
        POINT pt{-5, -5};
        CProjectile::GetLaunchPoint(nBox, pt, TRUE);
        EXPECT_EQ(pt.x, 300);
        EXPECT_EQ(pt.y, 400);
        w.world.ExpectNoHolds();
    }
    // A tiled object launches nothing, and a gone object leaves the point.
    CProjectileWorld w;
    const LONG nTiled = w.world.AddObject(w.pArea, {300, 300});
    w.world.Get(nTiled)->m_objectType = CGameObject::TYPE_TILED;
    // Neither id causes a write to the point, so a caller that needs a usable value in these cases
    // has to set one beforehand.
    for (LONG nId : {nTiled, nTiled + 9}) {
        POINT pt{-5, -5};
        CProjectile::GetLaunchPoint(nId, pt, TRUE);
        EXPECT_EQ(pt.x, -5);
        EXPECT_EQ(pt.y, -5);
    }
    w.world.ExpectNoHolds();
}

// The target is far off, which keeps the projectile in the air while saving is tried. After the
// skip it is looked up by id only, because the pointer then refers to a deleted object.
TEST(CProjectile, AProjectileInFlightRefusesSavingAndASkipDeletesItUndelivered)
{
    CProjectileWorld w;
    const LONG nTarget = w.world.AddCreature(w.pArea, {900, 700});
    CProjectile* pProjectile = CProjectile::CreateProjectile(2, nullptr, 0);
    pProjectile->AddEffect(CEffectWorld::Make(12, 5));
    pProjectile->Fire(w.pArea, w.nSource, nTarget, 0, 0, 0, 0);
    const LONG nId = pProjectile->GetId();
    ASSERT_NE(w.world.Get<CProjectile>(nId), nullptr);
    // Sorting comes before the question about saving, so that the newly fired projectile is in the
    // lists; it is repeated after the skip so that the removal shows as well.
    w.pArea->SortVertLists();
    DWORD nStrref = 0;
    EXPECT_FALSE(w.pArea->CanSaveGame(nStrref));
    EXPECT_EQ(nStrref, CGameObject::STRREF_CANNOT_SAVE);

    w.world.ClearMessages();
    w.pArea->CompressTime(901);
    EXPECT_EQ(w.world.Get<CProjectile>(nId), nullptr);
    EXPECT_EQ(w.Count("CMessageAddEffects"), 0u);
    w.pArea->SortVertLists();
    EXPECT_TRUE(w.pArea->CanSaveGame(nStrref)) << "it left the area's lists";
    w.world.ExpectNoHolds();
}

// Uses an area loaded from a file image, so that Unload runs on an area that was really loaded.
// Only the id and the trace are consulted afterwards, not the area or projectile pointer.
TEST(CProjectile, TheAreasTeardownRemovesAProjectileWhole)
{
    CLoadedArea loaded;
    CGameArea* pArea = loaded.Load(fixtures::AreaFile{});
    ASSERT_NE(pArea, nullptr);
    const LONG nSource = loaded.world.AddCreature(pArea, {100, 100});
    const LONG nTarget = loaded.world.AddCreature(pArea, {900, 700});
    CProjectile* pProjectile = CProjectile::CreateProjectile(2, nullptr, 0);
    pProjectile->AddEffect(CEffectWorld::Make(12, 5));
    pProjectile->Fire(pArea, nSource, nTarget, 0, 0, 0, 0);
    const LONG nId = pProjectile->GetId();
    ASSERT_NE(loaded.world.Get<CProjectile>(nId), nullptr);
    pArea->SortVertLists();
    loaded.world.ClearMessages();
    pArea->Unload();
    EXPECT_EQ(loaded.world.Get<CProjectile>(nId), nullptr) << "gone from the table, its memory with it";
    EXPECT_TRUE(loaded.MessagesOf("CMessageAddEffects").empty());
    loaded.world.ExpectNoHolds();
}

TEST(CProjectile, ACastFireMissileFliesInTheAreasUpdatesAndBurnsItsTarget)
{
    // The sample's SPWI101, written from its line in the sample's description.
    std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
    ASSERT_TRUE(fixtures::ParseGameFiles(
        "spell SPWI101 level 1 school 2 type 1 projectile 80 effect 12:2:1:0:0x80003:1:6:8\n", aFiles, nullptr));
    for (const char* pszCase : {"it arrives", "a skip of 901 ticks"}) {
        SCOPED_TRACE(pszCase);
        const bool bSkip = std::string(pszCase) != "it arrives";
        // The spell's files are handed over while the world is being built, so they can be found
        // when the cast looks the spell up.
        CEffectWorld ew({}, [&](COverrideApplication& resources) {
            for (const auto& file : aFiles)
                EXPECT_TRUE(resources.Add(file.first, file.second));
        });
        ew.pArea->m_pGame = &ew.world.Game(); // as a load leaves it
        ew.pArea->m_bLoaded = TRUE;
        ew.pTarget->m_pos = {140, 400};
        ew.SetRolls(1, 1, 1, 1);
        CScriptAction cast =
            CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE, "SPWI101", 1);
        CActionWorld::Aim(cast, ew.nTarget);
        ew.pSource->SetCurrentAction(cast);
        EXPECT_EQ(ew.pSource->ExecuteAction(), CGameAIBase::ACTION_STATUS_COMPLETED);
        ew.world.Pump();

        // Sorts and walks the list anew on each call, so the pointers returned are current. List
        // entries are ids stored as pointers, and the typed lookup filters out objects that aren't
        // projectiles.
        auto flying = [&] {
            ew.pArea->SortVertLists();
            std::vector<CProjectile*> apFound;
            CPtrList& list = ew.pArea->GetVertList(CGameObject::LIST_FRONT);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (CProjectile* p = ew.world.Get<CProjectile>((LONG)(intptr_t)list.GetNext(pos)))
                    apFound.push_back(p);
            return apFound;
        };
        ASSERT_EQ(flying().size(), 1u);
        EXPECT_EQ(flying()[0]->m_projectileType, 79) << "type 80, stored minus 1";
        EXPECT_EQ(flying()[0]->m_aEffects.size(), 1u);
        DWORD nStrref = 0;
        EXPECT_FALSE(ew.pArea->CanSaveGame(nStrref)) << "no saving while it flies";
        EXPECT_EQ(nStrref, CGameObject::STRREF_CANNOT_SAVE);

        if (bSkip) {
            ew.pArea->CompressTime(901);
        } else {
            // The limit of 100 passes ends the loop if the missile never lands; the check after it
            // then fails instead of the test hanging.
            for (int n = 0; n < 100 && !flying().empty(); ++n) {
                ++ew.world.App().m_nUpdateCount;
                ew.pArea->AIUpdate();
                // Rolls are set again before each pump, so that the ones used when the missile's
                // effect is applied are fixed like those of the cast.
                ew.SetRolls(1, 1, 1, 1);
                ew.world.Pump();
            }
        }
        // The list is tested again inside the message, because indexing an empty one to print the
        // missile's row would be invalid.
        EXPECT_TRUE(flying().empty()) << (flying().empty() ? 0 : flying()[0]->m_pos.y);
        // One more pump handles whatever is still queued. After a skip this matters most:
        // unchanged hit points then mean that no delivery was waiting.
        ew.world.Pump();
        if (bSkip)
            EXPECT_EQ(ew.pTarget->m_nHitPoints, 50) << "deleted undelivered";
        else
            EXPECT_LT(ew.pTarget->m_nHitPoints, 50) << "burnt";
        EXPECT_TRUE(ew.pArea->CanSaveGame(nStrref)) << "saving is possible again";
        ew.world.ExpectNoHolds();
    }
}
