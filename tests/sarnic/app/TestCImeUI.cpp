// The input-method object: candidate pages, window placement, mode texts, and texts that
// arrive from SDL's editing events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sarnic/app/CEngine.h"
#include "sarnic/app/CImeUI.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMosaic.h"
#include "support/FontFixture.h"
#include "fixtures/ImageWriter.h"
#include "support/TestApplication.h"
#include "support/VideoOverride.h"
#include "platform/Window.h"

namespace {

// A candidate list as the input method lays it out: header, offsets, then the entries.
std::vector<DWORD> MakeList(const std::vector<std::string>& aEntries, DWORD nPageStart, DWORD nPageSize)
{
    DWORD nHeader = (DWORD)offsetof(CANDIDATELIST, dwOffset) + 4 * (DWORD)aEntries.size();
    std::string sTexts;
    std::vector<DWORD> aOffsets;
    for (const std::string& s : aEntries) {
        aOffsets.push_back(nHeader + (DWORD)sTexts.size());
        sTexts += s;
        sTexts += '\0';
    }
    DWORD nSize = nHeader + (DWORD)sTexts.size();
    std::vector<DWORD> aBuffer((nSize + 3) / 4 + 1, 0);
    CANDIDATELIST* pList = (CANDIDATELIST*)aBuffer.data();
    pList->dwSize = nSize;
    pList->dwCount = (DWORD)aEntries.size();
    pList->dwPageStart = nPageStart;
    pList->dwPageSize = nPageSize;
    for (size_t i = 0; i < aOffsets.size(); ++i)
        pList->dwOffset[i] = aOffsets[i];
    memcpy((BYTE*)aBuffer.data() + nHeader, sTexts.data(), sTexts.size());
    return aBuffer;
}

// Sets the locale the language test reads for the life of the object.
class CLocale {
public:
    explicit CLocale(const char* pszLocale)
    {
        const char* pszOld = getenv("LC_ALL");
        m_sOld = pszOld != nullptr ? pszOld : "";
        setenv("LC_ALL", pszLocale, 1);
    }
    ~CLocale() { setenv("LC_ALL", m_sOld.c_str(), 1); }

private:
    std::string m_sOld;
};

// A window of the program's own procedure, whose class goes with the window.
class CSarnicWindow {
public:
    CSarnicWindow()
    {
        WNDCLASSEXA wc{sizeof(WNDCLASSEXA), 0, SarnicWindowProc, nullptr, nullptr, "TestCImeUI", nullptr};
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "TestCImeUI", "ime", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    }
    // The window goes without the application's shutdown.
    ~CSarnicWindow()
    {
        g_pSarnic->m_bModeChanging = 1;
        DestroyWindow(m_hWnd);
        g_pSarnic->m_bModeChanging = 0;
        UnregisterClassA("TestCImeUI", nullptr);
    }
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

class CKeyEngine : public CEngine {
public:
    void OnKeyDown(SHORT nKeys) override { m_nKeys += nKeys; }
    int m_nKeys = 0;
};

} // namespace

TEST(CImeUI, FormatsOnePageOfCandidates)
{
    struct Case {
        const char* pszName;
        std::vector<std::string> aEntries;
        DWORD nPageStart, nPageSize;
        const char* pszText;
    };
    const Case aCases[] = {
        {"last page", {"a", "b", "c", "d", "e", "f", "g", "h"}, 5, 0, "1:f  2:g  3:h  "},
        {"page of two", {"a", "b", "c", "d"}, 1, 2, "1:b  2:c  "},
        {"default page", {"a", "b", "c", "d", "e", "f"}, 0, 0, "1:a  2:b  3:c  4:d  5:e  "},
        {"start past the end", {"a"}, 3, 0, ""},
        {"empty", {}, 0, 0, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<DWORD> aList = MakeList(c.aEntries, c.nPageStart, c.nPageSize);
        EXPECT_STREQ(CImeUI::FormatCandidates((CANDIDATELIST*)aList.data()), c.pszText);
    }
    // A long entry is cut to the 52-byte slot; an entry outside the list is not read.
    std::vector<DWORD> aLong = MakeList({std::string(80, 'x')}, 0, 0);
    CString sLong = CImeUI::FormatCandidates((CANDIDATELIST*)aLong.data());
    EXPECT_EQ(sLong.GetLength(), CIMEUI_CANDIDATE_BYTES - 1);
    EXPECT_STREQ(sLong, ("1:" + std::string(49, 'x')).c_str());
    std::vector<DWORD> aBad = MakeList({"a", "b"}, 0, 0);
    ((CANDIDATELIST*)aBad.data())->dwOffset[1] = 0x7FFFFFFF;
    EXPECT_STREQ(CImeUI::FormatCandidates((CANDIDATELIST*)aBad.data()), "1:a  ");
    ((CANDIDATELIST*)aBad.data())->dwCount = 1000000; // more entries than offsets in the list
    EXPECT_STREQ(CImeUI::FormatCandidates((CANDIDATELIST*)aBad.data()), "1:a  ");
    EXPECT_STREQ(CImeUI::FormatCandidates(nullptr), "");
}

TEST(CImeUI, PlacesItsWindowBesideTheField)
{
    struct Case {
        const char* pszName;
        int w, h;
        POINT ptField;
        SIZE szField;
        RECT rExpected;
    };
    // An area of 400 x 300 at (100, 50), lines of 10 pixels: the window is at most 36 high.
    const Case aCases[] = {
        {"below, right-aligned", 120, 80, {200, 100}, {150, 20}, {100 + 230, 50 + 120, 100 + 350, 50 + 156}},
        {"above", 120, 80, {200, 270}, {150, 20}, {330, 50 + 234, 450, 50 + 270}},
        {"low picture", 120, 20, {200, 100}, {150, 20}, {330, 170, 450, 190}},
        {"left-aligned", 120, 80, {10, 100}, {50, 20}, {110, 170, 230, 206}},
        {"centred across", 390, 80, {20, 100}, {50, 20}, {100 + 5, 170, 100 + 395, 206}},
        {"wider than the area", 500, 80, {20, 100}, {50, 20}, {100, 170, 600, 206}},
        {"centred down", 120, 80, {200, 20}, {150, 270}, {330, 50 + 132, 450, 50 + 168}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        RECT r = CImeUI::PlaceWindow(c.w, c.h, POINT{100, 50}, SIZE{400, 300}, c.ptField, c.szField, 10);
        EXPECT_EQ(r.left, c.rExpected.left);
        EXPECT_EQ(r.top, c.rExpected.top);
        EXPECT_EQ(r.right, c.rExpected.right);
        EXPECT_EQ(r.bottom, c.rExpected.bottom);
    }
    RECT r = CImeUI::PlaceWindow(120, 80, POINT{0, 0}, SIZE{400, 30}, POINT{0, 0}, SIZE{10, 10}, 10);
    EXPECT_EQ(r.top, 0); // taller than the area: at the area's top
}

TEST(CImeUI, ShowsTheCompositionOfAnSdlEditingEvent)
{
    CTestApplication app;
    CSarnicWindow window;
    HWND hWnd = window.Get();
    ASSERT_NE(hWnd, nullptr);
    // The application's own input-method object, fed by the program's window procedure.
    CImeUI& ime = app.App().m_imeUI;
    app.App().m_bImeEnabled = 1;
    CKeyEngine engine;
    app.App().m_pActiveEngine = &engine;
    auto pump = Pump;

    {
        CLocale locale("zh_CN.UTF-8");
        EXPECT_TRUE(ime.SetIme(hWnd));
        EXPECT_TRUE(ime.IsActive());
        EXPECT_STREQ(ime.GetFirstLine(hWnd), "En"); // no layout description
        ASSERT_TRUE(ImmPushTextEvent(FALSE, "ni hao"));
        pump();
        EXPECT_STREQ(ime.GetComposition(), "ni hao");
        EXPECT_EQ(ime.m_dwState & CIMEUI_COMPOSING, CIMEUI_COMPOSING);
        EXPECT_STREQ(ime.GetFirstLine(hWnd), "En :  ni hao");
        // The finished text comes with its clause: the focused edit control takes it as a key.
        ASSERT_TRUE(ImmPushTextEvent(TRUE, "\xE4\xBD\xA0\xE5\xA5\xBD"));
        pump();
        EXPECT_STREQ(ime.GetResult(), "\xE4\xBD\xA0\xE5\xA5\xBD");
        EXPECT_STREQ(ime.GetComposition(), "");
        EXPECT_EQ(ime.m_dwState & CIMEUI_COMPOSING, 0u);
        EXPECT_EQ(engine.m_nKeys, 1);
        // A result without clause information is only stored.
        ime.ReadResult(hWnd, FALSE);
        EXPECT_EQ(engine.m_nKeys, 1);
        EXPECT_TRUE(ime.ResetIme(hWnd));
        EXPECT_FALSE(ime.IsActive());
        EXPECT_STREQ(ime.GetResult(), "");
    }
    {
        CLocale locale("ja_JP.UTF-8");
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(ime.SetIme(hWnd));
            EXPECT_STREQ(ime.GetModeText(hWnd), "\x91\x53\x8A\x70\x83\x4A\x83\x5E\x83\x4A\x83\x69");
            EXPECT_TRUE(ime.ResetIme(hWnd));
            EXPECT_STREQ(ime.GetModeText(hWnd), "\x91\x53\x8A\x70\x82\xD0\x82\xE7\x82\xAA\x82\xC8");
        }
    }
    {
        CLocale locale("de_DE.UTF-8");
        EXPECT_STREQ(ime.GetModeText(hWnd), "");
    }
    // Candidate notifications: SDL has no lists, so the page stays empty.
    EXPECT_TRUE(ime.OnNotify(hWnd, IMN_OPENCANDIDATE, 1));
    EXPECT_STREQ(ime.GetCandidates(), "");
    EXPECT_EQ(ime.m_dwState & CIMEUI_CANDIDATES, 0u);
    EXPECT_TRUE(ime.OnNotify(hWnd, IMN_CLOSECANDIDATE, 0));
    EXPECT_FALSE(ime.OnNotify(hWnd, 77, 0));
    EXPECT_FALSE(ime.SetIme(nullptr));
    EXPECT_STREQ(ime.GetModeText(nullptr), "");

    app.App().m_pActiveEngine = nullptr;
}

TEST(CImeUI, TakesTheInputMethodMessagesOnlyWhileDoubleByteTextIsOn)
{
    CTestApplication app;
    CSarnicWindow window;
    HWND hWnd = window.Get();
    ASSERT_NE(hWnd, nullptr);
    CImeUI& ime = app.App().m_imeUI;
    CKeyEngine engine;
    app.App().m_pActiveEngine = &engine;
    CLocale locale("zh_CN.UTF-8");

    struct Case {
        const char* pszName;
        int bImeEnabled;
        BOOL bEditing; // an edit control has switched the input method on
        DWORD dwComposing;
        const char* pszComposition;
        const char* pszAfterKey; // after a VK_PROCESSKEY press with the composition as its flags
    };
    const Case aCases[] = {
        {"on, editing", 1, TRUE, CIMEUI_COMPOSING, "zhong", "zhong"},
        {"on, no edit control", 1, FALSE, CIMEUI_COMPOSING, "zhong", ""},
        {"off", 0, TRUE, 0, "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        app.App().m_bImeEnabled = c.bImeEnabled;
        if (c.bEditing) {
            ASSERT_TRUE(ime.SetIme(hWnd));
        }
        Pump();
        ime.m_dwState = 0;
        ASSERT_TRUE(ImmPushTextEvent(FALSE, "zhong"));
        Pump();
        EXPECT_EQ(ime.m_dwState & CIMEUI_COMPOSING, c.dwComposing);
        EXPECT_STREQ(ime.GetComposition(), c.pszComposition);
        // A key taken by the input method reads the composition again.
        ime.m_strComposition.Empty();
        PostMessageA(hWnd, WM_KEYDOWN, VK_PROCESSKEY, (LPARAM)GCS_COMPSTR);
        Pump();
        EXPECT_STREQ(ime.GetComposition(), c.pszAfterKey);
        // The messages that would show the input method's own windows answer 0 either way.
        for (UINT uMsg : {WM_INPUTLANGCHANGE, WM_IME_SETCONTEXT, WM_IME_CONTROL, WM_IME_COMPOSITIONFULL,
                          WM_IME_KEYDOWN, WM_IME_NOTIFY})
            EXPECT_EQ(SendMessageA(hWnd, uMsg, 1, 0), 0);
        ASSERT_TRUE(ImmPushTextEvent(FALSE, ""));
        Pump();
        EXPECT_EQ(ime.m_dwState & CIMEUI_COMPOSING, 0u);
        ime.ResetIme(hWnd);
        Pump();
    }
    app.App().m_pActiveEngine = nullptr;
}

// The window for a field, drawn: its picture cut to the window's three lines, the
// composition on the first line and the candidates wrapped into two lines under it, all
// inside the margins, in white, with the font's colours given back.
TEST(CImeUI, DrawsItsWindowInsideTheMargins)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    fixtures::FontFiles font = TestFontFiles();
    fixtures::MosLayout picture;
    picture.grid = {80, 60, 1, std::vector<uint8_t>(80 * 60, 0)};
    picture.aPalette.assign(256, 0x3050A0);
    ASSERT_TRUE(LoadOverride(video, {{"IMEBACK.MOS", fixtures::WriteMos(picture)},
                                     {"TEXT.BAM", font.bam},
                                     {"TEXT.BAH", font.bah}}));
    CKeyEngine engine;
    engine.pVidMode = &video.Mode();
    video.App().m_pActiveEngine = &engine;
    CLocale locale("de_DE.UTF-8"); // no mode text
    video.ClearBack();

    CImeUI ime;
    RECT rNone = ime.GetWindowRect(POINT{0, 0}, SIZE{800, 600}, POINT{100, 60}, SIZE{80, 20}, 9);
    EXPECT_TRUE(IsRectEmpty(&rNone)); // no picture
    CVidMosaic background;
    background.SetResRef(CResRef("IMEBACK"), FALSE);
    ime.m_pBackground = &background;
    // Three lines of 9 and the margins: 33 high, under the field and right-aligned with it.
    RECT rWindow = ime.GetWindowRect(POINT{0, 0}, SIZE{800, 600}, POINT{100, 60}, SIZE{80, 20}, 9);
    EXPECT_EQ(rWindow.left, 100);
    EXPECT_EQ(rWindow.top, 80);
    EXPECT_EQ(rWindow.right, 180);
    EXPECT_EQ(rWindow.bottom, 113);

    ime.m_strComposition = "AB";
    ime.m_strCandidates = "1:AB  2:CD  "; // 74 pixels inside: "1:AB " and "2:CD  "
    CVidFont text;
    text.SetResRef(CResRef("TEXT"), FALSE, TRUE);
    text.SetColor(0x0000FF, 0, FALSE);
    ime.Draw(rWindow, RECT{0, 0, 800, 600}, &text, FALSE);
    EXPECT_EQ(text.m_rgbForeground, 0x0000FFu);

    auto pixel = [&](int x, int y) { return video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; };
    const DWORD BACK = 0x3050A0, INK = 0xFCFCFC; // white through the colour table's step of 99
    // The first line: baseline 83 + 12, rows 86-97, x 103-122.
    EXPECT_EQ(pixel(101, 81), BACK);
    EXPECT_EQ(pixel(103, 86), INK);
    EXPECT_EQ(pixel(122, 86), INK);
    EXPECT_EQ(pixel(125, 86), BACK);
    EXPECT_EQ(pixel(110, 85), BACK);
    // Candidates at baselines 83 + 12 + 9 and + 18: rows 95-106 and 104-115, the second cut
    // by the margin at row 109.
    EXPECT_EQ(pixel(140, 100), INK);
    EXPECT_EQ(pixel(145, 100), BACK);
    EXPECT_EQ(pixel(140, 109), INK);
    EXPECT_EQ(pixel(140, 110), BACK);
    EXPECT_EQ(pixel(140, 113), 0u);
    EXPECT_EQ(pixel(177, 100), BACK);

    video.App().m_pActiveEngine = nullptr;
}
