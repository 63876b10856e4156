// The multi-line edit: the time of one key typed in the middle of a 4 KB and a 32 KB text
// (a letter, then a Backspace, so the text stays the same), and a paste of 32 KB into an
// empty field; beside them the anchor, a linear greedy wrap of the same text over the same
// glyph widths measured once. The goal: at most 1 ms per key at 4 KB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/FontWriter.h"
#include "fixtures/PanelWriter.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardTest.h"
#include "platform/VirtualKeys.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

const CGameControlRow s_aBenchEditRows[] = {{"BENCHEDT", 0, 0, 1, 1, &BuildGameControl<CUIControlEditMultiLine>}};

std::string BenchText(size_t nBytes)
{
    static const char* const s_apWords[] = {"the", "party", "rests", "under", "old", "stars", "while", "a",
                                            "wandering", "bard", "sings", "of", "distant", "halls"};
    std::string s;
    for (size_t i = 0; s.size() < nBytes; ++i) {
        s += s_apWords[i % 14];
        s += i % 40 == 39 ? '\n' : ' ';
    }
    s.resize(nBytes);
    return s;
}

// Shift for the paste (Shift+Insert), Ctrl for the caret's trip to the text's end.
class CBenchEditScreen : public CScreenBase {
public:
    BOOL GetShiftKeyState() override { return m_bShift; }
    BOOL GetCtrlKeyState() override { return m_bCtrl; }
    BOOL m_bShift = FALSE;
    BOOL m_bCtrl = FALSE;
};

struct CBenchEdit {
    explicit CBenchEdit(CVideoFixture& video)
    {
        AddGameAndCursor(GameApp(video));
        fixtures::FontLayout font;
        fixtures::RenderFontGlyphs("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13, fixtures::WesternCodes(),
                                   font);
        fixtures::FontFiles files = fixtures::WriteFont(font);
        fixtures::PanelFile file;
        fixtures::ParsePanelDescription("panel 0 0 0 800 600\nmultiline-edit 1 10 10 400 300 - 0 0 4 4 NORMAL 0 0\n",
                                        file);
        m_bOk = LoadOverride(video, {{"BENCHEDT.SNU", fixtures::WritePanelFile(file)},
                                     {"NORMAL.BAM", files.bam},
                                     {"NORMAL.BAH", files.bah}});
        UseMemoryClipboard(TRUE);
        AddGameControlRows(s_aBenchEditRows, 1);
        m_screen.m_cUIManager.Load(&m_screen, CResRef("BENCHEDT"), FALSE);
        m_pEdit = m_screen.m_cUIManager.m_bLoaded
                      ? dynamic_cast<CUIControlEditMultiLine*>(m_screen.m_cUIManager.GetPanel(0)->GetControl(1))
                      : nullptr;
        m_bOk = m_bOk && m_pEdit != nullptr;
        if (m_bOk)
            m_screen.m_cUIManager.SetCapture(m_pEdit, CUIManager::KEYBOARD);
    }
    ~CBenchEdit()
    {
        RemoveGameControlRows(s_aBenchEditRows);
        UseMemoryClipboard(FALSE);
    }
    // The text, the caret on its middle line. End alone ends only the caret's line (line 0
    // after SetText), where a deletion re-wraps the whole text: the key would not be timed
    // in the middle.
    void Start(const std::string& sText)
    {
        m_pEdit->SetText(sText.c_str());
        m_screen.m_bCtrl = TRUE;
        m_pEdit->OnKeyDown(VK_END);
        m_screen.m_bCtrl = FALSE;
        for (LONG i = m_pEdit->GetLineCount() / 2; i > 0; --i)
            m_pEdit->OnKeyDown(VK_UP);
    }

    CBenchEditScreen m_screen;
    CUIControlEditMultiLine* m_pEdit = nullptr;
    BOOL m_bOk = FALSE;
};

#define BENCH_EDIT_SETUP(video, bench)                                                                                 \
    CVideoFixture video(32);                                                                                           \
    if (!video.Ok()) {                                                                                                 \
        state.SkipWithError("no headless display");                                                                   \
        return;                                                                                                        \
    }                                                                                                                  \
    CBenchEdit bench(video);                                                                                           \
    if (!bench.m_bOk) {                                                                                                \
        state.SkipWithError("the panel did not load");                                                                \
        return;                                                                                                        \
    }

// Two keys per iteration: a letter and Backspace.
void BM_TypeIntoText(benchmark::State& state)
{
    BENCH_EDIT_SETUP(video, bench)
    bench.Start(BenchText((size_t)state.range(0)));
    // A refused key would time nothing: the pair must add a byte and take it away again.
    const int nLength = bench.m_pEdit->GetText().GetLength();
    bench.m_pEdit->OnKeyDown('K');
    const int nTyped = bench.m_pEdit->GetText().GetLength();
    bench.m_pEdit->OnKeyDown(VK_BACK);
    if (nTyped != nLength + 1 || bench.m_pEdit->GetText().GetLength() != nLength) {
        state.SkipWithError("the letter and Backspace do not change the text");
        return;
    }
    for (auto _ : state) {
        bench.m_pEdit->OnKeyDown('K');
        bench.m_pEdit->OnKeyDown(VK_BACK);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_Paste32K(benchmark::State& state)
{
    BENCH_EDIT_SETUP(video, bench)
    SetClipboardText(BenchText(32 * 1024).c_str());
    for (auto _ : state) {
        bench.m_pEdit->SetText("");
        bench.m_pEdit->ClearText();
        bench.m_screen.m_bShift = TRUE;
        bench.m_pEdit->OnKeyDown(VK_INSERT);
        bench.m_screen.m_bShift = FALSE;
    }
    if (bench.m_pEdit->GetText().GetLength() != 32 * 1024)
        state.SkipWithError("the paste did not insert the whole clipboard");
}

// The anchor: the whole text wrapped greedily at blanks into the same width, over glyph
// widths measured once.
void BM_GreedyWrapSameText(benchmark::State& state)
{
    BENCH_EDIT_SETUP(video, bench)
    const std::string s = BenchText((size_t)state.range(0));
    CUIControlEditMultiLine& edit = *bench.m_pEdit;
    int aWidths[256] = {};
    for (int b = 1; b < 256; ++b)
        aWidths[b] = edit.m_font.GetStringLength(CString(std::string(1, (char)b).c_str()), FALSE);
    const int nWidth = (int)edit.GetWrapWidth();
    std::vector<size_t> aBreaks;
    for (auto _ : state) {
        size_t nStart = 0;
        while (nStart < s.size()) {
            int nPixels = 0;
            size_t nBlank = std::string::npos, p = nStart;
            for (; p < s.size() && s[p] != '\n'; ++p) {
                nPixels += aWidths[(unsigned char)s[p]];
                if (nPixels >= nWidth)
                    break;
                if (s[p] == ' ')
                    nBlank = p;
            }
            size_t nEnd = p == s.size() || s[p] == '\n' ? p : (nBlank != std::string::npos ? nBlank + 1 : p);
            if (nEnd == nStart)
                nEnd = nStart + 1;
            aBreaks.push_back(nEnd);
            nStart = nEnd < s.size() && s[nEnd] == '\n' ? nEnd + 1 : nEnd;
        }
        benchmark::DoNotOptimize(aBreaks.data());
        aBreaks.clear();
    }
}

} // namespace

BENCHMARK(BM_TypeIntoText)->Arg(4 * 1024)->Arg(32 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste32K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyWrapSameText)->Arg(4 * 1024)->Arg(32 * 1024)->Unit(benchmark::kMicrosecond);
