// DialogFixture.h — a world for the tests of dialogues: the test world with the world screen
// installed, id lists for the compiler, a talk table of the dialogue texts and of the runtime's
// own strings, dialogue files written by the fixtures' dialogue writer into the override
// folder, and creatures whose status triggers answer from a table until creatures answer them
// themselves. Each dump of the dialogue display reads the message log item by item.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/DialogWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

// A creature whose status triggers answer from a table: by id and first parameter, then by id
// alone; True() holds, everything else not set is false.
class CTestCreature : public CGameSprite {
public:
    static constexpr SHORT TRIGGER_TRUE = 0x4023;
    static constexpr SHORT TRIGGER_CHECK = 0x4041; // Check(n): true for the values set

    using CGameSprite::EvaluateTrigger;
    LONG EvaluateTrigger(const CScriptTrigger& /*trigger*/, SHORT nTriggerId, LONG nParam1) override
    {
        auto it = m_mapAnswers.find({nTriggerId, nParam1});
        if (it != m_mapAnswers.end())
            return it->second;
        return nTriggerId == TRIGGER_TRUE ? 1 : 0;
    }
    void Answer(SHORT nTrigger, LONG nParam, LONG nValue) { m_mapAnswers[{nTrigger, nParam}] = nValue; }

    std::map<std::pair<SHORT, LONG>, LONG> m_mapAnswers;
};

// The lists the dialogue texts of the tests are written in.
inline const char s_szDialogTriggers[] = "IDS V1.0\n"
                                         "0x4023 True()\n"
                                         "0x4030 False()\n"
                                         "0x4041 Check(I:Value*)\n";
inline const char s_szDialogActions[] = "IDS V1.0\n"
                                        "1 NoAction()\n"
                                        "30 SetNumber(I:Value*)\n"
                                        "121 StartCutsceneMode()\n";

constexpr DWORD DIALOGFIXTURE_NOTICE = 11359;

class CDialogWorld {
public:
    // Strref 100 + n reads "State n", 200 + n "Reply n"; the runtime's strings and the
    // journal notice are there too.
    CDialogWorld()
    {
        EXPECT_TRUE(m_world.Resources().Add("TRIGGER.IDS", Text(s_szDialogTriggers)));
        EXPECT_TRUE(m_world.Resources().Add("ACTION.IDS", Text(s_szDialogActions)));
        EXPECT_TRUE(m_world.Resources().Add("OBJECT.IDS", Text("IDS V1.0\n1 Myself\n")));
        std::vector<fixtures::TlkEntry> aEntries(DIALOGFIXTURE_NOTICE + 1);
        for (auto& entry : aEntries)
            entry.nFlags = 0;
        for (int n = 0; n < 50; ++n) {
            aEntries[100 + n] = {0x0001, "", 0, 0, "State " + std::to_string(n)};
            aEntries[200 + n] = {0x0001, "", 0, 0, "Reply " + std::to_string(n)};
        }
        aEntries[9371] = {0x0001, "", 0, 0, "End dialogue"};
        aEntries[9372] = {0x0001, "", 0, 0, "Continue"};
        aEntries[DIALOGFIXTURE_NOTICE] = {0x0001, "", 0, 0, "Your journal has been updated."};
        const std::string sTlk = m_world.Resources().Folder().Path() + "../dialog.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(m_world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        m_pArea = m_world.AddArea("AR0100", 2000, 1500, true);
    }

    static fixtures::Bytes Text(const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); }
    // The file written from its description (a description that does not parse fails the test).
    static fixtures::Bytes Dialog(const std::string& sDescription,
                                  fixtures::DialogFault fault = fixtures::DialogFault::None)
    {
        fixtures::DialogFile file;
        std::string sError;
        EXPECT_TRUE(fixtures::ParseDialog(sDescription, file, &sError)) << sError;
        return fixtures::WriteDialogFile(file, fault);
    }
    // Adds NAME.DLG; call Load once every file is added.
    void AddDialog(const std::string& sName, const std::string& sDescription)
    {
        EXPECT_TRUE(m_world.Resources().Add(sName + ".DLG", Dialog(sDescription)));
    }
    // The substitute speaker's creature file.
    void AddSubstituteSpeaker()
    {
        fixtures::CreatureDescription nameless; // the stand-in speaker has no name of its own
        nameless.aFields = {{"name", 0xFFFFFFFF}, {"shortName", 0xFFFFFFFF}};
        EXPECT_TRUE(m_world.Resources().Add("DIALOGVU.CRE", fixtures::WriteCreature(nameless)));
    }
    void Load()
    {
        EXPECT_TRUE(m_world.Resources().Load());
        if (!m_screenFixture.m_bStarted)
            m_screenFixture.Start(false);
    }
    // The world screen starts with the first Load, or here (loading the folder) without one.
    CScreenWorld& Screen()
    {
        if (!m_screenFixture.m_bStarted)
            m_screenFixture.Start(true);
        return m_screen;
    }

    // A creature of the table kind in the area, named, with a colour index and a dialogue file.
    LONG AddCreature(const char* pszName, BYTE nColorIndex, POINT pos, const char* pszDialog = "")
    {
        CTestCreature* pCreature = new CTestCreature;
        pCreature->m_sName = pszName;
        pCreature->m_nColorIndex = nColorIndex;
        pCreature->m_aDialog[0] = pszDialog;
        return m_world.Place(pCreature, m_pArea, pos, CAIObjectType(2, 2, 1));
    }
    CTestCreature* Creature(LONG nId) { return m_world.Get<CTestCreature>(nId); }
    // The target speaks the dialogue file to the speaker: the world screen's StartDialog,
    // hostility not checked, not forced.
    BOOL Talk(const char* pszDialog, LONG nSpeaker, LONG nTarget)
    {
        CGameSprite* pTarget = m_world.Get<CGameSprite>(nTarget);
        pTarget->m_aDialog[0] = pszDialog;
        return Screen().StartDialog(m_world.Get<CGameSprite>(nSpeaker), pTarget, FALSE, FALSE);
    }

    // "label|text|colour|value" per item of the message log, oldest first.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> asLines;
        CUIControlTextDisplay& log = *Screen().m_pMessageDisplay;
        for (LONG i = 0; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            COLORREF rgbText = 0;
            log.GetItemText(i, sLabel, sText);
            log.GetItemTextColor(i, rgbText);
            const CUIDisplayLine* pLine = static_cast<const CUIDisplayLine*>(log.m_plstStrings->GetAt(log.FindItemByIndex(i)));
            char szColor[16];
            snprintf(szColor, sizeof(szColor), "0x%06X", (unsigned)rgbText);
            asLines.push_back(std::string(sLabel.GetString()) + "|" + sText.GetString() + "|" + szColor + "|" +
                              std::to_string(pLine->nValue));
        }
        return asLines;
    }
    // One update of the world screen, then the messages it queued.
    void Tick()
    {
        Screen();
        m_screenFixture.Tick();
        m_world.Pump();
    }

    CTestWorld m_world;
    CWorldScreenFixture m_screenFixture{m_world, false}; // started by Load
    CScreenWorld& m_screen = m_screenFixture.m_screen;
    CGameArea* m_pArea = nullptr;
};
