// TarsenGlobals.h — process-wide values of the game layer, set by the application at
// construction from the settings and the chosen resolution.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CMessage;
class COrvGame;
class CTarsenSarnic;

extern CTarsenSarnic* g_pTarsenSarnic;
// The running application's game object; null before the application makes it and after it goes.
COrvGame* Game();
// The message given to the application's dispatcher to send and run; deleted when there is no
// application.
void QueueMessageOrDrop(CMessage* pMessage);

extern CString g_sGameIconName;         // "IDI_GAMEICON"
extern CString g_sGameScreenShotPrefix; // "vkr2"
extern CString g_sGameName;             // "vkr2", the matchmaking service's name of the game
extern CString g_sOverrideDir;          // ".\override\"
extern CString g_sPanelSuffix;          // "08" or "10" by resolution

extern BOOL g_bStrrefOn;
extern DWORD g_nDisplayFrequency;
extern int g_nScreenWidth;  // the game resolution
extern int g_nScreenHeight;
extern int g_nSpriteMirror;
extern BOOL g_bTranslucentShadows;
extern BOOL g_bTranslucentBlts;
extern BYTE g_nMaleTlkTable;   // talk-table numbers in the top byte of string references
extern BYTE g_nFemaleTlkTable;
// Set only while the world screen's rest runs with "Heal Party on Rest": the rest heals fully.
extern BOOL g_bRestUntilHealed;

// The area viewport's layout rectangles (800 x 600 values until the application sets them
// for its resolution), its tile cache size and the path search's node count.
constexpr int VIEWPORT_LAYOUT_RECTS = 10;
constexpr int VIEWPORT_LAYOUT_DEFAULT = 2; // the area above the command panel, full width
constexpr int VIEWPORT_LAYOUT_CONTAINER = 0;  // above the container panel
constexpr int VIEWPORT_LAYOUT_END = 1;        // above the end-of-game panel
constexpr int VIEWPORT_LAYOUT_DIALOG = 3;     // above the dialogue panel
constexpr int VIEWPORT_LAYOUT_NO_ACTION = 4;  // down to the command panel: the action panel hidden
constexpr int VIEWPORT_LAYOUT_NO_COMMAND = 5; // down to the action panel moved in its place
constexpr int VIEWPORT_LAYOUT_SCREENSHOT = 8; // a saved game's picture
extern RECT g_rViewportLayout[VIEWPORT_LAYOUT_RECTS];
extern int g_nTileCacheSize;
extern int g_nPathSearchNodes;
// Set by the loading screen after each of its frames; the area renderer clears it and
// repaints its whole view.
extern BOOL g_bAreaRepaint;
