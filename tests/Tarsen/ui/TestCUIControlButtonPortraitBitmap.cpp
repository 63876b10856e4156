// Portrait pictures by name: "NONE" draws nothing, a picture the control cannot draw (missing, or neither 8
// nor 24 bits deep) gives way to the default of its place.
#include <gtest/gtest.h>

#include "Tarsen/ui/CUIControlButtonPortraitBitmap.h"
#include "support/UIFixture.h"

namespace {

// Makes a 4 by 4 picture of the given depth. At 24 bits the grid has 3 bytes a pixel, 48 in all;
// otherwise it has one, 16 in all, with a palette of 256 greys. The 16-bit picture thus differs
// from the 8-bit one only in nBitCount.
fixtures::Bytes Portrait(int nBits)
{
    fixtures::BmpLayout layout;
    layout.nBitCount = nBits;
    layout.grid = {4, 4, nBits == 24 ? 3 : 1, std::vector<uint8_t>(nBits == 24 ? 48 : 16, 1)};
    if (nBits != 24)
        layout.aPalette.assign(256, 0x808080);
    return fixtures::WriteBmp(layout);
}

class CUIControlButtonPortraitBitmapTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        Write("PORT8.BMP", Portrait(8));
        Write("PORT16.BMP", Portrait(16));
        Write("PORT24.BMP", Portrait(24));
        // The defaults are themselves 8 and 24 bits deep, so both can be drawn.
        Write("NOPORTSM.BMP", Portrait(8));
        Write("NOPORTLG.BMP", Portrait(24));
        // The record screen's pictures: panel 2 control 2, and the small one of panel 19.
        Write("GUIREC.SNU", PanelFileBytes("panel 2 0 0 200 200\nbutton 2 10 10 60 90 - 0 0 0 0\n"
                                           "panel 19 0 0 200 200\nbutton 1 10 10 40 40 - 0 0 0 0\n"));
        LoadKey();
        // No test rows are set up here, so the control class comes from the program's own rows for
        // GUIREC. The file name and the panel and control ids must therefore stay as they are.
        m_manager.Load(nullptr, CResRef("GUIREC"), FALSE);
        ASSERT_TRUE(m_manager.m_bLoaded);
    }
    // Gives null if the control is of another class; the test asserts on that before using it.
    CUIControlButtonPortraitBitmap* Get(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButtonPortraitBitmap*>(m_manager.GetPanel(nPanel)->GetControl(nId));
    }
    CUIManager m_manager;
};

} // namespace

TEST_F(CUIControlButtonPortraitBitmapTest, DrawsItsPictureOrTheDefaultOfItsPlace)
{
    struct Case {
        const char* pszName;
        DWORD nPanel, nControl;
        const char* pszPortrait;
        const char* pszShown; // "" nothing
    };
    // The same PORT16 is tried in both places, so the differing defaults can only come from the
    // panel and control. An empty name counts as no picture, not as a missing one, and gets no
    // default.
    const Case aCases[] = {
        {"8 bits", 2, 2, "PORT8", "PORT8"},
        {"24 bits", 2, 2, "PORT24", "PORT24"},
        {"16 bits gives the default", 2, 2, "PORT16", "NOPORTLG"},
        {"missing gives the default", 2, 2, "GONE", "NOPORTLG"},
        {"the small place's default", 19, 1, "PORT16", "NOPORTSM"},
        {"none", 2, 2, "NONE", ""},
        {"none in any case", 19, 1, "none", ""},
        {"no name", 2, 2, "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUIControlButtonPortraitBitmap* pPicture = Get(c.nPanel, c.nControl);
        ASSERT_NE(pPicture, nullptr);
        // With no mouse buttons in its mask, the picture takes no presses.
        EXPECT_EQ(pPicture->m_nMouseButtons, 0);
        pPicture->SetPortrait(CResRef(c.pszPortrait));
        EXPECT_TRUE(pPicture->ChoosePicture() == CResRef(c.pszShown)) << pPicture->ChoosePicture().FormatResRef();
        if (*c.pszShown == '\0') {
            // The clip covers the whole screen, so an empty clip cannot be the reason why Render
            // returns FALSE.
            pPicture->m_rClip = RECT{0, 0, 800, 600};
            EXPECT_FALSE(pPicture->Render(TRUE));
        }
    }
}
