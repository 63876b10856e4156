// The asynchronous key table and the one scancode map.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/VirtualKeys.h"

// Feeds key transitions by hand and checks the views of them: the state with its press bit from
// GetAsyncKeyState, the ordered queue from TakeKeyPresses and the common modifiers from
// GetKeyState. Querying and taking both consume, so the order of the calls is part of each
// expectation. The tables are shared by the whole process, which is why the tests that record keys
// begin with ResetAsyncKeyStates. The last test checks the mapping between scancodes and virtual
// keys and needs no recorded state.
TEST(Input, AQueryReportsAPressOnceAndTheDownStateWhileHeld)
{
    ResetAsyncKeyStates();
    EXPECT_EQ((WORD)GetAsyncKeyState('Q'), 0);
    RecordKeyTransition('Q', TRUE);
    // The high bit says the key is down, the low bit that it was pressed since the last query, and
    // the query clears the low bit. The WORD cast keeps the signed result from comparing as a
    // negative number.
    EXPECT_EQ((WORD)GetAsyncKeyState('Q'), 0x8001);
    EXPECT_EQ((WORD)GetAsyncKeyState('Q'), 0x8000);
    RecordKeyTransition('Q', TRUE); // a keyboard repeat is one more press
    EXPECT_EQ((WORD)GetAsyncKeyState('Q'), 0x8001);
    RecordKeyTransition('Q', FALSE);
    EXPECT_EQ((WORD)GetAsyncKeyState('Q'), 0);
    // Down and up between two queries: the press is still reported.
    RecordKeyTransition(VK_LBUTTON, TRUE);
    RecordKeyTransition(VK_LBUTTON, FALSE);
    EXPECT_EQ((WORD)GetAsyncKeyState(VK_LBUTTON), 0x0001);
    EXPECT_EQ((WORD)GetAsyncKeyState(VK_LBUTTON), 0);
    // The first code past the 256 keys and a negative one answer 0.
    EXPECT_EQ(GetAsyncKeyState(256), 0);
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
}

TEST(Input, KeyPressesAreKeptInOrderWithTheirRepeatsAndModifiers)
{
    ResetAsyncKeyStates();
    RecordKeyTransition(VK_LSHIFT, TRUE);
    RecordKeyTransition('M', TRUE);
    RecordKeyTransition('M', FALSE);
    RecordKeyTransition(VK_LSHIFT, FALSE);
    RecordKeyTransition(VK_LBUTTON, TRUE); // buttons are not typed keys
    RecordKeyTransition('I', TRUE);
    RecordKeyTransition('I', TRUE);
    RecordKeyTransition('I', FALSE);
    RecordKeyTransition(VK_BACK, TRUE);
    RecordKeyTransition(VK_BACK, FALSE);
    RecordKeyTransition(VK_BACK, TRUE);
    RecordKeyTransition(VK_BACK, FALSE);
    CKeyPress aPresses[8];
    // Seven entries come from six typed presses, because the left shift is queued as itself and as
    // VK_SHIFT; releases and the mouse button add none.
    ASSERT_EQ(TakeKeyPresses(aPresses, 8), 7);
    // The entry for VK_LSHIFT still has bShift false and the VK_SHIFT after it has it true, so the
    // modifier changes between the two. The second 'I' is a repeat because no release came before
    // it; the second VK_BACK is not, as the key was released in between.
    const struct {
        BYTE nKey;
        bool bRepeat;
        bool bShift;
    } aExpected[] = {{VK_LSHIFT, false, false}, {VK_SHIFT, false, true}, {'M', false, true}, {'I', false, false},
                     {'I', true, false},       {VK_BACK, false, false}, {VK_BACK, false, false}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(aPresses[i].nKey, aExpected[i].nKey);
        EXPECT_EQ(aPresses[i].bRepeat, aExpected[i].bRepeat);
        EXPECT_EQ(aPresses[i].bShift, aExpected[i].bShift);
        EXPECT_FALSE(aPresses[i].bCtrl);
        EXPECT_FALSE(aPresses[i].bAlt);
    }
    EXPECT_EQ(TakeKeyPresses(aPresses, 8), 0);
    // A take smaller than the queue leaves the rest; a full queue drops what comes after.
    for (int i = 0; i < INPUT_KEY_PRESSES + 10; ++i) {
        // The first INPUT_KEY_PRESSES presses are 'A' and fill the queue; the ten 'B' after them
        // must be dropped, so a 'B' found below means an older press was lost.
        RecordKeyTransition(i < INPUT_KEY_PRESSES ? 'A' : 'B', TRUE);
        RecordKeyTransition(i < INPUT_KEY_PRESSES ? 'A' : 'B', FALSE);
    }
    ASSERT_EQ(TakeKeyPresses(aPresses, 2), 2);
    int nLeft = 0;
    while (TakeKeyPresses(aPresses, 1) == 1) {
        EXPECT_EQ(aPresses[0].nKey, 'A');
        ++nLeft;
    }
    EXPECT_EQ(nLeft, INPUT_KEY_PRESSES - 2);
    RecordKeyTransition('C', TRUE);
    DropKeyPresses();
    EXPECT_EQ(TakeKeyPresses(aPresses, 8), 0);
    // 'C' was never released, and dropping the presses is not relied on to lift it; the reset
    // keeps it from being held in a later test.
    ResetAsyncKeyStates();
}

TEST(Input, EitherSideMovesTheCommonModifier)
{
    ResetAsyncKeyStates();
    RecordKeyTransition(VK_LSHIFT, TRUE);
    RecordKeyTransition(VK_RSHIFT, TRUE);
    RecordKeyTransition(VK_LSHIFT, FALSE);
    // The right shift is still down, so releasing the left one must not lift the common key.
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    RecordKeyTransition(VK_RSHIFT, FALSE);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    RecordKeyToggle(VK_CAPITAL, TRUE);
    // The low bit of GetKeyState is the toggle, separate from the down bit 0x8000.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    POINT pt{};
    // A negative value and one above 65535 show that the position is not squeezed into 16 bits.
    RecordCursorPos(-5, 70000);
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt.x, -5);
    EXPECT_EQ(pt.y, 70000);
    ResetAsyncKeyStates();
}

TEST(VirtualKeys, ScancodesMapToWindowsVirtualKeys)
{
    // Scancodes are USB usage numbers.
    struct Case {
        int nScancode;
        BYTE nKey;
    };
    // Letters run from 4, so 'Z' is 4 + 25 = 29. Digits begin with '1' at 30 and end with '0' at
    // 39. The function keys break off after 69 and go on at 104. The last two cases are codes
    // without a key and give 0.
    const Case aCases[] = {
        {4, 'A'},          {29, 'Z'},          {30, '1'},         {39, '0'},          {40, VK_RETURN},
        {41, VK_ESCAPE},   {44, VK_SPACE},     {57, VK_CAPITAL},  {58, VK_F1},        {67, VK_F10},
        {69, VK_F1 + 11},  {104, VK_F1 + 12},  {79, VK_RIGHT},    {82, VK_UP},        {89, VK_NUMPAD0 + 1},
        {98, VK_NUMPAD0},  {88, VK_RETURN},    {51, VK_OEM_1},    {53, VK_OEM_3},     {225, VK_LSHIFT},
        {229, VK_RSHIFT},  {226, VK_LMENU},    {228, VK_RCONTROL}, {0, 0},            {500, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nScancode);
        EXPECT_EQ(ScancodeToVirtualKey(c.nScancode), c.nKey);
    }
    EXPECT_EQ(VirtualKeyToScancode('A'), 4);
    // Scancodes 40 and 88 both map to VK_RETURN, so the way back has to settle on one.
    EXPECT_EQ(VirtualKeyToScancode(VK_RETURN), 40); // the main Enter, not the keypad's
    EXPECT_EQ(VirtualKeyToScancode(0), 0);
    EXPECT_EQ(GenericVirtualKey(VK_RMENU), VK_MENU);
    EXPECT_EQ(GenericVirtualKey('A'), 'A');
}
