// Input polling: what the active engine is told on each update, from the asynchronous key
// table, the pointer position and the wheel queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sarnic/app/CEngine.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Input.h"
#include "support/TestApplication.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

namespace {

// Writes every call it is given into one line per poll, "|" between calls.
class CRecordingEngine : public CEngine {
public:
    BOOL WantsCtrlKey() override { return FALSE; }
    BOOL WantsShiftKey() override { return TRUE; }
    // Only remembered, not written to the line. It shows up in the case of the letters that
    // OnKeyDown writes.
    void SetShiftKeyState(BOOL bDown) override { m_bShift = bDown; }
    BOOL WantsAltKey() override { return m_bWantsAlt; }
    // Off by default, which keeps "Move" out of the expected lines of tests that are not about the
    // pointer.
    BOOL WantsMouseMove() override { return m_bWantsMove; }
    void OnMouseMove(LONG x, LONG y) override { Note("Move " + Pos(x, y)); }
    BOOL WantsLButton() override { return TRUE; }
    void OnLButtonDblClk(LONG x, LONG y) override { Note("LDbl " + Pos(x, y)); }
    void OnLButtonDown(LONG x, LONG y) override { Note("LDown " + Pos(x, y)); }
    void OnLButtonUp(LONG x, LONG y) override { Note("LUp " + Pos(x, y)); }
    BOOL WantsRButton() override { return TRUE; }
    void OnRButtonDblClk(LONG x, LONG y) override { Note("RDbl " + Pos(x, y)); }
    void OnRButtonDown(LONG x, LONG y) override { Note("RDown " + Pos(x, y)); }
    void OnRButtonUp(LONG x, LONG y) override { Note("RUp " + Pos(x, y)); }
    BOOL WantsMouseWheel() override { return TRUE; }
    // The direction comes from bForward and the size from nNotches, so two notches back read
    // "Wheel-2". The scroll lines and key flags are left out of the line.
    void OnMouseWheel(BOOL bForward, LONG nNotches, LONG nScrollLines, WORD nKeyFlags) override
    {
        Note(std::string(bForward ? "Wheel+" : "Wheel-") + std::to_string(nNotches));
    }
    // The number of captured keys, which is also the size of the flag table. Capture grows both
    // vectors together so that the one number fits both.
    SHORT GetNumCapturedKeys() override { return (SHORT)m_aKeys.size(); }
    // The pointer is good only until the next Capture, which may move the vector's storage; keys
    // are therefore captured before the engine is selected.
    CKeyInfo* GetCapturedKeys() override { return m_aKeys.data(); }
    BYTE* GetCapturedKeyFlags() override { return m_aFlags.data(); }
    void OnKeyDown(SHORT nKeys) override
    {
        // A key pressed with Shift down is written in lower case.
        std::string s = "Key";
        // The first nKeys entries hold key codes in the order they fired, with repeats, and not
        // one flag for each captured key. With Shift, 'M' is 0x4D and 0x4D | 0x20 is 0x6D, 'm'.
        for (SHORT i = 0; i < nKeys; ++i)
            s += " " + std::string(1, (char)(m_aFlags[(size_t)i] | (m_bShift ? 0x20 : 0)));
        Note(s);
    }
    // Comes last in a line and is written even when no input arrived. An empty line therefore
    // means that the update did not reach this engine at all.
    void OnAsyncTick() override { Note("Tick"); }

    void Capture(BYTE nKey, BYTE nDelay, BYTE nInterval)
    {
        m_aKeys.emplace_back(nKey, nDelay, nInterval);
        m_aFlags.push_back(0);
    }
    // Empties the line as it hands it over, so each poll is compared on its own.
    std::string TakeLine()
    {
        std::string s = m_sLine;
        m_sLine.clear();
        return s;
    }

    BOOL m_bWantsAlt = FALSE;
    BOOL m_bWantsMove = FALSE;
    BOOL m_bShift = FALSE;
    // Called after each call is written, as a screen that switches on an event does.
    std::function<void(const std::string&)> m_fnAfterNote;

private:
    static std::string Pos(LONG x, LONG y) { return std::to_string(x) + "," + std::to_string(y); }
    void Note(const std::string& s)
    {
        // The call is written before the hook runs, so a hook that switches engines leaves the
        // call that caused the switch on the first engine's line.
        m_sLine += (m_sLine.empty() ? "" : "|") + s;
        if (m_fnAfterNote)
            m_fnAfterNote(s);
    }

    std::vector<CKeyInfo> m_aKeys;
    std::vector<BYTE> m_aFlags;
    std::string m_sLine;
};

enum class EAction { Press, Release, Cursor, Wheel, Switch };
struct CAction {
    EAction kind;
    // The meaning of the two numbers depends on the kind: key code and click flag for Press, key
    // code for Release, position for Cursor, and wheel delta in a for Wheel. Switch uses neither.
    int a = 0;
    int b = 0;
};
// All actions of a step happen before its single update, as input does that piles up between two
// frames.
struct CStep {
    std::vector<CAction> aActions;
    const char* pszExpected;
};

CAction Press(int nKey) { return {EAction::Press, nKey}; }
CAction Release(int nKey) { return {EAction::Release, nKey}; }
// The 1 in b makes Send record the release straight after the press, so the key is already up when
// the update looks.
CAction Click(int nKey) { return {EAction::Press, nKey, 1}; } // down and up before the poll
CAction Cursor(int x, int y) { return {EAction::Cursor, x, y}; }
CAction Wheel(int nDelta) { return {EAction::Wheel, nDelta}; }
CAction Switch() { return {EAction::Switch}; }

// An application in full screen on an 800 x 600 client area, with the pointer at 100,100
// and two engines that capture 'A' (delay 30, interval 4); the first also 'E', 'I', 'M' and
// 'N' (delay 30, interval 4).
class CInputFixture {
public:
    CInputFixture()
    {
        // The key table is shared by the whole process, so keys left down by an earlier test must
        // not count as presses here.
        ResetAsyncKeyStates();
        CSarnic& app = m_app.App();
        app.m_bFullScreen = 1;
        app.m_rClient = RECT{0, 0, 800, 600};
        // Captured first, so 'A' is entry 0 of the table, where the tests look up its repeat
        // setting and count.
        m_first.Capture('A', 30, 4);
        for (BYTE nKey : {'E', 'I', 'M', 'N'})
            m_first.Capture(nKey, 30, 4);
        m_second.Capture('A', 30, 4);
        RecordCursorPos(100, 100);
        app.SelectEngine(&m_first);
        // One update with the pointer in place and no input lets the engine settle in. Its line is
        // thrown away, so that a test's first poll reports only its own actions.
        app.UpdateFrame(0, 0, 0, 0, 0);
        m_first.TakeLine();
    }
    ~CInputFixture() { ResetAsyncKeyStates(); }

    std::string Poll(const std::vector<CAction>& aActions)
    {
        Send(aActions);
        // The active engine is looked up after the update, so a poll that contains a Switch
        // returns the second engine's line.
        return Active()->TakeLine();
    }
    // What each engine was told in one poll: "first's line / second's line".
    std::string PollBoth(const std::vector<CAction>& aActions)
    {
        Send(aActions);
        const std::string sFirst = m_first.TakeLine();
        return sFirst + " / " + m_second.TakeLine();
    }
    // The cast holds because only m_first and m_second are ever selected in these tests.
    CRecordingEngine* Active() { return (CRecordingEngine*)m_app.App().GetActiveEngine(); }
    CSarnic& App() { return m_app.App(); }
    // Both engines are declared before m_app and so are destroyed after it; the application never
    // outlives the engine it points to.
    CRecordingEngine m_first;
    CRecordingEngine m_second;

private:
    // The actions, then one update.
    void Send(const std::vector<CAction>& aActions)
    {
        CSarnic& app = m_app.App();
        for (const CAction& action : aActions) {
            switch (action.kind) {
            case EAction::Press:
                RecordKeyTransition((BYTE)action.a, TRUE);
                if (action.b)
                    RecordKeyTransition((BYTE)action.a, FALSE);
                break;
            case EAction::Release:
                RecordKeyTransition((BYTE)action.a, FALSE);
                break;
            case EAction::Cursor:
                RecordCursorPos(action.a, action.b);
                break;
            case EAction::Wheel:
                // The wheel delta travels in the high word of wParam as a signed 16-bit number,
                // which is why -240 goes through SHORT and WORD. Calling the procedure directly
                // needs no window and queues the delta for the next update.
                SarnicWindowProc(nullptr, WM_MOUSEWHEEL, (WPARAM)MAKELONG(0, (WORD)(SHORT)action.a), 0);
                break;
            case EAction::Switch:
                // Takes effect at its place in the list: a release recorded before the switch and
                // one recorded after it are different cases.
                app.SelectEngine(&m_second);
                break;
            }
        }
        // One update for the whole list, however many actions it holds.
        app.UpdateFrame(0, 0, 0, 0, 0);
    }

    CTestApplication m_app;
};

} // namespace

TEST(CSarnicInput, TellsTheActiveEngineWhatHappenedSinceTheLastUpdate)
{
    struct Case {
        const char* pszName;
        bool bSwapped;
        bool bWantsAlt;
        // Steps share one fixture, so state carries over. In the wheel row a notch is 120: 60
        // waits until the next 60 completes it, -100 and -30 give one notch back with -10 left
        // over, and the final 10 cancels that remainder, so nothing is reported.
        std::vector<CStep> aSteps;
        bool bWantsMove = false;
    };
    // The double-click rows set the distance allowed between two presses: from 100,100 the point
    // 101,102 still counts, 103,100 does not. After a double click the count starts over, so the
    // third press is a plain LDown. Positions are those of the moment the button changed, not
    // those of the poll.
    const Case aCases[] = {
        {"swapped buttons: the physical right button is the engine's left",
         true,
         false,
         {{{Press(VK_RBUTTON)}, "LDown 100,100|Tick"},
          {{Release(VK_RBUTTON)}, "LUp 100,100|Tick"},
          {{Click(VK_LBUTTON)}, "RDown 100,100|RUp 100,100|Tick"}}},
        {"double click, then a third press is a new click",
         false,
         false,
         {{{Press(VK_LBUTTON)}, "LDown 100,100|Tick"},
          {{Release(VK_LBUTTON)}, "LUp 100,100|Tick"},
          {{Cursor(101, 102), Press(VK_LBUTTON)}, "LDbl 101,102|Tick"},
          {{Release(VK_LBUTTON)}, "LUp 101,102|Tick"},
          {{Press(VK_LBUTTON)}, "LDown 101,102|Tick"},
          {{Release(VK_LBUTTON)}, "LUp 101,102|Tick"}}},
        {"a second press outside half the double-click box is a new click",
         false,
         false,
         {{{Click(VK_LBUTTON)}, "LDown 100,100|LUp 100,100|Tick"},
          {{Cursor(103, 100), Click(VK_LBUTTON)}, "LDown 103,100|LUp 103,100|Tick"}}},
        {"clicks shorter than a tick still go down and up",
         false,
         false,
         {{{Click(VK_LBUTTON)}, "LDown 100,100|LUp 100,100|Tick"},
          {{Click(VK_LBUTTON)}, "LDbl 100,100|LUp 100,100|Tick"}}},
        {"a double click and a release and press between two polls are each kept",
         false,
         false,
         {{{Click(VK_LBUTTON), Click(VK_LBUTTON)}, "LDown 100,100|LUp 100,100|LDbl 100,100|LUp 100,100|Tick"},
          {{Press(VK_RBUTTON)}, "RDown 100,100|Tick"},
          {{Release(VK_RBUTTON), Press(VK_RBUTTON)}, "RUp 100,100|RDbl 100,100|Tick"},
          {{Release(VK_RBUTTON)}, "RUp 100,100|Tick"}}},
        {"a press is where it was made, though the pointer moved on before the poll",
         false,
         false,
         {{{Cursor(300, 200), Click(VK_LBUTTON), Cursor(500, 400)}, "LDown 300,200|LUp 300,200|Tick"},
          {{Cursor(320, 210), Press(VK_LBUTTON), Cursor(340, 220)}, "LDown 320,210|Tick"},
          {{Release(VK_LBUTTON)}, "LUp 340,220|Tick"}}},
        {"a release is where it was made, though the pointer moved on before the poll",
         false,
         false,
         {{{Cursor(300, 200), Press(VK_LBUTTON)}, "LDown 300,200|Tick"},
          {{Release(VK_LBUTTON), Cursor(700, 300)}, "LUp 300,200|Tick"},
          {{Cursor(320, 210), Press(VK_LBUTTON), Cursor(360, 230), Release(VK_LBUTTON), Cursor(700, 300)},
           "LDown 320,210|LUp 360,230|Tick"}}},
        {"a click seen late is no drag: the pointer's moves after the release come after the up",
         false,
         false,
         {{{Cursor(300, 200), Press(VK_LBUTTON)}, "Move 300,200|LDown 300,200|Tick"},
          {{Release(VK_LBUTTON), Cursor(700, 300)}, "LUp 300,200|Tick"},
          {{}, "Move 700,300|Tick"}},
         true},
        {"wheel notches and queued remainders",
         false,
         false,
         {{{Wheel(60), Wheel(60)}, "Wheel+1|Tick"},
          {{Wheel(60)}, "Tick"},
          {{Wheel(60)}, "Wheel+1|Tick"},
          {{Wheel(-240)}, "Wheel-2|Tick"},
          {{Wheel(-100), Wheel(-30)}, "Wheel-1|Tick"},
          {{Wheel(10)}, "Tick"}}},
        {"Alt held, engine does not want it: no buttons or keys, but wheel and ticks",
         false,
         false,
         {{{Press(VK_LMENU), Click(VK_LBUTTON), Press('A'), Wheel(120)}, "Wheel+1|Tick"},
          // The presses were not looked at: they come once Alt is up.
          {{Release(VK_LMENU), Release('A')}, "LDown 100,100|LUp 100,100|Key A|Tick"},
          {{Press('A')}, "Key A|Tick"}}},
        {"Alt held, engine wants it: buttons and keys as usual",
         false,
         true,
         {{{Press(VK_LMENU), Click(VK_LBUTTON), Press('A')}, "LDown 100,100|LUp 100,100|Key A|Tick"}}},
        {"a key held across a screen switch does not fire on the new screen",
         false,
         false,
         {{{Press('A')}, "Key A|Tick"},
          {{Switch()}, "Tick"},
          {{}, "Tick"},
          {{Press('A')}, "Tick"}, // a keyboard repeat: count 3 of delay 30
          {{Release('A')}, "Tick"},
          {{Press('A')}, "Key A|Tick"}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new fixture for each row, so that held buttons, a pending double click or a wheel
        // remainder do not pass to the next.
        CInputFixture fixture;
        if (c.bSwapped) {
            // The two fields say which physical button plays which part. Exchanged, VK_RBUTTON
            // reaches the engine as LDown and VK_LBUTTON as RDown.
            fixture.App().m_nPrimaryButtonKey = VK_RBUTTON;
            fixture.App().m_nSecondaryButtonKey = VK_LBUTTON;
        }
        // Both engines get the same wish, so the rule for Alt does not change when a row switches
        // screens.
        fixture.m_first.m_bWantsAlt = fixture.m_second.m_bWantsAlt = c.bWantsAlt;
        fixture.m_first.m_bWantsMove = c.bWantsMove;
        int nStep = 0;
        for (const CStep& step : c.aSteps) {
            SCOPED_TRACE("step " + std::to_string(++nStep));
            EXPECT_EQ(fixture.Poll(step.aActions), step.pszExpected);
        }
    }
}

// Each poll with a new press raises the key's count by one. It fires at count 1, at the delay, and
// from there once per interval: delay 30 and interval 4 give 1, 30, 34 and 38 within 40 polls.
TEST(CSarnicInput, CapturedKeysFireOnTheFirstPressAndThenAtTheirRepeatRate)
{
    // Each poll sees a new press, as the keyboard's own repeat gives while the key is held.
    struct Case {
        BYTE nDelay;
        BYTE nInterval;
        int nPolls;
        std::vector<int> aFiring;
    };
    const Case aCases[] = {
        {30, 4, 40, {1, 30, 34, 38}},
        {3, 2, 8, {1, 3, 5, 7}},
        {1, 1, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE("delay " + std::to_string(c.nDelay) + " interval " + std::to_string(c.nInterval));
        CInputFixture fixture;
        // Entry 0 is 'A', the key that this test presses.
        fixture.m_first.GetCapturedKeys()[0].SetRepeat(c.nDelay, c.nInterval);
        std::vector<int> aFired;
        // Numbered from 1 so that nPoll equals the key's count and can be compared with the
        // expected firings directly.
        for (int nPoll = 1; nPoll <= c.nPolls; ++nPoll)
            if (fixture.Poll({Press('A')}).find("Key A") != std::string::npos)
                aFired.push_back(nPoll);
        EXPECT_EQ(aFired, c.aFiring);
        // Held without new presses it only counts; released it starts again.
        EXPECT_EQ(fixture.Poll({}), "Tick");
        // The release sets the count back to 0. That is why the next press fires at once and does
        // not wait for the rest of an interval.
        EXPECT_EQ(fixture.Poll({Release('A')}), "Tick");
        EXPECT_EQ(fixture.m_first.GetCapturedKeys()[0].count, 0u);
        EXPECT_EQ(fixture.Poll({Press('A')}), "Key A|Tick");
    }
}

TEST(CSarnicInput, KeysTypedBetweenTwoUpdatesFireEachOnceInTheOrderTyped)
{
    struct Case {
        const char* pszName;
        std::vector<CAction> aActions;
        const char* pszExpected;
    };
    // Presses are gathered in the engine's flag table and handed over in one call. A full table
    // forces a call early: seven presses with five captured keys give five and then two. A change
    // of Shift does the same, so that "Key m" is delivered while the engine still has Shift set.
    const Case aCases[] = {
        {"a word typed within one update", {Click('M'), Click('I'), Click('N'), Click('E')}, "Key M I N E|Tick"},
        {"one key typed four times", {Click('A'), Click('A'), Click('A'), Click('A')}, "Key A A A A|Tick"},
        {"more presses than the table has keys",
         {Click('A'), Click('A'), Click('A'), Click('A'), Click('A'), Click('A'), Click('A')},
         "Key A A A A A|Key A A|Tick"},
        {"each press with the Shift it was typed with",
         {Press(VK_LSHIFT), Click('M'), Release(VK_LSHIFT), Click('I'), Click('N')},
         "Key m|Key I N|Tick"},
        {"the second of two keys held down", {Press('N'), Press('E'), Release('N')}, "Key N E|Tick"},
        {"a key let go and pressed again", {Click('N'), Press('N')}, "Key N N|Tick"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInputFixture fixture;
        EXPECT_EQ(fixture.Poll(c.aActions), c.pszExpected);
        // The engine is given back the Shift of the moment.
        EXPECT_FALSE(fixture.m_first.m_bShift);
    }
    // A repeat of the keyboard fires by the key's repeat delay, whatever the number of repeats
    // between two updates.
    CInputFixture fixture;
    EXPECT_EQ(fixture.Poll({Press('A')}), "Key A|Tick");
    // Polls 2 to 29 stay silent, and the one after them is the thirtieth, which matches the delay
    // of 30. Counting presses instead, at two a poll, would have fired in poll 16.
    for (int nPoll = 2; nPoll < 30; ++nPoll)
        EXPECT_EQ(fixture.Poll({Press('A'), Press('A')}), "Tick") << nPoll;
    EXPECT_EQ(fixture.Poll({Press('A'), Press('A'), Click('N')}), "Key A N|Tick");
    // Presses made before a screen switch do not reach the new screen.
    EXPECT_EQ(fixture.Poll({Release('A'), Click('A'), Switch()}), "Tick");
}

TEST(CSarnicInput, PointerMovesAndWheelScrollsRetestThePointer)
{
    CInputFixture fixture;
    fixture.m_first.m_bWantsMove = TRUE;
    // The pointer has not moved since the fixture placed it, so wanting moves is not enough to be
    // sent one.
    EXPECT_EQ(fixture.Poll({}), "Tick");
    EXPECT_EQ(fixture.Poll({Cursor(300, 200)}), "Move 300,200|Tick");
    // The position is the same as before: a wheel notch alone brings a Move, and it comes after
    // the wheel call.
    EXPECT_EQ(fixture.Poll({Wheel(120)}), "Wheel+1|Move 300,200|Tick");

    // In a window the pointer outside the client area is -1, -1; with edge mapping the
    // screen edge beside the window maps onto the game's edge.
    // The game's pointer is shown only where the mouse counts as on the game screen.
    CSarnic& app = fixture.App();
    // Declared after the fixture and therefore destroyed before it, so the engine's pointer to it
    // has to be cleared at the end of the test.
    CVidMode mode;
    fixture.m_first.pVidMode = &mode;
    app.m_bFullScreen = 0;
    // Client positions are screen positions less 100 on both axes: 150,120 becomes 50,20.
    app.m_rClient = RECT{100, 100, 900, 700};
    app.m_nScreenWidth = 1200;
    app.m_nScreenHeight = 1000;
    EXPECT_EQ(fixture.Poll({Cursor(150, 120)}), "Move 50,20|Tick");
    EXPECT_TRUE(mode.m_bPointerEnabled);
    EXPECT_EQ(fixture.Poll({Cursor(50, 50)}), "Move -1,-1|Tick");
    EXPECT_FALSE(mode.m_bPointerEnabled);
    // Buttons are not looked at outside: the click waits for the pointer's return.
    EXPECT_EQ(fixture.Poll({Click(VK_LBUTTON)}), "Tick");
    app.m_bEdgeMapping = 1;
    // The pointer is at the left and bottom edges of the 1200 by 1000 screen, which map to 0 and
    // 599. This counts as on the game screen again, so the waiting click arrives now, at the
    // mapped position and not where it was made.
    EXPECT_EQ(fixture.Poll({Cursor(0, 999)}), "Move 0,599|LDown 0,599|LUp 0,599|Tick");
    EXPECT_TRUE(mode.m_bPointerEnabled);
    EXPECT_EQ(fixture.Poll({Cursor(600, 0)}), "Move 399,0|Tick"); // 799 * 600 / 1199
    EXPECT_TRUE(mode.m_bPointerEnabled);
    // The client's own outermost row counts as outside.
    EXPECT_EQ(fixture.Poll({Cursor(100, 300)}), "Move -1,-1|Tick");
    EXPECT_FALSE(mode.m_bPointerEnabled);
    // One pixel further in is inside: 101 - 100 is 1 and 300 - 100 is 200. Edge mapping is still
    // on but plays no part, since the pointer is not at an edge of the screen.
    EXPECT_EQ(fixture.Poll({Cursor(101, 300)}), "Move 1,200|Tick");
    EXPECT_TRUE(mode.m_bPointerEnabled);
    // The mode goes out of scope before the fixture and its engine do.
    fixture.m_first.pVidMode = nullptr;
}

TEST(CSarnicInput, SyncForgetsPressesMadeWhileTheGameWasNotLooking)
{
    CInputFixture fixture;
    CSarnic& app = fixture.App();
    // While suspended an update tells the engine nothing, not even a tick, so the expected line is
    // empty.
    app.m_bSuspended = 1;
    EXPECT_EQ(fixture.Poll({Click(VK_LBUTTON), Press('A')}), "");
    // Takes note of the keys as they are now, drops the presses made so far and lifts the
    // suspension itself.
    app.SyncAsyncKeyStates();
    EXPECT_EQ(app.m_bSuspended, 0);
    // 'A' is still down, so it counts as already pressed once. A count of 0 would let the
    // keyboard's next repeat fire as a new press.
    EXPECT_EQ(fixture.m_first.GetCapturedKeys()[0].count, 1u);
    EXPECT_EQ(fixture.Poll({}), "Tick");
    // Asked for by the main thread, the sync runs in the next update, before its polls.
    app.m_bSuspended = 1;
    EXPECT_EQ(fixture.Poll({Click(VK_LBUTTON)}), "");
    // The suspension ends at once, but the click stays recorded until the next update syncs;
    // polling before that sync would report it.
    app.RequestKeySync();
    EXPECT_EQ(app.m_bSuspended, 0);
    EXPECT_EQ(fixture.Poll({}), "Tick");
}

// A press belongs to the screen it began on, however the screens change around it: by another
// part of the game between two polls, or by the press or release itself.
TEST(CSarnicInput, APressBelongsToTheScreenItBeganOn)
{
    struct Case {
        const char* pszName;
        // Null where the row switches through a Switch action in its steps and not from inside an
        // engine's call.
        const char* pszSwitchOn; // the first engine's call that switches to the second, or none
        std::vector<CStep> aSteps;
    };
    // When the switch happens inside a call, the first engine still gets the tick of that update
    // and the second starts with the next one. A button that is down at the switch is forgotten,
    // so its release reaches neither engine, and the next press begins as a plain LDown.
    const Case aCases[] = {
        {"held across a switch: the new screen sees no release, and its first press is a press",
         nullptr,
         {{{Press(VK_LBUTTON)}, "LDown 100,100|Tick / "},
          {{Switch(), Release(VK_LBUTTON)}, " / Tick"},
          {{Press(VK_LBUTTON)}, " / LDown 100,100|Tick"}}},
        {"let go before the switch and polled after it",
         nullptr,
         {{{Press(VK_LBUTTON)}, "LDown 100,100|Tick / "},
          {{Release(VK_LBUTTON), Switch()}, " / Tick"},
          {{Click(VK_LBUTTON), Switch()}, " / Tick"}}},
        {"a screen that switches on the press: its release reaches no screen",
         "LDown",
         {{{Press(VK_LBUTTON)}, "LDown 100,100|Tick / "},
          {{Release(VK_LBUTTON)}, " / Tick"}}},
        {"a screen that switches on the release: the clicks after it in the poll reach no screen",
         "LUp",
         {{{Click(VK_LBUTTON), Click(VK_LBUTTON)}, "LDown 100,100|LUp 100,100|Tick / "},
          {{}, " / Tick"},
          {{Click(VK_LBUTTON)}, " / LDown 100,100|LUp 100,100|Tick"}}},
        {"another button held over the switch ends nothing on the new screen",
         "LUp",
         {{{Press(VK_RBUTTON)}, "RDown 100,100|Tick / "},
          {{Click(VK_LBUTTON)}, "LDown 100,100|LUp 100,100|Tick / "},
          {{Release(VK_RBUTTON)}, " / Tick"}}},
        {"no double click spans a switch",
         nullptr,
         {{{Click(VK_LBUTTON)}, "LDown 100,100|LUp 100,100|Tick / "},
          {{Switch(), Click(VK_LBUTTON)}, " / LDown 100,100|LUp 100,100|Tick"}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInputFixture fixture;
        if (c.pszSwitchOn != nullptr)
            fixture.m_first.m_fnAfterNote = [&](const std::string& sCall) {
                // Matches the start of the note only, so "LDown" fits "LDown 100,100" at whatever
                // position.
                if (sCall.rfind(c.pszSwitchOn, 0) == 0)
                    fixture.App().SelectEngine(&fixture.m_second);
            };
        int nStep = 0;
        for (const CStep& step : c.aSteps) {
            SCOPED_TRACE("step " + std::to_string(++nStep));
            // Both lines are compared because a release must be missing from the old screen as
            // well as from the new one.
            EXPECT_EQ(fixture.PollBoth(step.aActions), step.pszExpected);
        }
    }
}
