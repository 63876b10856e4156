// EffectWorld.h — a world for the tests of effects that reach a creature through its intake:
// a talk table in which entry r reads "T<r>" (the entries given their own text), the rule
// tables the acceptance check and the damage effect read ("EFFTEXT", the master lists), a
// world screen for the message log, and two creatures of area AR0001: a source and a target.
// The feedback options show every line. Draws come from the engine's generator.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/TlkWriter.h"
#include "support/TestWorld.h"

class CEffectWorld {
public:
    static constexpr DWORD LAST_REF = 40000;
    static constexpr DWORD DAMAGE_LINE = 14000; // "EFFTEXT" row 12

    // fnResources adds the world's resources before the folder is read, fnRules cells of its
    // rule tables.
    explicit CEffectWorld(const std::vector<std::pair<DWORD, std::string>>& aTexts = {},
                          const std::function<void(COverrideApplication&)>& fnResources = nullptr,
                          const std::function<void(CRuleTableSet&)>& fnRules = nullptr)
    {
        if (fnResources)
            fnResources(world.Resources());
        CRuleTableSet rules = world.Rules();
        rules.Present("EFFTEXT", "-1").Set("EFFTEXT", "STRREF", "12", std::to_string(DAMAGE_LINE))
            .Set("EFFTEXT", "STRREF", "20", "14001")
            .Set("EFFTEXT", "STRREF", "23", "-1");
        rules.Columns("LISTINNT", {"RESREF"}).Row("LISTINNT", "0", {"SPIN901"});
        rules.Columns("LISTSONG", {"RESREF"}).Row("LISTSONG", "0", {"SPSO901"});
        rules.Columns("LISTSHAP", {"RESREF"}).Row("LISTSHAP", "0", {"SPSH901"});
        if (fnRules)
            fnRules(rules);
        world.UseRules(rules);
        const std::string sTlk = world.Resources().Folder().Path() + "../effects.tlk";
        if (aTexts.empty()) {
            EXPECT_TRUE(fixtures::WriteFile(sTlk, BaseTalkTable()));
        } else {
            std::vector<fixtures::TlkEntry> aEntries = BaseEntries();
            for (const auto& [nRef, sText] : aTexts)
                aEntries[nRef].sText = sText;
            EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        }
        EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        world.App().m_pScreenWorld = &screen;
        pArea = world.AddArea("AR0001");
        nSource = world.AddCreature(pArea, {100, 100}, CAIObjectType(255, 2, 1));
        nTarget = world.AddCreature(pArea, {140, 100}, CAIObjectType(255, 2, 1));
        pSource = world.Creature(nSource);
        pTarget = world.Creature(nTarget);
        pSource->m_sName = "Wolf";
        pTarget->m_sName = "Hero";
        for (CGameSprite* p : {pSource, pTarget}) {
            p->m_nHitPoints = 50;
            p->m_derivedStats.m_nMaxHitPoints = 50;
            p->m_derivedStatsSnapshot.m_nMaxHitPoints = 50;
        }
        world.Game().m_cOptions.m_nEffectTextLevel = 0xFF;
        world.Game().m_cOptions.m_nDifficultyLevel = 3;
        world.Game().m_cOptions.m_nDifficultyMultiplier = 0;
        world.SetClock(1000);
    }
    ~CEffectWorld() { world.App().m_pScreenWorld = nullptr; }

    // Every world's table starts the same: made once for the suite, not for each of its hundreds
    // of tests.
    static const std::vector<fixtures::TlkEntry>& BaseEntries()
    {
        static const std::vector<fixtures::TlkEntry> aEntries = [] {
            std::vector<fixtures::TlkEntry> a(LAST_REF + 1);
            for (DWORD n = 1; n <= LAST_REF; ++n)
                a[n].sText = "T" + std::to_string(n);
            return a;
        }();
        return aEntries;
    }
    static const fixtures::Bytes& BaseTalkTable()
    {
        static const fixtures::Bytes table = fixtures::WriteTlkFile(BaseEntries());
        return table;
    }

    // A record's effect from the factory, as code builds one.
    static CGameEffect* Make(WORD nOpcode, LONG nParam1 = 0, DWORD dwParam2 = 0, BYTE nTiming = 1, LONG nSourceId = -1)
    {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, nOpcode);
        record.effectAmount = nParam1;
        record.dwFlags = dwParam2;
        record.durationType = nTiming;
        record.targetType = 2;
        return CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, nSourceId, POINT{140, 100});
    }
    // The target's four d20s and percentile set, none yet reported.
    void SetRolls(BYTE nFortitude, BYTE nReflex, BYTE nWill, BYTE nResistance, BYTE nPercent = 0)
    {
        pTarget->m_saveRolls[0] = nFortitude;
        pTarget->m_saveRolls[1] = nReflex;
        pTarget->m_saveRolls[2] = nWill;
        pTarget->m_saveRolls[3] = nResistance;
        pTarget->m_percentRoll = nPercent;
    }
    // The effects of an opcode in the target's timed list.
    int CountTimed(DWORD nOpcode, CGameSprite* pSprite = nullptr) const
    {
        const CGameEffectList& list = (pSprite != nullptr ? pSprite : pTarget)->m_aEffects;
        int n = 0;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (static_cast<CGameEffect*>(list.GetNext(pos))->m_opcode == nOpcode)
                ++n;
        return n;
    }
    // The texts of the lines queued for every machine, oldest first: a line by text as its
    // text, a line by reference as "#<strref>".
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> asLines;
        for (const std::string& s : world.Messages()) {
            if (s.rfind("CMessageDisplayText ", 0) == 0) {
                const size_t nAt = s.find(" text \"") + 7;
                asLines.push_back(s.substr(nAt, s.find("\" colours") - nAt));
            } else if (s.rfind("CMessageDisplayTextRef ", 0) == 0) {
                const size_t nAt = s.find(" text ") + 6;
                asLines.push_back("#" + s.substr(nAt, s.find(" colours") - nAt));
            }
        }
        return asLines;
    }
    // The queued messages of a class, in order.
    std::vector<std::string> Sent(const std::string& sClass) const
    {
        std::vector<std::string> asSent;
        for (const std::string& s : world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                asSent.push_back(s);
        return asSent;
    }

    CTestWorld world;
    CScreenWorld screen;
    CGameArea* pArea = nullptr;
    LONG nSource = -1, nTarget = -1;
    CGameSprite* pSource = nullptr;
    CGameSprite* pTarget = nullptr;
};
