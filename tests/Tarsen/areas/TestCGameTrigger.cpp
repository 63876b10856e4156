// Trigger regions loaded from an area file: traps that party creatures walk into, traps found
// by detect-traps effects, the cursor and alternative point they save, the texts a click shows
// and the trap state peers may send.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameText.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/messages/CMessageSetHighlightCountdown.h"
#include "Tarsen/messages/CMessageSetTriggerFlags.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/creatures/CGameSprite.h"
#include <fstream>
#include <sstream>

#include "Tarsen/projectiles/CProjectile.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ScriptWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/GameApp.h"
#include "support/LoadedArea.h"
#include "support/TestPaths.h"

namespace {

// A square region (100, 100)-(200, 200) standing at (150, 150), hit radius 66.
fixtures::AreaObject Region(uint16_t nKind, uint32_t dwFlags, uint16_t nTrapped)
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Trigger;
    o.sName = "Pit";
    o.nTriggerKind = nKind;
    o.dwFlags = dwFlags;
    o.bPointLists = true;
    // The polygon and the box below describe the same square but are separate fields, so a test
    // can empty the vertices and leave the box to define the region.
    o.aPointLists[0] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    fixtures::AreaTriggerFields& t = o.trigger;
    t.bWritten = true;
    const uint16_t aBox[4] = {100, 100, 200, 200};
    std::copy(aBox, aBox + 4, t.aBox);
    t.nTrapped = nTrapped;
    // Kept apart from the middle at (150, 150), so a text or launch placed here cannot be mistaken
    // for one placed at the region's position.
    t.launch = {120, 130};
    return o;
}

// Loads an area with one region and drives its trap by hand. A test places or moves creatures,
// calls Check, then counts the trigger messages that Check caused. Nothing runs between these
// calls, so each step of a creature's way in or out is seen exactly when the test asks for it.
struct CRegionWorld : CLoadedArea {
    explicit CRegionWorld(const fixtures::AreaObject& region, bool bCreatureFile = false)
    {
        if (bCreatureFile)
            Add("IMP.CRE", fixtures::WriteCreature(fixtures::CreatureDescription()));
        fixtures::AreaFile area;
        area.aObjects.push_back(region);
        Load(area);
        pArea->SortVertLists();
        pRegion = First<CGameTrigger>();
    }
    // A party creature at the point, placed as a creature is made (last seen at (0, 0)).
    LONG AddMember(POINT pt)
    {
        const LONG nId = world.AddCreature(pArea, pt);
        world.AddPartyMember(nId);
        return nId;
    }
    void MoveTo(LONG nId, POINT pt)
    {
        // The position is set directly, without a walk. The creature's m_ptLastTrapCheck still
        // holds the point of an earlier check, so the next Check compares the old place with the
        // new one. The lists are sorted again to match the move.
        world.Creature(nId)->m_pos = pt;
        pArea->SortVertLists();
    }
    // Counts over the whole life of the world, since the messages are not cleared between checks.
    // A second firing therefore shows as 2, not as another 1.
    size_t Fired() const { return MessagesOf("CMessageAddTrigger").size(); }
    // The trap test happens inside ShouldUpdate, so asking whether the region is due is also what
    // sets it off. The result says only whether an update is wanted, not whether anything fired.
    BOOL Check() { return pRegion->ShouldUpdate(TRUE, 0); }

    CGameTrigger* pRegion = nullptr;
};

// Makes a bare effect of the given opcode with no source object and no target point. The tests
// pass it straight to the region's AddEffect.
CGameEffect* TriggerEffect(WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    return new CGameEffectPlain(record, POINT{0, 0}, -1, 0, 0, CGAMEEFFECT_PLACEMENT_LEVEL);
}

// Reads four bytes, low byte first. The last one is cast before its shift so that a high value
// does not run into the sign bit of an int.
DWORD TriggerU32(const fixtures::Bytes& b, size_t n)
{
    return b[n] | b[n + 1] << 8 | b[n + 2] << 16 | (DWORD)b[n + 3] << 24;
}

WORD TriggerU16(const fixtures::Bytes& b, size_t n)
{
    return (WORD)(b[n] | b[n + 1] << 8);
}

// The first region record of a saved area.
fixtures::Bytes FirstRegion(const fixtures::Bytes& file)
{
    // The offset of the region table stands at 0x6C of the area file, and each record taken from
    // it is 196 bytes long. This suits areas whose first region is the one under test.
    const size_t nAt = TriggerU32(file, 0x6C);
    return fixtures::Bytes(file.begin() + (ptrdiff_t)nAt, file.begin() + (ptrdiff_t)(nAt + 196));
}

} // namespace

TEST(CGameTrigger, ReadsItsRecord)
{
    CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, 0, 1));
    ASSERT_NE(w.pRegion, nullptr);
    EXPECT_EQ(w.pRegion->m_pos.x, 150);
    EXPECT_EQ(w.pRegion->m_pos.y, 150);
    EXPECT_EQ(w.pRegion->m_nHitRadius, 66);
    // The right edge is stored one past the box's 200, so column 200 still belongs to the region.
    EXPECT_EQ(w.pRegion->m_rBounding.right, 201);
    EXPECT_EQ(w.pRegion->m_ptTrapLaunch.x, 120);
    EXPECT_EQ(w.pRegion->GetVertListType(), CGameObject::LIST_FRONT);
    EXPECT_TRUE(w.pRegion->IsOverPolygon({150, 150}));
    EXPECT_FALSE(w.pRegion->IsOverPolygon({250, 150}));
    // Other kinds stand on the back list.
    CRegionWorld info(Region(CGameTrigger::KIND_INFO, 0, 0));
    EXPECT_EQ(info.pRegion->GetVertListType(), CGameObject::LIST_BACK);
}

TEST(CGameTrigger, RegionWithoutVerticesIsItsRectangle)
{
    fixtures::AreaObject region = Region(CGameTrigger::KIND_PROXIMITY, 0, 1);
    // Only the vertices go; the box from (100, 100) to (200, 200) stays in the trigger fields and
    // becomes the region's shape.
    region.aPointLists[0].clear();
    CRegionWorld w(region);
    ASSERT_NE(w.pRegion, nullptr);
    EXPECT_TRUE(w.pRegion->m_aPolygon.empty());
    EXPECT_TRUE(w.pRegion->IsOverPolygon({100, 100}));
    // The far corner counts as inside and 201 is the first column outside, in line with the
    // exclusive right edge of the bounding rectangle.
    EXPECT_TRUE(w.pRegion->IsOverPolygon({200, 200}));
    EXPECT_FALSE(w.pRegion->IsOverPolygon({201, 150}));
    // And its trap still fires.
    w.AddMember({150, 150});
    EXPECT_TRUE(w.Check());
    EXPECT_EQ(w.Fired(), 1u);
}

TEST(CGameTrigger, PartyCreatureEnteringFiresOnce)
{
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        bool bArmedAfter;
        size_t nFiredOnReentry;
    };
    // The last column is the total after the creature has left and come back: 1 means the second
    // entry did nothing, 2 means it fired again.
    const Case aCases[] = {
        {"disarms after firing", 0, false, 1},
        {"reset trap stays armed", CGameTrigger::FLAG_RESET_TRAP, true, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, c.dwFlags, 1));
        // The creature is 60 from the region's point, within the hit radius of 66, but 10 past the
        // square's edge at 200. Being near must not be enough.
        const LONG nId = w.AddMember({210, 150}); // in range, outside the square
        EXPECT_TRUE(w.Check());
        EXPECT_EQ(w.Fired(), 0u);
        w.MoveTo(nId, {150, 150});
        EXPECT_TRUE(w.Check());
        ASSERT_EQ(w.Fired(), 1u);
        // The message must carry this trigger number; a count alone would accept any trigger.
        EXPECT_EQ(w.MessagesOf("CMessageAddTrigger")[0].find("trigger 0x004c") != std::string::npos, true);
        EXPECT_EQ(w.pRegion->m_nTrapped != 0, c.bArmedAfter);
        // Standing inside sets nothing off again.
        w.Check();
        EXPECT_EQ(w.Fired(), 1u);
        // Out and in again: only a trap that resets fires.
        w.MoveTo(nId, {210, 150});
        // This check while the creature is outside matters: it lets the region note the outside
        // point. Without it the next check would compare one inside point with another and see no
        // entry.
        w.Check();
        w.MoveTo(nId, {150, 150});
        w.Check();
        EXPECT_EQ(w.Fired(), c.nFiredOnReentry);
        w.world.ExpectNoHolds();
    }
}

TEST(CGameTrigger, CreatureMadeInsideFiresAtFirstCheck)
{
    CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, 0, 1));
    // No move is needed here. The last checked point is still (0, 0), outside the square, so the
    // first check sees the creature as arriving.
    w.AddMember({150, 150});
    EXPECT_TRUE(w.Check());
    EXPECT_EQ(w.Fired(), 1u);
    EXPECT_EQ(w.pRegion->m_nTrapped, 0);
}

TEST(CGameTrigger, OnlyPartyUnlessAnyCreature)
{
    // The flag is cast so that both list entries have the same unsigned type. It also serves as
    // the expectation: any value but 0 means a creature outside the party may fire the trap.
    for (DWORD dwFlags : {0u, (unsigned)CGameTrigger::FLAG_ANY_CREATURE}) {
        SCOPED_TRACE(dwFlags);
        CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, dwFlags, 1));
        // Added through the world rather than AddMember, which would have put the creature in the
        // party.
        w.world.AddCreature(w.pArea, {150, 150});
        w.pArea->SortVertLists();
        w.Check();
        EXPECT_EQ(w.Fired(), dwFlags != 0 ? 1u : 0u);
    }
}

TEST(CGameTrigger, CreatureHeldElsewhereFiresAtALaterCheck)
{
    CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, 0, 1));
    const LONG nId = w.AddMember({150, 150});
    CGameObject* pHeld = nullptr;
    // The test takes the creature's share itself, so the region cannot have it during the check,
    // as when another part of the game is using the object.
    ASSERT_EQ(w.world.Objects().GetShare(nId, CGameObjectArray::THREAD_SYNCH, &pHeld, -1), CGameObjectArray::SUCCESS);
    EXPECT_TRUE(w.Check());
    // The trap is not spent, and the creature still counts as just arrived.
    EXPECT_EQ(w.Fired(), 0u);
    EXPECT_EQ(w.pRegion->m_nTrapped, 1);
    // Had this point been brought up to (150, 150), the creature would count as already inside and
    // the later check would miss it. Leaving it at (0, 0) is what makes the retry work.
    EXPECT_EQ(w.world.Creature(nId)->m_ptLastTrapCheck.x, 0);
    // Every share taken must be given back under the same thread kind; this also lets the next
    // check reach the creature.
    w.world.Objects().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
    EXPECT_TRUE(w.Check());
    EXPECT_EQ(w.Fired(), 1u);
    EXPECT_EQ(w.pRegion->m_nTrapped, 0);
    w.world.ExpectNoHolds();
}

TEST(CGameTrigger, ChecksAnswerByState)
{
    struct Case {
        const char* pszName;
        uint16_t nKind;
        DWORD dwFlags;
        uint16_t nTrapped;
        const char* pszScript;
        BOOL bUpdate;
    };
    // A region is due when it has an armed trap or a script to run, unless it is inactive or bound
    // to the tutorial. The spent trap without a script has neither, so it is not updated.
    const Case aCases[] = {
        {"deactivated", 0, CGameTrigger::FLAG_INACTIVE, 1, "", FALSE},
        {"armed trap", 0, 0, 1, "", TRUE},
        {"tutorial trap outside the tutorial", 0, CGameTrigger::FLAG_TUTORIAL, 1, "", FALSE},
        {"ordinary trap outside the tutorial", 0, 0, 1, "", TRUE},
        {"spent trap without a script", 0, 0, 0, "", FALSE},
        {"info region with a script", 1, 0, 0, "INFOSCR", TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject region = Region(c.nKind, c.dwFlags, c.nTrapped);
        region.trigger.sScript = c.pszScript;
        CRegionWorld w(region);
        // State 0 puts the game outside the tutorial, the condition that the two tutorial rows
        // depend on.
        w.world.Game().m_cOptions.m_nTutorialState = 0;
        w.AddMember({150, 150});
        EXPECT_EQ(w.Check(), c.bUpdate);
        // Being due is not the same as firing: the info region updates for its script, yet has no
        // trap and must send no trigger.
        EXPECT_EQ(w.Fired(), 0u + (c.bUpdate && c.nTrapped != 0 ? 1u : 0u));
    }
}

TEST(CGameTrigger, DetectTrapsFindsWhatCanBeFound)
{
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        uint16_t nDifficulty;
        bool bFound;
    };
    // Detection needs the flag and a difficulty below 100. The last row has the lowest difficulty
    // and still stays hidden, so the flag cannot be replaced by an easy trap.
    const Case aCases[] = {
        {"detectable", CGameTrigger::FLAG_DETECTABLE, 50, true},
        {"difficulty 100", CGameTrigger::FLAG_DETECTABLE, 100, false},
        {"not detectable", 0, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject region = Region(CGameTrigger::KIND_PROXIMITY, c.dwFlags, 1);
        region.trigger.nTrapDetection = c.nDifficulty;
        CRegionWorld w(region);
        // Opcode 150 is the detection effect. It acts while being added, so the results can be
        // read at once without an update.
        w.pRegion->AddEffect(TriggerEffect(150), 0, FALSE, FALSE);
        EXPECT_EQ(w.pRegion->m_nTrapDetected != 0, c.bFound);
        EXPECT_EQ(w.pRegion->m_nCountdown, c.bFound ? 400 : 0);
        EXPECT_EQ(w.MessagesOf("CMessageSetTriggerFlags").size(), c.bFound ? 1u : 0u);
        EXPECT_EQ(w.Fired(), c.bFound ? 1u : 0u); // trigger 84 to itself
        if (c.bFound) {
            EXPECT_EQ(w.pRegion->GetOutlineColour(), 0x0000FF);
            // The outline goes after 400 updates.
            for (int i = 0; i < 400; ++i)
                w.pRegion->AIUpdate();
            EXPECT_EQ(w.pRegion->m_nCountdown, 0);
            EXPECT_EQ(w.pRegion->GetOutlineColour(), -1);
        }
    }
}

TEST(CGameTrigger, SavesTheUseCursorAndItsPoint)
{
    fixtures::AreaObject region = Region(CGameTrigger::KIND_TRAVEL, CGameTrigger::FLAG_ALTERNATIVE_POINT, 0);
    // The file's cursor 30 becomes 42 in the loaded region, and 42 is also what is saved.
    region.trigger.nCursor = 30;
    region.trigger.aAlternative[0] = 400;
    region.trigger.aAlternative[1] = 320;
    CRegionWorld w(region);
    ASSERT_NE(w.pRegion, nullptr);
    EXPECT_EQ(w.pRegion->m_nCursor, 42u);
    // With the flag set, GetPosPtr answers with the alternative point, not the region's (150,
    // 150), so whoever walks to the region is led there.
    EXPECT_EQ(w.pRegion->GetPosPtr()->x, 400);
    EXPECT_EQ(w.pRegion->GetPosPtr()->y, 320);
    const fixtures::Bytes record = FirstRegion(SavedAreaFile(w.pArea));
    EXPECT_EQ(TriggerU32(record, 0x34), 42u);
    // The use point is stored twice: as 16-bit values at 0x84 and 0x86, and again in 32 bits from
    // 0x88. Both copies have to agree.
    EXPECT_EQ(TriggerU16(record, 0x84), 400);
    EXPECT_EQ(TriggerU16(record, 0x86), 320);
    EXPECT_EQ(TriggerU32(record, 0x88), 400u);
    // Without the flag the use point is the region's own position.
    CRegionWorld plain(Region(CGameTrigger::KIND_TRAVEL, 0, 0));
    const fixtures::Bytes plainRecord = FirstRegion(SavedAreaFile(plain.pArea));
    EXPECT_EQ(TriggerU16(plainRecord, 0x84), 150);
    EXPECT_EQ(TriggerU16(plainRecord, 0x86), 150);
}

TEST(CGameTrigger, TravelRegionSendsThePartyToItsPoint)
{
    fixtures::AreaObject region = Region(CGameTrigger::KIND_TRAVEL, CGameTrigger::FLAG_ALTERNATIVE_POINT, 0);
    region.trigger.aAlternative[0] = 400;
    region.trigger.aAlternative[1] = 320;
    CRegionWorld w(region);
    const LONG nId = w.AddMember({500, 500});
    // The click gives its orders to the game's current group. Party membership from AddMember is
    // not enough, so the creature is added here as well.
    w.world.Game().GetGroup()->Add(w.world.Creature(nId));
    w.pRegion->OnActionButton({150, 150});
    // The creature remembers which region it is travelling through, which ties the later walk to
    // this exit.
    EXPECT_EQ(w.world.Creature(nId)->m_nTravelRegionId, w.pRegion->GetId());
    // Travel first, then the walk to the alternative point at the head of the queue.
    const std::vector<std::string> asOrders = w.MessagesOf("CMessageAddAction");
    // Exactly two orders, checked in the order they were sent. The second names 400,320, so the
    // walk leads to the alternative point and not to the clicked one.
    ASSERT_EQ(asOrders.size(), 2u);
    EXPECT_NE(asOrders[0].find("action 93 "), std::string::npos);
    EXPECT_NE(asOrders[1].find("action 23 param1 0 point 400,320"), std::string::npos);
    w.world.ExpectNoHolds();
}

TEST(CGameTrigger, PeersSetTrapStateOnlyFromHostOrController)
{
    CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, 0, 1));
    w.world.SetMode(CTestWorld::Mode::Client);
    CNetwork& network = w.world.Network();
    // Three different players take part: the host is 7, the region's controller is 9 and the
    // sender to be refused is 8.
    network.m_nHostPlayerId = 7;
    w.pRegion->m_remotePlayerId = 9;
    // The message names the region as both its source and its target, so its controller is found
    // through the region.
    CMessageSetTriggerFlags message(0, 0, 1, w.pRegion->GetId(), w.pRegion->GetId());
    EXPECT_TRUE(message.MayRunFrom(7));
    EXPECT_FALSE(message.MayRunFrom(8));
}

TEST(CGameTrigger, ClickShowsTextByKind)
{
    struct Case {
        const char* pszName;
        uint16_t nKind;
        int32_t nText;
        bool bFloating; // a floating text at the launch point
    };
    // Text 0 is a real entry and only -1 means no text, so testing the reference for 0 would lose
    // the first sign. The travel row has a valid text too, but its kind shows no floating one.
    const Case aCases[] = {
        {"info region, text 0", CGameTrigger::KIND_INFO, 0, true},
        {"info region, no text", CGameTrigger::KIND_INFO, -1, false},
        {"travel region, text 0", CGameTrigger::KIND_TRAVEL, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject region = Region(c.nKind, 0, 0);
        region.trigger.nTextRef = c.nText;
        CRegionWorld w(region);
        std::vector<fixtures::TlkEntry> aEntries(2);
        aEntries[0].sText = "A sign points north.";
        aEntries[1].sText = "The road north.";
        // The text table goes into the folder of this world's application, so it can be written
        // only once the world exists, and it must be added before the click looks the text up.
        const std::string sTlk = (w.world.Resources().Application().Folder().Path() / "dialog.tlk").string();
        ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        ASSERT_TRUE(w.world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        const LONG nId = w.AddMember({500, 500});
        w.world.Game().GetGroup()->Add(w.world.Creature(nId));
        w.pRegion->OnActionButton({150, 150});
        // An id of 0 in this field means that the region has no floating text.
        EXPECT_EQ(w.pRegion->m_nFloatingTextId != 0, c.bFloating);
        if (c.bFloating) {
            CGameText* pText = w.world.Get<CGameText>(w.pRegion->m_nFloatingTextId);
            ASSERT_NE(pText, nullptr);
            EXPECT_EQ(pText->m_sText, CString("A sign points north."));
            EXPECT_EQ(pText->m_pos.x, 120);
            EXPECT_EQ(pText->m_pos.y, 130);
            // Over a region the text stays where it was placed.
            POINT pt{0, 0};
            EXPECT_TRUE(pText->FollowSpeaker(pt));
            EXPECT_EQ(pt.x, 120);
            EXPECT_EQ(pt.y, 130);
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CGameTrigger, SummonPlacesTheCreatureOrDeletesIt)
{
    struct Case {
        const char* pszName;
        LONG x, y;
        bool bPlaced;
    };
    const Case aCases[] = {{"inside the area", 150, 150, true}, {"past its edge", 9000, 9000, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The second argument adds IMP.CRE, the creature that the effect names in its resource
        // field.
        CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, 0, 1), true);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, CGameTrigger::OPCODE_SUMMON);
        memcpy(record.res, "IMP", 3);
        CGameEffect* pEffect = new CGameEffectPlain(record, POINT{0, 0}, -1, c.x, c.y, CGAMEEFFECT_PLACEMENT_LEVEL);
        pEffect->m_duration = 10; // ended long before the clock's tick 1000
        // Counted beforehand so that the test measures only what the effect adds.
        const size_t nBefore = w.All<CGameSprite>().size();
        w.pRegion->AddEffect(pEffect, 0, FALSE, FALSE);
        // Brings the area's lists up to date before the creatures are collected from the world.
        w.pArea->SortVertLists();
        const std::vector<CGameSprite*> aCreatures = w.All<CGameSprite>();
        ASSERT_EQ(aCreatures.size(), nBefore + (c.bPlaced ? 1u : 0u));
        if (c.bPlaced) {
            const CGameSprite* pImp = aCreatures.back();
            // The creature is moved onto the grid of 16-pixel columns: 150 is not a multiple of
            // 16, so it cannot have kept the effect's exact x.
            EXPECT_EQ(pImp->m_pos.x % 16, 0);
            ASSERT_EQ(pImp->m_aEffects.GetCount(), 1);
            EXPECT_EQ(pImp->m_aEffects.GetEffectAt(0)->m_opcode, 68u);
            // The duration is unsigned. Taking the clock's 1000 from an end at 10 would wrap to
            // 4294966306, and the creature would stay almost for ever; a value below 1015 rules
            // that out.
            EXPECT_EQ(pImp->m_aEffects.GetEffectAt(0)->m_duration < 1000u + 15u, true); // no time left, not a wrapped count
            // The flash fired from the creature, and the type it returns to is the one it was made with.
            const std::vector<std::string> asFired = w.MessagesOf("CMessageFireProjectile");
            ASSERT_EQ(asFired.size(), 1u);
            EXPECT_NE(asFired[0].find("projectile 144 "), std::string::npos);
            // The casts are needed only because GetAIType is not a const method. Both the base and
            // the default type must equal the current one, or the creature would later turn into
            // something else.
            EXPECT_TRUE(pImp->m_baseTypeAI == const_cast<CGameSprite*>(pImp)->GetAIType());
            EXPECT_TRUE(pImp->m_defaultTypeAI == const_cast<CGameSprite*>(pImp)->GetAIType());
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CGameTrigger, FoundTrapTellsThePeersItsOutlineOnce)
{
    fixtures::AreaObject region = Region(CGameTrigger::KIND_PROXIMITY, CGameTrigger::FLAG_DETECTABLE, 1);
    CRegionWorld w(region);
    w.pRegion->AddEffect(TriggerEffect(150), 0, FALSE, FALSE);
    const std::vector<std::string> asSent = w.MessagesOf("CMessageSetHighlightCountdown");
    ASSERT_EQ(asSent.size(), 1u);
    EXPECT_NE(asSent[0].find("countdown 400"), std::string::npos);
    // Found again while still outlined: nothing new to tell.
    w.pRegion->AddEffect(TriggerEffect(150), 0, FALSE, FALSE);
    // The count covers both detections, so 1 means that the second sent nothing.
    EXPECT_EQ(w.MessagesOf("CMessageSetHighlightCountdown").size(), 1u);
    // A peer's countdown is taken without being sent back.
    CMessageSetHighlightCountdown received(120, w.pRegion->GetId(), w.pRegion->GetId());
    received.Run();
    EXPECT_EQ(w.pRegion->m_nCountdown, 120);
    EXPECT_EQ(w.MessagesOf("CMessageSetHighlightCountdown").size(), 1u);
    // The dispatcher must have left its applying state when Run returns; otherwise later local
    // changes would be taken for received ones and not be sent.
    EXPECT_FALSE(w.world.App().m_cMessageDispatcher.IsApplyingReceived());
    w.world.ExpectNoHolds();
}

TEST(CGameTrigger, HostLeavesCreaturesAPeerMarkedToThatPeer)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        LONG nMark;
        size_t nFired;
    };
    // The mark counts only while hosting. In single player there is no peer to handle the
    // creature, so a marked one must still set off the trap.
    const Case aCases[] = {
        {"hosting, marked", CTestWorld::Mode::Host, 1, 0},
        {"hosting, unmarked", CTestWorld::Mode::Host, 0, 1},
        {"alone, marked", CTestWorld::Mode::SinglePlayer, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRegionWorld w(Region(CGameTrigger::KIND_PROXIMITY, 0, 1));
        w.world.SetMode(c.mode);
        const LONG nId = w.AddMember({150, 150});
        w.world.Creature(nId)->m_nPeerSetMark = c.nMark;
        w.Check();
        EXPECT_EQ(w.Fired(), c.nFired);
        // A trap left to the peer stays armed on the host; one that fired is spent.
        EXPECT_EQ(w.pRegion->m_nTrapped, c.nFired == 0 ? 1 : 0);
    }
}

TEST(CGameTrigger, RemovingAFoundTrapWaitsForACharacterThatMayAct)
{
    for (BYTE bCanAct : {1, 0}) {
        SCOPED_TRACE((int)bCanAct);
        fixtures::AreaObject region = Region(CGameTrigger::KIND_PROXIMITY, 0, 1);
        // The trap is loaded as already found, so the test needs no detection effect before it can
        // be removed.
        region.trigger.nTrapDetected = 1;
        CRegionWorld w(region);
        AddGameAndCursor(w.world.App());
        CScreenWorld screen;
        // The screen is a local object and the application holds only a plain pointer to it, which
        // has to be cleared before the screen goes away.
        w.world.App().m_pScreenWorld = &screen;
        const LONG nId = w.AddMember({500, 500});
        w.world.Game().GetGroup()->Add(w.world.Creature(nId));
        w.world.Creature(nId)->m_bCanAct = bCanAct;
        // Puts the player in the midst of choosing a target with the remove traps pointer, so the
        // click below is an order to disarm and not a plain click on the region.
        w.world.Game().m_nPointerMode = 2;
        w.world.Game().m_nChosenCursor = CGameTrigger::POINTER_KIND_REMOVE_TRAPS;
        w.pRegion->SetCursor(0);
        COrvCursor& cursor = *w.world.App().m_pCursor;
        EXPECT_EQ(cursor.m_nCursor.load(), (int)CGameTrigger::CURSOR_DISARM);
        // The disarm cursor is shown in both cases; greying it is what tells the player that the
        // character cannot act now.
        EXPECT_EQ(cursor.IsGreyed() != 0, bCanAct == 0);
        w.pRegion->OnActionButton({150, 150});
        size_t nRemoveOrders = 0;
        // Other orders may be sent by the same click, so only those with action 28 are counted.
        // The space after the number keeps 280 and the like from matching.
        for (const std::string& s : w.MessagesOf("CMessageAddAction"))
            nRemoveOrders += s.find("action 28 ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(nRemoveOrders, bCanAct != 0 ? 1u : 0u);
        // A used pointer falls back to mode 0. A refused click leaves mode 2, so the player can
        // click again once the character may act.
        EXPECT_EQ(w.world.Game().m_nPointerMode, bCanAct != 0 ? 0 : 2);
        // Done inside the loop, since the screen is destroyed before the world at the end of each
        // pass and the application would otherwise be torn down with a stale pointer.
        w.world.App().m_pScreenWorld = nullptr;
        w.world.ExpectNoHolds();
    }
}

// The sample's trapped patch in AR0100 (tools/sample: the region's line in archives/AR0100.area,
// scripts/GLYPHTRP.script, SPTRGLYF in items.txt): the party member who steps in sets off its
// script, which casts the glyph at the patch's middle; the glyph lands, bursts for the member
// and a creature beside the patch, spares one farther off, and nothing of it is left.
TEST(CGameTrigger, TheSampleGlyphTrapBurnsWhoeverStepsInAndWhoeverStandsBeside)
{
    // The script, spell and region are read from the sample's own sources, so a change there that
    // spoils the trap makes this test fail.
    const std::string sSample = VKR2_SOURCE_DIR + "/tools/sample/";
    std::stringstream script;
    script << std::ifstream(sSample + "scripts/GLYPHTRP.script").rdbuf();
    fixtures::CompiledScript compiled;
    std::string sError;
    ASSERT_TRUE(fixtures::ParseCompiledScript(script.str(), compiled, &sError)) << sError;
    std::string sSpell, sLine;
    // Keeps just the one line that defines the spell. The trailing space in the prefix prevents a
    // match with a longer name that begins the same way.
    for (std::ifstream items(sSample + "items.txt"); std::getline(items, sLine);)
        if (sLine.rfind("spell SPTRGLYF ", 0) == 0)
            sSpell = sLine + "\n";
    std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
    ASSERT_TRUE(fixtures::ParseGameFiles(sSpell, aFiles, nullptr)) << "SPTRGLYF in items.txt";
    std::string sRegion;
    for (std::ifstream area(sSample + "archives/AR0100.area"); std::getline(area, sLine);)
        if (sLine.rfind("trigger name=Glyph ", 0) == 0)
            sRegion = sLine + "\n";
    fixtures::AreaFile file;
    ASSERT_TRUE(fixtures::ParseAreaText(sRegion, file, &sError)) << sError;

    CLoadedArea w;
    const std::string sCompiled = fixtures::WriteCompiledScript(compiled);
    // The compiled script and the spell's files are supplied before the area is loaded, so that
    // the region can find them by name.
    w.Add("GLYPHTRP.BCS", fixtures::Bytes(sCompiled.begin(), sCompiled.end()));
    for (const auto& spell : aFiles)
        w.Add(spell.first, spell.second);
    ASSERT_NE(w.Load(file), nullptr);
    w.pArea->m_bLoaded = TRUE;
    w.world.SetClock(1000); // scripts run while the clock does
    w.pArea->SortVertLists();
    CGameTrigger* pRegion = w.First<CGameTrigger>();
    ASSERT_NE(pRegion, nullptr);
    // The party member starts well away from the patch; it is moved to (330, 410) later. The
    // creature beside is then 65 away from it and the far one 180, which is the gap the burst has
    // to tell apart.
    const LONG nMember = w.world.AddCreature(w.pArea, {500, 515});
    w.world.AddPartyMember(nMember);
    const LONG nBeside = w.world.AddCreature(w.pArea, {395, 410}, CAIObjectType(255, 2, 1));
    const LONG nFar = w.world.AddCreature(w.pArea, {510, 410}, CAIObjectType(255, 2, 1));
    // The same 50 for all three makes any damage show as a value below it.
    for (LONG nId : {nMember, nBeside, nFar})
        w.world.Creature(nId)->m_nHitPoints = 50;
    // Counts the projectiles in flight by going through the front and back lists. It sorts first
    // so that newly made ones are included.
    auto projectiles = [&] {
        w.pArea->SortVertLists();
        int n = 0;
        for (BYTE nList : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
            CPtrList& list = w.pArea->GetVertList(nList);
            // GetNext both returns the entry and moves the position on, which is why the loop has
            // no step of its own. Entries are object ids kept in pointer form, and one whose
            // object no longer exists is skipped.
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (CGameObject* p = w.world.Get((LONG)(intptr_t)list.GetNext(pos)); p != nullptr && p->IsProjectile())
                    ++n;
        }
        return n;
    };
    // One tick of the game: the counter moves, the area updates its objects, and then the messages
    // they sent are carried out. Pumping last lets an order given in one tick be ready for the
    // next.
    auto update = [&] {
        ++w.world.App().m_nUpdateCount;
        w.pArea->AIUpdate();
        w.world.Pump();
    };
    // Outside the patch nothing happens.
    for (int n = 0; n < 30; ++n)
        update();
    EXPECT_EQ(projectiles(), 0);
    w.world.Creature(nMember)->m_pos = {330, 410};
    bool bCast = false;
    // Stops at the first projectile, so the phase after it starts with the glyph just cast. The
    // limit of 100 ticks turns a script that never casts into a failure instead of an endless
    // loop.
    for (int n = 0; n < 100 && !bCast; ++n) {
        update();
        bCast = projectiles() != 0;
    }
    ASSERT_TRUE(bCast) << "the region's script casts the glyph";
    EXPECT_EQ(pRegion->m_nTrapped, 0) << "a trap without the reset flag goes off once";
    // Gives the glyph and the hits it makes up to 400 ticks to finish. The count is checked again
    // afterwards because the loop may also end by running out.
    for (int n = 0; n < 400 && projectiles() != 0; ++n)
        update();
    EXPECT_EQ(projectiles(), 0) << "the glyph and its hits are gone";
    // Carries out any messages still waiting, so that damage from the last hit is in the hit
    // points before they are read.
    w.world.Pump();
    EXPECT_LT(w.world.Creature(nMember)->m_nHitPoints, 50);
    EXPECT_LT(w.world.Creature(nBeside)->m_nHitPoints, 50);
    // Still the full 50: the burst has a limited reach and is not simply applied to everyone in
    // the area.
    EXPECT_EQ(w.world.Creature(nFar)->m_nHitPoints, 50);
    w.world.ExpectNoHolds();
}
