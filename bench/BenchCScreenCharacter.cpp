// The record screen's general page, and all four pages, written for each of six party members (a fighter, a ranger
// with hated races, a cleric, a sorcerer, a dead fighter and a wizard, from the creature
// writer), in microseconds per party; beside the text display's own append of the same lines,
// formatted the same way. The page should cost little more than its lines: its rules and texts
// are lookups.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CreatureWriter.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {

constexpr int BENCH_PARTY = 6;

class CBenchRecordWorld {
public:
    CBenchRecordWorld()
    {
        const std::map<std::string, uint32_t> aMembers[BENCH_PARTY] = {
            {{"class", 5}, {"level5", 3}, {"levelSum", 3}, {"xp", 6000}},
            {{"class", 8}, {"level8", 9}, {"levelSum", 9}, {"hated0", 155}, {"hated1", 113}},
            {{"class", 3}, {"level3", 2}, {"levelSum", 2}, {"kit", 0x20000}},
            {{"class", 10}, {"level10", 4}, {"levelSum", 4}},
            {{"class", 5}, {"level5", 1}, {"levelSum", 1}, {"state", 0x800}},
            {{"class", 11}, {"level11", 5}, {"levelSum", 5}}};
        for (const auto& aFields : aMembers) {
            fixtures::CreatureDescription creature;
            creature.aFields = {{"allegiance", 2}, {"hp", 10}, {"maxHp", 10}, {"race", 1}, {"gender", 1},
                                {"alignment", 0x22}, {"str", 14}, {"con", 12}};
            for (const auto& field : aFields)
                creature.aFields[field.first] = field.second;
            const fixtures::Bytes data = fixtures::WriteCreature(creature);
            BYTE nStatus = 0;
            if (CGameSprite* pSprite = CGameSprite::Create(data.data(), (DWORD)data.size(), TRUE, 0, -1, 0, 0,
                                                           0xFFFFFF, 0, 0, 0, nStatus))
                m_apMembers.push_back(pSprite);
        }
        m_manager.m_bLoaded = TRUE;
        UI_PANEL_INFO panel{};
        panel.nWidth = panel.nHeight = 400;
        m_pPanel = m_manager.AddPanel(&panel);
        CUIRecord record("textdisplay 1 0 0 400 400 NORMAL - colors 0xFFFFFF 0x00C8FF 0");
        if (m_pPanel != nullptr) {
            m_pText = new CUIControlTextDisplay(m_pPanel, record.Info());
            m_pPanel->AddControl(m_pText);
        }
        m_world.App().m_pScreenCharacter = &m_screen;
        // The skills page's lines come through the active screen.
        m_world.App().m_pActiveEngine = &m_screen;
    }
    ~CBenchRecordWorld()
    {
        m_world.App().m_pActiveEngine = nullptr;
        m_world.App().m_pScreenCharacter = nullptr;
    }
    bool Ok() const { return m_apMembers.size() == BENCH_PARTY && m_pText != nullptr; }
    void WriteParty()
    {
        for (CGameSprite* pSprite : m_apMembers) {
            m_pText->RemoveAll();
            m_screen.UpdateGeneralPage(m_pText, *pSprite);
        }
    }
    // The four pages of the sheet for each member, as the page tabs show them in turn.
    void WriteAllPages()
    {
        for (CGameSprite* pSprite : m_apMembers) {
            m_pText->RemoveAll();
            m_screen.UpdateGeneralPage(m_pText, *pSprite);
            m_pText->RemoveAll();
            m_screen.UpdateCombatPage(m_pText, *pSprite);
            m_pText->RemoveAll();
            m_screen.UpdateSkillsPage(m_pText, *pSprite);
            m_pText->RemoveAll();
            m_screen.UpdateStatisticsPage(m_pText, *pSprite);
        }
    }
    // Each member's lines as the page wrote them.
    std::vector<std::vector<CString>> Lines()
    {
        std::vector<std::vector<CString>> aLines;
        for (CGameSprite* pSprite : m_apMembers) {
            m_pText->RemoveAll();
            m_screen.UpdateGeneralPage(m_pText, *pSprite);
            aLines.emplace_back();
            CString sLabel, sText;
            for (LONG n = 0; m_pText->GetItemText(n, sLabel, sText); ++n)
                aLines.back().push_back(sText);
        }
        return aLines;
    }
    CUIControlTextDisplay* Text() { return m_pText; }

private:
    CTestWorld m_world;
    CScreenCharacter m_screen;
    CUIManager m_manager;
    CUIPanel* m_pPanel = nullptr;
    CUIControlTextDisplay* m_pText = nullptr;
    std::vector<CGameSprite*> m_apMembers;
};

void BM_GeneralPageOfSixMembers(benchmark::State& state)
{
    CBenchRecordWorld world;
    if (!world.Ok()) {
        state.SkipWithError("the party was not made");
        return;
    }
    for (auto _ : state)
        world.WriteParty();
}
BENCHMARK(BM_GeneralPageOfSixMembers)->Unit(benchmark::kMicrosecond);

// All four pages of the six: a player paging through the party. The goal is well below one
// frame (33 ms) for the whole party.
void BM_FourPagesOfSixMembers(benchmark::State& state)
{
    CBenchRecordWorld world;
    if (!world.Ok()) {
        state.SkipWithError("the party was not made");
        return;
    }
    for (auto _ : state)
        world.WriteAllPages();
}
BENCHMARK(BM_FourPagesOfSixMembers)->Unit(benchmark::kMicrosecond);

// The anchor: the same lines appended by the text display's own formatting routine.
void BM_AppendTheSameLines(benchmark::State& state)
{
    CBenchRecordWorld world;
    if (!world.Ok()) {
        state.SkipWithError("the party was not made");
        return;
    }
    const std::vector<std::vector<CString>> aLines = world.Lines();
    size_t nLines = 0;
    for (auto _ : state) {
        nLines = 0;
        for (const std::vector<CString>& aMember : aLines) {
            world.Text()->RemoveAll();
            for (const CString& sLine : aMember)
                DisplayTextFormat(world.Text(), "%s", sLine.GetString());
            nLines += aMember.size();
        }
    }
    state.counters["lines_per_party"] = (double)nLines;
}
BENCHMARK(BM_AppendTheSameLines)->Unit(benchmark::kMicrosecond);

} // namespace
