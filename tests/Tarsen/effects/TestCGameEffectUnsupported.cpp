// The opcodes this game builds but does not support: they change nothing, stay for their time and
// say so once each.
#include "Tarsen/effects/CGameEffectUnsupported.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/EffectWorld.h"

// Lays each listed opcode on a fresh creature, runs several passes and compares the creature with
// a snapshot taken before. The effect must leave hit points, general state and the compared
// statistics alone, stay on the list and raise the shared report counter by one.
TEST(CGameEffectUnsupported, ChangesNothingAndReportsOncePerEffect)
{
    const WORD aOpcodes[] = {175, 185, 194, 201, 204, 205, 209, 210, 211, 212, 213,
                             217, 219, 223, 225, 226, 227, 228, 229, 230, 231};
    for (WORD nOpcode : aOpcodes) {
        SCOPED_TRACE(nOpcode);
        CEffectWorld w;
        // This pass settles the derived statistics before the snapshot, so a later difference can
        // come just from the effect.
        w.pTarget->ApplyEffectPass();
        const CDerivedStats before = w.pTarget->m_derivedStats;
        const SHORT nHitPoints = w.pTarget->m_nHitPoints;
        CGameEffect* pEffect = CEffectWorld::Make(nOpcode, 7, 3, 0);
        ASSERT_NE(dynamic_cast<CGameEffectUnsupported*>(pEffect), nullptr);
        pEffect->m_duration = 60;
        // The cast holds because the dynamic_cast above has already confirmed the class.
        const CString sText = static_cast<CGameEffectUnsupported*>(pEffect)->GetReportText();
        EXPECT_EQ(sText.Find(CGameEffect::GetClassName(nOpcode)), 0);
        EXPECT_NE(sText.Find(" game effect not supported in Velkara II (-tkv)"), -1);
        // The counter is static and runs on from one opcode to the next, so the test compares the
        // rise and not the total.
        const DWORD nReports = CGameEffectUnsupported::s_nReports;
        w.pTarget->AddEffect(pEffect, 1, FALSE, TRUE);
        for (int nPass = 0; nPass < 5; ++nPass)
            w.pTarget->ApplyEffectPass();
        EXPECT_EQ(CGameEffectUnsupported::s_nReports, nReports + 1) << "once, not once a pass";
        EXPECT_EQ(w.CountTimed(nOpcode), 1) << "it stays until its time runs out";
        EXPECT_EQ(w.pTarget->m_nHitPoints, nHitPoints);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_generalState, before.m_generalState);
        for (int nStat = 1; nStat <= 107; ++nStat)
            if (nStat != 2 && nStat != 34 && nStat != 37 && nStat != 68 && nStat != 69) {
                EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(nStat), before.GetStat(nStat)) << nStat;
            }
    }
}
