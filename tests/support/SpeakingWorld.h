// SpeakingWorld.h — a test world whose creatures can speak: a talk table whose entry 1000 + n
// reads "Line n" with the sound "SND<n>", waves of known lengths in the override folder, the
// sound mixer on the null device, a world screen whose message log the test reads, and
// creatures with a stand-in animation and sound-set slots pointing at those entries.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/TlkWriter.h"
#include "fixtures/WaveWriter.h"
#include "platform/DirectSoundLoopback.h"
#include "support/TestWorld.h"
#include "support/WalkingAnimation.h"
#include "support/WorldScreenFixture.h"

constexpr DWORD SPEAKINGWORLD_FIRST_LINE = 1000;
constexpr DWORD SPEAKINGWORLD_SILENT_LINE = 1100; // text without a sound
constexpr DWORD SPEAKINGWORLD_RATE = 22000;

class CSpeakingWorld {
public:
    // Waves: SND<n> of nShortMs for every slot n, with those named in mapLengths (ms) instead;
    // files named in asExtra (custom sets) of nShortMs too. Rules are written before anything.
    explicit CSpeakingWorld(const std::map<std::string, DWORD>& mapLengths = {},
                            const std::vector<std::string>& asExtra = {},
                            const std::function<void(CRuleTableSet&)>& rules = nullptr, DWORD nShortMs = 100)
    {
        std::vector<fixtures::TlkEntry> aEntries(SPEAKINGWORLD_SILENT_LINE + 1);
        for (auto& entry : aEntries)
            entry.nFlags = 0;
        for (int n = 0; n < 64; ++n) {
            aEntries[SPEAKINGWORLD_FIRST_LINE + n] = {0x0003, "SND" + std::to_string(n), 0, 0, "Line " + std::to_string(n)};
            AddWave("SND" + std::to_string(n), nShortMs);
        }
        aEntries[SPEAKINGWORLD_SILENT_LINE] = {0x0001, "", 0, 0, "Only words"};
        aEntries[500] = {0x0001, "", 0, 0, "Speaker"};
        for (const auto& [sName, nMs] : mapLengths)
            AddWave(sName, nMs);
        for (const std::string& sName : asExtra)
            AddWave(sName, nShortMs);
        EXPECT_TRUE(m_world.Resources().Add("GUIW08.SNU", WorldScreenPanelFile("08")));
        // The rules are written last: their load reads every file added so far.
        if (rules) {
            CRuleTableSet tables = m_world.Rules();
            rules(tables);
            m_world.UseRules(tables);
        } else {
            EXPECT_TRUE(m_world.Resources().Load());
        }
        const std::string sTlk = m_world.Resources().Folder().Path() + "../speech.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(m_world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        m_pScreenFixture = std::make_unique<CWorldScreenFixture>(m_world, false);
        m_pScreenFixture->Start(false); // the folder, panel file included, is loaded above
        setenv("ALSOFT_DRIVERS", "null", 0);
        DirectSoundUseLoopback(0, 0);
        EXPECT_TRUE(m_world.App().cSoundMixer.Init(nullptr, 16, m_world.App().GetMaxSoundChannel()));
        m_pArea = m_world.AddArea("AR0100", 2000, 1500, true);
    }
    ~CSpeakingWorld()
    {
        m_world.App().cSoundMixer.CleanUp();
        m_pScreenFixture.reset();
    }

    // A creature of that allegiance whose slots all point at their lines.
    CGameSprite& AddSpeaker(BYTE nAllegiance = 128, POINT pos = {400, 300})
    {
        const LONG nId = m_world.AddCreature(m_pArea, pos, CAIObjectType(nAllegiance, 2, 1));
        CGameSprite& sprite = *m_world.Creature(nId);
        sprite.m_animation.reset(new CWalkingAnimation);
        for (int n = 0; n < 64; ++n)
            SetSlot(sprite, n, SPEAKINGWORLD_FIRST_LINE + n);
        return sprite;
    }
    static void SetSlot(CGameSprite& sprite, int nSlot, DWORD nRef)
    {
        sprite.m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 4 * nSlot, nRef);
    }

    // "label|text" per item of the message log, oldest first.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> asLines;
        CUIControlTextDisplay& log = *Screen().m_pMessageDisplay;
        for (LONG i = 0; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            asLines.push_back(std::string(sLabel.GetString()) + "|" + sText.GetString());
        }
        return asLines;
    }

    CTestWorld m_world;
    // Made once the rules are read: the rules make the game object anew.
    std::unique_ptr<CWorldScreenFixture> m_pScreenFixture;
    CScreenWorld& Screen() { return m_pScreenFixture->m_screen; }
    CGameArea* m_pArea = nullptr;

private:
    void AddWave(const std::string& sName, DWORD nMs)
    {
        fixtures::WaveSine sine;
        sine.nRate = SPEAKINGWORLD_RATE;
        sine.nFrames = SPEAKINGWORLD_RATE / 1000 * nMs;
        EXPECT_TRUE(m_world.Resources().Add(sName + ".WAV", fixtures::WriteRiffWave(sine)));
    }
};
