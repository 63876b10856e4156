/*
 * Drives an effect list through passes in which the effects themselves change the list, then
 * through its queries and its byte streams. A scripted effect runs a lambda when applied and logs
 * its updates, removals and deletions to one shared trace, so a test can compare the exact order
 * of events with what the list still holds. Destructors log too, so the trace has to be cleared
 * right before a measured pass. The last test writes a list out, reads it back, and then feeds the
 * reader hand-built streams, some of them damaged.
 */
#include "Tarsen/effects/CGameEffectList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "fixtures/EffectRecordWriter.h"
#include "support/TestWorld.h"

namespace {

// What the effects of a case did, in order: "u<name>" for an update, "d<name>" for a deletion,
// "r<name>" for an OnRemove.
std::vector<std::string> s_aEffectListTrace;

// An effect of the tests: named, with an action of its own when applied.
class CScriptedEffect : public CGameEffectCopy<CScriptedEffect> {
public:
    using Action = std::function<LONG(CScriptedEffect&, CGameSprite*)>;
    CScriptedEffect(const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId, LONG nX, LONG nY, BYTE nPlacement)
        : CGameEffectCopy(effect, ptSource, nSourceId, nX, nY, nPlacement)
    {
    }
    // Logging the deletion is what lets a trace show when an effect is freed, and not merely when
    // it left the list.
    ~CScriptedEffect() override { s_aEffectListTrace.push_back("d" + m_sName); }
    LONG ApplyEffect(CGameSprite* pSprite) override
    {
        // Logged before the action runs, so an update started from inside that action comes later
        // in the trace: udamage, then udeath.
        s_aEffectListTrace.push_back("u" + m_sName);
        // 1 lets the pass go on and 0 stops further updates. An effect without an action does
        // nothing and lets it go on.
        return m_action ? m_action(*this, pSprite) : 1;
    }
    void OnRemove(CGameSprite*) override { s_aEffectListTrace.push_back("r" + m_sName); }
    // The copy takes the name with a quote mark added, and no action. The trace can then tell the
    // two apart: a copy of A logs its deletion as dA'.
    void CopyMembersFrom(const CScriptedEffect& source) { m_sName = source.m_sName + "'"; }

    std::string m_sName;
    Action m_action;
};

// Returns a new effect that the caller must hand to a list or creature, which then owns it.
// Permanent timing does not end a scripted effect by itself: it stays in the list until something
// removes it or sets m_done.
CScriptedEffect* ScriptedEffect(const std::string& sName, WORD nOpcode, CScriptedEffect::Action action = nullptr,
                          DWORD nTiming = CGAMEEFFECT_TIMING_PERMANENT)
{
    ITEM_EFFECT record;
    // Must come before the timing is set, as it prepares the whole record for the opcode.
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = (BYTE)nTiming;
    CScriptedEffect* pEffect = new CScriptedEffect(record, POINT{-1, -1}, -1, -1, -1, CGAMEEFFECT_PLACEMENT_LEVEL);
    pEffect->m_sName = sName;
    pEffect->m_action = std::move(action);
    return pEffect;
}

// The creature belongs to the world, so pSprite is good only as long as this object lives.
struct CEffectListWorld {
    CTestWorld world;
    CGameSprite* pSprite;
    CEffectListWorld() { pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50})); }
};

std::vector<std::string> ScriptedNames(const CGameEffectList& list)
{
    std::vector<std::string> aNames;
    // The cast holds only for lists filled with scripted effects alone.
    for (CGameEffect* pEffect : list)
        aNames.push_back(static_cast<CScriptedEffect*>(pEffect)->m_sName);
    return aNames;
}

} // namespace

TEST(CGameEffectList, PassesSurviveWhatEffectsDoToTheirList)
{
    using Trace = std::vector<std::string>;
    struct Case {
        const char* pszName;
        // Takes the list by reference because the actions capture it; they must not outlive the
        // list they were made for.
        std::function<void(CGameEffectList&)> fill;
        Trace firstPass;
        Trace left;
        BOOL bResult;
    };
    const Case aCases[] = {
        {"an effect removes the others of its opcode, the next one among them",
         [](CGameEffectList& list) {
             list.AddTail(ScriptedEffect("A", 20));
             // C is where the pass would go next when B removes it. The walk has to step on to D,
             // or it would continue from a deleted effect.
             list.AddTail(ScriptedEffect("B", 21, [&list](CScriptedEffect&, CGameSprite* p) {
                 // B has opcode 21 itself and is spared by its position. The -1 leaves the second
                 // parameter out of the match.
                 list.RemoveAllOfType(p, 21, list.m_posCurrent, -1);
                 return 1;
             }));
             list.AddTail(ScriptedEffect("C", 21));
             list.AddTail(ScriptedEffect("D", 22));
             list.AddTail(ScriptedEffect("E", 21));
         },
         {"uA", "uB", "rC", "dC", "rE", "dE", "uD"}, {"A", "B", "D"}, TRUE},
        {"a removal by another's position still spares the running effect",
         [](CGameEffectList& list) {
             list.AddTail(ScriptedEffect("A", 21, [&list](CScriptedEffect&, CGameSprite* p) {
                 // With no position given, A matches its own removal. B is deleted at once, but A
                 // gets only its OnRemove now and is deleted after its update returns, since
                 // freeing it here would destroy the lambda that is running.
                 list.RemoveAllOfType(p, 21, nullptr, -1);
                 return 1;
             }));
             list.AddTail(ScriptedEffect("B", 21));
             list.AddTail(ScriptedEffect("C", 22));
         },
         {"uA", "rA", "rB", "dB", "dA", "uC"}, {"C"}, TRUE},
        {"a dispel ends the pass after the dispelling effect",
         [](CGameEffectList& list) {
             list.AddTail(ScriptedEffect("A", 20));
             list.AddTail(ScriptedEffect("B", 58, [&list](CScriptedEffect&, CGameSprite*) {
                 // D is deleted without an OnRemove call. C cannot be dispelled and stays, yet it
                 // is not updated, because the pass ends after B and still reports TRUE.
                 list.RemoveEffects(list.m_posCurrent, TRUE, FALSE, 0, 0);
                 return 1;
             }));
             list.AddTail(ScriptedEffect("C", 20));
             list.AddTail(ScriptedEffect("D", 20));
             static_cast<CGameEffect*>(list.GetTail())->m_flags = CGAMEEFFECT_FLAG_DISPELLABLE;
         },
         {"uA", "uB", "dD"}, {"A", "B", "C"}, TRUE},
        {"a refusing update stops the updates, not the sweep of done effects",
         [](CGameEffectList& list) {
             list.AddTail(ScriptedEffect("A", 20));
             // Returning 0 makes the whole pass report FALSE.
             list.AddTail(ScriptedEffect("B", 20, [](CScriptedEffect&, CGameSprite*) { return 0; }));
             list.AddTail(ScriptedEffect("C", 20));
             // C is done before the pass starts. It is swept although the updates stop at B, so
             // the trace has dC and no uC.
             static_cast<CGameEffect*>(list.GetTail())->m_done = TRUE;
         },
         {"uA", "uB", "dC"}, {"A", "B"}, FALSE},
        {"an effect that finishes leaves in its own pass",
         [](CGameEffectList& list) {
             list.AddTail(ScriptedEffect("A", 20, [](CScriptedEffect& e, CGameSprite*) {
                 // A is deleted as soon as its own update returns, before B is updated, and not at
                 // the end of the pass.
                 e.m_done = TRUE;
                 return 1;
             }));
             list.AddTail(ScriptedEffect("B", 20));
         },
         {"uA", "dA", "uB"}, {"B"}, TRUE},
        {"an equal effect removed while it runs is marked and swept",
         [](CGameEffectList& list) {
             list.AddTail(ScriptedEffect("A", 30, [&list](CScriptedEffect& e, CGameSprite*) {
                 // The copy is not put in the list, so the lambda owns it and it is freed on
                 // return. That is why dA' comes before dA.
                 std::unique_ptr<CGameEffect> pLike(e.Copy());
                 pLike->m_sourceId = 1234; // another source: still equal
                 // The list finds the running A as the equal of the copy. It can only mark A here;
                 // the deletion waits for the update to return.
                 EXPECT_TRUE(list.RemoveEffect(*pLike));
                 return 1;
             }));
             list.AddTail(ScriptedEffect("B", 20));
         },
         {"uA", "dA'", "dA", "uB"}, {"B"}, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectListWorld w;
        CGameEffectList list;
        c.fill(list);
        s_aEffectListTrace.clear();
        EXPECT_EQ(list.Process(w.pSprite), c.bResult);
        EXPECT_EQ(s_aEffectListTrace, c.firstPass);
        EXPECT_EQ(ScriptedNames(list), c.left);
        // No position may stay behind after a pass, or a later removal could take an old node for
        // the running effect.
        EXPECT_EQ(list.m_posCurrent, nullptr);
        EXPECT_EQ(list.m_posNext, nullptr);
        s_aEffectListTrace.clear();
    }
}

TEST(CGameEffectList, QueriesAndParameterChanges)
{
    CEffectListWorld w;
    CGameEffectList list;
    list.AddTail(ScriptedEffect("A", 20));
    list.AddTail(ScriptedEffect("B", 21));
    list.AddTail(ScriptedEffect("C", 20));
    EXPECT_TRUE(list.HasEffectOfType(21));
    EXPECT_FALSE(list.HasEffectOfType(22));
    // 0x10014 is 0x10000 + 20, so this sets A and C to 5.
    EXPECT_TRUE(list.SetParam1OfType(0x10014, 5, FALSE)) << "the low 16 bits name the opcode";
    // TRUE adds instead of setting: 5 + (-2) = 3 for A and C, while B with opcode 21 stays at 0.
    EXPECT_TRUE(list.SetParam1OfType(20, -2, TRUE));
    EXPECT_EQ(list.GetEffectAt(0)->m_param1, 3);
    EXPECT_EQ(list.GetEffectAt(1)->m_param1, 0);
    EXPECT_EQ(list.GetEffectAt(2)->m_param1, 3);
    list.GetEffectAt(2)->m_param2 = 7;
    // The 7 must match the second parameter as well, so A survives although it shares the opcode
    // with C.
    list.RemoveAllOfType(w.pSprite, 20, nullptr, 7);
    EXPECT_EQ(ScriptedNames(list), (std::vector<std::string>{"A", "B"}));

    // Due only once a delay or duration has a tick to run out at.
    w.world.SetClock(1000);
    list.GetEffectAt(0)->m_timing = CGAMEEFFECT_TIMING_LIMITED;
    // This timing holds a length, not yet a tick, so 0 is not taken as a tick long past.
    list.GetEffectAt(0)->m_duration = 0;
    EXPECT_FALSE(list.HasDueEffect());
    list.GetEffectAt(1)->m_timing = CGAMEEFFECT_TIMING_RUNNING;
    // This timing holds an absolute tick. The effect is not due at 1000 and is due at 1001, the
    // very tick stored.
    list.GetEffectAt(1)->m_duration = 1001;
    EXPECT_FALSE(list.HasDueEffect());
    w.world.SetClock(1001);
    EXPECT_TRUE(list.HasDueEffect());
    s_aEffectListTrace.clear();
}

// The kill of a creature mid-pass: the damage effect hands a death to the creature, applied at
// once, and the death clears the timed list while the damage effect's own update is running.
TEST(CGameEffectList, KillThatClearsTheTimedListMidPass)
{
    CEffectListWorld w;
    CGameSprite& sprite = *w.pSprite;
    // The last argument is FALSE for effects that wait for the pass and TRUE for the death, which
    // is applied as soon as it is added.
    sprite.AddEffect(ScriptedEffect("before", 20), 1, TRUE, FALSE);
    sprite.AddEffect(ScriptedEffect("damage", 12, [](CScriptedEffect&, CGameSprite* p) {
                         p->AddEffect(ScriptedEffect("death", 13,
                                               [](CScriptedEffect& e, CGameSprite* pDying) {
                                                   // Spares no position and is not held to dispellable
                                                   // effects, so it takes everything, the running
                                                   // damage and death included.
                                                   pDying->m_aEffects.RemoveEffects(nullptr, FALSE, FALSE, 0, 0);
                                                   e.m_done = TRUE;
                                                   return 1;
                                               }),
                                      1, TRUE, TRUE);
                         return 1;
                     }),
                     1, TRUE, FALSE);
    sprite.AddEffect(ScriptedEffect("after", 20), 1, TRUE, FALSE);
    sprite.AddEffect(ScriptedEffect("later", 20), 1, TRUE, FALSE);
    s_aEffectListTrace.clear();
    EXPECT_TRUE(sprite.ApplyEffectPass());
    EXPECT_TRUE(sprite.m_aEffects.IsEmpty());
    // The effects that are not running go at once, in list order. Death follows when its update
    // returns, and damage last, when the outer update does. Neither "after" nor "later" is
    // updated, as both are gone before the pass could reach them.
    const std::vector<std::string> aTrace = {"ubefore", "udamage", "udeath", "dbefore", "dafter",
                                             "dlater",  "ddeath",  "ddamage"};
    EXPECT_EQ(s_aEffectListTrace, aTrace);
    s_aEffectListTrace.clear();
}

TEST(CGameEffectList, StreamsRoundTripAndRefuseWhatIsNoRecord)
{
    CEffectListWorld w;
    CGameEffectList list;
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 20);
    record.durationType = 3;
    record.duration = 4;
    list.AddTail(CGameEffect::CreateFromItemEffect(&record, POINT{1, 2}, -1, POINT{3, 4}));
    // The same record is used again, so the second effect differs from the first in timing and
    // amount alone.
    record.durationType = 9;
    record.effectAmount = 8;
    list.AddTail(CGameEffect::CreateFromItemEffect(&record, POINT{1, 2}, -1, POINT{3, 4}));
    w.world.SetClock(100);
    // At clock 100 a delay of 4 becomes 100 + 4 * 15 = 160, the tick expected below. Without this
    // pass the stream would still hold the bare length.
    list.Process(w.pSprite); // the delay becomes an absolute start tick

    BYTE* pData = nullptr;
    // Marshal allocates the buffer and the caller frees it with delete[]. The first flag picks the
    // full record over the short one, and Unmarshal must be given the same choice.
    const DWORD nSize = list.Marshal(&pData, TRUE, FALSE);
    ASSERT_EQ(nSize, 2u * CGAMEEFFECTBASE_BYTES);
    CGameEffectList back;
    back.Unmarshal(pData, nSize, w.pSprite, TRUE);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetEffectAt(0)->m_timing, CGAMEEFFECT_TIMING_WAIT_LIMITED);
    EXPECT_EQ(back.GetEffectAt(0)->m_duration, 160u);
    EXPECT_EQ(back.GetEffectAt(0)->m_initialDuration, 4u) << "kept in the reserved bytes";
    // Reading takes the length out of the reserved bytes and leaves them zero again.
    for (BYTE b : back.GetEffectAt(0)->m_reserved)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(back.GetEffectAt(1)->m_param1, 8);
    EXPECT_EQ(back.GetEffectAt(0)->m_sourceX, 1);
    delete[] pData;

    pData = nullptr;
    EXPECT_EQ(list.Marshal(&pData, TRUE, TRUE), (DWORD)CGAMEEFFECTBASE_BYTES) << "timing 9 only";
    delete[] pData;
    pData = nullptr;
    CGameEffectList empty;
    // An empty list allocates nothing: the size is 0 and the pointer stays null, so there is
    // nothing to free.
    EXPECT_EQ(empty.Marshal(&pData, TRUE, FALSE), 0u);
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(list.Marshal(&pData, FALSE, FALSE), 2u * ITEM_EFFECT::BYTES);
    delete[] pData;

    using fixtures::EffectFields;
    using fixtures::EffectStreamFault;
    EffectFields plain;
    plain.nOpcode = 21;
    EffectFields thac0Self;
    thac0Self.nOpcode = 54;
    // The target decides what happens to the same opcode: 1 is dropped from full streams and kept
    // in short ones, 9 is dropped from a short one.
    thac0Self.nTargetType = 1;
    EffectFields thac0Original = thac0Self;
    thac0Original.nTargetType = 9;
    EffectFields waiting;
    waiting.nOpcode = 22;
    waiting.nTiming = 6;
    struct Case {
        const char* pszName;
        std::vector<EffectFields> aEffects;
        bool bFull;
        size_t nRemainder;
        EffectStreamFault fault;
        std::vector<DWORD> aOpcodes;
        // Text the log must contain. Null means the log is not checked, not that it has to be
        // empty.
        const char* pszReport;
    };
    // The rule behind the table is that one bad record or a part record at the end does not cost
    // the good ones: two records with a fault still give one effect, and two whole ones with 100
    // bytes left over give both.
    const Case aCases[] = {
        {"full: own to-hit of self dropped", {plain, thac0Self}, true, 0, EffectStreamFault::None, {21}, nullptr},
        {"short: own to-hit of self kept", {plain, thac0Self}, false, 0, EffectStreamFault::None, {21, 54}, nullptr},
        {"short: original target dropped", {thac0Original, plain}, false, 0, EffectStreamFault::None, {21}, nullptr},
        {"full: a part record left", {plain, plain}, true, 100, EffectStreamFault::None, {21, 21}, "left unread"},
        {"short: a part record left", {plain}, false, 47, EffectStreamFault::None, {21}, "left unread"},
        {"full: only a part record", {}, true, 263, EffectStreamFault::None, {}, "left unread"},
        {"full: bad signature", {plain, plain}, true, 0, EffectStreamFault::BadSignature, {21}, "signature"},
        {"full: opcode past the table", {plain, plain}, true, 0, EffectStreamFault::OpcodePastTable, {21}, "catalogue"},
        {"full: unassigned opcode", {plain, plain}, true, 0, EffectStreamFault::UnassignedOpcode, {21}, nullptr},
        {"short: unassigned opcode", {plain, plain}, false, 0, EffectStreamFault::UnassignedOpcode, {21}, nullptr},
        {"full: a delay without its length", {waiting}, true, 0, EffectStreamFault::None, {22}, "without its length"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const fixtures::Bytes stream = fixtures::WriteEffectStream(c.aEffects, c.bFull, c.nRemainder, c.fault);
        CGameEffectList read;
        ::testing::internal::CaptureStderr();
        // Standard error is captured around this call alone, and the capture ends before the
        // checks, so their own messages are not swallowed.
        read.Unmarshal(stream.data(), (DWORD)stream.size(), w.pSprite, c.bFull);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        std::vector<DWORD> aOpcodes;
        for (CGameEffect* pEffect : read)
            aOpcodes.push_back(pEffect->m_opcode);
        EXPECT_EQ(aOpcodes, c.aOpcodes);
        if (c.pszReport != nullptr) {
            EXPECT_NE(sLog.find(c.pszReport), std::string::npos) << sLog;
        }
    }
    s_aEffectListTrace.clear();
}
