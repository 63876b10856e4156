// The inventory's paperdoll drawn from the sample data set: Aria (a character figure in the
// sample's colour ranges) with her sword in her hand and her shield moved onto her arm, in the
// rectangle about the paperdoll control's centre, at 16 and 32 bits and in OpenGL. Each
// drawing is described (its size, its colours, the hash of its pixels and a map of its blocks)
// and compared with a reference file that the test writes itself under VKR2_WRITE_REFERENCES=1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "platform/DirectDraw.h"
#include "support/SampleVideo.h"
#include "support/TestPaths.h"
#include "support/Video3dFixture.h"

namespace {

constexpr int PAPERDOLL_TEST_WIDTH = 128;
constexpr int PAPERDOLL_TEST_HEIGHT = 160;
constexpr int PAPERDOLL_TEST_BLOCK = 4;

// Pixel (x, y) of the drawn page as 0xRRGGBB.
using CPixelReader = std::function<uint32_t(int, int)>;

// The rectangle's size, its colours in the order the rows meet them (a letter each), the hash
// of its pixels and a map of one character a block: the letter of a block of one colour, + for
// a block that mixes them.
std::string DescribePaperdoll(const CPixelReader& read, const RECT& rDoll)
{
    std::vector<uint32_t> aColours;
    auto mark = [&aColours](uint32_t rgb) {
        for (size_t i = 0; i < aColours.size(); ++i)
            if (aColours[i] == rgb)
                return (char)('a' + i);
        aColours.push_back(rgb);
        return (char)('a' + aColours.size() - 1);
    };
    uint32_t nHash = 2166136261u;
    std::vector<std::string> aMap;
    const int nWidth = rDoll.right - rDoll.left, nHeight = rDoll.bottom - rDoll.top;
    std::vector<std::string> aRows((size_t)nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const uint32_t rgb = read(rDoll.left + x, rDoll.top + y);
            for (int nShift : {16, 8, 0}) {
                nHash ^= (rgb >> nShift) & 0xFF;
                nHash *= 16777619u;
            }
            aRows[(size_t)y] += mark(rgb);
        }
    std::ostringstream out;
    out << "size " << nWidth << " " << nHeight << "\nblock " << PAPERDOLL_TEST_BLOCK << "\n";
    for (size_t i = 0; i < aColours.size(); ++i) {
        char szColour[7];
        std::snprintf(szColour, sizeof(szColour), "%06x", (unsigned)aColours[i]);
        out << "colour " << (char)('a' + i) << " " << szColour << "\n";
    }
    char szHash[9];
    std::snprintf(szHash, sizeof(szHash), "%08x", (unsigned)nHash);
    out << "pixels fnv1a32 " << szHash << "\nmap\n";
    for (int nTop = 0; nTop < nHeight; nTop += PAPERDOLL_TEST_BLOCK) {
        std::string sLine;
        for (int nLeft = 0; nLeft < nWidth; nLeft += PAPERDOLL_TEST_BLOCK) {
            char cOnly = 0;
            bool bMixed = false;
            for (int y = nTop; y < std::min(nTop + PAPERDOLL_TEST_BLOCK, nHeight); ++y)
                for (int x = nLeft; x < std::min(nLeft + PAPERDOLL_TEST_BLOCK, nWidth); ++x) {
                    const char c = aRows[(size_t)y][(size_t)x];
                    bMixed = bMixed || (cOnly != 0 && c != cOnly);
                    cOnly = cOnly == 0 ? c : cOnly;
                }
            sLine += bMixed ? '+' : cOnly;
        }
        out << sLine << "\n";
    }
    return out.str();
}

// The description against tests/Tarsen/screens/reference/<sName>.txt, whose comment lines
// ("#") do not count; written instead under VKR2_WRITE_REFERENCES=1.
void ExpectPaperdollMatches(const std::string& sDescription, const std::string& sName)
{
    const std::string sPath = VKR2_SOURCE_DIR + "/tests/Tarsen/screens/reference/" + sName + ".txt";
    const char* pszWrite = std::getenv("VKR2_WRITE_REFERENCES");
    if (pszWrite != nullptr && std::string(pszWrite) == "1") {
        std::ofstream(sPath, std::ios::binary)
            << "# The inventory's paperdoll of the sample data set (tools/sample): Aria, animation 6110,\n"
               "# with her sword (S1) and shield (D1), in the 128 x 160 rectangle about the paperdoll\n"
               "# control's centre over black: its size, its colours in the order the rows meet them\n"
               "# (black, the sword, the body, the shield), the hash of its pixels and a map of its\n"
               "# 4 x 4 blocks (a colour's letter, + where a block mixes them). Written by\n"
               "# tests/Tarsen/screens/inventory/TestCScreenInventory_Paperdoll.cpp with VKR2_WRITE_REFERENCES=1.\n"
            << sDescription;
        GTEST_SKIP() << "wrote " << sPath;
    }
    std::string sText;
    ASSERT_TRUE(fixtures::ReadTextFile(sPath, sText)) << sPath;
    std::istringstream reference(sText);
    std::string sWanted, sLine;
    while (std::getline(reference, sLine))
        if (sLine.empty() || sLine[0] != '#')
            sWanted += sLine + "\n";
    EXPECT_EQ(sDescription, sWanted) << sName;
}

// Aria of the sample as the only party member, her shield moved from the backpack onto her
// arm and her sword the weapon in use; the inventory screen over the sample's GUIINV with her
// paperdoll built. FALSE when a step fails.
class CSamplePaperdoll {
public:
    BOOL Prepare(CTarsenSarnic& app)
    {
        COrvGame* pGame = app.GetObjectGame();
        if (pGame == nullptr)
            return FALSE;
        const LONG nId = pGame->ImportCharacter("ARIA", 0);
        if (nId == -1)
            return FALSE;
        pGame->m_aCharacterIds[0] = nId;
        CGameObject* pObject = nullptr;
        if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
            CGameObjectArray::SUCCESS)
            return FALSE;
        auto* pSprite = dynamic_cast<CGameSprite*>(pObject);
        BOOL bDressed = pSprite != nullptr && pSprite->m_equipment.m_items[43] != nullptr &&
                        pSprite->m_equipment.m_items[18] != nullptr;
        if (bDressed) {
            pSprite->UnequipAll(TRUE);
            std::swap(pSprite->m_equipment.m_items[44], pSprite->m_equipment.m_items[18]);
            pSprite->m_equipment.m_selectedWeapon = 43;
            pSprite->m_equipment.m_selectedWeaponAbility = 0;
            pSprite->EquipAll(TRUE);
            bDressed = dynamic_cast<CGameAnimationType5000A*>(pSprite->m_animation.get()) != nullptr;
        }
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bDressed)
            return FALSE;
        m_screen.OnGameInit();
        m_screen.m_nSelectedCharacter = 0;
        m_screen.m_bCanHandle = TRUE;
        m_screen.RebuildPaperdoll();
        CUIPanel* pMain = m_screen.GetMainPanel();
        m_pControl = pMain != nullptr ? pMain->GetControl(CSCREENINVENTORY_PAPERDOLL) : nullptr;
        return m_pControl != nullptr && m_screen.GetPaperdoll() != nullptr;
    }
    // The paperdoll's rectangle on the screen, drawn; FALSE when the drawing failed.
    BOOL Draw(RECT& rDoll)
    {
        RECT rControl;
        m_pControl->GetScreenRect(rControl);
        const LONG x = (rControl.left + rControl.right) / 2, y = (rControl.top + rControl.bottom) / 2;
        rDoll = RECT{x - PAPERDOLL_TEST_WIDTH / 2, y - PAPERDOLL_TEST_HEIGHT / 2, x + PAPERDOLL_TEST_WIDTH / 2,
                     y + PAPERDOLL_TEST_HEIGHT / 2};
        return m_screen.RenderPaperdoll(*m_pControl, rDoll);
    }
    ~CSamplePaperdoll() { m_screen.FreePaperdoll(); }

private:
    CScreenInventory m_screen;
    CUIControlBase* m_pControl = nullptr;
};

// The back surface as 0xRRGGBB, whatever its depth.
uint32_t ReadBack(CVideoFixture& video, int x, int y)
{
    DDPIXELFORMAT format{};
    video.Back()->GetPixelFormat(&format);
    auto channel = [](DWORD v, DWORD dwMask) -> uint32_t {
        int nShift = 0;
        while (dwMask != 0 && !((dwMask >> nShift) & 1))
            ++nShift;
        const DWORD nMax = dwMask >> nShift;
        return nMax == 0 ? 0 : (uint32_t)((((v & dwMask) >> nShift) * 255 + nMax / 2) / nMax);
    };
    const DWORD v = video.Pixel(CVIDORV_SURFACE_BACK, x, y);
    return (channel(v, format.dwRBitMask) << 16) | (channel(v, format.dwGBitMask) << 8) |
           channel(v, format.dwBBitMask);
}

} // namespace

TEST(CScreenInventoryPaperdoll, TheSampleMemberWithSwordAndShieldMatchesTheReference)
{
    for (WORD nBpp : {16, 32}) {
        SCOPED_TRACE(testing::Message() << nBpp << " bits");
        CVideoFixture video(&MakeSampleAndInit, nBpp);
        ASSERT_TRUE(video.Ok());
        CSamplePaperdoll doll;
        ASSERT_TRUE(doll.Prepare(GameApp(video))) << "the sample's Aria with her sword and shield";
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = 0;
        ASSERT_EQ(video.Back()->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        RECT rDoll;
        ASSERT_TRUE(doll.Draw(rDoll));
        const std::string sDescription =
            DescribePaperdoll([&video](int x, int y) { return ReadBack(video, x, y); }, rDoll);
        // Black, the body and both layers are in it.
        EXPECT_NE(sDescription.find("colour d"), std::string::npos) << sDescription;
        ExpectPaperdollMatches(sDescription, "CScreenInventory_Paperdoll_" + std::to_string(nBpp));
    }
}

namespace {

// The sample's application in the OpenGL mode: the set made and the application started on it
// before the mode starts.
class CScreenInventoryPaperdoll3dTest : public CVideo3dFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeSampleDataIn(m_app.Folder().Path()));
        GameApp(m_app).Init(nullptr);
        CVideo3dFixture::SetUp();
    }
};

} // namespace

TEST_F(CScreenInventoryPaperdoll3dTest, TheSampleMemberWithSwordAndShieldMatchesTheReferenceInOpenGL)
{
    CSamplePaperdoll doll;
    ASSERT_TRUE(doll.Prepare(GameApp(m_app))) << "the sample's Aria with her sword and shield";
    Clear(0, 0, 0);
    RECT rDoll;
    ASSERT_TRUE(doll.Draw(rDoll));
    const std::string sDescription = DescribePaperdoll(
        [](int x, int y) {
            const CPixel p = Read(x, y);
            return ((uint32_t)p.r << 16) | ((uint32_t)p.g << 8) | p.b;
        },
        rDoll);
    EXPECT_NE(sDescription.find("colour d"), std::string::npos) << sDescription;
    ExpectPaperdollMatches(sDescription, "CScreenInventory_Paperdoll_GL");
}
