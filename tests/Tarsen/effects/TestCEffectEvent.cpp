// The events effects leave on a creature, stepped as its updates step them: the periodic
// schedule, catch-ups, the contagion's weakening, the aura's wait, the darkening corpse and the
// colour pulse.
#include "Tarsen/effects/CEffectEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CBurningDeathEvent.h"
#include "Tarsen/effects/CColorPulseEvent.h"
#include "Tarsen/effects/CContagionEvent.h"
#include "Tarsen/effects/CPeriodicAuraEvent.h"
#include "Tarsen/effects/CPeriodicEvent.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "platform/Random.h"
#include "support/ColorRecordingAnimation.h"
#include "support/EffectWorld.h"

namespace {

using Seen = std::vector<std::string>;

// Notes "<tick>:<periods>" for each firing.
class CRecordingPeriodic : public CPeriodicEvent {
public:
    // Holds a reference to the caller's list, so that list must outlive the event and its copies.
    CRecordingPeriodic(Seen& aSeen, LONG nPeriod, DWORD nStart) : CPeriodicEvent(nPeriod, nStart, 0), m_aSeen(aSeen) {}
    void Fire(CGameSprite*, LONG nPeriods) override
    {
        m_aSeen.push_back(std::to_string(Now()) + ":" + std::to_string(nPeriods));
    }
    // The copy refers to the same list, so firings of original and copy end up together.
    CEffectEvent* Copy() const override { return new CRecordingPeriodic(*this); }
    Seen& m_aSeen;
};

// Each tick from the first to the last, the event stepped by one tick at it.
void StepTicks(CEffectWorld& w, CEffectEvent& event, DWORD nFirst, DWORD nLast)
{
    for (DWORD t = nFirst; t <= nLast; ++t) {
        w.world.SetClock(t);
        event.Process(w.pTarget, 1);
    }
}

// The dice of each DAMAGE effect the factory builds while the hook is set.
std::vector<LONG>* s_pDice = nullptr;
// Notes the dice only while s_pDice points at a list; it never builds an effect of its own.
CGameEffect* RecordDamageDice(const ITEM_EFFECT& effect, const POINT&, LONG, const POINT&)
{
    if (s_pDice != nullptr && effect.effectID == CGAMEEFFECT_OPCODE_DAMAGE)
        s_pDice->push_back(effect.numDice);
    return nullptr;
}

// A seed under which the next CrtRand() % 6 is 0: a corpse that darkens over 4 steps.
void SeedForShortestBurn()
{
    for (UINT nSeed = 1;; ++nSeed) {
        CrtSrand(nSeed);
        if (CrtRand() % 6 == 0) {
            // The trial draw has used up the wanted number, so the same seed is set again to make
            // it the next one drawn.
            CrtSrand(nSeed);
            return;
        }
    }
}

// The area projectiles standing in the effect world's area, taken out as they are counted.
int TakeBursts(CEffectWorld& w)
{
    int nBursts = 0;
    w.pArea->SortVertLists();
    std::vector<VelkaraCProjectileArea*> apBursts;
    for (BYTE nList : {CGameObject::LIST_FRONT, CGameObject::LIST_BACK, CGameObject::LIST_TOP}) {
        CPtrList& list = w.pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (auto* p = w.world.Get<VelkaraCProjectileArea>((LONG)(intptr_t)list.GetNext(pos)))
                apBursts.push_back(p);
    }
    // Removal waits until the walk is over, since taking a projectile out could disturb the list
    // being read. Emptying the area also means the next call counts only bursts made since this
    // one.
    for (VelkaraCProjectileArea* p : apBursts) {
        ++nBursts;
        p->RemoveSelf();
    }
    w.pArea->SortVertLists();
    return nBursts;
}

} // namespace

// Each row runs a small scenario in its own world and returns what it saw as strings, so
// schedules, dice and colours can all be compared the same way.
TEST(CEffectEvent, StepsAsTheirOwnersDescribe)
{
    struct Case {
        const char* pszName;
        std::function<Seen(CEffectWorld&)> fnRun;
        Seen aExpected;
    };
    auto firstFiring = [](DWORD nMade) {
        // The tick is captured by value because this function is called long after firstFiring has
        // returned. The event has period 105 and start 1000, so its firing ticks are 1001, 1106,
        // 1211 and so on, one past each period boundary. Made at 1050, it has missed 1001 and
        // waits for 1106. Only the first firing is returned.
        return [nMade](CEffectWorld& w) {
            Seen aSeen;
            w.world.SetClock(nMade);
            CRecordingPeriodic event(aSeen, 105, 1000);
            StepTicks(w, event, nMade, 1200);
            return Seen{aSeen.empty() ? "none" : aSeen.front()};
        };
    };
    const Case aCases[] = {
        {"made at its start fires on the next tick", firstFiring(1000), {"1001:1"}},
        {"made a tick after its start fires at once", firstFiring(1001), {"1001:1"}},
        {"made between firings waits for the next period", firstFiring(1050), {"1106:1"}},
        {"a skip of 300 ticks fires once for three periods",
         [](CEffectWorld& w) {
             Seen aSeen;
             w.world.SetClock(1000);
             CRecordingPeriodic event(aSeen, 105, 1000);
             w.world.SetClock(1300);
             // A single step covers ticks 1001 to 1300, in which 1001, 1106 and 1211 fall due and
             // 1316 does not. They arrive as one call with a count of 3, not as three calls.
             event.Process(w.pTarget, 300);
             return aSeen;
         },
         {"1300:3"}},
        {"a period of 0 is no event", [](CEffectWorld& w) {
             Seen aSeen;
             CRecordingPeriodic event(aSeen, 0, 1000);
             StepTicks(w, event, 1000, 1010);
             return Seen{event.IsValid() ? "valid" : "invalid", std::to_string(aSeen.size())};
         },
         {"invalid", "0"}},
        {"a contagion weakens by a die a period and keeps spreading",
         [](CEffectWorld& w) {
             std::vector<LONG> aDice;
             s_pDice = &aDice;
             // The hook and s_pDice are global and s_pDice points at a local list, so both are
             // reset before this function returns.
             CGameEffect::s_pfnCreateHook = RecordDamageDice;
             w.world.SetClock(1000);
             CContagionEvent event(3, 100, 105, 1000, 0);
             event.m_nSourceId = w.nSource;
             Seen aSeen;
             // These are the firing ticks of a 105-tick period from 1000. Damage starts at 3 dice
             // and loses one per firing, so the fourth has none left, yet bursts go on from the
             // second firing onwards.
             for (DWORD t : {1001u, 1106u, 1211u, 1316u, 1421u}) {
                 // Emptied every round so that the first entry belongs to this tick, and no entry
                 // means no damage.
                 aDice.clear();
                 w.world.SetClock(t);
                 event.Process(w.pTarget, 1);
                 aSeen.push_back((aDice.empty() ? std::string("no damage") : std::to_string(aDice[0]) + "d6") +
                                 (TakeBursts(w) > 0 ? " spreads" : ""));
             }
             CGameEffect::s_pfnCreateHook = nullptr;
             s_pDice = nullptr;
             return aSeen;
         },
         {"3d6", "2d6 spreads", "1d6 spreads", "no damage spreads", "no damage spreads"}},
        {"an aura does nothing in its first two ticks",
         [](CEffectWorld& w) {
             w.world.SetClock(1000);
             // With a period of 1 a plain periodic event would already fire at 1001; the aura
             // holds back there and bursts from 1002.
             CPeriodicAuraEvent event(100, 1, 1000, 0);
             event.m_nSourceId = w.nSource;
             Seen aSeen;
             for (DWORD t = 1001; t <= 1003; ++t) {
                 w.world.SetClock(t);
                 event.Process(w.pTarget, 1);
                 aSeen.push_back(TakeBursts(w) > 0 ? "bursts" : "waits");
             }
             return aSeen;
         },
         {"waits", "bursts", "bursts"}},
        {"a burning corpse darkens to grey 75",
         [](CEffectWorld& w) {
             // The creature's animation pointer takes this object over; the raw pointer is kept
             // only to read the recorded colours.
             CColorRecordingAnimation* pAnimation = new CColorRecordingAnimation;
             w.pTarget->m_animation.reset(pAnimation);
             CBurningDeathEvent event;
             Seen aSeen;
             // Seeded directly before stepping, because any other random draw in between would use
             // up the prepared number and change the length of the burn.
             SeedForShortestBurn();
             while (!event.m_bFinished && aSeen.size() < 30) {
                 event.Process(w.pTarget, 1);
                 // The low byte of a COLORREF is red, which is enough for a grey. The values fall
                 // by 22 a step from 255, and the last step drops 26 to land exactly on 75.
                 aSeen.push_back(std::to_string(pAnimation->m_rgbLastAll & 0xFF));
             }
             return aSeen;
         },
         {"255", "233", "211", "189", "167", "145", "123", "101", "75"}},
        {"a glow pulse rises to its target and clears",
         [](CEffectWorld& w) {
             CColorRecordingAnimation* pAnimation = new CColorRecordingAnimation;
             w.pTarget->m_animation.reset(pAnimation);
             CColorPulseEvent event;
             event.m_nKind = 1;
             event.m_aTarget[0] = 200;
             event.m_nNumSteps = 4;
             event.m_bRestore = 1;
             Seen aSeen;
             // The limit of 10 keeps a pulse that never finishes from hanging the test.
             while (!event.m_bFinished && aSeen.size() < 10) {
                 // Forgetting earlier calls lets an empty list after the step mean that this step
                 // set no colour. With target 200 over 4 steps the colour rises by 50: 0, 50, 100,
                 // and the fourth step clears instead.
                 pAnimation->m_aCalls.clear();
                 event.Process(w.pTarget, 1);
                 aSeen.push_back(pAnimation->m_aCalls.empty() ? "cleared " + std::to_string(pAnimation->m_nClears)
                                                              : std::to_string(pAnimation->m_rgbLastAll));
             }
             return aSeen;
         },
         {"0", "50", "100", "cleared 1"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        EXPECT_EQ(c.fnRun(w), c.aExpected);
    }
}

TEST(CEffectEvent, TheCreatureStepsBothListsEachRunningUpdate)
{
    CEffectWorld w;
    w.pTarget->m_animation.reset(new CColorRecordingAnimation);
    Seen aSeen;
    w.world.SetClock(1000);
    w.pTarget->m_periodicEvents.Add(new CRecordingPeriodic(aSeen, 2, 1000));
    CColorPulseEvent* pPulse = new CColorPulseEvent;
    pPulse->m_nNumSteps = 2;
    w.pTarget->m_timedObjects.Add(pPulse);
    w.world.SetClock(1001);
    w.pTarget->AdvanceTimedLists(1);
    w.world.SetClock(1002);
    w.pTarget->AdvanceTimedLists(1);
    // The pulse of two steps is gone; the periodic event fired on each tick past its start.
    EXPECT_EQ(w.pTarget->m_timedObjects.GetCount(), 0);
    // With period 2 from 1000 the firing ticks are 1001 and 1003, so the update at 1002 adds
    // nothing, while the two-step pulse has used up both its steps.
    EXPECT_EQ(aSeen, (Seen{"1001:1"}));
    w.world.SetClock(1003);
    w.pTarget->AdvanceTimedLists(1);
    EXPECT_EQ(aSeen, (Seen{"1001:1", "1003:1"}));
}

TEST(CEffectEvent, AContagionSpreadsToTheCircleButNotToItsCreatureOrTheLeftOut)
{
    CEffectWorld w;
    const LONG nNear = w.world.AddCreature(w.pArea, {180, 100}, CAIObjectType(255, 2, 1));
    const LONG nLeftOut = w.world.AddCreature(w.pArea, {140, 140}, CAIObjectType(255, 2, 1));
    const LONG nFar = w.world.AddCreature(w.pArea, {600, 100}, CAIObjectType(255, 2, 1));
    w.world.SetClock(1000);
    CContagionEvent event(3, 100, 105, 1000, 0);
    event.m_nSourceId = w.nSource;
    event.m_leaveOut.insert(nLeftOut);
    // The event was not stepped at 1001, so this is its first step, yet it already spreads: that
    // depends on how far the schedule has run, not on earlier calls.
    w.world.SetClock(1106);
    event.Process(w.pTarget, 1);
    w.pArea->SortVertLists();
    // The burst stands on the creature and hits on its first scan.
    VelkaraCProjectileArea* pBurst = nullptr;
    CPtrList& front = w.pArea->GetVertList(CGameObject::LIST_FRONT);
    for (POSITION pos = front.GetHeadPosition(); pos != nullptr && pBurst == nullptr;)
        pBurst = w.world.Get<VelkaraCProjectileArea>((LONG)(intptr_t)front.GetNext(pos));
    ASSERT_NE(pBurst, nullptr);
    EXPECT_EQ(pBurst->itsRadius, 100);
    EXPECT_EQ(pBurst->m_pos.x, w.pTarget->m_pos.x);
    EXPECT_EQ(pBurst->m_pos.y, w.pTarget->m_pos.y);
    std::vector<LONG> aHits;
    // Steps the burst until its first hits appear, with three updates as the limit.
    for (int i = 0; i < 3 && aHits.empty(); ++i) {
        pBurst->AIUpdate();
        w.pArea->SortVertLists();
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)front.GetNext(pos);
            // A hit shows up as a further projectile whose source is the burst and whose target is
            // the creature struck. The burst stands in the same list and is passed over by its id.
            if (auto* pCarrier = w.world.Get<CProjectile>(nId))
                if (nId != pBurst->GetId() && pCarrier->m_sourceId == pBurst->GetId())
                    aHits.push_back(pCarrier->m_targetId);
        }
    }
    std::sort(aHits.begin(), aHits.end());
    // The source creature gets no exemption and is hit along with the near one. Missing are the
    // carrier, although the burst stands on it, the creature in m_leaveOut and the one at 600,100.
    // Both lists are sorted because the order of hits does not matter.
    std::vector<LONG> aExpected{w.nSource, nNear};
    std::sort(aExpected.begin(), aExpected.end());
    EXPECT_EQ(aHits, aExpected);
    (void)nFar;
}
