// Text displays: items wrapped into labelled lines, the 256-item limit, removal, the view's
// moves and smooth scrolling, highlighting and choosing, and taking over another display.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/ScrollFixture.h"

namespace {

// What the wrapping tests compare of a display line: its label, text and indent. Colours and ids
// stay out, so a mismatch is a layout mismatch.
struct CShownLine {
    std::string sLabel;
    std::string sText;
    int nIndent;
    bool operator==(const CShownLine& o) const
    {
        return sLabel == o.sLabel && sText == o.sText && nIndent == o.nIndent;
    }
};

// GoogleTest finds this by argument-dependent lookup and calls it when a comparison fails, so a
// wrong line shows as {"Name- ", "aaaa", 58} and not as raw bytes.
void PrintTo(const CShownLine& line, std::ostream* pOut)
{
    *pOut << "{\"" << line.sLabel << "\", \"" << line.sText << "\", " << line.nIndent << "}";
}

// The lines of the item whose first line is at posBoss.
std::vector<CShownLine> ItemLines(CUIControlTextDisplay& display, POSITION posBoss)
{
    std::vector<CShownLine> aLines;
    for (POSITION pos = posBoss; pos != nullptr;) {
        // GetNext returns the line at pos and moves pos on to the next one, or to nullptr after
        // the last, which is what ends the loop for the last item in the list.
        auto* pLine = static_cast<CUIDisplayLine*>(display.m_plstStrings->GetNext(pos));
        // Every line of an item carries the position of the item's first line, the first line
        // included. A different value means the next item has begun.
        if (pLine->GetBossPos() != posBoss)
            break;
        aLines.push_back({pLine->sLabel.GetString(), pLine->sText.GetString(), pLine->nIndent});
    }
    return aLines;
}

// Adds nothing to the scroll fixture. It gives these tests a suite name of their own, which TEST_F
// takes from the class.
class CUIControlTextDisplayTest : public CScrollTest {};

} // namespace

// Each case sets the two layout members, adds one item to an emptied display and compares the
// lines it was cut into. Letters are 10 pixels wide and a blank 5, so the expected breaks can be
// worked out by hand.
TEST_F(CUIControlTextDisplayTest, WrapsItemsIntoLabelledIndentedLines)
{
    // Width 200: the text starts at 3 plus "Name- " (4 * 10 + 10 + 5 = 55) and wraps into
    // 200 - 3 - 58 = 139 pixels; unindented lines take 194.
    const std::string sText = "aaaa bbbb cccc dddd eeee ffff gggg";
    struct Case {
        const char* pszName;
        const char* pszLabel;
        const char* pszText;
        // 0 indents every line of the item by the label. Another value n indents the first n
        // lines, and the later ones start at 3 again with the full width.
        WORD nIndentedLines;
        BYTE bLabelIndent;
        std::vector<CShownLine> aLines;
    };
    // "aaaa bbbb cccc" takes 3 * 40 + 2 * 5 = 130 of the 139 indented pixels, and a fourth word
    // would make 175. That fits the 194 of an unindented line, so the second case gets four words
    // there. Of the 25 x's, 19 take 190 pixels and a twentieth would need 200, which leaves 6 for
    // the next line.
    const Case aCases[] = {
        {"every line indented by the label", "Name", sText.c_str(), 0, 1,
         {{"Name- ", "aaaa bbbb cccc", 58}, {"", "dddd eeee ffff", 58}, {"", "gggg", 58}}},
        {"only the first line indented", "Name", sText.c_str(), 1, 1,
         {{"Name- ", "aaaa bbbb cccc", 58}, {"", "dddd eeee ffff gggg", 3}}},
        {"label indent 0 starts the text below", "Name", "aaaa", 0, 0, {{"Name- ", "", 3}, {"", "aaaa", 3}}},
        {"an empty text is its label alone", "Name", "", 0, 1, {{"Name- ", "", 58}}},
        {"no label, no separator", "", "aaaa", 0, 1, {{"", "aaaa", 3}}},
        {"trimmed ends", "", " \t aaaa \n", 0, 1, {{"", "aaaa", 3}}},
        {"a word wider than the line breaks where it overflows", "", "xxxxxxxxxxxxxxxxxxxxxxxxx", 0, 1,
         {{"", "xxxxxxxxxxxxxxxxxxx", 3}, {"", "xxxxxx", 3}}},
    };
    CChoosingDisplay& display = *Display();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        display.RemoveAll();
        // Both members have to be set before DisplayString, which lays the item out there and then
        // and stores the indent in each line.
        display.m_nIndentedLines = c.nIndentedLines;
        display.m_bLabelIndent = c.bLabelIndent;
        POSITION pos = display.DisplayString(c.pszLabel, c.pszText, 0x0000FF, 0x00FF00, 5, FALSE, TRUE);
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(ItemLines(display, pos), c.aLines);
        EXPECT_EQ(display.GetItemLineCount(pos), c.aLines.size());
        CString sLabel, sJoined;
        // RemoveAll left this item as the sole one, so its index is 0. The label comes back as it
        // was given, "Name", without the "- " that the first line shows after it.
        ASSERT_TRUE(display.GetItemText(0, sLabel, sJoined));
        EXPECT_STREQ(sLabel, c.pszLabel);
    }
    // The three lines of the first case come back joined by blanks.
    display.RemoveAll();
    // Back to the layout of the first case, whichever case the table happens to end with.
    display.m_nIndentedLines = 0;
    display.m_bLabelIndent = 1;
    display.DisplayString("Name", sText.c_str(), 0, 0, -1, FALSE, TRUE);
    CString sLabel, sJoined;
    ASSERT_TRUE(display.GetItemText(0, sLabel, sJoined));
    // Wrapping drops the blank at each break and the join puts one back, so "aaaa bbbb cccc",
    // "dddd eeee ffff" and "gggg" give the original text again.
    EXPECT_STREQ(sJoined, sText.c_str());
    // One item means index 1 is past the end. The call fails and also empties the label, which
    // still held "Name" from the call before.
    EXPECT_FALSE(display.GetItemText(1, sLabel, sJoined));
    EXPECT_STREQ(sLabel, "");
    // Starts as black so that the white expected below can only have been written by the failing
    // call.
    COLORREF rgb = 0;
    EXPECT_FALSE(display.GetItemTextColor(1, rgb));
    EXPECT_EQ(rgb, 0xFFFFFFu);
}

// The limit counts items, not lines, and what goes at the limit is a whole item. A first item of
// three lines makes the two counts differ.
TEST_F(CUIControlTextDisplayTest, The257thItemPushesOutTheFirstWithAllItsLines)
{
    CChoosingDisplay& display = *Display();
    display.DisplayString("", "a\nb\nc", 0, 0, 1, FALSE, FALSE); // three lines
    // Starts at 1 because the three-line item is number 0: with 255 more the display holds exactly
    // 256 items in 3 + 255 = 258 lines.
    for (int i = 1; i < 256; ++i)
        display.DisplayString("", ("item " + std::to_string(i)).c_str(), 0, 0, i, FALSE, FALSE);
    EXPECT_EQ(display.GetItemCount(), 256);
    EXPECT_EQ(display.GetLineCount(), 258);
    // One line comes and the three lines of the oldest item go: 258 + 1 - 3 = 256. If just its
    // first line went, the line count would stay at 258.
    display.DisplayString("", "item 256", 0, 0, 256, FALSE, FALSE);
    EXPECT_EQ(display.GetItemCount(), 256);
    EXPECT_EQ(display.GetLineCount(), 256);
    CString sLabel, sText;
    ASSERT_TRUE(display.GetItemText(0, sLabel, sText));
    EXPECT_STREQ(sText, "item 1");
    ASSERT_TRUE(display.GetItemText(255, sLabel, sText));
    EXPECT_STREQ(sText, "item 256");
}

// An item of more lines than one wrap takes at a time: the lines run on past each run, the
// indent changes on its own line, and blank lines inside stay.
TEST_F(CUIControlTextDisplayTest, LongItemsWrapOnAcrossRunsOfLines)
{
    // Sixty words in groups of three. A group is 130 pixels wide and a fourth word does not fit
    // into 139, so each group becomes one line, twenty in all.
    std::string sText;
    for (int i = 0; i < 20; ++i)
        sText += i == 0 ? "aaaa bbbb cccc" : " aaaa bbbb cccc";
    std::vector<CShownLine> aEvery(20, CShownLine{"", "aaaa bbbb cccc", 58});
    aEvery[0].sLabel = "Name- ";
    // Seventeen indented lines use up 51 of the 60 words. The nine left are wrapped anew into 194
    // pixels, where four words take 175, so they fall into lines of four, four and one and no
    // longer follow the groups.
    std::vector<CShownLine> aSeventeen(aEvery.begin(), aEvery.begin() + 17);
    for (const char* pszLine : {"aaaa bbbb cccc aaaa", "bbbb cccc aaaa bbbb", "cccc"})
        aSeventeen.push_back(CShownLine{"", pszLine, 3});
    std::string sBlanks;
    std::vector<CShownLine> aBlanks;
    for (int i = 0; i < 12; ++i) {
        // The first line feed ends the "x" line and the second ends an empty one. Twelve rounds
        // give 24 lines, and the "y" after them is the 25th.
        sBlanks += "x\n\n";
        aBlanks.push_back(CShownLine{i == 0 ? "Name- " : "", "x", 58});
        // An empty line is kept as a line of its own and carries the same indent as its
        // neighbours.
        aBlanks.push_back(CShownLine{"", "", 58});
    }
    sBlanks += "y";
    aBlanks.push_back(CShownLine{"", "y", 58});
    struct Case {
        const char* pszName;
        // The cases refer to the strings and vectors built above and do not copy them, so those
        // have to stay unchanged while the table is in use.
        const std::string& sText;
        WORD nIndentedLines;
        const std::vector<CShownLine>& aLines;
    };
    const Case aCases[] = {
        {"twenty lines, every one indented", sText, 0, aEvery},
        {"seventeen indented, the rest wider", sText, 17, aSeventeen},
        {"blank lines across a run", sBlanks, 0, aBlanks},
    };
    CChoosingDisplay& display = *Display();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        display.RemoveAll();
        display.m_nIndentedLines = c.nIndentedLines;
        display.m_bLabelIndent = 1;
        POSITION pos = display.DisplayString("Name", c.sText.c_str(), 0x0000FF, 0x00FF00, 5, FALSE, FALSE);
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(ItemLines(display, pos), c.aLines);
    }
}

// The first item goes whenever a full display takes another: the top line's index follows
// without a walk, whether the top lay below that item or inside it.
TEST_F(CUIControlTextDisplayTest, RemovingTheFirstItemKeepsTheTopLinesIndex)
{
    CChoosingDisplay& display = *Display();
    // Counts the lines from the head of the list to the top position. GetTopLine is checked
    // against this count, which owes nothing to the index the display keeps.
    auto walkedTop = [&display] {
        int n = 0;
        for (POSITION pos = display.m_plstStrings->GetHeadPosition(); pos != display.m_posTopString; ++n)
            display.m_plstStrings->GetNext(pos);
        return n;
    };
    display.DisplayString("", "a\nb", 0, 0, -1, FALSE, FALSE);
    display.DisplayString("", "c\nd\ne", 0, 0, -1, FALSE, FALSE);
    for (int i = 0; i < 6; ++i)
        display.DisplayString("", ("item " + std::to_string(i)).c_str(), 0, 0, i, FALSE, FALSE);
    display.SetTopString(display.FindItemByIndex(4)); // line 7
    ASSERT_EQ(display.GetTopLine(), 7);
    // Two lines above the top go, so the same top line moves from index 7 to 5.
    display.RemoveString(display.m_plstStrings->GetHeadPosition());
    EXPECT_EQ(display.GetTopLine(), 5);
    EXPECT_EQ(display.GetTopLine(), walkedTop());
    POSITION posInside = display.m_plstStrings->GetHeadPosition();
    display.m_plstStrings->GetNext(posInside); // "d"
    display.SetTopString(posInside);
    display.RemoveString(display.m_plstStrings->GetHeadPosition());
    EXPECT_EQ(display.GetTopLine(), 0);
    EXPECT_EQ(display.GetTopLine(), walkedTop());
    CString sLabel, sText;
    ASSERT_TRUE(display.GetItemText(0, sLabel, sText));
    EXPECT_STREQ(sText, "item 0");
}

// The top must never point at a removed line. It goes to the line after the removed item, to the
// last remaining line if nothing follows, and to nullptr once the list is empty.
TEST_F(CUIControlTextDisplayTest, RemovingTheTopItemMovesTheTopDown)
{
    CChoosingDisplay& display = *Display();
    POSITION posFirst = display.DisplayString("", "zero", 0, 0, -1, FALSE, FALSE);
    POSITION posTop = display.DisplayString("", "one\ntwo", 0, 0, -1, FALSE, FALSE);
    POSITION posNext = display.DisplayString("", "three", 0, 0, -1, FALSE, FALSE);
    display.SetTopString(posTop);
    EXPECT_EQ(display.GetTopLine(), 1);
    display.RemoveString(posTop);
    EXPECT_EQ(display.m_posTopString, posNext);
    // The index stays 1 although the top is a different line: "three" moved up from 3 to 1 when
    // the two lines before it went.
    EXPECT_EQ(display.GetTopLine(), 1);
    EXPECT_EQ(display.GetItemCount(), 2);
    display.RemoveString(posNext); // the last item: the top becomes the last line
    EXPECT_EQ(display.m_posTopString, posFirst);
    EXPECT_EQ(display.GetTopLine(), 0);
    display.RemoveString(posFirst);
    EXPECT_EQ(display.m_posTopString, nullptr);
    // An emptied display has nothing left to draw and reports so.
    EXPECT_FALSE(display.NeedsRender());
}

// A page is one line less than the visible count, so one line of the old view stays on screen: 9
// for the display of 10 lines, 4 for the one of 5.
TEST_F(CUIControlTextDisplayTest, ScrollsAtMostAPageAndPagesFromTheBarsTrack)
{
    CChoosingDisplay& big = *Display(3); // 10 visible
    AddLines(&big, 30);
    // Fixes the starting point, so the line numbers below do not depend on where adding the lines
    // left the view.
    big.SetTopString(big.FindItemByIndex(0));
    big.ScrollDown(100);
    EXPECT_EQ(big.GetTopLine(), 9);
    big.ScrollDown(3);
    EXPECT_EQ(big.GetTopLine(), 12);
    // The first call would reach 12 + 9 = 21 but stops at 20, the top at which the last 10 of 30
    // lines fill the view. The second call has nowhere to go.
    big.ScrollDown(100);
    big.ScrollDown(100);
    EXPECT_EQ(big.GetTopLine(), 20); // the last page
    big.ScrollUp(CUICONTROLSCROLLBAR_PAGE);
    EXPECT_EQ(big.GetTopLine(), 11);
    // From 11 one page up leads to 2, and the next stops at 0.
    big.ScrollUp(100);
    big.ScrollUp(100);
    EXPECT_EQ(big.GetTopLine(), 0);

    // Display 1 shows 5; its bar's thumb sits at the track top (y 22) with the list at the top.
    CChoosingDisplay& small = *Display();
    CCountingScrollBar& bar = *Bar();
    AddLines(&small, 30);
    small.SetTopString(small.FindItemByIndex(0));
    ASSERT_EQ(bar.GetThumbPosition(), 0);
    Press(225, 60); // below the thumb
    Release(225, 60);
    EXPECT_EQ(small.GetTopLine(), 4);
    // With 5 of 30 lines visible the top can go from 0 to 25, spread over 50 pixels of thumb
    // travel. Top 4 puts the thumb 8 pixels down.
    EXPECT_EQ(bar.GetThumbPosition(), 50 * 4 / 25);
    // The thumb now begins at y 30, so 26 is still on the track above it. Before the first page
    // down the same point lay on the thumb.
    Press(225, 26); // above the thumb (at 22 + 8), below the up arrow
    Release(225, 26);
    EXPECT_EQ(small.GetTopLine(), 0);
}

// Lines added while the view is at the bottom do not jump in. The display keeps count of the lines
// still to scroll, and each hover pass moves the view 3 pixels, so a line of 12 pixels takes four
// passes.
TEST_F(CUIControlTextDisplayTest, NewLinesScrollInThreePixelsAPass)
{
    CChoosingDisplay& display = *Display(); // 5 visible
    AddLines(&display, 10);
    display.ScrollToBottom();
    ASSERT_EQ(display.GetTopLine(), 5);
    display.DisplayString("", "a\nb\nc", 0, 0, -1, FALSE, FALSE);
    EXPECT_EQ(display.GetTopLine(), 5); // the old last page stays
    struct Pass {
        int nPass;
        WORD nTop;
        SHORT nOffset;
    };
    // The offset grows to -9, and the fourth pass completes the 12 pixels: the top goes on by one
    // line and the offset returns to 0. Three new lines take 12 passes, from top 5 to 8. Passes 13
    // and 20 show that nothing moves afterwards.
    const Pass aPasses[] = {{1, 5, -3}, {2, 5, -6}, {3, 5, -9}, {4, 6, 0},  {5, 6, -3},
                            {8, 7, 0},  {11, 7, -9}, {12, 8, 0}, {13, 8, 0}, {20, 8, 0}};
    int nDone = 0;
    for (const Pass& p : aPasses) {
        SCOPED_TRACE("pass " + std::to_string(p.nPass));
        // The passes in the table are counted from the start, so just the difference is run: from
        // 5 to 8 that is three more.
        Hover(p.nPass - nDone);
        nDone = p.nPass;
        EXPECT_EQ(display.GetTopLine(), p.nTop);
        EXPECT_EQ(display.GetScrollOffset(), p.nOffset);
    }
    EXPECT_EQ(display.m_nLinesToScrollDown, 0);

    // A held thumb keeps the view still while lines come.
    CCountingScrollBar& bar = *Bar();
    // With the list at its top the thumb sits at the top of the track, where the press at y 25 can
    // grab it.
    display.SetTopString(display.FindItemByIndex(0));
    Press(225, 25); // on the thumb
    ASSERT_TRUE(bar.m_bThumbGrabbed);
    display.DisplayString("", "x\ny\nz", 0, 0, -1, FALSE, FALSE);
    // Ten passes at the rate above would come to 30 pixels. While the thumb is held, neither the
    // top nor the offset changes.
    Hover(10);
    EXPECT_EQ(display.GetTopLine(), 0);
    EXPECT_EQ(display.GetScrollOffset(), 0);
    Release(225, 25);
    EXPECT_FALSE(bar.m_bThumbGrabbed);
}

// Each step goes on from the state the one before it left, so their order matters. Highlighting
// needs a move with the button held. Choosing needs just a release over a line.
TEST_F(CUIControlTextDisplayTest, HighlightsWhileDraggedAndChoosesOnRelease)
{
    CChoosingDisplay& display = *Display(); // lines at y 10, 22, 34
    POSITION posOne = display.DisplayString("", "one", 0, 0x00FF00, 7, FALSE, FALSE);
    // The id -1 marks an item that is not highlighted under the pointer, yet a release on it still
    // reports its id.
    display.DisplayString("", "two", 0, 0x00FF00, -1, FALSE, FALSE);
    POSITION posThree = display.DisplayString("", "three", 0, 0x00FF00, 9, FALSE, FALSE);
    struct Step {
        const char* pszName;
        char cCall; // p press, m move, r release
        LONG y;
        POSITION posHighlighted;
        // Everything chosen since the start of the test, not just in this step, so a step that
        // should choose nothing repeats the list of the step before.
        std::vector<LONG> aChosen;
    };
    const Step aSteps[] = {
        {"press on one", 'p', 15, nullptr, {}},
        {"release on one chooses 7", 'r', 15, nullptr, {7}},
        {"press on two", 'p', 27, nullptr, {7}},
        {"release on two chooses -1", 'r', 27, nullptr, {7, -1}},
        {"press again", 'p', 15, nullptr, {7, -1}},
        {"drag over one", 'm', 16, posOne, {7, -1}},
        {"drag over three", 'm', 36, posThree, {7, -1}},
        {"drag over two clears", 'm', 28, nullptr, {7, -1}},
        {"back over three", 'm', 36, posThree, {7, -1}},
        {"outside clears", 'm', 200, nullptr, {7, -1}},
        {"release outside chooses nothing", 'r', 200, nullptr, {7, -1}},
    };
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        if (s.cCall == 'p')
            Press(20, s.y);
        else if (s.cCall == 'm')
            Move(20, s.y);
        else
            Release(20, s.y);
        EXPECT_EQ(display.GetHighlightedItem(), s.posHighlighted);
        EXPECT_EQ(display.m_aChosen, s.aChosen);
    }
    // A highlighted item shows the highlight colour and gets its own back.
    Press(20, 15);
    // A press alone does not highlight, as the first step above shows. The move is what changes
    // the colour.
    Move(20, 15);
    COLORREF rgb = 0;
    ASSERT_TRUE(display.GetItemTextColor(0, rgb));
    EXPECT_EQ(rgb, CUICONTROLTEXTDISPLAY_HIGHLIGHT);
    display.SetItemTextColor(posOne, 0x123456); // kept for when the highlight goes
    Release(20, 15);
    // The release ends the highlight and brings back the colour set during it, 0x123456, and not
    // the 0x00FF00 the item had when the highlight began.
    ASSERT_TRUE(display.GetItemTextColor(0, rgb));
    EXPECT_EQ(rgb, 0x123456u);
}

TEST_F(CUIControlTextDisplayTest, AFixedColourFontKeepsItsColour)
{
    // The first and third colours are equal, which makes the text colour of this display fixed.
    CUIRecord record("textdisplay 9 0 0 100 60 TEXTFNT - colors 0x102030 0 0x102030");
    CUIControlTextDisplay display(m_manager.GetPanel(0), record.Info());
    EXPECT_TRUE(display.m_bTextColorFixed);
    POSITION pos = display.DisplayString("", "text", 0, 0x00FF00, -1, FALSE, FALSE);
    display.SetItemTextColor(pos, 0x0000FF); // reported, nothing changes
    COLORREF rgb = 0;
    ASSERT_TRUE(display.GetItemTextColor(0, rgb));
    // The item still holds the colour it was added with. The call to SetItemTextColor did not
    // reach it.
    EXPECT_EQ(rgb, 0x00FF00u);
}

TEST_F(CUIControlTextDisplayTest, TakesOverTheViewOfALargerOrSmallerDisplay)
{
    // Display 1 shows 5 lines, display 3 shows 10; the borrowers have no list of their own.
    CUIRecord smallRecord("textdisplay 11 10 10 200 60 TEXTFNT -"), bigRecord("textdisplay 12 10 100 200 120 TEXTFNT -");
    CUIControlTextDisplay small(m_manager.GetPanel(0), smallRecord.Info(), FALSE);
    CUIControlTextDisplay big(m_manager.GetPanel(0), bigRecord.Info(), FALSE);
    CChoosingDisplay& smallOwner = *Display(1);
    CChoosingDisplay& bigOwner = *Display(3);
    AddLines(&smallOwner, 30);
    AddLines(&bigOwner, 30);
    struct Case {
        const char* pszName;
        bool bToBig;
        LONG nOldTop;
        WORD nNewTop;
    };
    const Case aCases[] = {
        {"small to big at the top", true, 0, 0},
        {"small to big in the middle", true, 12, 12},
        {"small to big at the end keeps the last page full", true, 25, 20},
        {"big to small keeps the bottom line", false, 0, 5},
        {"big to small at the end", false, 20, 25},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUIControlTextDisplay& old = c.bToBig ? static_cast<CUIControlTextDisplay&>(smallOwner) : bigOwner;
        CUIControlTextDisplay& taker = c.bToBig ? big : small;
        old.SetTopString(old.m_plstStrings->FindIndex((int)c.nOldTop));
        taker.CopyDisplayState(&old);
        // The taker points at the very same list and holds no copy. Positions are therefore valid
        // in both displays, and the list has to live as long as the taker uses it.
        EXPECT_EQ(taker.m_plstStrings, old.m_plstStrings);
        EXPECT_EQ(taker.GetItemCount(), 30);
        EXPECT_EQ(taker.GetTopLine(), c.nNewTop);
        EXPECT_EQ(taker.m_posTopString, old.m_plstStrings->FindIndex(c.nNewTop));
    }
}

class CUIControlTextDisplayRecords : public CUIFolderTest {};

TEST_F(CUIControlTextDisplayRecords, RecordsThatCannotMakeADisplayOrABarLeaveItOut)
{
    struct Case {
        const char* pszFile;
        const char* pszLine;
        fixtures::PanelFault fault;
    };
    // A faulty record costs its control and nothing else: the file still loads and the panel is
    // there, empty. BADBAR and GOODBAR share one description, so the fault alone explains the
    // difference.
    const Case aCases[] = {
        {"BADTEXT1", "textdisplay 1 0 0 100 60 TEXTFNT -", fixtures::PanelFault::RecordShorterThanKind},
        {"BADTEXT2", "textdisplay 1 0 0 100 60 TEXTFNT -", fixtures::PanelFault::EmptyFontName},
        {"BADBAR", "scrollbar 1 0 0 10 80 SBAR 0 0 1 2 3 4 5", fixtures::PanelFault::RecordShorterThanKind},
        {"GOODBAR", "scrollbar 1 0 0 10 80 SBAR 0 0 1 2 3 4 5", fixtures::PanelFault::None},
    };
    std::vector<CGameControlRow> aRows;
    for (const Case& c : aCases) {
        Write(std::string(c.pszFile) + ".SNU", PanelFileBytes(std::string("panel 0 0 0 400 300\n") + c.pszLine, c.fault));
        if (c.pszLine[0] == 't')
            aRows.push_back({c.pszFile, 0, 0, 1, 1, &BuildGameControl<CUIControlTextDisplay>});
        else
            aRows.push_back({c.pszFile, 0, 0, 1, 1, &BuildGameControl<CUIControlScrollBar>});
    }
    // The rows tie a file name, a panel and an id to the class that gets built. They have to be in
    // force before Load runs, and this object keeps them so until the test ends.
    CGameControlRowsScope rows(aRows);
    LoadKey();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFile);
        CUIManager manager;
        manager.Load(nullptr, CResRef(c.pszFile), FALSE);
        ASSERT_TRUE(manager.m_bLoaded);
        EXPECT_EQ(manager.GetPanel(0)->GetControls().size(), c.fault == fixtures::PanelFault::None ? 1u : 0u);
    }
}

namespace {

// A COLORREF has red in its lowest byte while the probes have blue there, so the two ends change
// places.
constexpr uint32_t LABEL_RED = 0xFF0000; // COLORREF 0x0000FF as the screen holds it
constexpr uint32_t TEXT_CYAN = 0x00FFFF; // COLORREF 0xFFFF00

struct CProbe {
    const char* pszName;
    int x, y;
    uint32_t rgb; // 0x00RRGGBB
};

// The font's colour table ends a few steps short of the colour itself (0xFC for 0xFF).
bool NearColor(uint32_t v, uint32_t rgb)
{
    // Compares red, green and blue each for itself and ignores the top byte. A channel may be off
    // by 8 either way: 0xFC for 0xFF is off by 3 and passes.
    for (int nShift = 0; nShift < 24; nShift += 8) {
        // Both bytes become int before the subtraction. As unsigned values a channel below the
        // expected one would wrap to a huge difference.
        int d = (int)((v >> nShift) & 0xFF) - (int)((rgb >> nShift) & 0xFF);
        if (d < -8 || d > 8)
            return false;
    }
    return true;
}

void ExpectPixels(const std::function<uint32_t(int, int)>& pixel, const std::vector<CProbe>& aProbes)
{
    for (const CProbe& p : aProbes) {
        uint32_t v = pixel(p.x, p.y);
        // EXPECT and not ASSERT, so one wrong pixel does not hide the results of the other probes.
        EXPECT_TRUE(NearColor(v, p.rgb)) << p.pszName << " at " << p.x << ", " << p.y << ": " << std::hex << v
                                         << " for " << p.rgb;
    }
}

// Display 1 (at 10, 10) drawn through its panel: lines 12 high with their baselines 12 below
// their tops, glyphs from 3 below the top; labels at x + 3, texts at their indents.
void CheckDisplayDrawing(CScrollScene& scene, const CScreenPixels& screen)
{
    const auto& clear = screen.fnClear;
    const auto& pixel = screen.fnPixel;
    CUIControlTextDisplay& display = *scene.Get<CUIControlTextDisplay>(1);
    // The control's left edge is 10, so the label starts at 13 and the text at 10 + 58 = 68.
    // Glyphs begin at 10 + 3 = 13 on the first line and at 25 on the second.
    display.DisplayString("Name", "aaaa bbbb cccc dddd eeee ffff gggg", 0x0000FF, 0xFFFF00, -1, FALSE, TRUE);
    // Without clearing, pixels of an earlier drawing would remain and the probes that expect black
    // would fail. The same goes for each drawing below.
    clear();
    scene.Draw();
    ExpectPixels(pixel, {{"the label at x + 3", 13, 13, LABEL_RED},
                         {"above the label's glyphs", 13, 12, 0},
                         {"the text at its indent", 68, 13, TEXT_CYAN},
                         {"the separator's blank", 67, 13, 0},
                         {"the second line at the same indent", 68, 25, TEXT_CYAN},
                         {"no label on the second line", 13, 25, 0}});

    // A top in the middle of the item: its label where the first line would be, cut at the
    // control's top.
    display.SetTopString(display.m_plstStrings->FindIndex(1));
    clear();
    scene.Draw();
    // The label belongs to the line above the top, whose upper edge would be at 10 - 12 = -2 and
    // its glyphs at 1. The rows before 10 are cut off, so the label shows at 11 but not at 9.
    ExpectPixels(pixel, {{"the label above the top line", 13, 11, LABEL_RED},
                         {"nothing above the control", 13, 9, 0},
                         {"the label's glyphs end", 13, 13, 0},
                         {"the top line's text", 68, 13, TEXT_CYAN}});

    // Smooth scrolling draws the top line 3 pixels higher after one pass.
    display.RemoveAll();
    AddLines(&display, 10);
    display.ScrollToBottom();
    display.DisplayString("", "a\nb\nc", 0, 0xFFFF00, -1, FALSE, FALSE);
    clear();
    scene.Draw();
    // Adding the lines does not move the picture yet. The glyphs still start at 13, and the first
    // hover pass brings them to 10.
    ExpectPixels(pixel, {{"no offset", 13, 10, 0}, {"no offset, glyph top", 13, 13, TEXT_CYAN}});
    scene.m_manager.UpdateHover();
    ASSERT_EQ(display.GetScrollOffset(), -3);
    clear();
    scene.Draw();
    ExpectPixels(pixel, {{"3 pixels higher", 13, 10, TEXT_CYAN}});
}

} // namespace

TEST(CUIControlTextDisplayDrawing, DrawsLabelsTextsAndTheScrollOffsetOnASoftwareSurface)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CScrollScene scene(GameApp(video), video.Folder().Path());
    ASSERT_TRUE(scene.m_bOk);
    const CScreenPixels screen = SoftwarePixels(video);
    const auto& clear = screen.fnClear;
    const auto& pixel = screen.fnPixel;
    CheckDisplayDrawing(scene, screen);

    // A fixed text colour (the record's equals its background): the font's own white without
    // a face name, the item's colour through a face.
    CUIRecord record("textdisplay 20 10 240 200 36 TEXTFNT - colors 0 0x0000FF 0");
    CUIControlTextDisplay* pFixed = new CUIControlTextDisplay(scene.m_manager.GetPanel(0), record.Info());
    scene.m_manager.GetPanel(0)->AddControl(pFixed);
    pFixed->DisplayString("", "xxxx", 0, 0xFFFF00, -1, FALSE, FALSE);
    clear();
    scene.Draw();
    EXPECT_TRUE(NearColor(pixel(13, 243), 0xFFFFFF)) << std::hex << pixel(13, 243);
    video.App().m_sFontName = "Arial";
    clear();
    scene.Draw();
    int nInk = 0;
    // The glyph shapes of a face are not fixed here, so no single pixel can be probed. The whole
    // 200 by 36 area of the control is scanned, and whatever is not black has to be the item's
    // colour.
    for (int y = 240; y < 276; ++y)
        for (int x = 10; x < 210; ++x)
            if (uint32_t v = pixel(x, y); v != 0) {
                ++nInk;
                ASSERT_TRUE(NearColor(v, TEXT_CYAN)) << x << ", " << y << ": " << std::hex << v;
            }
    // An area left black would pass the loop above without one check. This makes sure that text
    // was drawn.
    EXPECT_GT(nInk, 20);
    video.App().m_sFontName = "";
}

class CUIControlTextDisplay3d : public CScrollScene3dTest {};

// Runs the same probes as the software test, this time with pixels read back from OpenGL, so both
// ways of drawing have to place everything alike.
TEST_F(CUIControlTextDisplay3d, DrawsLabelsTextsAndTheScrollOffsetInOpenGL)
{
    CScrollScene scene(GameApp(m_app), m_app.Folder().Path());
    ASSERT_TRUE(scene.m_bOk);
    CheckDisplayDrawing(scene, Pixels());
}

// The update thread fills and empties the message window while the main thread draws it
// (run under ThreadSanitizer by the test command).
TEST(CUIControlTextDisplayThreads, TheUpdateThreadAddsAndRemovesWhileTheMainThreadDraws)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CScrollScene scene(GameApp(video), video.Folder().Path());
    ASSERT_TRUE(scene.m_bOk);
    CUIControlTextDisplay& display = *scene.Get<CUIControlTextDisplay>(1);
    // Written by one thread and polled by the other. A plain bool would itself be a data race.
    std::atomic<bool> bDone{false};
    std::thread update([&] {
        for (int i = 0; i < 10000; ++i) {
            display.DisplayString("Name", ("item " + std::to_string(i) + " with words enough for two lines").c_str(),
                                  0x0000FF, 0xFFFF00, i, FALSE, TRUE);
            if (i % 3 == 0)
                display.RemoveString(display.FindItemByIndex(0));
            if (i % 7 == 0)
                display.ScrollUp(2);
            // True at 1000, 3500, 6000 and 8500. The rounds after the last of these fill the
            // display again, so the line count checked at the end is above 0.
            if (i % 2500 == 1000)
                display.RemoveAll();
            display.OnMouseHover(FALSE);
        }
        bDone = true;
    });
    int nFrames = 0;
    // Draws until the other thread is done, and at least ten frames even if it finishes at once.
    while (!bDone || nFrames < 10) {
        scene.Draw();
        ++nFrames;
    }
    // The thread holds references to the display and the flag, so it has to end before they go out
    // of scope. After the join the counts can no longer change.
    update.join();
    EXPECT_LE(display.GetItemCount(), CUICONTROLTEXTDISPLAY_MAX_ITEMS);
    EXPECT_GT(display.GetLineCount(), 0);
}
