// Drives both edit kinds with arbitrary input: its first byte chooses double-byte mode
// (Shift-JIS) or single-byte, then come a clipboard text and two input-method texts (each a
// length byte and that many bytes), and the rest is a key script: per byte a key of the
// table below and, in its top bits, Shift and Ctrl. Each edit then draws nothing (no video),
// and what must hold is checked: the single-line text within its maximum length, the caret
// within the text and never on a trail byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/PanelWriter.h"
#include "platform/ClipboardTest.h"
#include "platform/Clipboard.h"
#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace {

// The ids 1, 2 and 3 must agree with the rows below and with the GetControl calls; the text box
// and its scroll bar name each other by id.
const char* const FUZZEDIT_PANELS = R"(
panel 0 0 0 400 400
edit 1 10 10 200 30 - - - - 0 0 5 5 NORMAL 12 0 0 text start
multiline-edit 2 10 100 120 60 - 0 0 4 4 NORMAL 0 0 scrollbar 3
scrollbar 3 220 100 10 84 - 0 0 1 2 3 4 5 link 2
)";

const CGameControlRow s_aFuzzEditRows[] = {
    {"FUZZEDIT", 0, 0, 1, 1, &BuildGameControl<CUIControlEdit>},
    {"FUZZEDIT", 0, 0, 2, 2, &BuildGameControl<CUIControlEditMultiLineScrolled>},
    {"FUZZEDIT", 0, 0, 3, 3, &BuildGameControl<CUIControlScrollBarEditMultiLine>},
};

// A script byte picks an entry by its low six bits modulo the table's 30 entries: 0x58 has the
// Ctrl bit and 0x18 = 24, which is 'V'. Inserting or removing an entry changes what existing
// inputs do.
const SHORT s_aFuzzEditKeys[] = {VK_BACK,   VK_RETURN, VK_ESCAPE, VK_SPACE, VK_PRIOR, VK_NEXT,  VK_END,
                                 VK_HOME,   VK_LEFT,   VK_UP,     VK_RIGHT, VK_DOWN,  VK_INSERT, VK_DELETE,
                                 'A',       'Q',       'Z',       '1',      '0',      VK_NUMPAD0 + 3,
                                 VK_ADD,    0xBA,      0xDE,      'C',      'V',      'X',      0x72,
                                 0x73,      0xE5,      0x74};

// Answers the Shift and Ctrl queries from the script byte instead of a keyboard, so a run depends
// on the input alone.
class CFuzzEditScreen : public CScreenBase {
public:
    BOOL GetShiftKeyState() override { return m_bShift; }
    BOOL GetCtrlKeyState() override { return m_bCtrl; }
    BOOL m_bShift = FALSE, m_bCtrl = FALSE;
};

struct CFuzzEditWorld {
    // m_bOk becomes true only if the panel text parses, all three files are added and the folder
    // loads, in that order; the first failure skips the rest.
    CFuzzEditWorld()
    {
        CTarsenSarnic& app = GameApp(m_app);
        app.m_pObjectGame = new COrvGame;
        app.m_pCursor = new COrvCursor;
        COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
        fixtures::FontFiles font = TestFontFiles(12);
        fixtures::PanelFile file;
        m_bOk = fixtures::ParsePanelDescription(FUZZEDIT_PANELS, file) &&
                folder.Add("FUZZEDIT.SNU", fixtures::WritePanelFile(file)) && folder.Add("NORMAL.BAM", font.bam) &&
                folder.Add("NORMAL.BAH", font.bah) && folder.Load();
        UseMemoryClipboard(TRUE);
        AddGameControlRows(s_aFuzzEditRows, 3);
    }
    // The body runs before m_app is destroyed, so the rows are withdrawn while the application
    // still exists.
    ~CFuzzEditWorld() { RemoveGameControlRows(s_aFuzzEditRows); }

    CTestApplication m_app;
    BOOL m_bOk = FALSE;
};

CFuzzEditWorld& World()
{
    // Built on the first call and shared by all inputs, so whatever a run changes in it must be
    // put back at its end.
    static CFuzzEditWorld s_world;
    return s_world;
}

// A length byte and that many bytes (as many as there are).
std::string TakeText(const uint8_t*& p, const uint8_t* pEnd)
{
    // An input that ends early gives empty texts. Because p is advanced by reference, successive
    // calls read successive texts. The length is cut to what remains: with 05 41 42 left, the
    // result is "AB" and p stops at pEnd.
    if (p >= pEnd)
        return std::string();
    size_t n = *p++;
    if (n > (size_t)(pEnd - p))
        n = (size_t)(pEnd - p);
    std::string s((const char*)p, n);
    p += n;
    return s;
}

// Takes the stored text separately because the caret is an index into that, which for the
// multi-line edit comes from GetStoredText. A caret equal to the length is valid, as it stands
// after the last character. With the Shift-JIS bytes 82 A0, carets 0 and 2 are fine, while 1 would
// split the character and aborts.
void CheckEdit(CUIControlEdit& edit, const CString& sStored, BOOL bLimited)
{
    if (bLimited && edit.GetText().GetLength() > edit.m_nMaxLength)
        abort();
    const LONG nCaret = edit.GetCaret();
    if (nCaret > sStored.GetLength() || (nCaret > 0 && g_pSarnic->m_bDoubleByte && SnIsTrailByte(sStored, (int)nCaret)))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CFuzzEditWorld& world = World();
    if (!world.m_bOk || nSize == 0)
        return 0;
    CTarsenSarnic& app = GameApp(world.m_app);
    const uint8_t* p = pData;
    const uint8_t* pEnd = pData + nSize;
    const BOOL bDouble = (*p++ & 1) != 0;
    app.m_bDoubleByte = bDouble;
    // Set together with m_bDoubleByte: the flag and the code page have to describe the same
    // encoding.
    SetActiveCodePage(bDouble ? 932 : 1252);
    const std::string sClipboard = TakeText(p, pEnd);
    // Braced initialisers are evaluated left to right, so the first text in the input is element
    // 0.
    const std::string aComposition[2] = {TakeText(p, pEnd), TakeText(p, pEnd)};
    SetClipboardText(CString(sClipboard));
    {
        // Lives in its own block so that the screen and its controls are gone before the encoding
        // is reset below.
        CFuzzEditScreen screen;
        CUIManager& manager = screen.m_cUIManager;
        manager.Load(&screen, CResRef("FUZZEDIT"), FALSE);
        CUIPanel* pPanel = manager.GetPanel(0);
        auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(1)) : nullptr;
        auto* pLines = pPanel != nullptr ? dynamic_cast<CUIControlEditMultiLineScrolled*>(pPanel->GetControl(2)) : nullptr;
        if (pEdit != nullptr && pLines != nullptr) {
            // Not reset between the two edits, so the two texts keep alternating across both
            // passes.
            int nComposition = 0;
            for (CUIControlEdit* pControl : {pEdit, static_cast<CUIControlEdit*>(pLines)}) {
                manager.SetCapture(pControl, CUIManager::KEYBOARD);
                // Starts again from p for each edit, so both receive the same script.
                for (const uint8_t* pKey = p; pKey < pEnd; ++pKey) {
                    const uint8_t b = *pKey;
                    screen.m_bShift = (b & 0x80) != 0;
                    screen.m_bCtrl = (b & 0x40) != 0;
                    const SHORT nKey = s_aFuzzEditKeys[(b & 0x3F) % (sizeof(s_aFuzzEditKeys) / sizeof(SHORT))];
                    // Only the value 63 delivers a composed text. The key sent along with it is
                    // entry 63 % 30 = 3, VK_SPACE.
                    if ((b & 0x3F) == 0x3F) {
                        // A finished text of the input method, as UTF-8.
                        app.m_imeUI.m_bActive = TRUE;
                        app.m_imeUI.m_strResult = CString(aComposition[nComposition++ % 2]);
                    }
                    manager.OnKeyDown(nKey);
                    // Cleared after each key, so the next ordinary key is not handled with the
                    // input method active.
                    app.m_imeUI.m_bActive = FALSE;
                    // If a key made the edit lose the capture, it is taken back so that the
                    // remaining keys still reach this edit.
                    if (manager.m_pCapture != pControl)
                        manager.SetCapture(pControl, CUIManager::KEYBOARD);
                    // Checked after each key, so an abort points at the key that broke the rule.
                    // Only the single-line edit is held to its maximum length.
                    CheckEdit(*pControl, pControl == pEdit ? pEdit->GetText() : pLines->GetStoredText(),
                              pControl == pEdit);
                }
                manager.ReleaseCapture();
            }
        }
    }
    // The application outlives this input, so the single-byte defaults are restored for the next
    // one.
    app.m_bDoubleByte = FALSE;
    SetActiveCodePage(1252);
    return 0;
}
