// The form description. Places and sizes the design fixes (the window, the page control,
// the info strip, OK and Cancel, the key map's list and grids) are kept as given; the rest
// is laid out in columns in the design's order, to fit above the info strip, which covers
// the lower part of every page.
#include "config/core/ConfigComponents.h"

#include <cstring>

// The star in front is part of the text and the only difference from the application title below.
// The language file's default caption, CCONFIGLANGUAGE_DEFAULT_CAPTION, is a separate constant
// with its own wording, so a change of the program's name has to touch each of the three.
const char CONFIGCOMPONENTS_FORM_CAPTION[] = "*Velkara Reach Configuration Utility";
// A const array at namespace scope stays private to its file unless an extern declaration comes
// before it, so other files can use this name and the one above only if such a declaration is in
// sight by this point.
const char CONFIGCOMPONENTS_APPLICATION_TITLE[] = "Velkara Reach Configuration Utility";

namespace {

// Sets the hidden and disabled bits together. Some entries with it share a place with a visible
// one: rbRes640 lies on rbRes800 at 8, 40, rbRes1280 on rbRes1600 at 8, 82, and cb3ESneak on
// cbMaximumHP. Dropping the flag there puts two controls on one spot, so move one of them first.
// The key map grids use CONFIGCOMPONENT_HIDDEN alone: all six have the same rectangle, and only
// sgKeymapMain starts without the bit.
constexpr DWORD HIDDEN = CONFIGCOMPONENT_HIDDEN | CONFIGCOMPONENT_DISABLED;
// For the five difficulty labels. They start at 4 and are 64 wide, so words of different length
// all end at 4 + 64 = 68, just short of the slider at 72. Widening a label by more than 4 runs it
// into the slider.
constexpr DWORD LABEL_RIGHT = CONFIGCOMPONENT_RIGHT;
// For the three column headings over the preset sliders. Centring lines them up: a heading at 140
// with width 60 has its middle at 170, and so has its slider at 150 with width 40. The other two
// columns follow at steps of 60, so a heading and its slider have to move together.
constexpr DWORD HEADING = CONFIGCOMPONENT_BOLD | CONFIGCOMPONENT_CENTRE;
// A colour bit to be combined with others, as in MAROON | INFO. The below-minimum row is made of
// two labels, lSystemBelowMin and lSystemBelowMinNum, and both need it for the row to have one
// colour.
constexpr DWORD MAROON = CONFIGCOMPONENT_MAROON;
// Set entry by entry and not implied by the parent: gbGameSettings, gbRulesOptions and
// gbMovieOptions lack it while the check boxes inside them carry it, and gbCacheOptions has it
// while its label and edit do not. A new component therefore needs its own decision, not a copy of
// its group's flags.
constexpr DWORD INFO = CONFIGCOMPONENT_INFOSTRIP;

// Rows of the three preset sliders' label pairs, one per position from the top.
constexpr int SYSTEM_ROW_0 = 35, SYSTEM_ROW_STEP = 39;
// Row n belongs to slider position n + 1, as the sliders run from 1 to 6. The rows are 35, 74,
// 113, 152, 191 and 230. The last label, 14 high, ends at 244, which is also where the sliders end
// (34 + 210), so changing the step or the sliders' height alone pulls the labels away from their
// positions. The name and the MHz label of a level use the same n to stay on one line.
constexpr int SYSTEM_ROW(int n) { return SYSTEM_ROW_0 + n * SYSTEM_ROW_STEP; }
// Rows of the difficulty labels, one per slider position.
constexpr int DIFF_ROW(int n) { return 21 + n * 45; }
// Rows of check boxes and radio buttons stacked in a group.
constexpr int BOX_ROW(int n) { return 20 + n * 21; }

// Parents are given by name, "" meaning the window itself, and each stands before its children.
// Places count from the parent's corner. An up-down has no place of its own and uses the caption
// column for the name of its edit. With CONFIGCOMPONENT_BOUND the edit's text equals the position
// (125 and 125); udPathNodes lacks it, its edit showing 20000 at position 200. The lowest group on
// a page ends at 222 + 88 = 310. The info strip starts at 344 and pcMain at 6, which leaves 28
// less the height of the tabs.
const CONFIG_COMPONENT s_aComponents[] = {
    // name, kind, parent, x, y, width, height, caption, flags, min, max, position, step
    {"pcMain", CONFIGKIND_PAGECONTROL, "", 6, 6, 604, 411, "", 0, 0, 0, 0, 0},

    {"tsGeneral", CONFIGKIND_TABSHEET, "pcMain", 0, 0, 0, 0, "*General", 0, 0, 0, 0, 0},
    {"gbDifficulty", CONFIGKIND_GROUPBOX, "tsGeneral", 8, 6, 136, 300, "*Difficulty Options", INFO, 0, 0, 0, 0},
    {"lDiffInsane", CONFIGKIND_LABEL, "gbDifficulty", 4, DIFF_ROW(0), 64, 14, "*Insane", LABEL_RIGHT | INFO, 0, 0, 0, 0},
    {"lDiffHard", CONFIGKIND_LABEL, "gbDifficulty", 4, DIFF_ROW(1), 64, 14, "*Hard", LABEL_RIGHT | INFO, 0, 0, 0, 0},
    {"lDiffNormal", CONFIGKIND_LABEL, "gbDifficulty", 4, DIFF_ROW(2), 64, 14, "*Normal", LABEL_RIGHT | INFO, 0, 0, 0, 0},
    {"lDiffEasy", CONFIGKIND_LABEL, "gbDifficulty", 4, DIFF_ROW(3), 64, 14, "*Easy", LABEL_RIGHT | INFO, 0, 0, 0, 0},
    {"lDiffVeryEasy", CONFIGKIND_LABEL, "gbDifficulty", 4, DIFF_ROW(4), 64, 14, "*Very Easy", LABEL_RIGHT | INFO, 0, 0, 0,
     0},
    {"tbDifficulty", CONFIGKIND_TRACKBAR, "gbDifficulty", 72, 20, 40, 196, "",
     CONFIGCOMPONENT_VERTICAL | CONFIGCOMPONENT_TICKSBOTH, 1, 5, 3, 1},
    {"cbDiffNightmare", CONFIGKIND_CHECKBOX, "gbDifficulty", 8, 252, 124, 20, "*Crown of Storms", MAROON | INFO, 0, 0, 0, 0},
    {"gbSystem", CONFIGKIND_GROUPBOX, "tsGeneral", 150, 6, 442, 300, "*System", INFO, 0, 0, 0, 0},
    {"lSystemGeneral", CONFIGKIND_LABEL, "gbSystem", 140, 18, 60, 14, "*General", HEADING, 0, 0, 0, 0},
    {"lSystemGraphics", CONFIGKIND_LABEL, "gbSystem", 200, 18, 60, 14, "*Graphics", HEADING, 0, 0, 0, 0},
    {"lSystemAudio", CONFIGKIND_LABEL, "gbSystem", 260, 18, 60, 14, "*Audio", HEADING, 0, 0, 0, 0},
    {"lSystemHigh", CONFIGKIND_LABEL, "gbSystem", 6, SYSTEM_ROW(0), 90, 14, "*High End", 0, 0, 0, 0, 0},
    {"lSystemHighNum", CONFIGKIND_LABEL, "gbSystem", 98, SYSTEM_ROW(0), 50, 14, "*900 MHz", 0, 0, 0, 0, 0},
    {"lSystemGood", CONFIGKIND_LABEL, "gbSystem", 6, SYSTEM_ROW(1), 90, 14, "*Above Average", 0, 0, 0, 0, 0},
    {"lSystemGoodNum", CONFIGKIND_LABEL, "gbSystem", 98, SYSTEM_ROW(1), 50, 14, "*700 MHz", 0, 0, 0, 0, 0},
    {"lSystemAverage", CONFIGKIND_LABEL, "gbSystem", 6, SYSTEM_ROW(2), 90, 14, "*Average", 0, 0, 0, 0, 0},
    {"lSystemAverageNum", CONFIGKIND_LABEL, "gbSystem", 98, SYSTEM_ROW(2), 50, 14, "*500 MHz", 0, 0, 0, 0, 0},
    {"lSystemBelow", CONFIGKIND_LABEL, "gbSystem", 6, SYSTEM_ROW(3), 90, 14, "*Below Average", 0, 0, 0, 0, 0},
    {"lSystemBelowNum", CONFIGKIND_LABEL, "gbSystem", 98, SYSTEM_ROW(3), 50, 14, "*400 MHz", 0, 0, 0, 0, 0},
    {"lSystemMin", CONFIGKIND_LABEL, "gbSystem", 6, SYSTEM_ROW(4), 90, 14, "*Min Spec", 0, 0, 0, 0, 0},
    {"lSystemMinNum", CONFIGKIND_LABEL, "gbSystem", 98, SYSTEM_ROW(4), 50, 14, "*300 MHz", 0, 0, 0, 0, 0},
    {"lSystemBelowMin", CONFIGKIND_LABEL, "gbSystem", 6, SYSTEM_ROW(5), 90, 14, "*Below Min Spec", MAROON, 0, 0, 0,
     0},
    {"lSystemBelowMinNum", CONFIGKIND_LABEL, "gbSystem", 98, SYSTEM_ROW(5), 50, 14, "*200 MHz", MAROON, 0, 0, 0, 0},
    {"tbSystemGeneral", CONFIGKIND_TRACKBAR, "gbSystem", 150, 34, 40, 210, "", CONFIGCOMPONENT_VERTICAL, 1, 6, 3, 1},
    {"tbSystemGraphics", CONFIGKIND_TRACKBAR, "gbSystem", 210, 34, 40, 210, "", CONFIGCOMPONENT_VERTICAL, 1, 6, 3, 1},
    {"tbSystemAudio", CONFIGKIND_TRACKBAR, "gbSystem", 270, 34, 40, 210, "", CONFIGCOMPONENT_VERTICAL, 1, 6, 3, 1},
    {"cbSystemLock", CONFIGKIND_CHECKBOX, "gbSystem", 150, 254, 160, 20, "*Lock", CONFIGCOMPONENT_TEXTLEFT, 0, 0, 0,
     0},
    {"mSystemInfo", CONFIGKIND_MEMO, "gbSystem", 320, 18, 116, 274, "", CONFIGCOMPONENT_BUTTONFACE, 0, 0, 0, 0},

    {"tsGameplay", CONFIGKIND_TABSHEET, "pcMain", 0, 0, 0, 0, "*Game", 0, 0, 0, 0, 0},
    {"gbCacheOptions", CONFIGKIND_GROUPBOX, "tsGameplay", 8, 6, 190, 54, "*Cache Options", INFO, 0, 0, 0, 0},
    {"lCacheSize", CONFIGKIND_LABEL, "gbCacheOptions", 8, 25, 76, 14, "*Cache Size", 0, 0, 0, 0, 0},
    {"ebCache", CONFIGKIND_EDIT, "gbCacheOptions", 86, 21, 60, 22, "125", CONFIGCOMPONENT_UPPERCASE, 0, 5, 0, 0},
    {"udCache", CONFIGKIND_UPDOWN, "gbCacheOptions", 0, 0, 0, 0, "ebCache", CONFIGCOMPONENT_BOUND, 125, 999, 125, 1},
    {"lMegs", CONFIGKIND_LABEL, "gbCacheOptions", 150, 25, 30, 14, "*MB", 0, 0, 0, 0, 0},
    {"gbAIOptions", CONFIGKIND_GROUPBOX, "tsGameplay", 8, 66, 190, 150, "*AI Options", INFO, 0, 0, 0, 0},
    {"lFrameRate", CONFIGKIND_LABEL, "gbAIOptions", 8, 20, 120, 14, "*Frame Rate", 0, 0, 0, 0, 0},
    {"tbFrameRate", CONFIGKIND_TRACKBAR, "gbAIOptions", 4, 36, 152, 30, "", 0, 15, 60, 30, 1},
    {"lNumAIUpdates", CONFIGKIND_LABEL, "gbAIOptions", 160, 42, 24, 14, "30", 0, 0, 0, 0, 0},
    {"lAIUpdates", CONFIGKIND_LABEL, "gbAIOptions", 8, 70, 176, 14, "*AI Updates per Second", 0, 0, 0, 0, 0},
    {"lPathNodes", CONFIGKIND_LABEL, "gbAIOptions", 8, 96, 176, 14, "*Path Search Nodes", INFO, 0, 0, 0, 0},
    {"ebPathNodes", CONFIGKIND_EDIT, "gbAIOptions", 8, 114, 100, 22, "20000", INFO, 0, 0, 0, 0},
    {"udPathNodes", CONFIGKIND_UPDOWN, "gbAIOptions", 0, 0, 0, 0, "ebPathNodes", 0, 40, 4000, 200, 10},
    {"gbGameSpy", CONFIGKIND_GROUPBOX, "tsGameplay", 8, 222, 190, 88, "*GameSpy", INFO, 0, 0, 0, 0},
    {"cbGameSpy", CONFIGKIND_CHECKBOX, "gbGameSpy", 8, 18, 176, 20, "*GameSpy Enabled", INFO, 0, 0, 0, 0},
    {"lGameSpyZip", CONFIGKIND_LABEL, "gbGameSpy", 8, 43, 62, 14, "*Zip Code", 0, 0, 0, 0, 0},
    {"eGameSpyZipCode", CONFIGKIND_EDIT, "gbGameSpy", 72, 39, 110, 22, "", 0, 0, 0, 0, 0},
    {"lGameSpyCountry", CONFIGKIND_LABEL, "gbGameSpy", 8, 67, 62, 14, "*Country", INFO, 0, 0, 0, 0},
    {"cGameSpyCountry", CONFIGKIND_COMBOBOX, "gbGameSpy", 72, 63, 110, 22, "", 0, 0, 0, 0, 0},
    {"gbGameSettings", CONFIGKIND_GROUPBOX, "tsGameplay", 204, 6, 200, 152, "*Game Settings", 0, 0, 0, 0, 0},
    {"cbQuestXP", CONFIGKIND_CHECKBOX, "gbGameSettings", 8, BOX_ROW(0), 186, 20, "*Display Quest Experience", INFO, 0, 0,
     0, 0},
    {"cbDupFloatText", CONFIGKIND_CHECKBOX, "gbGameSettings", 8, BOX_ROW(1), 186, 20, "*Duplicate Floating Text", INFO,
     0, 0, 0, 0},
    {"cbCheats", CONFIGKIND_CHECKBOX, "gbGameSettings", 8, BOX_ROW(2), 186, 20, "*Enable Cheat Console", INFO, 0, 0, 0,
     0},
    {"cbDarkvision", CONFIGKIND_CHECKBOX, "gbGameSettings", 8, BOX_ROW(3), 186, 20, "*Group Darkvision", INFO, 0, 0, 0,
     0},
    {"cbScreenShakes", CONFIGKIND_CHECKBOX, "gbGameSettings", 8, BOX_ROW(4), 186, 20, "*Screen Shaking", INFO, 0, 0, 0,
     0},
    {"cbCriticalHit", CONFIGKIND_CHECKBOX, "gbGameSettings", 24, BOX_ROW(5), 172, 20, "*Critical Hits Shake Screen", INFO, 0, 0, 0, 0},
    {"gbRulesOptions", CONFIGKIND_GROUPBOX, "tsGameplay", 204, 164, 200, 70, "*Rules Options", 0, 0, 0, 0, 0},
    {"cbHealParty", CONFIGKIND_CHECKBOX, "gbRulesOptions", 8, BOX_ROW(0), 186, 20, "*Heal Party on Rest", INFO, 0, 0, 0,
     0},
    {"cbMaximumHP", CONFIGKIND_CHECKBOX, "gbRulesOptions", 8, BOX_ROW(1), 186, 20, "*Maximum HP When Leveling", INFO, 0,
     0, 0, 0},
    {"cb3ESneak", CONFIGKIND_CHECKBOX, "gbRulesOptions", 8, BOX_ROW(1), 186, 20, "*3E Thief Sneak Attack", HIDDEN | INFO, 0,
     0, 0, 0},
    {"gbAudioOptions", CONFIGKIND_GROUPBOX, "tsGameplay", 410, 6, 184, 130, "*Audio Options", INFO, 0, 0, 0, 0},
    {"cbEnvAudio", CONFIGKIND_CHECKBOX, "gbAudioOptions", 8, BOX_ROW(0), 172, 20, "*Environmental Audio (EAX)", INFO, 0,
     0, 0, 0},
    {"cbAttackSounds", CONFIGKIND_CHECKBOX, "gbAudioOptions", 8, BOX_ROW(1), 172, 20, "*Attack Sounds", INFO, 0, 0, 0, 0},
    {"cbAmbientSounds", CONFIGKIND_CHECKBOX, "gbAudioOptions", 8, BOX_ROW(2), 172, 20, "*Ambient Sounds", INFO, 0, 0, 0,
     0},
    {"cbFootsteps", CONFIGKIND_CHECKBOX, "gbAudioOptions", 8, BOX_ROW(3), 172, 20, "*Footstep Sounds", INFO, 0, 0, 0, 0},
    {"cbNTSmoothSound", CONFIGKIND_CHECKBOX, "gbAudioOptions", 8, BOX_ROW(4), 172, 20, "*Windows NT Smooth Sound", INFO,
     0, 0, 0, 0},

    {"tsKeyboard", CONFIGKIND_TABSHEET, "pcMain", 0, 0, 0, 0, "*Keyboard", HIDDEN, 0, 0, 0, 0},
    {"lHotkeyGroups", CONFIGKIND_LABEL, "tsKeyboard", 8, 8, 249, 14, "*Hotkey Groups", 0, 0, 0, 0, 0},
    {"lbHotkeyCategories", CONFIGKIND_LISTBOX, "tsKeyboard", 8, 24, 249, 137, "", 0, 0, 0, 0, 0},
    {"lHotkeys", CONFIGKIND_LABEL, "tsKeyboard", 270, 8, 305, 14, "*Hotkeys", 0, 0, 0, 0, 0},
    {"sgKeymapMain", CONFIGKIND_STRINGGRID, "tsKeyboard", 270, 24, 305, 208, "Keymap", 0, 0, 0, 0, 0},
    {"sgKeymapMisc", CONFIGKIND_STRINGGRID, "tsKeyboard", 270, 24, 305, 208, "Keymap", CONFIGCOMPONENT_HIDDEN, 0, 0, 0,
     0},
    {"sgKeymapActions", CONFIGKIND_STRINGGRID, "tsKeyboard", 270, 24, 305, 208, "Keymap", CONFIGCOMPONENT_HIDDEN, 0, 0,
     0, 0},
    {"sgKeymapQuick", CONFIGKIND_STRINGGRID, "tsKeyboard", 270, 24, 305, 208, "Keymap", CONFIGCOMPONENT_HIDDEN, 0, 0,
     0, 0},
    {"sgKeymapPriest", CONFIGKIND_STRINGGRID, "tsKeyboard", 270, 24, 305, 208, "Priest Spells",
     CONFIGCOMPONENT_HIDDEN, 0, 0, 0, 0},
    {"sgKeymapWizard", CONFIGKIND_STRINGGRID, "tsKeyboard", 270, 24, 305, 208, "Wizard Spells",
     CONFIGCOMPONENT_HIDDEN | CONFIGCOMPONENT_CELLEDIT, 0, 0, 0, 0},
    {"btnChangeKey", CONFIGKIND_BUTTON, "tsKeyboard", 270, 240, 75, 24, "*Change", 0, 0, 0, 0, 0},
    {"btnResetKey", CONFIGKIND_BUTTON, "tsKeyboard", 350, 240, 75, 24, "*Reset", 0, 0, 0, 0, 0},
    {"btnResetAllKeys", CONFIGKIND_BUTTON, "tsKeyboard", 430, 240, 100, 24, "*Reset all keys", 0, 0, 0, 0, 0},

    {"tsGraphics", CONFIGKIND_TABSHEET, "pcMain", 0, 0, 0, 0, "*Graphics", 0, 0, 0, 0, 0},
    {"gbResolution", CONFIGKIND_GROUPBOX, "tsGraphics", 8, 6, 190, 170, "*Resolution", INFO, 0, 0, 0, 0},
    {"lResSupported", CONFIGKIND_LABEL, "gbResolution", 8, 20, 84, 14, "*Supported", 0, 0, 0, 0, 0},
    {"lResUnsupported", CONFIGKIND_LABEL, "gbResolution", 96, 20, 88, 14, "*Unsupported", MAROON, 0, 0, 0, 0},
    {"rbRes800", CONFIGKIND_RADIOBUTTON, "gbResolution", 8, 40, 174, 20, "800 x 600", 0, 0, 0, 0, 0},
    {"rbRes1024", CONFIGKIND_RADIOBUTTON, "gbResolution", 8, 61, 174, 20, "1024 x 768", 0, 0, 0, 1, 0},
    {"rbRes1600", CONFIGKIND_RADIOBUTTON, "gbResolution", 8, 82, 174, 20, "1600 x 1200", 0, 0, 0, 2, 0},
    {"rbRes2048", CONFIGKIND_RADIOBUTTON, "gbResolution", 8, 103, 174, 20, "2048 x 1536", 0, 0, 0, 3, 0},
    {"cbResUnlock", CONFIGKIND_CHECKBOX, "gbResolution", 8, 136, 174, 20, "*Unlock Modes", 0, 0, 0, 0, 0},
    {"rbRes640", CONFIGKIND_RADIOBUTTON, "gbResolution", 8, 40, 174, 20, "640 x 480", HIDDEN, 0, 0, 0, 0},
    {"rbRes1280", CONFIGKIND_RADIOBUTTON, "gbResolution", 8, 82, 174, 20, "*1280 x 960", HIDDEN, 0, 0, 0, 0},
    {"gbColorDepth", CONFIGKIND_GROUPBOX, "tsGraphics", 8, 182, 190, 88, "*2D Color Depth", INFO, 0, 0, 0, 0},
    {"rbColor16bit", CONFIGKIND_RADIOBUTTON, "gbColorDepth", 8, BOX_ROW(0), 174, 20, "*16-bit", 0, 0, 0, 0, 0},
    {"rbColor24bit", CONFIGKIND_RADIOBUTTON, "gbColorDepth", 8, BOX_ROW(1), 174, 20, "*24-bit", 0, 0, 0, 1, 0},
    {"rbColor32bit", CONFIGKIND_RADIOBUTTON, "gbColorDepth", 8, BOX_ROW(2), 174, 20, "*32-bit", 0, 0, 0, 2, 0},
    {"gbWindowMode", CONFIGKIND_GROUPBOX, "tsGraphics", 204, 6, 200, 66, "*Window Mode", INFO, 0, 0, 0, 0},
    {"rbFullscreen", CONFIGKIND_RADIOBUTTON, "gbWindowMode", 8, BOX_ROW(0), 186, 20, "*Fullscreen", 0, 0, 0, 0, 0},
    {"rbWindowed", CONFIGKIND_RADIOBUTTON, "gbWindowMode", 8, BOX_ROW(1), 186, 20, "*Windowed", 0, 0, 0, 0, 0},
    {"gb2DBlt", CONFIGKIND_GROUPBOX, "tsGraphics", 204, 78, 200, 88, "*2D 16-bit Color BLT Modes", INFO, 0, 0, 0, 0},
    {"cbSoftBlt", CONFIGKIND_CHECKBOX, "gb2DBlt", 8, BOX_ROW(0), 186, 20, "*Software BLT", 0, 0, 0, 0, 0},
    {"cbSoftMirrorBlt", CONFIGKIND_CHECKBOX, "gb2DBlt", 8, BOX_ROW(1), 186, 20, "*Software Mirror BLT", 0, 0, 0, 0,
     0},
    {"cbSoftTransBlt", CONFIGKIND_CHECKBOX, "gb2DBlt", 8, BOX_ROW(2), 186, 20, "*Software Transparent BLT", 0, 0, 0,
     0, 0},
    {"gb3DOptions", CONFIGKIND_GROUPBOX, "tsGraphics", 410, 164, 184, 128, "*3D Options", HIDDEN | INFO, 0, 0, 0, 0},
    {"cbEnable3D", CONFIGKIND_CHECKBOX, "gb3DOptions", 8, BOX_ROW(0), 172, 20, "*Use OpenGL 3D Acceleration", 0, 0, 0,
     0, 0},
    {"l3DDriver", CONFIGKIND_LABEL, "gb3DOptions", 8, 47, 42, 14, "*Driver", 0, 0, 0, 0, 0},
    {"cbGLDrivers", CONFIGKIND_COMBOBOX, "gb3DOptions", 52, 43, 124, 22, "", 0, 0, 0, 0, 0},
    {"cb3D32bitTex", CONFIGKIND_CHECKBOX, "gb3DOptions", 8, 70, 172, 20, "*Use 32-bit Textures", 0, 0, 0, 0, 0},
    {"btn3DSetup", CONFIGKIND_BUTTON, "gb3DOptions", 8, 96, 90, 24, "*3D Setup...", 0, 0, 0, 0, 0},
    {"gbGameOptions", CONFIGKIND_GROUPBOX, "tsGraphics", 410, 6, 184, 152, "*Game Options", INFO, 0, 0, 0, 0},
    {"cbDither", CONFIGKIND_CHECKBOX, "gbGameOptions", 8, BOX_ROW(0), 172, 20, "*Dithering", INFO, 0, 0, 0, 0},
    {"cbSpriteMirror", CONFIGKIND_CHECKBOX, "gbGameOptions", 8, BOX_ROW(1), 172, 20, "*Sprite Mirroring", INFO, 0, 0, 0,
     0},
    {"cbStaticAnims", CONFIGKIND_CHECKBOX, "gbGameOptions", 8, BOX_ROW(2), 172, 20, "*Static Animations", INFO, 0, 0, 0,
     0},
    {"cbTransBlts", CONFIGKIND_CHECKBOX, "gbGameOptions", 8, BOX_ROW(3), 172, 20, "*Translucent Spells", INFO, 0, 0, 0,
     0},
    {"cbTransShadows", CONFIGKIND_CHECKBOX, "gbGameOptions", 8, BOX_ROW(4), 172, 20, "*Transparent Shadows", INFO, 0, 0,
     0, 0},
    {"cbWeather", CONFIGKIND_CHECKBOX, "gbGameOptions", 8, BOX_ROW(5), 172, 20, "*Weather", INFO, 0, 0, 0, 0},
    {"gbMovieOptions", CONFIGKIND_GROUPBOX, "tsGraphics", 204, 172, 200, 46, "*Movie Options", 0, 0, 0, 0, 0},
    {"cbMovieSubtitles", CONFIGKIND_CHECKBOX, "gbMovieOptions", 8, BOX_ROW(0), 186, 20, "*Display Movie Subtitles", INFO,
     0, 0, 0, 0},
    {"gbTileOptions", CONFIGKIND_GROUPBOX, "tsGraphics", 204, 224, 200, 50, "*Tile Options", INFO, 0, 0, 0, 0},
    {"lTilePreCache", CONFIGKIND_LABEL, "gbTileOptions", 8, 25, 88, 14, "*Tile Pre-Cache", 0, 0, 0, 0, 0},
    {"ebTilePreCache", CONFIGKIND_EDIT, "gbTileOptions", 98, 21, 56, 22, "0", 0, 0, 0, 0, 0},
    {"udTilePreCache", CONFIGKIND_UPDOWN, "gbTileOptions", 0, 0, 0, 0, "ebTilePreCache", CONFIGCOMPONENT_BOUND, 0, 100,
     0, 1},
    {"lPercentage", CONFIGKIND_LABEL, "gbTileOptions", 158, 25, 20, 14, "%", 0, 0, 0, 0, 0},

    {"mInfo", CONFIGKIND_MEMO, "", 16, 344, 585, 64, "", CONFIGCOMPONENT_BUTTONFACE, 0, 0, 0, 0},
    {"btnOK", CONFIGKIND_BUTTON, "", 452, 423, 75, 24, "*OK", 0, 0, 0, 0, 0},
    {"btnCancel", CONFIGKIND_BUTTON, "", 533, 423, 75, 24, "*Cancel", 0, 0, 0, 0, 0},
    {"strCompany", CONFIGKIND_STATICTEXT, "", 8, 427, 92, 17, "Ashfen Studios",
     CONFIGCOMPONENT_DISABLED | CONFIGCOMPONENT_ARIAL, 0, 0, 0, 0},
    {"strBar", CONFIGKIND_BEVEL, "", 104, 435, 340, 2, "", 0, 0, 0, 0, 0},
};

} // namespace

// Gives the whole table, hidden entries included, in its written order. That order matters outside
// this file: CConfigLanguage::GetComponentTexts takes an index into the component table, so
// inserting an entry shifts the index of all that follow, and a number kept elsewhere would then
// mean another component. Look an entry up by name with FindConfigComponent where its index is not
// at hand.
const CONFIG_COMPONENT* GetConfigComponents(int& nCount)
{
    // The count comes from the array itself, so it follows when entries are added or removed. The
    // table has no closing entry, and a loop over it must stop at this count. The division works
    // only here, where the array type is visible; on the returned pointer it would give a wrong
    // number.
    nCount = (int)(sizeof(s_aComponents) / sizeof(s_aComponents[0]));
    // The table is constant and lives as long as the program, so callers may keep the pointer and
    // must not free it.
    return s_aComponents;
}

// Finds an entry by its exact name; case counts, so "btnok" does not find btnOK. The result points
// into the same array that GetConfigComponents returns, so subtracting that start gives the
// entry's index: FindConfigComponent("tsGeneral") lies one past the start, index 1. pszName must
// point to a terminated text, as strcmp reads it without a check.
const CONFIG_COMPONENT* FindConfigComponent(LPCSTR pszName)
{
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would be dead once the loop is left. The scan runs from the top, so if a name were given
    // twice the first entry would win and the second could not be reached by name.
    for (const CONFIG_COMPONENT& component : s_aComponents)
        if (strcmp(component.pszName, pszName) == 0)
            return &component;
    // An unknown name ends here, and so does "", which no entry has as its name. Callers must test
    // for null before they use the result.
    return nullptr;
}
