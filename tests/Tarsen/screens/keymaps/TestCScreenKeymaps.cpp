// The key map screen on the sample set's panel file: binding a key to a row, the question a
// key bound elsewhere asks, the keys a row cannot take, restoring the defaults, and Done and
// Cancel with what each leaves in the game's key map and in ".\Keymap.ini".
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "support/MenuScreenFixture.h"

namespace {

class CScreenKeymapsTest : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("GUIKEYS");
        OpenSampleTalkTable({{CSCREENKEYMAPS_STRREF_CTRL, "Ctrl+"}});
        LoadKey();
        delete App().m_pObjectGame;
        App().m_pObjectGame = new COrvGame;
        // Entry 8 on plain "I", entry 9 on Ctrl+"I"; the rest as the defaults give them.
        WriteText("Keymap.ini", std::string("[Keymap]\n") + COrvGame::GetKeymapName(8) + "=i\n" +
                                    COrvGame::GetKeymapName(9) + "=CTRL-i\n" + COrvGame::GetKeymapName(10) + "=k\n");
        m_keymaps.OnInitialize();
        ASSERT_NE(m_keymaps.GetMainPanel(), nullptr);
        App().m_pScreenKeymaps = &m_keymaps;
        App().m_pScreenOptions = &m_options;
        m_options.m_bFromConnection = 1;
        m_keymaps.LoadKeymap();
        App().SelectEngine(&m_keymaps);
        m_keymaps.OnActivate();
    }
    void TearDown() override
    {
        App().m_pScreenKeymaps = nullptr;
        App().m_pScreenOptions = nullptr;
        App().m_pActiveEngine = nullptr;
    }
    // The row that shows an entry.
    static int RowOf(int nEntry)
    {
        for (int nRow = 0; nRow < CSCREENKEYMAPS_ROWS; ++nRow)
            if (CScreenKeymaps::GetRows()[nRow].nEntry == nEntry)
                return nRow;
        return -1;
    }
    std::string KeyLabel(int nEntry)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(
            m_keymaps.GetMainPanel()->GetControl(CSCREENKEYMAPS_KEY_LABEL + (DWORD)RowOf(nEntry)));
        return pLabel != nullptr ? Text(pLabel->m_sText) : "(no label)";
    }
    void Press(BYTE nKey, BOOL bCtrl = FALSE)
    {
        m_keymaps.SetCtrlKeyState(bCtrl);
        m_keymaps.OnKeyPressed(nKey);
        m_keymaps.SetCtrlKeyState(FALSE);
    }
    // A plain key no row holds, so that pressing it asks nothing.
    BYTE UnboundKey(const std::string& sCandidates)
    {
        for (char c : sCandidates) {
            bool bBound = false;
            for (int nEntry = 0; nEntry < CORVGAME_KEYMAP_COMMANDS; ++nEntry)
                bBound |= m_keymaps.m_aKeymap[nEntry] == (BYTE)c && m_keymaps.m_aKeymapCtrl[nEntry] == 0;
            if (!bBound)
                return (BYTE)c;
        }
        return 0;
    }
    std::string IniValue(int nEntry)
    {
        char szValue[64] = {};
        GetPrivateProfileStringA("Keymap", COrvGame::GetKeymapName(nEntry), "<missing>", szValue, sizeof(szValue),
                                 ".\\Keymap.ini");
        return szValue;
    }

    CScreenKeymaps m_keymaps;
    CScreenOptions m_options;
};

} // namespace

TEST_F(CScreenKeymapsTest, AKeyBoundElsewhereAsksFirst)
{
    EXPECT_EQ(KeyLabel(8), "I");
    EXPECT_EQ(KeyLabel(9), "Ctrl+I");
    // Ctrl+"K" is not plain "K": no question, the row takes it.
    m_keymaps.SelectRow(RowOf(11));
    Press('K', TRUE);
    EXPECT_EQ(m_keymaps.GetTopPopup(), nullptr);
    EXPECT_EQ(KeyLabel(11), "Ctrl+K");
    EXPECT_EQ(m_keymaps.m_nSelectedRow, -1);
    // Plain "I" is row 8's: the question; No leaves both rows as they were.
    m_keymaps.SelectRow(RowOf(12));
    Press('I');
    ASSERT_NE(m_keymaps.GetTopPopup(), nullptr);
    EXPECT_EQ(m_keymaps.m_nPopupText, CSCREENKEYMAPS_STRREF_CONFLICT);
    Press('N');
    EXPECT_EQ(m_keymaps.GetTopPopup(), nullptr);
    EXPECT_EQ(KeyLabel(8), "I");
    EXPECT_EQ(m_keymaps.m_aKeymap[12], App().GetObjectGame()->m_aKeymap[12]);
    // Yes takes it from row 8 and gives it to this one.
    m_keymaps.SelectRow(RowOf(12));
    Press('I');
    auto* pYes = dynamic_cast<CUIControlButton*>(m_keymaps.GetTopPopup()->GetControl(1));
    ASSERT_NE(pYes, nullptr);
    pYes->OnLButtonClick(0, 0);
    EXPECT_EQ(m_keymaps.GetTopPopup(), nullptr);
    EXPECT_EQ(KeyLabel(8), "");
    EXPECT_EQ(KeyLabel(12), "I");
    EXPECT_EQ(KeyLabel(9), "Ctrl+I");
}

TEST_F(CScreenKeymapsTest, ARowTakesLettersDigitsAndPunctuationOnly)
{
    const struct {
        const char* pszName;
        BYTE nKey;
        BOOL bCtrl;
        BYTE nStored; // 0xFF: the row keeps its key
    } aCases[] = {{"digit", '7', FALSE, '7'},         {"Ctrl digit", '7', TRUE, 0xFF}, {"F1", VK_F1, FALSE, 0xFF},
                  {"keypad 3", VK_NUMPAD0 + 3, FALSE, 0xFF}, {"semicolon", VK_OEM_1, FALSE, VK_OEM_1},
                  {"Ctrl quote", VK_OEM_7, TRUE, VK_OEM_7}};
    const int nRow = RowOf(20);
    // Nothing else bound: no key asks a question here.
    std::fill(std::begin(m_keymaps.m_aKeymap), std::end(m_keymaps.m_aKeymap), 0);
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_keymaps.SetRowKey(nRow, 'Q', 0);
        m_keymaps.SelectRow(nRow);
        Press(c.nKey, c.bCtrl);
        EXPECT_EQ(m_keymaps.m_aKeymap[20], c.nStored == 0xFF ? 'Q' : c.nStored);
        m_keymaps.SelectRow(-1);
    }
    m_keymaps.SetRowKey(nRow, VK_OEM_1, 0);
    EXPECT_EQ(KeyLabel(20), ";");
    // Delete shows "_" while the row is selected, nothing once it is not.
    m_keymaps.SelectRow(nRow);
    m_keymaps.SelectRow(-1);
    m_keymaps.SelectRow(nRow);
    Press(VK_DELETE);
    EXPECT_EQ(KeyLabel(20), "");
    m_keymaps.SelectRow(nRow);
    EXPECT_EQ(KeyLabel(20), "_");
    m_keymaps.SelectRow(-1);
    EXPECT_EQ(KeyLabel(20), "");
    // The selected key's label blinks: a 512 ms triangle of equal red and green.
    EXPECT_EQ(CScreenKeymaps::GetBlinkColor(0), 0u);
    EXPECT_EQ(CScreenKeymaps::GetBlinkColor(0xFF), 0xFFFFu);
    EXPECT_EQ(CScreenKeymaps::GetBlinkColor(0x100), 0xFFFFu);
    EXPECT_EQ(CScreenKeymaps::GetBlinkColor(0x1FF), 0u);
}

TEST_F(CScreenKeymapsTest, DoneWritesCancelDropsAndDefaultsKeepCtrl)
{
    COrvGame& game = *App().GetObjectGame();
    // Cancel: nothing reaches the game or the file; the options screen has its flag back.
    const BYTE nFree = UnboundKey("ZXQJ0123456789");
    ASSERT_NE(nFree, 0);
    m_keymaps.SelectRow(RowOf(10));
    Press(nFree);
    EXPECT_EQ(m_keymaps.m_aKeymap[10], nFree);
    m_options.m_bFromConnection = 0;
    Press(VK_ESCAPE);
    EXPECT_EQ(App().GetActiveEngine(), &m_options);
    EXPECT_EQ(m_options.m_bFromConnection, 1);
    EXPECT_EQ(game.m_aKeymap[10], 'K');
    EXPECT_EQ(IniValue(10), "k");
    // Restore the defaults: every key goes back, the Ctrl flags stay.
    App().SelectEngine(&m_keymaps);
    m_keymaps.LoadKeymap();
    dynamic_cast<CUIControlButton*>(m_keymaps.GetMainPanel()->GetControl(CSCREENKEYMAPS_DEFAULT))->OnLButtonClick(0, 0);
    ASSERT_NE(m_keymaps.GetTopPopup(), nullptr);
    EXPECT_EQ(m_keymaps.m_nPopupText, CSCREENKEYMAPS_STRREF_RESTORE);
    Press('Y');
    EXPECT_EQ(m_keymaps.m_aKeymap[9], game.GetDefaultKey(9));
    EXPECT_EQ(m_keymaps.m_aKeymapCtrl[9], 1);
    EXPECT_EQ(m_keymaps.m_aKeymap[10], game.GetDefaultKey(10));
    // Done (the "D" key): the game and ".\Keymap.ini" hold the copy; a cleared row is key 0.
    m_keymaps.SelectRow(RowOf(10));
    Press(VK_BACK);
    Press('D');
    EXPECT_EQ(App().GetActiveEngine(), &m_options);
    EXPECT_EQ(game.m_aKeymap[10], 0);
    EXPECT_EQ(game.m_aKeymap[9], game.GetDefaultKey(9));
    EXPECT_EQ(game.m_aKeymapCtrl[9], 1);
    game.LoadKeymap();
    EXPECT_EQ(game.m_aKeymap[10], 0);
    EXPECT_EQ(game.m_aKeymapCtrl[9], 1);
}
