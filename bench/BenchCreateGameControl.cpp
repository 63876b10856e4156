// The rows of a 3,000-record panel file ("GUICG", the largest table) found by the control
// factory, beside the same records' look-ups in one std::unordered_map keyed by panel and
// control id (µs per file); and a tooltip scroll composed with its background stored and
// restored, beside memcpy of its rectangle's rows (µs per frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "Tarsen/ui/COrvToolTip.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/PanelWriter.h"
#include "platform/DirectDrawTest.h"
#include "support/CursorArt.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

// GroupRecords makes one record list for both look-up benchmarks, so the factory and the hash map
// are asked for the same controls in the same order. The two tooltip benchmarks likewise share
// CBenchToolTip, which sets the scroll up before timing starts, and they work on the same screen
// rectangle at the same depths. A benchmark whose display or art is not ready reports an error and
// returns without timing.
constexpr int BENCH_RECORDS = 3000;

// The file's records: the rows of the "GUICG" table in turn, each at an id inside its range.
std::vector<fixtures::PanelListEntry> GroupRecords()
{
    int nTables = 0;
    const CGameControlTable* pTables = GetGameControlTables(nTables);
    std::vector<const CGameControlRow*> aGroup;
    for (int t = 0; t < nTables; ++t)
        for (int i = 0; i < pTables[t].nRows; ++i)
            if (strcmp(pTables[t].pRows[i].pszPanelFile, "GUICG") == 0)
                aGroup.push_back(&pTables[t].pRows[i]);
    std::vector<fixtures::PanelListEntry> aEntries;
    // The emptiness test keeps the modulo below from dividing by zero; without matching rows the
    // list comes back empty.
    for (int n = 0; n < BENCH_RECORDS && !aGroup.empty(); ++n) {
        const CGameControlRow& row = *aGroup[(size_t)n % aGroup.size()];
        const DWORD nSpan = row.nLastControl - row.nFirstControl + 1;
        // The id moves on by one each time the whole group has been gone through, and wraps at the
        // end of the row's range. With 10 rows, record 25 is row 5 on pass 2: a range of 4 to 6
        // gives 4 + 2 % 3 = 6, and pass 3 is back at 4. A row with a single control repeats the
        // same record.
        aEntries.push_back({row.nFirstPanel, row.nFirstControl + (DWORD)(n / aGroup.size()) % nSpan});
    }
    return aEntries;
}

void BM_FactoryFindsTheRowsOfAPanelFile(benchmark::State& state)
{
    const std::vector<fixtures::PanelListEntry> aRecords = GroupRecords();
    // The list holds either 3,000 records or none, so this catches a table without the group's
    // rows, which would otherwise time an empty loop.
    if (aRecords.size() != (size_t)BENCH_RECORDS) {
        state.SkipWithError("the creation screen's table has no rows");
        return;
    }
    // Made once out here, so that building the name is not part of the time.
    const CResRef file("GUICG");
    for (auto _ : state) {
        int nFound = 0;
        for (const fixtures::PanelListEntry& record : aRecords)
            nFound += FindGameControlRow(file, record.nPanel, record.nControl) != nullptr ? 1 : 0;
        // Using the count keeps the compiler from dropping the look-ups as dead code.
        benchmark::DoNotOptimize(nFound);
    }
}

// The anchor: the same records' builders from one hash map keyed by panel and control id.
void BM_UnorderedMapLooksUpTheSameRecords(benchmark::State& state)
{
    const std::vector<fixtures::PanelListEntry> aRecords = GroupRecords();
    std::unordered_map<uint64_t, CGameControlBuilder> map;
    const CResRef file("GUICG");
    for (const fixtures::PanelListEntry& record : aRecords) {
        const CGameControlRow* pRow = FindGameControlRow(file, record.nPanel, record.nControl);
        // The panel fills the high 32 bits and the control the low ones, so panel 2, control 5 is
        // 0x200000005. The cast must come before the shift, as a 32-bit value cannot be shifted by
        // 32. Repeated records overwrite their own entry, so the map can hold fewer than 3,000.
        map[((uint64_t)record.nPanel << 32) | record.nControl] = pRow != nullptr ? pRow->pfnBuild : nullptr;
    }
    for (auto _ : state) {
        int nFound = 0;
        for (const fixtures::PanelListEntry& record : aRecords) {
            auto it = map.find(((uint64_t)record.nPanel << 32) | record.nControl);
            // A null builder stands for a record without a row, and is not counted.
            if (it != map.end() && it->second != nullptr)
                ++nFound;
        }
        benchmark::DoNotOptimize(nFound);
    }
}

struct CBenchToolTip {
    explicit CBenchToolTip(CVideoFixture& video)
    {
        AddGameAndCursor(GameApp(video));
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
        for (const CCursorArtFile& file : CursorArtFiles())
            aFiles.push_back({file.sName, file.data});
        m_bOk = LoadOverride(video, aFiles);
        m_tip.m_cResCell.SetResRef(CResRef("TOOLTIP"), TRUE, TRUE);
        m_tip.m_cResBAH.SetResRef(CResRef("TOOLTIP"), TRUE, FALSE);
        // Initialize runs only if the override loaded; callers must test m_bOk before they draw.
        m_bOk = m_bOk && m_tip.Initialize();
        m_tip.SetText(CUICONTROL_NO_STRREF, "Open the door (Ctrl-O)");
        m_tip.Reopen();
        m_tip.FrameAdvance();
    }
    COrvToolTip m_tip;
    bool m_bOk = false;
};

const RECT s_rBenchScreen{0, 0, 800, 600};

void BM_ToolTipStoredDrawnRestored(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    // Declared after the video fixture, so it is destroyed first, while the display still exists.
    CBenchToolTip tip(video);
    if (!tip.m_bOk) {
        state.SkipWithError("the tooltip art did not load");
        return;
    }
    for (auto _ : state) {
        RECT rArea;
        // The order matters: the background is saved to the pointer surface before the scroll
        // covers it, and rArea carries the saved rectangle on to the restore. Each pass thus
        // starts from the same back surface.
        tip.m_tip.StoreBackground(CVIDORV_SURFACE_BACK, CVIDORV_SURFACE_POINTER, 400, 300, s_rBenchScreen, rArea, FALSE);
        tip.m_tip.RenderToSurface(CVIDORV_SURFACE_BACK, 400, 300, s_rBenchScreen, nullptr, 0, 0, -1);
        CVidCell::RestoreBackground(CVIDORV_SURFACE_POINTER, CVIDORV_SURFACE_BACK, rArea);
    }
}

// The anchor: the rectangle's rows copied out of the back surface and back with memcpy.
void BM_ToolTipRectangleMemcpy(benchmark::State& state)
{
    CVideoFixture video((WORD)state.range(0));
    if (!video.Ok()) {
        state.SkipWithError("no headless display");
        return;
    }
    CBenchToolTip tip(video);
    if (!tip.m_bOk) {
        state.SkipWithError("the tooltip art did not load");
        return;
    }
    RECT rArea;
    // The same position and clip as the drawn benchmark, so both move the same rectangle.
    tip.m_tip.GetFrameRect(400, 300, s_rBenchScreen, rArea, FALSE);
    LONG nPitch = 0;
    BYTE* pBack = video.BackPixels(&nPitch);
    const int nBytes = state.range(0) / 8;
    // Bytes in one row of the rectangle: 100 pixels take 200 bytes at 16 bits and 400 at 32. The
    // saved rows are packed at this size, while the surface's rows lie nPitch apart, hence a copy
    // per row.
    const size_t nRow = (size_t)(rArea.right - rArea.left) * nBytes;
    std::vector<BYTE> aSave(nRow * (size_t)(rArea.bottom - rArea.top));
    for (auto _ : state) {
        for (LONG y = rArea.top; y < rArea.bottom; ++y)
            memcpy(&aSave[(size_t)(y - rArea.top) * nRow], pBack + (size_t)y * nPitch + (size_t)rArea.left * nBytes,
                   nRow);
        for (LONG y = rArea.top; y < rArea.bottom; ++y)
            memcpy(pBack + (size_t)y * nPitch + (size_t)rArea.left * nBytes, &aSave[(size_t)(y - rArea.top) * nRow],
                   nRow);
        benchmark::ClobberMemory();
    }
}

} // namespace

// One iteration is the whole list, so 30 µs means 10 ns per look-up.
BENCHMARK(BM_FactoryFindsTheRowsOfAPanelFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapLooksUpTheSameRecords)->Unit(benchmark::kMicrosecond);
// The argument is the colour depth in bits, read back as state.range(0).
BENCHMARK(BM_ToolTipStoredDrawnRestored)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolTipRectangleMemcpy)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
