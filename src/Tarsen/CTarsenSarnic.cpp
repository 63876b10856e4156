// The game's application object. Settings are read at the moment of use from the file
// GetIniFileName names; values out of range take the defaults.
#include "Tarsen/CTarsenSarnic.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Tarsen/screens/CLoadingScreen.h"
#include "Tarsen/screens/CSwitchCDStatus.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/res/CRes.h"
#include "Tarsen/res/CResArea.h"
#include "sarnic/res/CResBinary.h"
#include "Tarsen/res/CResCharacter.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/res/CResDialog.h"
#include "Tarsen/res/CResEffect.h"
#include "Tarsen/res/CResGame.h"
#include "sarnic/res/CResINI.h"
#include "Tarsen/res/CResItem.h"
#include "Tarsen/res/CResPlain.h"
#include "Tarsen/res/CResSpell.h"
#include "Tarsen/res/CResStore.h"
#include "sarnic/res/CResUI.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/res/CResWorldMap.h"
#include "sarnic/res/CResText.h"
#include "platform/Files.h"
#include "platform/Gdi.h"
#include "platform/Log.h"
#include "platform/CProfileBatch.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"
#include "sarnic/res/TextKey.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Size in bytes of the stack buffers that take text settings. The profile call cuts a longer value
// to fit, so a setting read through one of them holds at most 127 characters and its terminator.
constexpr int TARSEN_OPTION_BUFFER = 128;

// One pairing of a resource type number with its file extension. GetResTypeFromExtension and
// GetResExtension search the same table in opposite directions, so a single row serves both. A new
// type needs a row here and a case in CreateResObject.
struct CResTypeName {
    WORD nType;
    LPCSTR pszExtension;
};

// In the order extensions are tested.
const CResTypeName s_aGameTypes[] = {
    {TARSEN_RESTYPE_SNU, "SNU"}, {TARSEN_RESTYPE_WED, "WED"}, {TARSEN_RESTYPE_ITM, "ITM"},
    {TARSEN_RESTYPE_SPL, "SPL"}, {TARSEN_RESTYPE_BCS, "BCS"}, {TARSEN_RESTYPE_IDS, "IDS"},
    {TARSEN_RESTYPE_CRE, "CRE"}, {TARSEN_RESTYPE_ARE, "ARE"}, {TARSEN_RESTYPE_GAM, "GAM"},
    {TARSEN_RESTYPE_STO, "STO"}, {TARSEN_RESTYPE_WMP, "WMP"}, {TARSEN_RESTYPE_DLG, "DLG"},
    {TARSEN_RESTYPE_2DA, "2DA"}, {TARSEN_RESTYPE_CHR, "CHR"}, {TARSEN_RESTYPE_RES, "RES"},
    {TARSEN_RESTYPE_BS, "BS"},   {TARSEN_RESTYPE_EFF, "EFF"}, {TARSEN_RESTYPE_VVC, "VVC"},
    {TARSEN_RESTYPE_VEF, "VEF"}, {TARSEN_RESTYPE_INI, "INI"},
};

// One supported screen size with everything SetLayout derives from it. A row is found by its width
// alone, so no two rows may share a width.
struct CResolutionLayout {
    int nWidth;
    int nHeight;
    // TRUE where the screen is twice the base size in each direction, as 1600 by 1200 is to 800 by
    // 600. The constructor scales the loading screen and adjusts the disc prompt by it.
    BOOL bDoubleSize;
    LPCSTR pszPanelSuffix;
    BOOL bBorders;
    // The size before doubling. The border panels are placed in these units, so the 2048 by 1536
    // row gets the same borders as the 1024 by 768 one.
    int nBaseWidth;
    int nBaseHeight;
    // Copied as a block to g_rViewportLayout. The last rectangle has to be the whole screen,
    // because SetLayout sizes the tile cache from it.
    RECT aRects[VIEWPORT_LAYOUT_RECTS];
};

// The first row is also the fallback for a width that matches none, so 800 by 600 must stay at the
// top.
const CResolutionLayout s_aLayouts[] = {
    {800, 600, FALSE, "08", FALSE, 800, 600,
     {{0, 0, 800, 476}, {0, 0, 800, 461}, {0, 0, 800, 433}, {0, 0, 800, 316}, {0, 0, 800, 493},
      {0, 0, 800, 540}, {0, 0, 736, 490}, {0, 0, 736, 354}, {144, 66, 656, 450}, {0, 0, 800, 600}}},
    {1024, 768, FALSE, "10", TRUE, 1024, 768,
     {{0, 0, 1024, 644}, {0, 0, 1024, 629}, {0, 0, 1024, 601}, {0, 0, 1024, 484}, {0, 0, 1024, 661},
      {0, 0, 1024, 708}, {0, 0, 960, 658}, {0, 0, 960, 522}, {256, 150, 768, 534}, {0, 0, 1024, 768}}},
    {1600, 1200, TRUE, "08", FALSE, 800, 600,
     {{0, 0, 1600, 952}, {0, 0, 1600, 922}, {0, 0, 1600, 866}, {0, 0, 1600, 632}, {0, 0, 1600, 986},
      {0, 0, 1600, 1080}, {0, 0, 736, 490}, {0, 0, 736, 354}, {544, 366, 1056, 750}, {0, 0, 1600, 1200}}},
    {2048, 1536, TRUE, "10", TRUE, 1024, 768,
     {{0, 0, 2048, 1288}, {0, 0, 2048, 1258}, {0, 0, 2048, 1202}, {0, 0, 2048, 968}, {0, 0, 2048, 1322},
      {0, 0, 2048, 1416}, {0, 0, 960, 658}, {0, 0, 960, 522}, {256, 150, 768, 534}, {0, 0, 2048, 1536}}},
};

// Default faces for double-byte texts by code page, as bytes of that code page.
struct CDefaultFace {
    // Compared with GetACP(), which is why ReadDisplayOptions sets the active code page before it
    // looks for a face.
    UINT nCodePage;
    LPCSTR pszFace;
};
// A code page without a row here leaves the font name empty. The bytes must stay in the encoding
// of their own page, since the name is used as it stands and is not converted.
const CDefaultFace s_aDefaultFaces[] = {
    {950, "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9"},                         // traditional Chinese
    {936, "\xCB\xCE\xCC\xE5"},                                         // simplified Chinese
    {932, "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"}, // Japanese
    {949, "\xB1\xBC\xB8\xB2\xC3\xBC"},                                 // Korean
};

// The texts behind the string-table numbers of the display errors.
const STRINGTABLEENTRY s_aStringTable[] = {
    {6, "Windows video mode not supported, use <ALT-Tab> to switch to Windows."},
    {7, "Can not open OpenGL DLL."},
    {5, "This program needs to run in \nDirect Draw Exclusive Mode\n\nPlease restart after closing other \nDirect Draw "
        "programs."},
    {1, "ChoosePixelFormat failed."},
    {2, "SetPixelFormat failed."},
    {9, "Can not set game resolution, user must change desktop resolution through Control Panel."},
    {10, "Can not set game bit depth, user must change desktop bit depth through Control Panel."},
    {11, "Can not run 3d when desktop bit depth is less than 16 bit (65536 colors), running 2d instead."},
    {12, "Window's fonts do not work with 3d, running 2d instead."},
};

// The matchmaking key's default; players may set their own in [GameSpy] "Secret Key".
constexpr LPCSTR TARSEN_MATCHMAKING_KEY = "Vk2Rch";

// "Gamma Correction" and "Brightness Correction" run from 0 to these; anything else is 0.
constexpr int TARSEN_MAX_GAMMA = 5;
constexpr int TARSEN_MAX_BRIGHTNESS = 40;

// Turns any nonzero value into "1", so a flag held as, say, 2 still reaches the settings file as a
// plain 0 or 1.
LPCSTR Flag(BOOL b)
{
    return b ? "1" : "0";
}

} // namespace

// Order matters here. ReadDisplayOptions runs first because it picks the screen layout, and with
// it m_bDoubleSize1, which the two screens made at the end are fitted to. The global pointers are
// set before those screens are created, so code running in their constructors can already reach
// the application through them.
CTarsenSarnic::CTarsenSarnic()
{
    SetModuleStringTable(s_aStringTable, (int)(sizeof(s_aStringTable) / sizeof(s_aStringTable[0])));
    ReadDisplayOptions();

    m_nQuestionBoxType = 292;
    m_nQuestionStrRef = (int)TARSEN_STRREF_QUIT_QUESTION;
    LPCSTR pszIni = GetIniFileName();
    CVidSoftBlt& blt = cVideo.cSoftBlt;
    auto readFlag = [pszIni](LPCSTR pszKey) {
        return (BYTE)(GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, pszKey, 0, pszIni) != 0);
    };
    blt.m_bSoftBlt = readFlag(SN_KEY_SOFT_BLT);
    blt.m_bSoftBltFast = readFlag(SN_KEY_SOFT_BLT_FAST);
    blt.m_bSoftMirrorBlt = readFlag(SN_KEY_SOFT_MIRROR_BLT);
    blt.m_bSoftSrcKeyBlt = readFlag(SN_KEY_SOFT_SRC_KEY_BLT);
    blt.m_bSoftSrcKeyBltFast = readFlag(SN_KEY_SOFT_SRC_KEY_BLT_FAST);
    // Loading the saved values does not count as a change. From here on the mark is raised by
    // SetSoftFlag, when its caller says that the value changed.
    blt.m_bSettingsChanged = 0;
    m_bUseMirrorFX = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_USE_MIRROR_FX, 1, pszIni);
    g_bStrrefOn = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_STRREF_ON, 0, pszIni) != 0;
    LoadTextKey(pszIni);

    g_pSarnic = this;
    g_pTarsenSarnic = this;
    m_pLoadingScreen = new CLoadingScreen;
    // Has to come after ReadDisplayOptions, since m_bDoubleSize1 gets its value from the chosen
    // layout. At 800 or 1024 the loading screen keeps its own coordinates.
    if (m_bDoubleSize1)
        m_pLoadingScreen->ScaleLayout();
    m_pSwitchCDStatus = new CSwitchCDStatus;
    m_pSwitchCDStatus->AdjustLayout(m_bDoubleSize1);
    m_bDoubleSize = m_bDoubleSize1;
}

// Reads what must be known before a window or a video mode is made. The steps build on each other:
// the code page decides the default face, the layout decides whether a window fits the desktop,
// and the window position is worked out from the layout's size.
void CTarsenSarnic::ReadDisplayOptions()
{
    LPCSTR pszIni = GetIniFileName();
    char szValue[TARSEN_OPTION_BUFFER];
    // Linux has no system code page: the texts' one is a setting (Western by default), and
    // the double-byte pages draw their face-name text from a font file of their own.
    int nCodePage = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_CODE_PAGE, 1252, pszIni);
    // Zero, a negative number or text that is not a number falls back to 1252. The cast to int is
    // what makes a negative setting show as negative, as the profile call returns an unsigned
    // value.
    SetActiveCodePage(nCodePage > 0 ? (UINT)nCodePage : 1252);
    GetPrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_DOUBLE_BYTE_FONT_FILE,
                             "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", szValue, sizeof(szValue), pszIni);
    SetDoubleByteFontFile(szValue);
    GetPrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_FONT_NAME, "", szValue, sizeof(szValue), pszIni);
    m_sFontName = szValue;
    m_bDoubleByte =
        GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_DOUBLE_BYTE_CHARACTER_SUPPORT, 0, pszIni) != 0;
    // A face set by the player wins; the table is consulted just for an empty name. With code page
    // 932, double-byte support on and no font name, the Japanese face is taken. SaveProgramOptions
    // later writes m_sFontName back, so the face chosen here then stands in the file as if it had
    // been set and is kept even if the code page changes.
    if (m_bDoubleByte && m_sFontName.IsEmpty())
        for (const CDefaultFace& face : s_aDefaultFaces)
            if (face.nCodePage == GetACP())
                m_sFontName = face.pszFace;
    m_bImeEnabled = m_bDoubleByte;
    m_b16BitTextures = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_16BIT_TEXTURES, 0, pszIni) != 0;
    // Nothing else turns the OpenGL mode on: the saved setting does.
    cVideo.m_b3d = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_3D_ACCELERATION, 0, pszIni) != 0;

    m_bFullScreen = (BYTE)(GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_FULL_SCREEN, 1, pszIni) != 0);
    // A desktop of fewer than 16 bits per pixel cannot hold the window, so full screen is imposed
    // over the setting. The separate forced mark keeps this apart from a player's own choice.
    if (SnGetScreenColorDepth() < 16) {
        m_bFullScreen = 1;
        m_bFullScreenForced = 1;
    }
    // Unsigned, as the setting has always been compared: negative values stay.
    DWORD nFrequency = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_DISPLAY_FREQUENCY, 60, pszIni);
    // 60 is the lowest rate accepted: a setting of 50 becomes 60, while 75 stays. The result is
    // kept in two places, and the next save writes it back over the smaller number.
    if (nFrequency < 60)
        nFrequency = 60;
    g_nDisplayFrequency = nFrequency;
    CVideo::DISPLAYFREQUENCY = nFrequency;

    int nWidth = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_RESOLUTION, 800, pszIni);
    // Everything below that uses g_nScreenWidth or g_nScreenHeight depends on this call, as the
    // setting itself may name a width that has no layout.
    SetLayout(nWidth);
    // The two differ exactly when no row matched. A setting of 1280 gives the 800 by 600 layout,
    // and the log then tells that 800 is used in its place.
    if (g_nScreenWidth != nWidth)
        LogReplacedSetting(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_RESOLUTION, g_nScreenWidth);
    // Checked at start, window or not, so that the log names a depth out of range.
    GetBitsPerPixel();
    // A window needs a desktop wider than the layout. On a desktop 1024 wide the 1024 layout is
    // forced to full screen, while the 800 one may still run in a window.
    if (g_nScreenWidth >= GetSystemMetrics(SM_CXFULLSCREEN)) {
        m_bFullScreen = 1;
        m_bFullScreenForced = 1;
    }
    // Copied after both forced cases, so the request includes what the desktop imposed and not
    // merely what the file said.
    m_bFullScreenRequested = m_bFullScreen;

    // These sizes give the default position, which centres the window: with 1920 usable pixels and
    // an 800 layout, x is (1920 - 800) / 2 = 560. A saved position replaces it as read, and the
    // cast to int lets it be negative, as on a monitor left of the main one.
    int nWorkWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    int nWorkHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    m_nWindowX = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_SCREEN_POSITION_X,
                                            (nWorkWidth - g_nScreenWidth) / 2, pszIni);
    m_nWindowY = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_SCREEN_POSITION_Y,
                                            (nWorkHeight - g_nScreenHeight) / 2, pszIni);
}

// Makes one row of s_aLayouts the current screen size and derives the tile cache and the border
// panels from it. An unknown width is not an error here: the first row is used, and the caller can
// see that by comparing g_nScreenWidth with what it asked for.
void CTarsenSarnic::SetLayout(int nWidth)
{
    const CResolutionLayout* pLayout = &s_aLayouts[0];
    for (const CResolutionLayout& layout : s_aLayouts)
        if (layout.nWidth == nWidth)
            pLayout = &layout;

    // The size is held twice, in the globals and in CVideo's statics. Both are written here
    // together so that they agree.
    g_nScreenWidth = pLayout->nWidth;
    g_nScreenHeight = pLayout->nHeight;
    CVideo::SCREENWIDTH = (WORD)pLayout->nWidth;
    CVideo::SCREENHEIGHT = (WORD)pLayout->nHeight;
    m_bDoubleSize1 = m_bDoubleSize2 = pLayout->bDoubleSize;
    g_sPanelSuffix = pLayout->pszPanelSuffix;
    for (int i = 0; i < VIEWPORT_LAYOUT_RECTS; ++i)
        g_rViewportLayout[i] = pLayout->aRects[i];

    const RECT& rScreen = g_rViewportLayout[VIEWPORT_LAYOUT_RECTS - 1];
    // Tiles are 64 pixels square. Each direction is rounded up and gets one tile more, because a
    // view that does not start on a tile's edge touches an extra row and column. For 800 by 600
    // that is (10 + 1) * (13 + 1) = 154 tiles.
    int nTiles = (int)(WORD)((((rScreen.bottom - rScreen.top) + 63) / 64 + 1) * (((rScreen.right - rScreen.left) + 63) / 64 + 1));
    // Half as many again as one view needs, which leaves room for tiles just outside it: 154 gives
    // 231, and the 825 of 2048 by 1536 gives 1237, rounded down. The largest value fits the WORD
    // it is copied to below.
    g_nTileCacheSize = nTiles * 3 / 2;
    // A mode keeps as many tile surfaces as the area's tile cache holds tiles; the layout is
    // set before any mode makes its surfaces.
    CVidMode::NUMTILESURFACES = (WORD)g_nTileCacheSize;

    // The borders fill what a base size leaves around a centred 800 by 600 area. For 1024 by 768
    // the sides are 112 wide and the strips 84 high: the right side starts at 912 and ends at
    // 1024, the bottom strip starts at 684 and ends at 768. For a base of 800 by 600 both are 0.
    int W = pLayout->nBaseWidth, H = pLayout->nBaseHeight;
    int nSide = (W - 800) / 2, nStrip = (H - 600) / 2;
    // The five arrays run in parallel in the order left, right, top, bottom. The sides take the
    // full height and the strips lie between them, so the corners are covered once.
    LPCSTR aImages[4] = {"STON10L", "STON10R", "STON10T", "STON10B"};
    const int aIds[4] = {-5, -4, -3, -2};
    const int aX[4] = {0, nSide + 800, nSide, nSide};
    const int aY[4] = {0, 0, 0, nStrip + 600};
    const int aWidth[4] = {nSide, nSide, 800, 800};
    const int aHeight[4] = {H, H, nStrip, nStrip};
    for (int i = 0; i < 4; ++i) {
        CTarsenBorder& border = m_aBorders[i];
        // Starting from a fresh value drops what an earlier call left. This matters for the image
        // name, which is written just for layouts with borders and would otherwise survive a
        // change to one without.
        border = CTarsenBorder{};
        border.nPanelId = aIds[i];
        border.x = (int16_t)aX[i];
        border.y = (int16_t)aY[i];
        border.nWidth = (int16_t)aWidth[i];
        border.nHeight = (int16_t)aHeight[i];
        border.nFlag = 1;
        if (pLayout->bBorders)
            strncpy(border.szImage, aImages[i], sizeof(border.szImage) - 1);
    }
}

// Tears down in dependency order: threads first, then the game, the screens and the talk tables.
// The other program options are not saved here; that is the work of SaveProgramOptions.
CTarsenSarnic::~CTarsenSarnic()
{
    // The workers run this object's bodies: they end before anything of it goes.
    StopThreads();
    // A start that never found its game data leaves the folder it ran in as it was.
    if (m_bGameDataFound) {
        LPCSTR pszIni = GetIniFileName();
        WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_STRREF_ON, Flag(g_bStrrefOn), pszIni);
        WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_FIRST_RUN, "0", pszIni);
    }
    if (m_pObjectGame != nullptr) {
        delete m_pObjectGame;
        m_pObjectGame = nullptr;
    }
    // Its pictures give their resources back while the resource manager is still ours.
    delete m_pLoadingScreen;
    // The pointers are cleared as they are deleted because other methods, such as PromptForDisc,
    // test theirs for null instead of relying on the object being there.
    m_pLoadingScreen = nullptr;
    delete m_pSwitchCDStatus;
    m_pSwitchCDStatus = nullptr;
    DeleteScreens();
    delete[] m_pMusicPositions;
    m_pMusicPositions = nullptr;
    m_tlkTable.CloseTlkFile(g_nMaleTlkTable, CTLKTABLE_VARIANT_MALE);
    m_tlkTable.CloseTlkFile(g_nFemaleTlkTable, CTLKTABLE_VARIANT_MALE);
    // The pointers are cleared only while they still name this object. If another application
    // object has taken them over in the meantime, it must not lose them to this one's end.
    if (g_pTarsenSarnic == this)
        g_pTarsenSarnic = nullptr;
    if (g_pSarnic == this)
        g_pSarnic = nullptr;
}

// Brings up the parts that need the game's data. It returns nothing, so a failed start is told
// through m_bQuitting, and the steps after the failure are skipped. The rest of the class
// therefore has to allow for m_pObjectGame being null.
void CTarsenSarnic::Init(HINSTANCE /*hInstance*/)
{
    // Owned by this object and released with delete[] in the destructor. The loop gives each entry
    // the same placeholder, so none is read before it has a value.
    m_pMusicPositions = new CTarsenMusicPosition[TARSEN_MUSIC_POSITIONS];
    for (int i = 0; i < TARSEN_MUSIC_POSITIONS; ++i)
        m_pMusicPositions[i] = CTarsenMusicPosition{CResRef("XXXXXXXX"), -1, 0, 0};

    cDimm.AddToDirectoryList(g_sOverrideDir, TRUE);
    cServerListReporter.m_bEnabled = GetPrivateProfileIntA(SN_SECTION_GAMESPY, SN_KEY_ENABLED, 0, GetIniFileName()) != 0;
    if (!InitResourceManager()) {
        m_bQuitting = 1;
        return;
    }

    CreateScreens();
    // Running out of memory gives null here instead of an exception, and the start then goes on
    // without a game object to open the talk tables.
    m_pObjectGame = new (std::nothrow) COrvGame;
    if (m_pObjectGame != nullptr) {
        // A temp folder that cannot be emptied or a missing "sounds" ends the start with its message.
        if (!m_pObjectGame->GetStartupFailure().IsEmpty()) {
            // The game object is kept after the failure, since its message is still being read,
            // and the destructor deletes it with the rest.
            ReportStartupFailure(m_pObjectGame->GetStartupFailure());
            m_bQuitting = 1;
            return;
        }
        // Options and keys are loaded before the search thread starts, so the thread does not run
        // while they are still being filled in.
        m_pObjectGame->LoadOptions();
        m_pObjectGame->LoadKeymap();
        m_pObjectGame->StartSearchThread();
    }
    OpenTalkTables();
}

// Fills up to three places. With both files present the female table holds dialogf.tlk, and the
// male table holds dialog.tlk as its male variant and dialogf.tlk as its female one. With
// dialog.tlk alone, both table numbers lead to the male table and both variants come from that one
// file.
void CTarsenSarnic::OpenTalkTables()
{
    m_tlkTable.SetStrrefOn(g_bStrrefOn);
    g_nFemaleTlkTable = 1; // its value at start, whatever an earlier application object chose
    // Female texts come from their own table when the file is there; otherwise the female
    // table number points at the male table.
    CString sFemale;
    BOOL bFemale = m_lAliases.ResolveFileName("hd0:\\dialogf.tlk", sFemale);
    // The answer stays TRUE only if the path resolves, names an existing file and not a folder,
    // and opens as a talk table. Failing at any of these three leads to the shared male table
    // below.
    if (bFemale) {
        DWORD dwAttributes = GetFileAttributesA(sFemale);
        bFemale = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                  m_tlkTable.AddTlkFile(sFemale, g_nFemaleTlkTable, CTLKTABLE_VARIANT_MALE, TRUE);
    }
    if (!bFemale)
        g_nFemaleTlkTable = g_nMaleTlkTable;
    // If the alias cannot be resolved the unresolved name is used as it is, so the open is still
    // tried and its failure is logged with a name that can be recognised.
    CString sMale;
    if (!m_lAliases.ResolveFileName("hd0:\\dialog.tlk", sMale))
        sMale = "hd0:\\dialog.tlk";
    // A female speaker's lines are fetched in the female variant: from the female texts, or
    // from the male ones where there are none, so that a woman's talk is never blank.
    m_tlkTable.AddTlkFile(bFemale ? sFemale : sMale, g_nMaleTlkTable, CTLKTABLE_VARIANT_FEMALE, TRUE);
    // A game folder without texts still runs: every text is then empty.
    if (!m_tlkTable.AddTlkFile(sMale, g_nMaleTlkTable, CTLKTABLE_VARIANT_MALE, TRUE))
        LogPrintf("Talk table %s cannot be opened: texts will be empty\n", sMale.GetString());
}

// Makes the empty object that suits a resource type. Types with the same handling share a class,
// as scripts and tables do with CResText. A null return means that memory ran out, and the caller
// must allow for it. Types not listed are left to the base class.
CRes* CTarsenSarnic::CreateResObject(WORD nType)
{
    switch (nType) {
    case TARSEN_RESTYPE_BCS:
    case TARSEN_RESTYPE_IDS:
    case TARSEN_RESTYPE_2DA:
    case TARSEN_RESTYPE_BS:
        return new (std::nothrow) CResText;
    case TARSEN_RESTYPE_WED:
        return new (std::nothrow) CResWED;
    case TARSEN_RESTYPE_SNU:
        return new (std::nothrow) CResUI;
    case TARSEN_RESTYPE_ITM:
        return new (std::nothrow) CResItem;
    case TARSEN_RESTYPE_SPL:
        return new (std::nothrow) CResSpell;
    case TARSEN_RESTYPE_CRE:
        return new (std::nothrow) CResCreature;
    case TARSEN_RESTYPE_ARE:
        return new (std::nothrow) CResArea;
    case TARSEN_RESTYPE_DLG:
        return new (std::nothrow) CResDialog;
    case TARSEN_RESTYPE_GAM:
        return new (std::nothrow) CResGame;
    case TARSEN_RESTYPE_STO:
        return new (std::nothrow) CResStore;
    case TARSEN_RESTYPE_WMP:
        return new (std::nothrow) CResWorldMap;
    case TARSEN_RESTYPE_EFF:
        return new (std::nothrow) CResEffect;
    case TARSEN_RESTYPE_CHR:
        return new (std::nothrow) CResCharacter;
    case TARSEN_RESTYPE_VVC:
    case TARSEN_RESTYPE_VEF:
        return new (std::nothrow) CResBinary;
    case TARSEN_RESTYPE_RES:
        return new (std::nothrow) CResPlain;
    case TARSEN_RESTYPE_INI:
        return new (std::nothrow) CResINI;
    default:
        return CSarnic::CreateResObject(nType);
    }
}

// The comparison ignores case, so "itm" and "ITM" give the same type. The game's table is searched
// first, so its rows take precedence over the base class's for the same extension.
WORD CTarsenSarnic::GetResTypeFromExtension(const CString& sExtension)
{
    for (const CResTypeName& entry : s_aGameTypes)
        if (sExtension.CompareNoCase(entry.pszExtension) == 0)
            return entry.nType;
    return CSarnic::GetResTypeFromExtension(sExtension);
}

// The reverse of GetResTypeFromExtension, with the same precedence for the game's table. The
// extension comes back in upper case and without a dot.
void CTarsenSarnic::GetResExtension(WORD nType, CString& sExtension)
{
    for (const CResTypeName& entry : s_aGameTypes) {
        if (entry.nType == nType) {
            sExtension = entry.pszExtension;
            return;
        }
    }
    CSarnic::GetResExtension(nType, sExtension);
}

BOOL CTarsenSarnic::ToggleFullScreen(BOOL bSave)
{
    // The base class makes the switch, so m_bFullScreen below is already the new mode and not the
    // one being left.
    CSarnic::ToggleFullScreen(bSave);
    if (bSave) {
        LPCSTR pszIni = GetIniFileName();
        if (!m_bFullScreen) {
            WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_FULL_SCREEN, "0", pszIni);
        } else {
            // On the way into full screen the window's last position is saved with the mode, so
            // that a later windowed start can return to it. On the way out only the mode needs
            // writing.
            CString sValue;
            sValue.Format("%d", m_nWindowX);
            WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_SCREEN_POSITION_X, sValue, pszIni);
            sValue.Format("%d", m_nWindowY);
            WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_SCREEN_POSITION_Y, sValue, pszIni);
            WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_FULL_SCREEN, "1", pszIni);
        }
    }
    return m_bFullScreen;
}

// Passes progress to the loading screen and keeps the shared progress bar in step. The order
// differs by case: when showing, the bar's marks are set before the drawing; when hiding, the
// screen is told first and the bar is reset afterwards.
void CTarsenSarnic::LoadingProgress(BOOL bShow, DWORD nTitleStrRef, LONG nDone, LONG nTotal, BOOL bAreaMode,
                                    DWORD nAreaTitleStrRef, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout,
                                    BOOL bNetworkTitle, DWORD nNumber)
{
    if (bShow) {
        // The frame calls this with the bar's own values while the update thread reads the
        // bar to report it to peers: only a change is written.
        if (m_cProgressBar.m_bScreenShown != 1)
            m_cProgressBar.m_bScreenShown = 1;
        // The argument is reduced to 0 or 1 before comparing, because the bar stores it that way.
        // Without this a caller passing 2 would look like a change at each call and cause needless
        // writes.
        if (m_cProgressBar.m_bAreaMode != (BYTE)(bAreaMode != 0))
            m_cProgressBar.m_bAreaMode = (BYTE)(bAreaMode != 0);
    }
    m_pLoadingScreen->Progress(bShow, nTitleStrRef, nDone, nTotal, bAreaMode, nAreaTitleStrRef, nMode, nStatusStrRef,
                               bNetworkLayout, bNetworkTitle, nNumber);
    if (!bShow) {
        // The reset comes before the two marks are set, so that it cannot undo them.
        m_cProgressBar.Reset();
        m_cProgressBar.m_bScreenShown = 0;
        m_cProgressBar.m_bAreaMode = (BYTE)(bAreaMode != 0);
    }
}

void CTarsenSarnic::SetLoadingReactivate(BOOL bReactivate)
{
    m_pLoadingScreen->m_bReactivatePending = bReactivate;
}

void CTarsenSarnic::PromptForDisc(BOOL bShow, BOOL bDraw, BYTE nDisc, const CString& sDrive, BOOL bReserved,
                                  BYTE nSingleMedia, BYTE bVolumePresent)
{
    if (m_pSwitchCDStatus != nullptr)
        m_pSwitchCDStatus->Update(bShow, bDraw, nDisc, sDrive, nSingleMedia, bVolumePresent);
}

void CTarsenSarnic::SetDiscPromptReactivate(BOOL bReactivate)
{
    if (m_pSwitchCDStatus != nullptr)
        m_pSwitchCDStatus->m_bReactivate = bReactivate;
}

void CTarsenSarnic::OnProgressBarsChanged()
{
    // SendProgressBarStatus itself does nothing outside a session.
    const CProgressBar& bar = m_cProgressBar;
    m_cTarsenMessage.SendProgressBarStatus(bar.m_nActionDone, bar.m_nActionTarget, bar.m_bScreenShown,
                                           bar.m_nTitleStrRef, bar.m_bStillWaiting, 0);
}

// A line number of -1 saves the program options before the base class logs the message. During
// shutdown the save is left out.
void CTarsenSarnic::LogAssertion(int nLine, LPCSTR pszFile, LPCSTR pszMessage)
{
    if (nLine == -1 && !m_bQuitting)
        SaveProgramOptions();
    CSarnic::LogAssertion(nLine, pszFile, pszMessage);
}

namespace {

// The file can receive just three values: 24 and 32 pass, and anything else, such as 8, is written
// as 16.
LPCSTR BitsPerPixelValue(WORD nBits)
{
    return nBits == 24 ? "24" : (nBits == 32 ? "32" : "16");
}

} // namespace

void CTarsenSarnic::SaveBitsPerPixel(WORD nBits)
{
    WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_BITS_PER_PIXEL, BitsPerPixelValue(nBits),
                               GetIniFileName());
}

// Turns a volume from 0 to 100 into an attenuation that falls with the square of the distance from
// full: 100 gives 0, 85 gives -225, 50 gives -2500 and 0 gives -10000. Before the game object
// exists 85 is assumed, the same default that LoadOptions uses.
LONG CTarsenSarnic::GetMovieVolume()
{
    int nVolume = m_pObjectGame ? m_pObjectGame->m_cOptions.m_nVolumeMovie : 85;
    return -(LONG)((100 - nVolume) * (100 - nVolume));
}

// Reads the options that can be applied once the engine is up. Without a game object its part
// lands in a scratch copy and is dropped, but the globals and the video settings are still set.
// Most values out of range are replaced by a default and not moved to the nearest limit.
void CTarsenSarnic::LoadOptions()
{
    LPCSTR pszIni = GetIniFileName();
    auto read = [pszIni](LPCSTR pszKey, int nDefault) {
        return (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, pszKey, nDefault, pszIni);
    };
    // Only the fields read here change: the game's own options stay as they are.
    CGameOptions scratch;
    CGameOptions& options = m_pObjectGame != nullptr ? m_pObjectGame->m_cOptions : scratch;
    options.m_nTooltips = read(SN_KEY_TOOLTIPS, 30);
    options.m_bTranslucentShadows = read(SN_KEY_TRANSLUCENT_SHADOWS, 1);
    g_bTranslucentShadows = options.m_bTranslucentShadows;
    // The options screen keeps this one in its own section; the cells draw by the flag.
    g_bTranslucentBlts = GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, SN_KEY_TRANSLUCENT_BLTS, 1, pszIni) != 0;
    options.m_bMaxHP = (int)GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, SN_KEY_MAXIMUM_HP, 0, pszIni);
    options.m_bTerrainHugging = (int)GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, SN_KEY_TERRAIN_HUGGING, 0, pszIni);
    // Besides 0 to 99 the single value 0x7FFFFFFF is let through. A setting of 100 becomes 30 and
    // is logged.
    if ((options.m_nTooltips < 0 || options.m_nTooltips > 99) && options.m_nTooltips != 0x7FFFFFFF) {
        LogReplacedSetting(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_TOOLTIPS, 30);
        options.m_nTooltips = 30;
    }
    // Gamma and brightness go to the current video mode; before the first screen is shown
    // that is mode 0, the one every screen draws through.
    CVidMode* pMode = cVideo.GetCurrentVidMode() != nullptr ? cVideo.GetCurrentVidMode() : cVideo.GetVidMode(0);
    // With no mode at all both settings are left unread. The range test comes before the cast to
    // BYTE, since the cast alone would turn a setting of 261 into 5 and make it look valid.
    if (pMode != nullptr) {
        int nGamma = read(SN_KEY_GAMMA_CORRECTION, 0);
        int nBrightness = read(SN_KEY_BRIGHTNESS_CORRECTION, 0);
        pMode->m_nGammaCorrection = (BYTE)((nGamma < 0 || nGamma > TARSEN_MAX_GAMMA) ? 0 : nGamma);
        pMode->m_nBrightnessCorrection =
            (BYTE)((nBrightness < 0 || nBrightness > TARSEN_MAX_BRIGHTNESS) ? 0 : nBrightness);
    }
    cVideo.m_bBackwardsCompatible3d = read(SN_KEY_BACKWARDS_COMPATIBLE_3D, 0) != 0;
    // The current value serves as the default, so a file without this key changes nothing. The
    // memory test below overrides the file, and SaveProgramOptions writes whatever results.
    g_nSpriteMirror = read(SN_KEY_SPRITE_MIRROR, g_nSpriteMirror);
    // Machines of the middle memory band keep one cell per direction pair: east mirrors west.
    if (cDimm.GetMemoryLevel(TRUE) == 1)
        g_nSpriteMirror = 1;
    // A value out of range is replaced, and the next save writes the replacement: say so.
    auto volume = [this, &read](LPCSTR pszKey, int nDefault) {
        // Both ends are valid, so 0 is a true silence. A setting of 150 becomes the default for
        // its key, which for movies is 85 and not 100.
        int nValue = read(pszKey, nDefault);
        if (nValue >= 0 && nValue <= 100)
            return nValue;
        LogReplacedSetting(SN_SECTION_PROGRAM_OPTIONS, pszKey, nDefault);
        return nDefault;
    };
    options.m_nVolumeMovie = volume(SN_KEY_VOLUME_MOVIE, 85);
    options.m_nVolumeMusic = volume(SN_KEY_VOLUME_MUSIC, 100);
    options.m_nVolumeVoices = volume(SN_KEY_VOLUME_VOICES, 100);
    options.m_nVolumeAmbients = volume(SN_KEY_VOLUME_AMBIENTS, 100);
    options.m_nVolumeSFX = volume(SN_KEY_VOLUME_SFX, 100);
    options.m_bShadedSelectionBox = read(SN_KEY_SHADED_SELECTION_BOX, 0);
    if (options.m_bShadedSelectionBox != 0 && options.m_bShadedSelectionBox != 1)
        options.m_bShadedSelectionBox = 0;
    options.m_bDisplayMovieSubtitles = read(SN_KEY_DISPLAY_MOVIE_SUBTITLES, 0);
    m_nSingleMedia = read(SN_KEY_SINGLE_MEDIA, 0);
    // Comes after all five volumes are read, so the sound side is given one complete set.
    if (m_pObjectGame != nullptr)
        m_pObjectGame->ApplySoundVolumes(TRUE);
}

// The complete save: it opens a batch on the settings file, lets the overload below fill it and
// commits it.
void CTarsenSarnic::SaveProgramOptions()
{
    CProfileBatch batch(GetIniFileName());
    SaveProgramOptions(batch);
    batch.Commit();
}

// Adds the current state to a batch that the caller owns and must commit, which lets a caller save
// these options together with others of its own. Values come from the running program, so
// replacements made while loading reach the file: a resolution of 1280 that was replaced is saved
// as 800.
void CTarsenSarnic::SaveProgramOptions(CProfileBatch& batch)
{
    auto writeInt = [&batch](LPCSTR pszKey, int nValue) { batch.WriteInt(SN_SECTION_PROGRAM_OPTIONS, pszKey, nValue); };
    auto writeFlag = [&batch](LPCSTR pszKey, BOOL bValue) {
        batch.Write(SN_SECTION_PROGRAM_OPTIONS, pszKey, Flag(bValue));
    };

    // Each mode saves what it alone knows. Full screen has a colour depth of its own but no
    // meaningful window position; a window has a position but draws in the desktop's depth, which
    // should not overwrite the saved one.
    if (m_bFullScreen) {
        batch.Write(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_BITS_PER_PIXEL, BitsPerPixelValue(cVideo.GetBitsPerPixels()));
    } else {
        RECT rWindow;
        // If the window cannot be asked, the last known position is written instead.
        if (m_mainWnd.GetWindowRect(&rWindow)) {
            m_nWindowX = rWindow.left;
            m_nWindowY = rWindow.top;
        }
        writeInt(SN_KEY_SCREEN_POSITION_X, m_nWindowX);
        writeInt(SN_KEY_SCREEN_POSITION_Y, m_nWindowY);
        // A depth out of range is not kept for the next full-screen start.
        if (m_bBitsPerPixelReplaced)
            batch.Write(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_BITS_PER_PIXEL, BitsPerPixelValue(16));
    }

    batch.Write(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_FONT_NAME, m_sFontName);
    writeFlag(SN_KEY_DOUBLE_BYTE_CHARACTER_SUPPORT, m_bDoubleByte);
    writeFlag(SN_KEY_3D_ACCELERATION, cVideo.Is3dAccelerated());
    writeFlag(SN_KEY_16BIT_TEXTURES, m_b16BitTextures);
    writeInt(SN_KEY_DISPLAY_FREQUENCY, (int)g_nDisplayFrequency);
    writeInt(SN_KEY_RESOLUTION, g_nScreenWidth);
    // The frame rate in use is the update thread's; until it runs the setting stands, read
    // with the rest of the file when the batch is made.
    batch.WriteIntKeptInRange(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_MAXIMUM_FRAME_RATE, 10, 60, 30);
    writeInt(SN_KEY_PATH_SEARCH_NODES, g_nPathSearchNodes);

    // A copy, so nothing below can alter the game's options. Without a game object,
    // default-constructed options are written.
    CGameOptions options = m_pObjectGame ? m_pObjectGame->m_cOptions : CGameOptions();
    writeInt(SN_KEY_TOOLTIPS, options.m_nTooltips);
    writeInt(SN_KEY_TRANSLUCENT_SHADOWS, options.m_bTranslucentShadows);
    writeInt(SN_KEY_SPRITE_MIRROR, g_nSpriteMirror);
    CVidMode* pMode = GetCurrentVideoMode();
    // Without a video mode there are no live values, so the gamma and brightness already in the
    // file are left as they are.
    if (g_bVidModeExists && pMode != nullptr) {
        writeInt(SN_KEY_GAMMA_CORRECTION, pMode->m_nGammaCorrection);
        writeInt(SN_KEY_BRIGHTNESS_CORRECTION, pMode->m_nBrightnessCorrection);
    }
    writeFlag(SN_KEY_BACKWARDS_COMPATIBLE_3D, cVideo.m_bBackwardsCompatible3d);
    writeInt(SN_KEY_VOLUME_MOVIE, options.m_nVolumeMovie);
    writeInt(SN_KEY_VOLUME_MUSIC, options.m_nVolumeMusic);
    writeInt(SN_KEY_VOLUME_VOICES, options.m_nVolumeVoices);
    writeInt(SN_KEY_VOLUME_AMBIENTS, options.m_nVolumeAmbients);
    writeInt(SN_KEY_VOLUME_SFX, options.m_nVolumeSFX);
    const CVidSoftBlt& blt = cVideo.cSoftBlt;
    writeFlag(SN_KEY_SOFT_SRC_KEY_BLT_FAST, blt.m_bSoftSrcKeyBltFast);
    writeFlag(SN_KEY_SOFT_BLT_FAST, blt.m_bSoftBltFast);
    writeFlag(SN_KEY_SOFT_SRC_KEY_BLT, blt.m_bSoftSrcKeyBlt);
    writeFlag(SN_KEY_SOFT_BLT, blt.m_bSoftBlt);
    writeFlag(SN_KEY_SOFT_MIRROR_BLT, blt.m_bSoftMirrorBlt);
    writeFlag(SN_KEY_DISPLAY_MOVIE_SUBTITLES, options.m_bDisplayMovieSubtitles);
    writeInt(SN_KEY_SHADED_SELECTION_BOX, options.m_bShadedSelectionBox);
}

void CTarsenSarnic::ApplySoundVolumes()
{
    if (m_pObjectGame != nullptr)
        m_pObjectGame->ApplySoundVolumes(TRUE);
}

// Names the font's resource and colours before loading its 3D form. FreeQueuedTextures undoes the
// load, so this has to run again before the font is used in 3D.
void CTarsenSarnic::InitDefaultFont3d()
{
    m_fontNormal.SetResRef(CResRef("NORMAL"), FALSE, TRUE);
    m_fontNormal.SetColor(0xFFFFFF, 0x000000, FALSE);
    m_fontNormal.Load3d();
}

void CTarsenSarnic::FreeQueuedTextures()
{
    m_fontNormal.Unload3d();
    CSarnic::FreeQueuedTextures();
}

// Returns 0 both when matchmaking is off and when no port is set, so a caller cannot tell the two
// apart from the result.
WORD CTarsenSarnic::GetMatchmakingPort()
{
    LPCSTR pszIni = GetIniFileName();
    if (GetPrivateProfileIntA(SN_SECTION_GAMESPY, SN_KEY_ENABLED, 0, pszIni) != 1)
        return 0;
    return (WORD)GetPrivateProfileIntA(SN_SECTION_GAMESPY, SN_KEY_PORT, 0, pszIni);
}

WORD CTarsenSarnic::GetNetworkPort()
{
    return (WORD)GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, SN_KEY_PORT, 0, GetIniFileName());
}

void CTarsenSarnic::GetMatchmakingKey(CString& sKey)
{
    // The key is a setting: its default is the one the game's matchmaking service knows it by,
    // and a player may set another.
    char szKey[TARSEN_OPTION_BUFFER];
    GetPrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_SECRET_KEY, TARSEN_MATCHMAKING_KEY, szKey, sizeof(szKey),
                             GetIniFileName());
    sKey = szKey;
}

void CTarsenSarnic::GetMatchmakingMasterHost(CString& sHost)
{
    char szHost[TARSEN_OPTION_BUFFER];
    GetPrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_MASTER_SERVER, "", szHost, sizeof(szHost), GetIniFileName());
    sHost = szHost;
    // Trimming makes a value of blanks count as empty, and OnSessionOpened takes an empty host as
    // a reason not to report the game.
    sHost.Trim();
}

void CTarsenSarnic::GetMatchmakingBindAddress(CString& sAddress)
{
    char szAddress[TARSEN_OPTION_BUFFER];
    GetPrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_BIND_ADDRESS, "", szAddress, sizeof(szAddress),
                             GetIniFileName());
    sAddress = szAddress;
    sAddress.Trim();
}

void CTarsenSarnic::GetMatchmakingLocation(CString& sLocation)
{
    // One byte more than the limit leaves room for the terminator, so a location of exactly the
    // permitted length is kept whole and a longer one is cut to it.
    char szLocation[TARSEN_MATCHMAKING_LOCATION_BYTES + 1];
    GetPrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_LOCATION, "US", szLocation, sizeof(szLocation),
                             GetIniFileName());
    sLocation = szLocation;
}

// Builds the reply to one kind of server query. TRUE means that the kind is known, not that there
// is data: an empty text gives TRUE with a null pointer and size 0. A buffer that is handed out
// belongs to the caller, who frees it with delete[].
BOOL CTarsenSarnic::GetQueryReply(int nKind, BYTE** ppData, DWORD* pnSize)
{
    // Both results are cleared before anything can return, so the caller never sees old values
    // after an unknown kind or an empty text.
    if (ppData != nullptr)
        *ppData = nullptr;
    if (pnSize != nullptr)
        *pnSize = 0;
    CString sText;
    switch (nKind) {
    case CSERVERLISTREPORTER_REPLY_BASIC: m_cTarsenMessage.GetQueryBasic(sText); break;
    case CSERVERLISTREPORTER_REPLY_INFO: m_cTarsenMessage.GetQueryInfo(sText); break;
    case CSERVERLISTREPORTER_REPLY_RULES: m_cTarsenMessage.GetQueryRules(sText); break;
    case CSERVERLISTREPORTER_REPLY_PLAYERS: m_cTarsenMessage.GetQueryPlayers(sText); break;
    default: return FALSE;
    }
    if (ppData == nullptr || pnSize == nullptr || sText.IsEmpty())
        return TRUE;
    *pnSize = (DWORD)sText.GetLength();
    *ppData = new BYTE[*pnSize];
    // Just the text's own bytes are copied, without a terminator, so the reader must go by the
    // size.
    memcpy(*ppData, sText.GetString(), *pnSize);
    return TRUE;
}

// Hands the session its three player notices in each case, then starts reporting to the master
// server if all conditions hold: this machine hosts, the provider is TCP/IP, reporting is enabled
// and a master host is set. Any other session leaves by one of the early returns.
void CTarsenSarnic::OnSessionOpened(CString& sJoined, CString& sRemoved, CString& sLeft)
{
    sJoined = FetchString(TARSEN_STRREF_PLAYER_JOINED);
    sRemoved = FetchString(TARSEN_STRREF_PLAYER_REMOVED);
    sLeft = FetchString(TARSEN_STRREF_PLAYER_LEFT);
    // Nothing of the last session carries into this one.
    ResetMultiplayerScreens();
    int nType = CNetwork::PROVIDER_NULL;
    if (!cNetwork.GetSessionHosting() || !cNetwork.GetServiceProviderType(cNetwork.GetServiceProvider(), nType) ||
        nType != CNetwork::PROVIDER_TCPIP)
        return;
    LPCSTR pszIni = GetIniFileName();
    CString sMaster;
    GetMatchmakingMasterHost(sMaster);
    if (!cServerListReporter.m_bEnabled || sMaster.IsEmpty())
        return;
    // A negative rate is raised to 0. Both limits are set before Start, so the reporter has them
    // from its first answer.
    cServerListReporter.m_nSourceRate = std::max(
        0, (int)GetPrivateProfileIntA(SN_SECTION_GAMESPY, SN_KEY_ANSWERS_PER_SECOND, CSERVERLISTREPORTER_SOURCE_RATE, pszIni));
    cServerListReporter.m_nTotalRate = std::max(0, (int)GetPrivateProfileIntA(SN_SECTION_GAMESPY,
                                                                                SN_KEY_TOTAL_ANSWERS_PER_SECOND,
                                                                                CSERVERLISTREPORTER_TOTAL_RATE, pszIni));
    cServerListReporter.Start();
}

void CTarsenSarnic::OnSessionClosed()
{
    // The master hears that the game went away before the sockets close.
    cServerListReporter.SendHeartbeat(TRUE);
    cServerListReporter.Stop();
}

void CTarsenSarnic::OnSessionClosing()
{
    // The session is lost (the host went, or the link did): the game cannot go on, and the
    // update thread's session step ends it. The network thread may be the caller.
    m_cTarsenMessage.m_bEndGameRequest = 1;
}

namespace {

// Shared by the five setters below. The value is stored and written to the file on each call;
// bChanged decides merely whether the settings are also marked as changed. The setting is passed
// by reference, so the caller's field itself is updated.
void SetSoftFlag(BYTE& bSetting, BOOL bFlag, BOOL bChanged, LPCSTR pszKey, LPCSTR pszIni)
{
    bSetting = bFlag ? 1 : 0;
    if (bChanged && g_pSarnic != nullptr)
        g_pSarnic->cVideo.cSoftBlt.m_bSettingsChanged = 1;
    WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, pszKey, Flag(bFlag), pszIni);
}

} // namespace

// This setter and the four after it differ just in the field and the key they pair. The keys must
// be the ones the constructor reads, or a saved choice would not come back at the next start.
void CTarsenSarnic::SetSoftSrcKeyBltFast(BOOL bFlag, BOOL bChanged)
{
    SetSoftFlag(cVideo.cSoftBlt.m_bSoftSrcKeyBltFast, bFlag, bChanged, SN_KEY_SOFT_SRC_KEY_BLT_FAST, GetIniFileName());
}

void CTarsenSarnic::SetSoftBltFast(BOOL bFlag, BOOL bChanged)
{
    SetSoftFlag(cVideo.cSoftBlt.m_bSoftBltFast, bFlag, bChanged, SN_KEY_SOFT_BLT_FAST, GetIniFileName());
}

void CTarsenSarnic::SetSoftSrcKeyBlt(BOOL bFlag, BOOL bChanged)
{
    SetSoftFlag(cVideo.cSoftBlt.m_bSoftSrcKeyBlt, bFlag, bChanged, SN_KEY_SOFT_SRC_KEY_BLT, GetIniFileName());
}

void CTarsenSarnic::SetSoftBlt(BOOL bFlag, BOOL bChanged)
{
    SetSoftFlag(cVideo.cSoftBlt.m_bSoftBlt, bFlag, bChanged, SN_KEY_SOFT_BLT, GetIniFileName());
}

void CTarsenSarnic::SetSoftMirrorBlt(BOOL bFlag, BOOL bChanged)
{
    SetSoftFlag(cVideo.cSoftBlt.m_bSoftMirrorBlt, bFlag, bChanged, SN_KEY_SOFT_MIRROR_BLT, GetIniFileName());
}

// Handles a player's departure in two parts. The log entry and, on the host, the release of the
// player's stores happen at once; the rest is queued. The name and slot are looked up first, while
// the network still knows them.
void CTarsenSarnic::OnMultiplayerLeave(DWORD nPlayerId)
{
    const int nLeftSlot = cNetwork.FindPlayerLocationByID(nPlayerId, TRUE);
    CString sLeft;
    cNetwork.GetRawPlayerName(nLeftSlot, sLeft);
    LogPrintf("Network: player \"%s\" left slot %d\n", sLeft.GetString(), nLeftSlot);
    if (m_pObjectGame != nullptr && cNetwork.GetSessionHosting())
        m_pObjectGame->ReleasePlayerServerStores(nPlayerId);
    // The notice may come from the network thread, while the slot still names the player:
    // the update thread's session step applies it.
    m_cTarsenMessage.QueueLeavingPlayer(nPlayerId, cNetwork.FindPlayerLocationByID(nPlayerId, TRUE));
    if (cNetwork.GetSessionHosting())
        m_cTarsenMessage.AddLeavingPlayer(nPlayerId);
}

// Only the host acts on a join, and it merely queues the player here for later handling.
void CTarsenSarnic::OnMultiplayerJoin(DWORD nPlayerId)
{
    if (cNetwork.GetSessionHosting())
        m_cTarsenMessage.QueueJoinedPlayer(nPlayerId);
}

// Runs once a player has a slot. Each machine logs it, but only a host with a game object and a
// valid slot goes on to set the player up; a negative slot means that the player was not found.
void CTarsenSarnic::OnMultiplayerPlayerVisible(DWORD nPlayerId)
{
    const int nSlot = cNetwork.FindPlayerLocationByID(nPlayerId, FALSE);
    CString sName;
    cNetwork.GetPlayerName(nSlot, sName);
    LogPrintf("Network: player \"%s\" is in slot %d\n", sName.GetString(), nSlot);
    if (m_pObjectGame == nullptr || !cNetwork.GetSessionHosting() || nSlot < 0)
        return;
    // The defaults are set before the settings are sent, so the block that goes out already holds
    // the new player's permissions.
    m_pObjectGame->m_cMultiplayerSettings.SetPlayerPermissionsToDefault(nSlot, FALSE);
    // The new player takes the block before it is admitted, the others see its slot.
    m_cTarsenMessage.SendSettings(CString());
    // The mode sent at the join came before the player was admitted, and was not taken.
    m_cTarsenMessage.SendNightmareMode(sName);
}
