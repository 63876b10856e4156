// The input method over SDL's text events: compositions and finished texts reach the main
// window as IME messages and the texts are read back from its input context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Imm.h"
#include "platform/Window.h"

namespace {

// Feeds hand-made text events to the input method and checks which IME messages a window gets. An
// event enters through ImmPushTextEvent, Pump dispatches what was queued, RecordingProc stores the
// IME messages in s_aMessages, and the test compares that list and reads the texts through Part.
// Each Pump empties the list first, so a test has to look at it before pumping again. The language
// test at the end needs neither window nor list.
std::vector<MSG> s_aMessages;

LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Start, end and composition have consecutive message numbers, so one range covers the three;
    // WM_IME_NOTIFY lies outside it and is named on its own.
    if ((uMsg >= WM_IME_STARTCOMPOSITION && uMsg <= WM_IME_COMPOSITION) || uMsg == WM_IME_NOTIFY)
        s_aMessages.push_back(MSG{hWnd, uMsg, wParam, lParam, 0, {0, 0}});
    // Recorded messages go on to the default handling too, so the recording does not change what
    // the window does with them.
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A popup window that lives as long as the object. The constructor cannot report a failure, so a
// test checks m_hWnd before using it.
class CImeWindow {
public:
    CImeWindow()
    {
        static ATOM s_atom = 0;
        // The class is registered by the first window and shared by later ones. After a failed
        // registration s_atom stays 0 and the next window tries again.
        if (s_atom == 0) {
            WNDCLASSEXA wc{sizeof(WNDCLASSEXA), 0, RecordingProc, nullptr, nullptr, "TestImm", nullptr};
            s_atom = RegisterClassExA(&wc);
        }
        m_hWnd = CreateWindowExA(0, "TestImm", "ime", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    }
    ~CImeWindow()
    {
        // The handle is null when the creation failed, and the destructor still runs when a test
        // returns at its ASSERT.
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
    }
    // Hands every queued message to the procedure.
    void Pump()
    {
        s_aMessages.clear();
        MSG msg;
        // The null window takes messages of any window of this thread, and the loop ends when the
        // queue is empty.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    HWND m_hWnd = nullptr;
};

// Reads one text of the context as a string. The length comes from the call and not from a
// terminator; an empty text (0) and an error (negative) both come back as "".
std::string Part(HIMC hImc, DWORD dwIndex)
{
    char szBuffer[64] = {};
    LONG n = ImmGetCompositionStringA(hImc, dwIndex, szBuffer, sizeof(szBuffer));
    return n > 0 ? std::string(szBuffer, (size_t)n) : std::string();
}

} // namespace

TEST(Imm, TurnsTextEventsIntoImeMessages)
{
    CImeWindow window;
    ASSERT_NE(window.m_hWnd, nullptr);
    HIMC hImc = ImmGetContext(window.m_hWnd);
    ASSERT_NE(hImc, nullptr);
    // Delivers whatever the creation of the window queued, so it cannot be counted with the first
    // event.
    window.Pump();

    // Plain typing is no input-method text.
    ASSERT_TRUE(ImmPushTextEvent(TRUE, "a"));
    window.Pump();
    EXPECT_TRUE(s_aMessages.empty());

    ASSERT_TRUE(ImmPushTextEvent(FALSE, "nihon"));
    window.Pump();
    // The first edit opens the composition and carries text as well, hence two messages from one
    // event.
    ASSERT_EQ(s_aMessages.size(), 2u);
    EXPECT_EQ(s_aMessages[0].message, WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(s_aMessages[1].message, WM_IME_COMPOSITION);
    EXPECT_EQ((DWORD)s_aMessages[1].lParam, GCS_COMPSTR);
    EXPECT_EQ(Part(hImc, GCS_COMPSTR), "nihon");
    // With no buffer the call answers the size in bytes without a terminator: "nihon" gives 5.
    EXPECT_EQ(ImmGetCompositionStringA(hImc, GCS_COMPSTR, nullptr, 0), 5);

    // SDL ends a composition with an empty edit and then sends the finished text.
    ASSERT_TRUE(ImmPushTextEvent(FALSE, ""));
    ASSERT_TRUE(ImmPushTextEvent(TRUE, "\xE6\x97\xA5\xE6\x9C\xAC"));
    window.Pump();
    ASSERT_EQ(s_aMessages.size(), 3u);
    EXPECT_EQ(s_aMessages[0].message, WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(s_aMessages[1].message, WM_IME_COMPOSITION);
    EXPECT_EQ((DWORD)s_aMessages[1].lParam, GCS_RESULTSTR | GCS_RESULTCLAUSE);
    EXPECT_EQ(Part(hImc, GCS_RESULTSTR), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(Part(hImc, GCS_COMPSTR), "");
    // Clause data are DWORD offsets: one clause has a start and an end, 2 * 4 = 8 bytes.
    EXPECT_EQ(ImmGetCompositionStringA(hImc, GCS_RESULTCLAUSE, nullptr, 0), 8);

    // Candidate lists are not shown by SDL.
    EXPECT_EQ(ImmGetCandidateListA(hImc, 0, nullptr, 0), 0u);
    // Asked directly, because Part would turn the -1 into an empty string.
    EXPECT_EQ(ImmGetCompositionStringA(hImc, 0x7777, nullptr, 0), -1);
    DWORD dwConversion = 0, dwSentence = 0;
    EXPECT_TRUE(ImmSetConversionStatus(hImc, IME_CMODE_NATIVE, 0));
    EXPECT_TRUE(ImmGetConversionStatus(hImc, &dwConversion, &dwSentence));
    EXPECT_EQ(dwConversion, IME_CMODE_NATIVE);
    // Takes the native mode off again so it does not outlast the test.
    ImmSetConversionStatus(hImc, 0, 0);
    EXPECT_TRUE(ImmReleaseContext(window.m_hWnd, hImc));
    EXPECT_EQ(ImmGetContext(nullptr), nullptr);
}

TEST(Imm, TellsTheWindowWhenItOpensOrClosesAndWhileItComposes)
{
    CImeWindow window;
    ASSERT_NE(window.m_hWnd, nullptr);
    HIMC hImc = ImmGetContext(window.m_hWnd);
    ASSERT_NE(hImc, nullptr);
    BOOL bWasOpen = ImmGetOpenStatus(hImc);
    // Closed first, whatever the state was, so that the first case is a real change; the Pump
    // after it takes away any notice this causes.
    ImmSetOpenStatus(hImc, FALSE);
    window.Pump();

    struct Case {
        BOOL bOpen;
        size_t nNotices; // a change is told once, no change not at all
    };
    // The order matters, as each case starts from the state the one before left: closed to open is
    // told, open to open is not, and the same again for closing.
    const Case aCases[] = {{TRUE, 1}, {TRUE, 0}, {FALSE, 1}, {FALSE, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.bOpen);
        EXPECT_TRUE(ImmSetOpenStatus(hImc, c.bOpen));
        window.Pump();
        // Both sides are reduced to a truth value, since a BOOL may be any nonzero number.
        EXPECT_EQ(ImmGetOpenStatus(hImc) != FALSE, c.bOpen != FALSE);
        ASSERT_EQ(s_aMessages.size(), c.nNotices);
        if (c.nNotices == 1) {
            EXPECT_EQ(s_aMessages[0].message, WM_IME_NOTIFY);
            EXPECT_EQ(s_aMessages[0].wParam, IMN_SETOPENSTATUS);
        }
    }

    // Keys pressed during a composition belong to the input method.
    EXPECT_FALSE(ImmIsComposing());
    ASSERT_TRUE(ImmPushTextEvent(FALSE, "ka"));
    window.Pump();
    EXPECT_TRUE(ImmIsComposing());
    ASSERT_TRUE(ImmPushTextEvent(FALSE, ""));
    ASSERT_TRUE(ImmPushTextEvent(TRUE, "\xE3\x81\x8B"));
    window.Pump();
    EXPECT_FALSE(ImmIsComposing());
    // Puts back the status found at the start, and pumps while the window still exists to receive
    // the notice.
    ImmSetOpenStatus(hImc, bWasOpen);
    window.Pump();
}

TEST(Imm, ASetLanguageWinsOverTheEnvironmentsUntilCleared)
{
    // Read before any language is set, so it is the value that must return after the clearing.
    const LANGID nEnvironment = GetSystemDefaultLangID();
    for (LANGID nLanguage : {(LANGID)0x0411, (LANGID)0x0412}) {
        SetSystemDefaultLangID(nLanguage);
        EXPECT_EQ(GetSystemDefaultLangID(), nLanguage);
    }
    // The primary language is the low ten bits: 0x0412 & 0x3FF = 0x12, which is LANG_KOREAN.
    EXPECT_EQ(PRIMARYLANGID(GetSystemDefaultLangID()), LANG_KOREAN);
    // Zero is no language but clears the one set.
    SetSystemDefaultLangID(0);
    EXPECT_EQ(GetSystemDefaultLangID(), nEnvironment);
}
