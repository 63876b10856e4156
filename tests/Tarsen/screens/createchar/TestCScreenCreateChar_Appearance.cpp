// The creation screen's appearance, name and character-file pop-ups on the sample "GUICG": the
// default portraits' wrap by gender, the custom portraits of a folder with plain names only,
// the colour defaults, swatches and default button, the sound set's samples in turn, the name
// and biography edits, the import preview of sound and damaged files, and the export name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/createchar/CUIControlButtonCharGenColor.h"
#include "Tarsen/ui/CUIControlButtonPortraitPreview.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/CharacterWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/WaveWriter.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CTlkTableOverride.h"
#include "support/CreateCharScreenTest.h"
#include "support/SteppingAnimation.h"

namespace {

namespace fs = std::filesystem;

// All bits set means that the creature has no biography text. As an unsigned number it also lies
// above the first override strref, so a test that only asks for "at least the first override
// strref" would accept it too. That is why the biography test compares with this value separately.
constexpr DWORD APPEARANCETEST_NO_STRREF = 0xFFFFFFFF;

// A figure of four frames whose draws are noted: where, how and within what.
class CPreviewRecordingAnimation : public CSteppingAnimation {
public:
    // The position and clip come in by reference and are copied here, so a call can still be
    // checked after the renderer's own variables are gone.
    struct Call {
        POINT ptPos;
        DWORD dwFlags;
        COLORREF rgbTint;
        RECT rClip;
    };
    // The rectangle and centre are the same for every frame, so a difference between two recorded
    // draws can only come from the screen's own arithmetic.
    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG) override
    {
        rFrame = RECT{0, 0, 20, 40};
        ptCenter = POINT{10, 35};
    }
    // Counts the request and still passes it to the base, which keeps the frame number the preview
    // test reads afterwards.
    WORD SetSequence(WORD nSequence) override
    {
        ++m_nSequencesSet;
        return CSteppingAnimation::SetSequence(nSequence);
    }
    // Touches neither the video object nor the mode, so no surface is needed. The nonzero result
    // stands for a draw that worked.
    int Render(COrvanith*, CVidMode*, int, const RECT&, const POINT& ptPos, const POINT&, DWORD dwFlags,
               COLORREF rgbTint, const RECT& rClip, BOOL, BOOL, LONG, BYTE) override
    {
        m_aCalls.push_back(Call{ptPos, dwFlags, rgbTint, rClip});
        return 1;
    }
    std::vector<Call> m_aCalls;
    int m_nSequencesSet = 0;
};

// Puts a character in creation on a real screen with small rule tables of its own. The helpers
// below read the character and the panels back by id, so a test can call the screen's handlers
// directly and check what they changed.
class CScreenCreateCharAppearanceTest : public CCreateCharScreenTest {
protected:
    void SetUp() override
    {
        // The menu fixture's SetUp is called by name, and the creation steps follow one by one.
        // The tables below are therefore on disk before the game is made and the creation starts.
        CMenuScreenTest::SetUp();
        WriteCreationFiles();
        // Three tables form a chain: the race's row names SRHUMAN, whose single entry is row 0 of
        // SRLIST, and that row names the two colour tables SRCOL6 and SRCOL3. A broken link would
        // leave part 3 of the colours without its rows.
        WriteText("override/SRTABLE.2DA", "2DA V1.0\n*\n SRFILE\nHUMAN SRHUMAN\n");
        WriteText("override/SRHUMAN.2DA", "2DA V1.0\n0\n ENTRY\n0 0\n");
        WriteText("override/SRLIST.2DA", "2DA V1.0\n0\n RACE KEY NAME HELP SUBRACE COLORS1 COLORS2\n"
                                         "0 1 HUMAN 1096 9550 0 SRCOL6 SRCOL3\n");
        // The three rows are the swatches of part 3: swatch 0 gives 12, swatch 2 gives 14, and a
        // swatch from 3 on has no row.
        WriteText("override/SRCOL3.2DA", "2DA V1.0\n0\n VALUE\n0 12\n1 13\n2 14\n");
        WriteText("override/SRCOL6.2DA", "2DA V1.0\n0\n VALUE\n0 60\n");
        // One portrait only is known here. The four numbers differ from the fixed defaults in the
        // same places, so the colour test can tell which source was used.
        WriteText("override/PORTCOLR.2DA", "2DA V1.0\n*\n SKIN HAIR MAJOR MINOR\nKNOWNL 14 2 45 47\n");
        WriteStartAreaAndMakeTheGame();
        CGameSprite::s_nConstructionYield = 0;
        OpenSampleTalkTable();
        // Biographies typed here live in the talk table's override, as in a new game.
        const std::string sFolder = m_app.Folder().Path().string();
        App().m_tlkTable.OpenOverride((sFolder + "/default.toh").c_str(), (sFolder + "/default.tot").c_str());
        // The folders exist but are empty, so each test decides what the lists show by adding its
        // own files.
        for (const char* pszFolder : {"portraits", "sounds", "characters"})
            fs::create_directories(m_app.Folder().Path() / pszFolder);
        StartCreationFromFile();
    }
    // Looks the character up by its current id on each call, so it also finds the one made by a
    // later StartCreation or import. The share is given back before returning, which leaves no
    // hold behind when a test asks for GetDeny on the same creature. Don't keep the reference past
    // DeleteCharacter.
    CGameSprite& Sprite()
    {
        CGameObject* pObject = nullptr;
        EXPECT_EQ(Game().GetObjectArray().GetShare(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
                  CGameObjectArray::SUCCESS);
        Game().GetObjectArray().FreeShare(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, -1);
        return *static_cast<CGameSprite*>(pObject);
    }
    // Panel ids from the bottom pop-up to the top one: {13, 14} means that 14 was opened over 13.
    std::vector<DWORD> Stack()
    {
        std::vector<DWORD> aIds;
        for (CUIPanel* pPanel : m_create.GetPopups())
            aIds.push_back(pPanel->m_nID);
        return aIds;
    }
    // Cancels from the top until nothing is open. The loop ends only because each cancel takes at
    // least one pop-up away.
    void CloseAll()
    {
        while (!m_create.GetPopups().empty())
            m_create.OnPopupCancel();
    }
    CUIPanel* Panel(DWORD nId) { return m_create.m_cUIManager.GetPanel(nId); }
    // The cast gives null when the control is of another class, while the panel itself must exist
    // because it is dereferenced at once. The two helpers below work the same way.
    CUIControlButton* Button(DWORD nPanel, DWORD nId) { return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId)); }
    CUIControlTextDisplay* TextArea(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(nId));
    }
    CUIControlEdit* Edit(DWORD nPanel, DWORD nId) { return dynamic_cast<CUIControlEdit*>(Panel(nPanel)->GetControl(nId)); }
    // Takes a byte offset into the base stats: PORTRAIT holds the small picture's name and
    // PORTRAIT + 8 the large one's, as a resource name fills eight bytes.
    std::string Portrait(DWORD nOffset) { return Text(Sprite().m_baseStats.GetResRef(nOffset).FormatResRef()); }
    // The index in the result is the part number that OnColorPartButton takes, so a choice for
    // part 3 shows up in element 3.
    std::vector<int> Colors()
    {
        std::vector<int> a;
        for (DWORD n = 0; n < 7; ++n)
            a.push_back(Sprite().m_baseStats.U8(CCreatureFileBaseStats::COLORS + n));
        return a;
    }
    // A failed assertion here marks the test as failed but leaves only this helper; the calling
    // test runs on.
    void WriteFile(const fs::path& path, const fixtures::Bytes& aBytes)
    {
        ASSERT_TRUE(fixtures::WriteFile(path.string(), aBytes));
    }
    // 4 x 4 pixels of three bytes make the 48 bytes of the grid; the two numbers have to change
    // together.
    fixtures::Bytes Portrait24()
    {
        fixtures::BmpLayout layout;
        layout.nBitCount = 24;
        layout.grid = {4, 4, 3, std::vector<uint8_t>(48, 90)};
        return fixtures::WriteBmp(layout);
    }
    // Builds the same female human of class 5 each time, so that only the chosen fault differs
    // between two files. The name to look for is the file's own sName; the creature's name strref
    // refers to no text.
    fixtures::CharacterDescription Character(fixtures::CharacterFault fault)
    {
        fixtures::CharacterDescription character;
        character.sName = "Wanderer";
        character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 20}, {"maxHp", 20},
                                      {"gender", 2}, {"race", 1}, {"class", 5}, {"alignment", 0x22}};
        character.fault = fault;
        return character;
    }
};

TEST_F(CScreenCreateCharAppearanceTest, DefaultPortraitsWrapWithinTheGendersTable)
{
    struct Case {
        const char* pszName;
        BYTE nGender;
        int nStart;
        BOOL bNext;
        int nIndex;
        const char* pszPrefix;
    };
    // The male table runs from 0 to 50 and the female one from 0 to 31. Next from 50 gives 0 and
    // previous from 0 gives 31 for a female. Index 40 doesn't exist in the female table, so it
    // counts as 0 first and the step then lands on 1.
    const Case aCases[] = {
        {"next after the last male", 1, 50, TRUE, 0, "2MELF1_"},
        {"previous before the first female", 2, 0, FALSE, 31, "HFW3_"},
        {"an imported gender steps through the male table", 3, 0, FALSE, 50, "HMB2_"},
        {"a male index past the female table starts it again", 2, 40, TRUE, 1, "2FDEF1_"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The cases share one screen. The pop-up of the case before must be gone, so that
        // summoning it again starts at index 0 for the new gender.
        CloseAll();
        Sprite().m_typeAI.m_nGender = c.nGender;
        m_create.SummonPopup(CSCREENCREATECHAR_POPUP_PORTRAIT, Sprite());
        EXPECT_EQ(m_create.m_nPortraitIndex, 0);
        EXPECT_TRUE(Button(11, 0)->m_bEnabled);
        // Set by hand after the summoning, which has just put the index back to 0.
        m_create.m_nPortraitIndex = c.nStart;
        m_create.OnPortraitStep(c.bNext);
        EXPECT_EQ(m_create.m_nPortraitIndex, c.nIndex);
        // One step stores both names, the prefix with S as the small portrait and with L as the
        // large one. The preview control shows the large one.
        EXPECT_EQ(Portrait(CCreatureFileBaseStats::PORTRAIT), std::string(c.pszPrefix) + "S");
        EXPECT_EQ(Portrait(CCreatureFileBaseStats::PORTRAIT + 8), std::string(c.pszPrefix) + "L");
        auto* pPreview = dynamic_cast<CUIControlButtonPortraitPreview*>(Panel(11)->GetControl(1));
        ASSERT_NE(pPreview, nullptr);
        EXPECT_EQ(Text(pPreview->GetPortrait().FormatResRef()), std::string(c.pszPrefix) + "L");
    }
}

TEST_F(CScreenCreateCharAppearanceTest, CustomPortraitsListOnlyPlainPicturesOfTheFolder)
{
    const fs::path portraits = m_app.Folder().Path() / "portraits";
    Sprite().m_typeAI.m_nGender = 1;
    m_create.SummonPopup(CSCREENCREATECHAR_POPUP_PORTRAIT, Sprite());
    m_create.OnCustomPortraitButton();
    ASSERT_EQ(Stack(), (std::vector<DWORD>{11, 18}));
    // An empty folder: nothing to pick, so done stays off.
    EXPECT_TRUE(Items(TextArea(18, 2)).empty());
    EXPECT_TRUE(Items(TextArea(18, 4)).empty());
    EXPECT_FALSE(Button(18, 6)->m_bEnabled);
    m_create.OnPopupCancel();

    // The two good names differ in case on purpose: the extension matches in either case, and the
    // list keeps each name as the folder spells it.
    WriteFile(portraits / "RIVERL.bmp", Portrait24());
    WriteFile(portraits / "rivers.BMP", Portrait24());
    // Nine letters are one more than a resource name holds, so the file can't be referred to and
    // is left out of the list.
    WriteFile(portraits / "NINECHARS.bmp", Portrait24());
    WriteFile(m_app.Folder().Path() / "OUTSIDE.bmp", Portrait24());
    // The link's name would fit and its target is a good picture, so it can be missing from the
    // list only because it is a link.
    fs::create_symlink(m_app.Folder().Path() / "OUTSIDE.bmp", portraits / "LINKED.bmp");
    m_create.OnCustomPortraitButton();
    const std::vector<std::string> aListed = {"RIVERL", "rivers"};
    EXPECT_EQ(Items(TextArea(18, 2)), aListed);
    EXPECT_EQ(Items(TextArea(18, 4)), aListed);
    // Done needs both sizes. The large choice alone leaves it off, and the small one then turns it
    // on.
    m_create.SelectLargePortrait(0);
    EXPECT_FALSE(Button(18, 6)->m_bEnabled);
    m_create.SelectSmallPortrait(1);
    EXPECT_TRUE(Button(18, 6)->m_bEnabled);
    auto* pLarge = dynamic_cast<CUIControlButtonCharGenPortrait*>(Panel(18)->GetControl(0));
    ASSERT_NE(pLarge, nullptr);
    EXPECT_EQ(Text(pLarge->GetPortrait().FormatResRef()), "RIVERL");
    // The entry already chosen changes nothing, not even the display.
    pLarge->SetPortrait(CResRef("OTHER"));
    // OTHER was planted in the display just before. If the repeated choice were carried out,
    // RIVERL would come back.
    m_create.SelectLargePortrait(0);
    EXPECT_EQ(Text(pLarge->GetPortrait().FormatResRef()), "OTHER");
    m_create.OnPopupDone();
    EXPECT_EQ(Stack(), std::vector<DWORD>{});
    // The small portrait was listed as "rivers" but is stored in capitals, as resource names are.
    EXPECT_EQ(Portrait(CCreatureFileBaseStats::PORTRAIT), "RIVERS");
    EXPECT_EQ(Portrait(CCreatureFileBaseStats::PORTRAIT + 8), "RIVERL");
    // The list of portraits lives no longer than the pop-ups; done lets it go.
    EXPECT_EQ(m_create.m_pPortraits, nullptr);
}

TEST_F(CScreenCreateCharAppearanceTest, PortraitDisplaysFallBackForPicturesTheyCannotDraw)
{
    struct Case {
        const char* pszName;
        int nBits;
        DWORD nControl;
        const char* pszDrawn;
    };
    // DEEP16 appears twice because the replacement depends on the control: control 0 shows the
    // large placeholder and control 1 the small one. The 8 and 24 bit pictures are drawn under
    // their own names.
    const Case aCases[] = {
        {"DEEP8", 8, 0, "DEEP8"},     {"DEEP24", 24, 1, "DEEP24"},
        {"DEEP16", 16, 0, "NOPORTLG"}, {"DEEP16", 16, 1, "NOPORTSM"},
    };
    const fs::path pictures = m_app.Folder().Path() / "pictures";
    fs::create_directories(pictures);
    for (const Case& c : aCases) {
        fixtures::BmpLayout layout;
        layout.nBitCount = c.nBits;
        // Bytes per pixel: one palette index for 8 bits, otherwise bits / 8, so 2 for 16 bits and
        // 3 for 24. The grid below is 16 pixels times this number.
        const int nChannels = c.nBits == 8 ? 1 : c.nBits / 8;
        layout.grid = {4, 4, nChannels, std::vector<uint8_t>((size_t)16 * nChannels, 1)};
        // An 8 bit picture holds only indices and needs a palette to have colours.
        if (c.nBits == 8)
            layout.aPalette = fixtures::RampPalette();
        WriteFile(pictures / (std::string(c.pszName) + ".bmp"), fixtures::WriteBmp(layout));
    }
    // The folder joins the resource list after all pictures are written, and the second loop looks
    // them up by name alone.
    ASSERT_TRUE(App().cDimm.AddToDirectoryList((pictures.string() + "/").c_str(), TRUE));
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszName) + " in control " + std::to_string(c.nControl));
        auto* pDisplay = dynamic_cast<CUIControlButtonCharGenPortrait*>(Panel(18)->GetControl(c.nControl));
        ASSERT_NE(pDisplay, nullptr);
        pDisplay->SetPortrait(CResRef(c.pszName));
        EXPECT_EQ(pDisplay->GetDrawnPortrait(FALSE), CResRef(c.pszDrawn));
    }
}

TEST_F(CScreenCreateCharAppearanceTest, SwatchesGiveTheirPartsColours)
{
    // The table is parsed from text in memory, so the lookup is tested without the screen and
    // without the override files.
    C2daTable table3;
    table3.ParseText("2DA V1.0\n0\n VALUE\n0 12\n1 13\n2 14\n", "SRCOL3");
    C2daTable empty;
    struct Case {
        const char* pszName;
        DWORD nSwatch;
        BYTE nPart;
        const C2daTable* pTable;
        LONG nColor;
    };
    // Parts 1 and 2 find their colours even with the empty table, so they don't depend on it. Part
    // 3 uses the swatch number as the row: swatch 2 gives 14, while swatch 3 is past the last row
    // and gives -1, the sign for no colour.
    const Case aCases[] = {
        {"part 1, a light swatch", 30, 1, &empty, 66},   {"part 1, the first dark swatch", 31, 1, &empty, 21},
        {"part 2, the first swatch", 0, 2, &empty, 36},  {"part 2, the last swatch", 33, 2, &empty, 23},
        {"part 3, a row of its table", 2, 3, &table3, 14}, {"part 3, past its table", 3, 3, &table3, -1},
        {"part 6 without a table", 0, 6, &empty, -1},    {"the default button is no swatch", 35, 1, &empty, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CUIControlButtonCharGenColor::GetColor(c.nSwatch, c.nPart, *c.pTable), c.nColor);
    }
}

TEST_F(CScreenCreateCharAppearanceTest, ColoursStartFromThePortraitAndFollowTheChoices)
{
    // The race must be set before the appearance step opens, because the table for part 3 is found
    // through it.
    Sprite().m_typeAI.m_nRace = 1;
    // The step number is set directly, so that NextStep opens the appearance pop-up without the
    // earlier steps being played through.
    m_create.m_nCurrentStep = 6;
    // A portrait "portcolr" does not know gives the fixed defaults.
    Sprite().m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, CResRef("UNKNOWNL"));
    m_create.NextStep();
    ASSERT_EQ(Stack(), std::vector<DWORD>{13});
    // Element 3 is 12, the first row of SRCOL3; the other six are the fixed defaults.
    EXPECT_EQ(Colors(), (std::vector<int>{30, 39, 41, 12, 23, 30, 0}));
    EXPECT_NE(m_create.m_pPreviewArea, nullptr);

    // Part 3's table has three rows: a swatch past them does nothing and the choice stays.
    m_create.OnColorPartButton(3);
    ASSERT_EQ(Stack(), (std::vector<DWORD>{13, 14}));
    // Panel 14 stays open after a swatch without a colour, so the player can pick again. A valid
    // swatch closes it, as the next click shows.
    m_create.OnColorButton(5);
    EXPECT_EQ(Stack(), (std::vector<DWORD>{13, 14}));
    EXPECT_EQ(Colors()[3], 12);
    m_create.OnColorButton(2);
    EXPECT_EQ(Stack(), std::vector<DWORD>{13});
    EXPECT_EQ(Colors()[3], 14);
    // The default button gives part 1 the fixed default for an unknown portrait.
    m_create.OnColorPartButton(1);
    // Swatch 31 moves part 1 away from its default first; otherwise the default button would have
    // nothing visible to change.
    m_create.OnColorButton(31);
    EXPECT_EQ(Colors()[1], 21);
    m_create.OnColorPartButton(1);
    m_create.OnColorButton(CUICONTROLBUTTONCHARGENCOLOR_DEFAULT);
    EXPECT_EQ(Colors()[1], 39);
    m_create.OnPopupCancel();
    EXPECT_EQ(m_create.m_pPreviewArea, nullptr);

    // A known portrait gives its row; an imported character keeps its own colours.
    Sprite().m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, CResRef("KNOWNL"));
    // Cancelling left the step where it was, so the same call opens the appearance pop-up again
    // and sets the colours anew.
    m_create.NextStep();
    // The row of KNOWNL is 14, 2, 45, 47 for skin, hair, major and minor. They land in elements 3,
    // 6, 2 and 1, while 0, 4 and 5 keep the fixed 30, 23 and 30.
    EXPECT_EQ(Colors(), (std::vector<int>{30, 47, 45, 14, 23, 30, 2}));
    m_create.OnPopupCancel();
    // 99 is neither the fixed default 39 nor the 47 of KNOWNL, so any overwriting would show.
    Sprite().m_baseStats.SetU8(CCreatureFileBaseStats::COLORS + 1, 99);
    m_create.m_bImported = 1;
    m_create.NextStep();
    EXPECT_EQ(Colors()[1], 99);
    m_create.OnPopupCancel();
}

TEST_F(CScreenCreateCharAppearanceTest, PreviewFigureStepsEverySecondFrameInsideItsBox)
{
    Sprite().m_typeAI.m_nRace = 1;
    m_create.m_nCurrentStep = 6;
    m_create.NextStep();
    ASSERT_EQ(Stack(), std::vector<DWORD>{13});
    auto* pFigure = new CPreviewRecordingAnimation;
    // The screen owns the figure from here on, and the raw pointer is only for looking at it. It
    // has to replace the animation after NextStep has set up the preview, and it isn't used again
    // once the pop-up is closed.
    m_create.m_pPreviewAnimation.reset(pFigure);
    App().cVideo.m_pCurrentMode = App().cVideo.GetVidMode(0);
    // The control is 140 x 200 with its centre at (170, 200). The figure therefore stands at (170,
    // 220), and the box reaches from 170 - 64 = 106 to 234 and from 200 - 80 = 120 to 280, wholly
    // inside the control.
    const RECT rControl{100, 100, 240, 300};
    for (int nFrame = 0; nFrame < 8; ++nFrame)
        EXPECT_TRUE(m_create.RenderPreview(rControl, rControl, FALSE));
    ASSERT_EQ(pFigure->m_aCalls.size(), 8u);
    // The figure stands 20 pixels below the centre; its box of 128 x 160 is cut by the control.
    for (const CPreviewRecordingAnimation::Call& call : pFigure->m_aCalls) {
        EXPECT_EQ(call.ptPos.x, 170);
        EXPECT_EQ(call.ptPos.y, 220);
        EXPECT_EQ(call.dwFlags, 0x20000u);
        EXPECT_EQ(call.rgbTint, 0xFFFFFFu);
        EXPECT_EQ(call.rClip.left, 106);
        EXPECT_EQ(call.rClip.top, 120);
        EXPECT_EQ(call.rClip.right, 234);
        EXPECT_EQ(call.rClip.bottom, 280);
    }
    // Eight draws make four steps. The first three go from frame 0 to 3, the restart puts it back
    // to 0, and the fourth step leaves it at 1.
    EXPECT_EQ(pFigure->m_nIncrements, 4);
    // Three steps reach the last of its four frames: the idle sequence starts again.
    EXPECT_EQ(pFigure->m_nSequencesSet, 1);
    EXPECT_EQ(pFigure->m_nFrame, 1);
    // While the update thread holds the creature the frame draws nothing and waits for nobody.
    CGameObject* pObject = nullptr;
    // The test runs on one thread, so a renderer that waited for the creature would never come
    // back from the call below.
    ASSERT_EQ(Game().GetObjectArray().GetDeny(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1),
              CGameObjectArray::SUCCESS);
    EXPECT_FALSE(m_create.RenderPreview(rControl, rControl, FALSE));
    Game().GetObjectArray().FreeDeny(m_create.GetSpriteId(), CGameObjectArray::THREAD_ASYNCH, -1);
    EXPECT_EQ(pFigure->m_aCalls.size(), 8u);
    // The mode was set only for the draws above and is taken away again before the pop-up closes.
    App().cVideo.m_pCurrentMode = nullptr;
    m_create.OnPopupDone();
    EXPECT_EQ(m_create.m_pPreviewArea, nullptr);
    EXPECT_EQ(Stack(), std::vector<DWORD>{19});
}

TEST_F(CScreenCreateCharAppearanceTest, SoundSetSamplesPlayInTurn)
{
    const fs::path sounds = m_app.Folder().Path() / "sounds";
    fixtures::WaveSine sine;
    // The names are a common prefix and a two-digit number. The gap between 04 and 34 makes the
    // search skip missing numbers.
    for (const char* pszSample : {"SAILR03", "SAILR04", "SAILR34"}) {
        fs::create_directories(sounds / "SAILOR");
        WriteFile(sounds / "SAILOR" / (std::string(pszSample) + ".wav"), fixtures::WriteRiffWave(sine));
    }
    fs::create_directories(sounds / "EMPTY");
    fs::create_directories(sounds / "SHORT");
    // The name is too short to hold a prefix and two digits, so the set has a file but nothing
    // that can be played.
    WriteFile(sounds / "SHORT" / "A.wav", fixtures::WriteRiffWave(sine));
    CDimm& dimm = App().cDimm;
    // Taken before any set is played, as the starting point for the count at the end.
    const int nFolders = dimm.GetDirectoryCount();

    m_create.SummonPopup(CSCREENCREATECHAR_POPUP_SOUNDS, Sprite());
    EXPECT_EQ(Items(TextArea(19, 45)), (std::vector<std::string>{"EMPTY", "SAILOR", "SHORT"}));
    // The first set, EMPTY, is chosen on opening, and done is on even though that set has no
    // samples.
    EXPECT_EQ(m_create.GetCustomSoundSetIndex(), 0);
    EXPECT_TRUE(Button(19, 47)->m_bEnabled);

    struct Step {
        const char* pszName;
        int nSelect; // -2: keep the set
        const char* pszPlayed;
        int nNext;
    };
    // The order of the steps matters, because each one goes on from the number the one before
    // left. After 34 the next number is 35; nothing is found from there up, so the search goes
    // round to 03. Choosing another set puts the number back to 3.
    const Step aSteps[] = {
        {"a set without samples plays nothing and keeps the number", -2, "", 3},
        {"the chosen set begins at 03", 1, "SAILR03", 4},
        {"then 04", -2, "SAILR04", 5},
        {"then past the missing numbers to 34", -2, "SAILR34", 35},
        {"and round to 03", -2, "SAILR03", 4},
        {"a one-letter sample names no prefix", 2, "", 3},
        {"another set starts at 03 again", 1, "SAILR03", 4},
    };
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        if (s.nSelect != -2)
            m_create.SelectSoundSet(s.nSelect);
        // Read after the set is chosen and before it plays, so an empty pszPlayed can be checked
        // as "the last sample is unchanged".
        const CResRef last = m_create.GetLastSoundSample();
        m_create.PlaySoundSetSample();
        EXPECT_EQ(m_create.GetLastSoundSample(), s.pszPlayed[0] != '\0' ? CResRef(s.pszPlayed) : last);
        EXPECT_EQ(m_create.GetSoundSample(), s.nNext);
    }
    // Every set joined the list once, however often it was played.
    EXPECT_EQ(dimm.GetDirectoryCount(), nFolders + 3);
}

TEST_F(CScreenCreateCharAppearanceTest, NameDoneFollowsTheTrimmedText)
{
    Sprite().m_sName = "Aria";
    m_create.m_nCurrentStep = 7;
    m_create.NextStep();
    ASSERT_EQ(Stack(), std::vector<DWORD>{5});
    EXPECT_EQ(Text(Edit(5, 2)->GetText()), "Aria");
    struct Case {
        const char* pszText;
        bool bDone;
    };
    // Three blanks trim to nothing and leave done off. In the second text the outer blanks fall
    // away and each angle bracket becomes an underscore, which gives the "_Bo_" checked after
    // done.
    for (const Case& c : {Case{"   ", false}, Case{" <Bo> ", true}}) {
        SCOPED_TRACE(c.pszText);
        Edit(5, 2)->SetText(c.pszText);
        Edit(5, 2)->OnEditReturn(c.pszText);
        EXPECT_EQ(Button(5, 0)->m_bEnabled == TRUE, c.bDone);
    }
    m_create.OnPopupDone();
    EXPECT_EQ(Stack(), std::vector<DWORD>{});
    EXPECT_EQ(Text(Sprite().m_sName), "_Bo_");
    m_create.m_nCurrentStep = 7;
    m_create.NextStep();
    // The edit opens with the stored name, not with what was typed.
    EXPECT_EQ(Text(Edit(5, 2)->GetText()), "_Bo_");
}

TEST_F(CScreenCreateCharAppearanceTest, BiographyRevertShowsTheClassDefaultAfterEdits)
{
    CGameSprite& sprite = Sprite();
    sprite.m_typeAI.m_nClass = 5;
    // Gives the character a level in the same class, so that the class default can be found for
    // the revert.
    sprite.m_derivedStats.SetClassLevel(5, 1);
    // The biography button opens once the appearance step is done.
    m_create.m_nCurrentStep = 8;
    ASSERT_EQ(sprite.m_nBiographyStrref, APPEARANCETEST_NO_STRREF);
    m_create.OnBiographyButton();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    // The first opening gives the character an empty text of its own.
    EXPECT_GE(sprite.m_nBiographyStrref, CTLKTABLEOVERRIDE_FIRST_STRREF);
    // Needed beside the check above, because the "no text" value is larger than the first override
    // strref and would pass it.
    EXPECT_NE(sprite.m_nBiographyStrref, APPEARANCETEST_NO_STRREF);
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(Panel(51)->GetControl(4));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(Text(pEdit->GetText()), "");
    // The percent signs would be lost or replaced if the text were ever used as a format string;
    // they must come back unchanged.
    pEdit->SetText("Typed over %s and %n.");
    m_create.OnBiographyRevert(51);
    // Revert points the creature at the talk table's own text for the class and shows it, dropping
    // what was typed.
    EXPECT_EQ(sprite.m_nBiographyStrref, 19423u);
    EXPECT_EQ(pEdit->GetText(), FetchString(19423));
    m_create.OnBiographyClear(51);
    EXPECT_EQ(Text(pEdit->GetText()), "");
    pEdit->SetText("Typed over %s and %n.");
    m_create.OnPopupDone();
    // Opening again reads the text that done has stored, so the edit has to show it letter for
    // letter.
    m_create.OnBiographyButton();
    EXPECT_EQ(Text(pEdit->GetText()), "Typed over %s and %n.");
}

TEST_F(CScreenCreateCharAppearanceTest, BiographyTakesNoMoreThanACharacterFileKeeps)
{
    CGameSprite& sprite = Sprite();
    sprite.m_typeAI.m_nClass = 5;
    sprite.m_derivedStats.SetClassLevel(5, 1);
    m_create.m_nCurrentStep = 8;
    // A stored text longer than a file keeps (an earlier session's override) opens cut.
    sprite.m_nBiographyStrref =
        App().m_tlkTable.AddOverrideString(CString(std::string(CORVGAME_BIOGRAPHY_MAX + 10, 'b').c_str()));
    // The text in the table is ten characters too long, while the edit fills up to exactly its
    // limit.
    m_create.OnBiographyButton();
    ASSERT_EQ(Stack(), std::vector<DWORD>{51});
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(Panel(51)->GetControl(4));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->m_nTextLimit, CORVGAME_BIOGRAPHY_MAX);
    EXPECT_EQ(pEdit->GetText().GetLength(), CORVGAME_BIOGRAPHY_MAX);
    // A full edit takes no more keys.
    m_create.m_cUIManager.OnKeyDown('X');
    EXPECT_EQ(pEdit->GetText().GetLength(), CORVGAME_BIOGRAPHY_MAX);
    m_create.OnPopupDone();
    // Done writes the cut text back, so the table no longer holds the longer one.
    EXPECT_EQ(FetchString(sprite.m_nBiographyStrref).GetLength(), CORVGAME_BIOGRAPHY_MAX);
}

TEST_F(CScreenCreateCharAppearanceTest, ImportPreviewPrintsTheSummaryOfWholeFilesOnly)
{
    struct Case {
        const char* pszName;
        fixtures::CharacterFault fault;
        bool bSummary;
    };
    // The full name field has 32 letters and no terminator. It still counts as a whole file, and
    // the reader must stop at the field's end by itself. The other faults give no summary at all,
    // only the failure text.
    const Case aCases[] = {
        {"a whole file", fixtures::CharacterFault::None, true},
        {"a full name field", fixtures::CharacterFault::NameUnterminated, true},
        {"bad-signature", fixtures::CharacterFault::BadSignature, false},
        {"header-only", fixtures::CharacterFault::HeaderOnly, false},
        {"size-mismatch", fixtures::CharacterFault::SizePastEnd, false},
        {"offset-past-end", fixtures::CharacterFault::OffsetPastEnd, false},
        {"offset-not-548", fixtures::CharacterFault::OffsetNot548, false},
        {"length-overflow", fixtures::CharacterFault::LengthOverflow, false},
    };
    CUIControlTextDisplay* pText = TextArea(20, 4);
    const std::vector<std::string> aFailed = {Text(FetchString(39695))};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const fixtures::Bytes aFile = fixtures::WriteCharacter(Character(c.fault));
        // The display is shared by all cases, so lines left from the case before would spoil the
        // comparison.
        pText->RemoveAll();
        // The file's bytes are passed from memory, so the parser meets each fault directly without
        // the list or the folder.
        EXPECT_EQ(m_create.PrintImportSummary(aFile.data(), (DWORD)aFile.size(), pText) == TRUE, c.bSummary);
        const std::vector<std::string> aItems = Items(pText);
        if (!c.bSummary) {
            EXPECT_EQ(aItems, aFailed);
            continue;
        }
        ASSERT_GE(aItems.size(), 2u);
        EXPECT_EQ(aItems[0], Text(FetchString(1047)));
        // A long name wraps; its lines come back joined by a blank.
        std::string sName = aItems[1];
        // With the blanks gone, a name that was wrapped over several lines can be compared as one
        // word of 32 letters.
        sName.erase(std::remove(sName.begin(), sName.end(), ' '), sName.end());
        EXPECT_EQ(sName, c.fault == fixtures::CharacterFault::None ? "Wanderer" : std::string(32, 'N'));
        EXPECT_NE(std::find(aItems.begin(), aItems.end(), Text(FetchString(17088))), aItems.end());
    }

    // Through the list: a click on the file reads it from the characters folder, and the
    // same click again reprints nothing.
    WriteFile(m_app.Folder().Path() / "characters" / "WANDER.chr",
              fixtures::WriteCharacter(Character(fixtures::CharacterFault::None)));
    m_create.OnImportButton();
    ASSERT_EQ(Stack(), std::vector<DWORD>{20});
    EXPECT_EQ(Items(TextArea(20, 2)), std::vector<std::string>{"WANDER"});
    EXPECT_FALSE(Button(20, 0)->m_bEnabled);
    m_create.SelectImportCharacter(0);
    EXPECT_TRUE(Button(20, 0)->m_bEnabled);
    ASSERT_GE(Items(pText).size(), 2u);
    EXPECT_EQ(Items(pText)[1], "Wanderer");
    // Emptied by hand, so that a second printing for the same choice would be visible.
    pText->RemoveAll();
    m_create.SelectImportCharacter(0);
    EXPECT_TRUE(Items(pText).empty());
    // A name the folder does not hold prints the failure.
    m_create.ShowImportPreview("MISSING", pText);
    EXPECT_EQ(Items(pText), aFailed);
}

TEST_F(CScreenCreateCharAppearanceTest, SessionImportBitsChooseTheStepTheCreationGoesOnAt)
{
    // The helper's assertions would end only the helper; this wrapper ends the test as well when
    // no session could be made.
    ASSERT_NO_FATAL_FAILURE(HostNullSession());
    CNetwork& network = App().cNetwork;
    WriteFile(m_app.Folder().Path() / "characters" / "WANDER.chr",
              fixtures::WriteCharacter(Character(fixtures::CharacterFault::None)));
    struct Case {
        const char* pszName;
        BYTE nBits;
        int nStep;
        bool bStaff; // the starting equipment replaced what the file carried
    };
    // With bit 1 alone the creation goes on at step 5; adding 2 for the experience moves it to
    // step 6. Only the case with 3 swaps the equipment for the starting set, as 7 keeps what the
    // file carried.
    const Case aCases[] = {
        {"everything", 7, 6, false},
        {"the statistics only: the skills are chosen again", 1, 5, false},
        {"statistics and experience: new equipment", 3, 6, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The bits must be in the settings before the import, which reads them while it loads the
        // file.
        ASSERT_TRUE(Game().m_cMultiplayerSettings.SetImportingBitField(c.nBits));
        m_create.StartCreation(0, CSCREENCREATECHAR_MODE_PARTY);
        m_create.m_nCurrentStep = 0;
        // The import reads the bits only in a session over a real provider: the local
        // session stands in for one while the file is read.
        network.m_nServiceProvider = 1;
        const LONG nImported = m_create.ImportCharacter("WANDER");
        // Put back before the assertions, since a failing ASSERT leaves the test at once and would
        // skip it.
        network.m_nServiceProvider = 0;
        ASSERT_NE(nImported, CGameObjectArray::INVALID_INDEX);
        EXPECT_EQ(m_create.m_nCurrentStep, c.nStep);
        EXPECT_EQ(m_create.m_nLowestStep, c.nStep);
        EXPECT_EQ(m_create.m_bImported, 1);
        CItem* pWeapon = Sprite().m_equipment.m_items[43];
        // An empty slot and a different item both count as "not replaced"; the null check comes
        // first because the slot may hold nothing.
        EXPECT_EQ(pWeapon != nullptr && pWeapon->GetResRef() == CResRef("00STAF01"), c.bStaff);
        // Removes the imported character, so that the next case starts a fresh one in the same
        // place.
        m_create.DeleteCharacter();
    }
    network.CloseSession(TRUE);
}

TEST_F(CScreenCreateCharAppearanceTest, ExportNameTakesEightCharactersAndLeavesTheList)
{
    for (const char* pszFile : {"AMBER", "BASALT"})
        WriteFile(m_app.Folder().Path() / "characters" / (std::string(pszFile) + ".chr"),
                  fixtures::WriteCharacter(Character(fixtures::CharacterFault::None)));
    // A link in the folder is not followed out of it.
    WriteFile(m_app.Folder().Path() / "OUTSIDE.chr", fixtures::WriteCharacter(Character(fixtures::CharacterFault::None)));
    fs::create_symlink(m_app.Folder().Path() / "OUTSIDE.chr", m_app.Folder().Path() / "characters" / "LINKED.chr");
    m_create.SummonPopup(CSCREENCREATECHAR_POPUP_EXPORT, Sprite());
    EXPECT_EQ(Items(TextArea(21, 2)), (std::vector<std::string>{"AMBER", "BASALT"}));
    CUIControlEdit* pEdit = Edit(21, 7);
    ASSERT_NE(pEdit, nullptr);
    // Eight is the length of a resource name, which the exported file has to fit.
    EXPECT_LE(pEdit->m_nMaxLength, 8);
    EXPECT_FALSE(Button(21, 0)->m_bEnabled);
    // Choosing from the list copies the name into the edit, and that alone is enough to turn done
    // on.
    m_create.SelectExportCharacter(1);
    EXPECT_EQ(Text(pEdit->GetText()), "BASALT");
    EXPECT_TRUE(Button(21, 0)->m_bEnabled);
    // Typing takes the choice from the list; a name of spaces keeps done off.
    pEdit->SetText("   ");
    pEdit->OnEditReturn("   ");
    // -1 means that no entry is chosen. If the old index stayed, the list would still point at
    // BASALT while the edit says something else.
    EXPECT_EQ(m_create.m_nCharacterIndex, -1);
    EXPECT_FALSE(Button(21, 0)->m_bEnabled);
    // A full name tells the player why no more letters come.
    pEdit->SetText("ABCDEFGH");
    pEdit->OnEditReturn("ABCDEFGH");
    // The message is the only line in the text area, and reaching the limit doesn't stop the
    // player from finishing.
    EXPECT_EQ(Items(TextArea(21, 4)), std::vector<std::string>{Text(FetchString(44600))});
    EXPECT_TRUE(Button(21, 0)->m_bEnabled);
}

TEST_F(CScreenCreateCharAppearanceTest, FileNamesLoseWhatAFileNameCannotHold)
{
    struct Case {
        const char* pszName;
        const char* pszTyped;
        const char* pszFile;
    };
    // Each forbidden character becomes one underscore, so the length stays the same: "a.b/c\d"
    // turns into "a_b_c_d". A device name such as "con" is reserved by Windows whatever its
    // extension, so it gets an underscore added. Blanks around the name are cut, not replaced.
    const Case aCases[] = {
        {"points and separators", "a.b/c\\d", "a_b_c_d"},
        {"a control character", "ab\tc", "ab_c"},
        {"a device name", "con", "con_"},
        {"blanks around", "  Bo  ", "Bo"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Text(CScreenCreateChar::MakeFileName(c.pszTyped, FALSE)), c.pszFile);
    }
}

} // namespace
