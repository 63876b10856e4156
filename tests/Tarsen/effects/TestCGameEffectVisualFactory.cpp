// The display, sound and visual effects, casting glows and colour pulses: applied to a
// creature of an effect world and read back from the creature, its area and the messages
// queued for the peers.
#include "Tarsen/effects/CGameEffectVisualFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CColorPulseEvent.h"
#include "Tarsen/effects/CGameEffectPlayMovie.h"
#include "Tarsen/projectiles/VelkaraCProjectileCastingGlow.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/projectiles/VelkaraCProjectileSequence.h"
#include "fixtures/AnimationWriter.h"
#include "sarnic/res/CAliasEntry.h"
#include "support/EffectWorld.h"
#include "support/TestPeers.h"

namespace {

// Filled positionally by the cases, so the order of the members matters: {138, 0, 17} is opcode
// 138 with 17 as the second parameter, and a parent name comes fifth. A member put in between
// would silently shift the values of the rows.
struct VisualLay {
    WORD nOpcode;
    LONG nParam1 = 0;
    DWORD dwParam2 = 0;
    const char* pszResource = nullptr;
    const char* pszParent = nullptr;
};

// Builds the effect from an item record, as CreateFromItemEffect expects it, with source and
// target points 40 apart on one row. The caller owns the result, which may be null, so a case that
// doubts its opcode tests it before use.
std::unique_ptr<CGameEffect> MakeVisual(const VisualLay& lay, LONG nSourceId = -1)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, lay.nOpcode);
    record.targetType = 2;
    record.effectAmount = lay.nParam1;
    record.dwFlags = lay.dwParam2;
    record.durationType = 1;
    // A row without a name leaves the resource as ClearItemEffect wrote it.
    if (lay.pszResource != nullptr)
        CResRef(lay.pszResource).CopyToResRef(record.res);
    std::unique_ptr<CGameEffect> p(CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, nSourceId, POINT{140, 100}));
    // The parent is set on the finished effect, not in the record, so nothing done during
    // construction can depend on it; it counts from ApplyEffect on.
    if (p != nullptr && lay.pszParent != nullptr)
        p->m_parentResource = CResRef(lay.pszParent);
    return p;
}

// Cells of three sequences for each visual-effect animation a test reads back by name.
void AddVisualCells(COverrideApplication& resources, const std::vector<std::string>& asNames)
{
    // Each name gets three cycles of two frames. The writer hands back pairs of file name and
    // data, and a file the resources refuse fails the test here instead of later as a missing
    // animation.
    fixtures::AnimationCells cells;
    cells.aSuffixes = asNames;
    cells.nCycles = 3;
    cells.nFrames = 2;
    for (const auto& [sFile, data] : fixtures::WriteAnimationCells(cells))
        EXPECT_TRUE(resources.Add(sFile, data));
}

// The objects of a kind standing in the area.
template <class T> std::vector<T*> InArea(CTestWorld& world, CGameArea* pArea)
{
    // The pointers returned are used after their shares have been given back, so they hold only as
    // long as the objects stay in the world. Callers read them at once, before the world goes out
    // of scope.
    std::vector<T*> aObjects;
    for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
        CPtrList& list = pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            CGameObject* pObject = nullptr;
            // The lists hold object ids in pointer-sized slots, not pointers. GetNext also moves
            // pos on, which is why the continue below cannot stay on the same entry.
            const LONG nId = (LONG)(intptr_t)list.GetNext(pos);
            // An id that cannot be shared is skipped without FreeShare, because no share was
            // granted for it.
            if (world.Objects().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
                continue;
            if (T* p = dynamic_cast<T*>(pObject))
                aObjects.push_back(p);
            // Runs for objects of another kind as well, so that each share granted above is given
            // back.
            world.Objects().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    return aObjects;
}

} // namespace

TEST(CGameEffectVisualFactory, DisplayEffectsShowWhatTheyNameOnceOrWhileTheyLive)
{
    struct Case {
        const char* pszName;
        VisualLay lay;
        bool bDead;
        BOOL bDone;
        std::vector<std::string> asLines;
        size_t nSounds; // play-sound messages
    };
    // Strings, sounds and sequences end with their first application, except on a dead creature.
    // Icons and splashes stay alive, even with a number out of range, so for them m_done must
    // remain FALSE.
    const Case aCases[] = {
        {"string", {139, 14001}, false, TRUE, {"falls asleep"}, 0},
        {"string -1", {139, -1}, false, TRUE, {}, 0},
        {"sequence", {138, 0, 17}, false, TRUE, {}, 0},
        {"sequence of a dead creature waits", {138, 0, 17}, true, FALSE, {}, 0},
        {"sequence past the table", {138, 0, 40}, false, TRUE, {}, 0},
        {"sound", {174, 0, 0, "EFF_E01"}, false, TRUE, {}, 1},
        {"icon", {142, 0, 62}, false, FALSE, {}, 0},
        {"icon past the portrait's", {142, 0, 300}, false, FALSE, {}, 0},
        {"splash", {170, 0, 4}, false, FALSE, {}, 0},
        {"splash of no kind", {170, 0, 11}, false, FALSE, {}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Reference 14001 is given a text here so the string row can compare what is shown:
        // parameter 14001 must come out as the line "falls asleep", while -1 must show no line.
        CEffectWorld w({{14001, "falls asleep"}});
        CGameSprite* pSprite = w.pTarget;
        // The bit goes into the snapshot of the derived statistics, not into the derived
        // statistics themselves, so the waiting row holds only if the snapshot is what decides.
        if (c.bDead)
            pSprite->m_derivedStatsSnapshot.m_generalState |= 0x800;
        const WORD nSequenceBefore = pSprite->m_nSequence;
        // Drops what building the world has queued, so the sound count below is the effect's own.
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p = MakeVisual(c.lay);
        ASSERT_NE(p, nullptr);
        // The return value is 1 in each row, also where the effect waits or shows nothing; whether
        // it has ended is told by m_done alone.
        EXPECT_EQ(p->ApplyEffect(pSprite), 1);
        EXPECT_EQ(p->m_done, c.bDone);
        EXPECT_EQ(w.Lines(), c.asLines);
        EXPECT_EQ(w.Sent("CMessagePlaySound").size(), c.nSounds);
        // Both sides are truth values: 17 on a living creature must set the sequence, while 17 on
        // a dead one and 40 must not leave it at 17. The sequence from before is only printed when
        // this fails.
        if (c.lay.nOpcode == 138)
            EXPECT_EQ(pSprite->m_nSequence == 17, !c.bDead && c.lay.dwParam2 == 17) << nSequenceBefore;
        // Icon 62 must be found on the portrait. Icon 300 lies past the limit of 256 and must not
        // be reported, although its effect lives on like the other.
        if (c.lay.nOpcode == 142)
            EXPECT_EQ(pSprite->HasPortraitIcon(c.lay.dwParam2), c.lay.dwParam2 < 256);
    }
}

TEST(CGameEffectTranslucent, ModeZeroHoldsStatisticSixtyAndTheOthersStartAFade)
{
    struct Case {
        DWORD dwMode;
        SHORT nDerived;
        DWORD dwState;
        BYTE nRate;
        BOOL bDone;
    };
    // Mode 0 writes the statistic and stays alive, modes 1 and 2 set one state bit and a rate and
    // are done, and mode 3 changes none of the three values and is not done either.
    const Case aCases[] = {
        {0, 0xC0, 0, 0, FALSE},
        {1, 0, 0x2000000, 0xC0, TRUE},
        {2, 0, 0x4000000, 0xC0, TRUE},
        {3, 0, 0, 0, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.dwMode);
        CEffectWorld w;
        // The amount 0x1C0 is wider than a byte on purpose of the check: only its low byte 0xC0
        // (192 of 448) may arrive, as the statistic in mode 0 and as the rate in modes 1 and 2.
        std::unique_ptr<CGameEffect> p = MakeVisual({66, 0x1C0, c.dwMode});
        p->ApplyEffect(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_nTranslucency, c.nDerived);
        // The mask covers both fade bits, 0x2000000 and 0x4000000, so a mode that set the other
        // bit as well as its own would fail.
        EXPECT_EQ(w.pTarget->m_baseStats.GetStateFlags() & 0x6000000, c.dwState);
        EXPECT_EQ(w.pTarget->m_baseStats.U8(0x302), c.nRate);
        EXPECT_EQ(p->m_done, c.bDone);
    }
}

TEST(CGameEffectVisualSpellHit, ElementHitsAreShownHereAndSentByType)
{
    struct Case {
        DWORD dwParam2;
        int nType; // -1: nothing sent
    };
    // The types follow no fixed offset: 0 gives 118 and 2 gives 120, but 9 gives 125 and 39 gives
    // 207. 3 and 31 lie between numbers that send something and still send nothing, and so does
    // 40.
    const Case aCases[] = {{9, 125}, {2, 120}, {0, 118}, {30, 141}, {37, 147}, {39, 207}, {3, -1}, {31, -1}, {40, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.dwParam2);
        CEffectWorld w;
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p = MakeVisual({141, 0, c.dwParam2});
        p->ApplyEffect(w.pTarget);
        // Checked before the two outcomes part, since the effect ends whether or not its number
        // sends a projectile.
        EXPECT_TRUE(p->m_done);
        const std::vector<std::string> asSent = w.Sent("CMessageFireProjectile");
        if (c.nType < 0) {
            EXPECT_TRUE(asSent.empty());
            continue;
        }
        ASSERT_EQ(asSent.size(), 1u);
        // The space after the number closes it, so that type 120 is not found in a longer number
        // such as 1200.
        EXPECT_NE(asSent[0].find("projectile " + std::to_string(c.nType) + " "), std::string::npos) << asSent[0];
    }
    // Off any area nothing is shown, and the effect ends.
    CEffectWorld w;
    // This creature is never placed in an area. The world before it is still needed, because its
    // message queue is where a projectile would show, and being declared first it also outlives
    // the creature.
    CGameSprite loose;
    w.world.ClearMessages();
    std::unique_ptr<CGameEffect> p = MakeVisual({141, 0, 9});
    p->ApplyEffect(&loose);
    EXPECT_TRUE(p->m_done);
    EXPECT_TRUE(w.Sent("CMessageFireProjectile").empty());
}

TEST(CGameEffectPlayMovie, OnlyAPlainNameFoundInAFolderPlays)
{
    struct Case {
        const char* pszMovie;
        bool bPlays;
    };
    // The first two names are found in two different folders. The refused ones are a name without
    // a file, two names with a path separator and an empty one.
    const Case aCases[] = {{"EFFMOV1", true}, {"EFFMOV2", true}, {"NOSUCH", false},
                           {"..\\x", false},  {"A/B", false},     {"", false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMovie);
        CEffectWorld w;
        const std::filesystem::path folder = w.world.Resources().Application().Folder().Path();
        // Points the HD0: alias at the folder of this world, so the movie lookup finds the files
        // written below. The entry is made with new and handed to the alias list, which is why it
        // is not deleted here.
        w.world.App().m_lAliases.AddAlias(new CAliasEntry(CString("HD0:=") + folder.string().c_str() + "/"));
        // Their content is not read here.
        for (const char* pszFile : {"override/EFFMOV1.mve", "data/EFFMOV2.mve", "x.mve"}) {
            // The folder must exist before the stream can create a file in it. x.mve is placed one
            // level above override and data, where "..\x" would lead from either, so that name has
            // to be refused for its form and not for want of a file.
            std::filesystem::create_directories((folder / pszFile).parent_path());
            std::ofstream(folder / pszFile).flush();
        }
        CTarsenProjector projector;
        // The application gets a bare pointer to a local object that is destroyed before the world
        // is. It therefore has to be cleared again further down, before this round of the loop
        // ends.
        w.world.App().m_pProjector = &projector;
        std::unique_ptr<CGameEffect> p = MakeVisual({152, 0, 0, c.pszMovie});
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        EXPECT_EQ(projector.GetCurrentMovie() == CResRef(c.bPlays ? c.pszMovie : ""), true);
        w.world.App().m_pProjector = nullptr;
        CString sPath;
        // Asks the lookup directly as well, so a movie that did not start is known to have been
        // turned down by FindMovieFile and not merely by the projector.
        EXPECT_EQ(CGameEffectPlayMovie::FindMovieFile(CResRef(c.pszMovie), sPath) != FALSE, c.bPlays);
    }
}

TEST(CGameEffectCastingGlow, ASchoolGlowsAtTheCasterAndIsAnnouncedByItsType)
{
    struct Case {
        WORD nOpcode;
        DWORD dwSchool;
        int nType; // -1: nothing
        const char* pszAnimation;
    };
    // Opcodes 140 and 235 are both run to show that the school, not the opcode, picks the type and
    // the animation. Schools 0 and 9 have no glow, yet their effects must end all the same.
    const Case aCases[] = {
        {140, 4, 112, "ENCHACG"}, {235, 1, 113, "ABJURCG"}, {140, 7, 110, "NECROCG"}, {140, 0, -1, ""}, {140, 9, -1, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nOpcode) + " school " + std::to_string(c.dwSchool));
        // The animations are added while the world is being built. Their names are given in mixed
        // case and expected back in upper case, EnchaCG as ENCHACG.
        CEffectWorld w({}, [](COverrideApplication& resources) {
            AddVisualCells(resources, {"EnchaCG", "AbjurCG", "NecroCG"});
        });
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p = MakeVisual({c.nOpcode, 0, c.dwSchool});
        p->m_duration = 1000 + 40; // the clock stands at 1000: a budget of 40 ticks
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        const std::vector<std::string> asSent = w.Sent("CMessageFireProjectile");
        // Done after the effect is applied and before InArea, which sees only what stands in the
        // area's vertical lists. The same order is kept wherever this file looks for a projectile.
        w.pArea->SortVertLists();
        const std::vector<VelkaraCProjectileCastingGlow*> aGlows = InArea<VelkaraCProjectileCastingGlow>(w.world, w.pArea);
        if (c.nType < 0) {
            EXPECT_TRUE(asSent.empty());
            EXPECT_TRUE(aGlows.empty());
            continue;
        }
        ASSERT_EQ(asSent.size(), 1u);
        EXPECT_NE(asSent[0].find("projectile " + std::to_string(c.nType) + " "), std::string::npos) << asSent[0];
        // The peers are sent the time that is left, not the time of the end: 1040 less the clock's
        // 1000 is 40.
        EXPECT_NE(asSent[0].find("argument 40"), std::string::npos) << asSent[0];
        ASSERT_EQ(aGlows.size(), 1u);
        EXPECT_EQ(std::string(aGlows[0]->itsVidCell.m_cResCell.GetResRef().FormatResRef().GetString()), c.pszAnimation);
        EXPECT_EQ(aGlows[0]->itsRenderFlags.itsBlitFlags & 0x200, 0x200u);
    }
}

TEST(VelkaraCGameEffectColorPulse, PulsesTheColourBytesOfParamOneForItsPeriod)
{
    CEffectWorld w;
    // Parameter one is 0x40C040FF: its three upper bytes are the colour 64, 192, 64, and the low
    // byte 0xFF is not part of it. Parameter two carries 30 in its upper word, which comes back as
    // the number of steps.
    std::unique_ptr<CGameEffect> p = MakeVisual({232, (LONG)((64u << 24) | (192u << 16) | (64u << 8) | 0xFF), 30u << 16});
    p->ApplyEffect(w.pTarget);
    EXPECT_TRUE(p->m_done);
    // The effect itself is done at once; the pulse goes on as an event in the creature's own list,
    // so that is where its values are read.
    ASSERT_EQ(w.pTarget->m_timedObjects.GetCount(), 1);
    auto* pPulse = dynamic_cast<CColorPulseEvent*>(w.pTarget->m_timedObjects.GetAt(0));
    ASSERT_NE(pPulse, nullptr);
    EXPECT_EQ(std::vector<int>(pPulse->m_aTarget, pPulse->m_aTarget + 3), (std::vector<int>{64, 192, 64}));
    EXPECT_EQ(pPulse->m_nNumSteps, 30);
    EXPECT_EQ(pPulse->m_nKind, 3);
}

// A priest's visual sounds divine where it is applied; the peers build it from its type and
// hear the other sound.
TEST(VelkaraCGameEffectPlayVisualEffect, PlaysHereWithTheDivineSoundAndThePeersWithTheOther)
{
    struct Case {
        const char* pszParent;
        const char* pszHere;
    };
    // The two parents differ in whether a priest's or a wizard's spell made the effect. The visual
    // is otherwise the same, so a difference in sound can only come from m_parentResource.
    for (const Case& c : {Case{"SPPR101", "EFF_P01"}, Case{"SPWI101", "EFF_M02"}}) {
        SCOPED_TRACE(c.pszParent);
        CTestPeers peers;
        // One creature known to both peers: the first id is used on the host and the second on the
        // client.
        const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
        CTestWorld& host = peers.On(peers.Host());
        CGameSprite* pHere = host.Creature(aIds[0]);
        std::unique_ptr<CGameEffect> p = MakeVisual({233, 0, 1, nullptr, c.pszParent});
        p->ApplyEffect(pHere);
        EXPECT_TRUE(p->m_done);
        CGameArea* pHostArea = pHere->GetArea();
        pHostArea->SortVertLists();
        std::vector<VelkaraCProjectileSequence*> aHere = InArea<VelkaraCProjectileSequence>(host, pHostArea);
        ASSERT_EQ(aHere.size(), 1u);
        EXPECT_EQ(std::string(aHere[0]->m_travelSound.FormatResRef().GetString()), c.pszHere);
        // The base 4096 plus 1, the second parameter laid above, makes type 4097.
        EXPECT_EQ(aHere[0]->m_projectileType, 4096 + 1);
        // The host's message reaches the client only here, so the client's area must not be
        // examined any earlier.
        peers.Pump(peers.Client());
        CTestWorld& client = peers.On(peers.Client());
        CGameArea* pClientArea = client.Creature(aIds[1])->GetArea();
        pClientArea->SortVertLists();
        std::vector<VelkaraCProjectileSequence*> aThere = InArea<VelkaraCProjectileSequence>(client, pClientArea);
        ASSERT_EQ(aThere.size(), 1u);
        // The same sound for both parents: after SPPR101 the host has EFF_P01 and the client
        // EFF_M02, while after SPWI101 the two agree.
        EXPECT_EQ(std::string(aThere[0]->m_travelSound.FormatResRef().GetString()), "EFF_M02");
        // Called for its effect only, since the result is dropped: the host is made the current
        // peer again after the work on the client.
        peers.On(peers.Host());
    }
}
