// SnSettings.h — the names of the settings file's sections and keys, each written once.
// Every read and write of the settings file (engine and game layer) takes its section and
// key from here, so that a name spelled in two places cannot drift apart. The names are
// those the file has always had: changing one loses the players' saved setting.
#pragma once
#include "platform/WinTypes.h"

// Sections.
constexpr LPCSTR SN_SECTION_PROGRAM_OPTIONS = "Program Options";
constexpr LPCSTR SN_SECTION_GAME_OPTIONS = "Game Options";
constexpr LPCSTR SN_SECTION_MULTIPLAYER = "Multiplayer";
constexpr LPCSTR SN_SECTION_GAMESPY = "GameSpy";
// [Game Options]: the inventory screen warned once ever that it unpauses the game.
constexpr LPCSTR SN_KEY_INVENTORY_PAUSE_WARNING = "Inventory Pause Warning";
constexpr LPCSTR SN_KEY_OUTPUT_FULL_DESCRIPTION = "Output Full Detailed Description"; // read at each text export
constexpr LPCSTR SN_SECTION_MOVIES = "Movies"; // one key per movie seen, named as the movie
constexpr LPCSTR SN_SECTION_CONFIG = "Config";
constexpr LPCSTR SN_SECTION_ALIAS = "Alias";
constexpr LPCSTR SN_SECTION_LUA_EDIT = "Lua Edit"; // the world screen's text-line history

// [Program Options]: display and driver.
constexpr LPCSTR SN_KEY_BITS_PER_PIXEL = "BitsPerPixel";
constexpr LPCSTR SN_KEY_ENABLE_ROLL_FEEDBACK = "EnableRollFeedback"; // read once, by the first skill-check line
constexpr LPCSTR SN_KEY_MAXIMUM_FRAME_RATE = "Maximum Frame Rate";
constexpr LPCSTR SN_KEY_USE_GLSETUP = "Use GLSetup";
constexpr LPCSTR SN_KEY_GLSETUP_DRIVER = "GLSetup Driver";
constexpr LPCSTR SN_KEY_3D_ACCELERATION = "3D Acceleration";
constexpr LPCSTR SN_KEY_16BIT_TEXTURES = "16Bit Textures";
constexpr LPCSTR SN_KEY_BACKWARDS_COMPATIBLE_3D = "Backwards Compatible 3d";
constexpr LPCSTR SN_KEY_FULL_SCREEN = "Full Screen";
constexpr LPCSTR SN_KEY_DISPLAY_FREQUENCY = "Display Frequency";
constexpr LPCSTR SN_KEY_RESOLUTION = "Resolution";
constexpr LPCSTR SN_KEY_SCREEN_POSITION_X = "Screen Position X";
constexpr LPCSTR SN_KEY_SCREEN_POSITION_Y = "Screen Position Y";
constexpr LPCSTR SN_KEY_SOFT_BLT = "SoftBlt";
constexpr LPCSTR SN_KEY_SOFT_BLT_FAST = "SoftBltFast";
constexpr LPCSTR SN_KEY_SOFT_MIRROR_BLT = "SoftMirrorBlt";
constexpr LPCSTR SN_KEY_SOFT_SRC_KEY_BLT = "SoftSrcKeyBlt";
constexpr LPCSTR SN_KEY_SOFT_SRC_KEY_BLT_FAST = "SoftSrcKeyBltFast";
constexpr LPCSTR SN_KEY_USE_MIRROR_FX = "Use Mirror FX";
constexpr LPCSTR SN_KEY_SPRITE_MIRROR = "Sprite Mirror";

// [Program Options]: text.
constexpr LPCSTR SN_KEY_TEXT_KEY = "Text Key";
constexpr LPCSTR SN_KEY_STRREF_ON = "Strref On";
constexpr LPCSTR SN_KEY_CODE_PAGE = "Code Page";
constexpr LPCSTR SN_KEY_DOUBLE_BYTE_FONT_FILE = "Double Byte Font File";
constexpr LPCSTR SN_KEY_FONT_NAME = "Font Name";
constexpr LPCSTR SN_KEY_DOUBLE_BYTE_CHARACTER_SUPPORT = "Double Byte Character Support";

// [Program Options]: threads and sound.
constexpr LPCSTR SN_KEY_AI_THREAD_PRIORITY = "AI Thread Priority";
constexpr LPCSTR SN_KEY_MUSIC_THREAD_PRIORITY = "Music Thread Priority";
constexpr LPCSTR SN_KEY_NT_SMOOTH_SOUND = "NT Smooth Sound";
constexpr LPCSTR SN_KEY_VOLUME_MOVIE = "Volume Movie";
constexpr LPCSTR SN_KEY_VOLUME_MUSIC = "Volume Music";
constexpr LPCSTR SN_KEY_VOLUME_VOICES = "Volume Voices";
constexpr LPCSTR SN_KEY_VOLUME_AMBIENTS = "Volume Ambients";
constexpr LPCSTR SN_KEY_VOLUME_SFX = "Volume SFX";

// [Program Options]: game.
constexpr LPCSTR SN_KEY_FIRST_RUN = "First Run";
constexpr LPCSTR SN_KEY_TOOLTIPS = "Tooltips";
constexpr LPCSTR SN_KEY_GAMMA_CORRECTION = "Gamma Correction";
constexpr LPCSTR SN_KEY_BRIGHTNESS_CORRECTION = "Brightness Correction";
constexpr LPCSTR SN_KEY_TRANSLUCENT_SHADOWS = "Translucent Shadows";
constexpr LPCSTR SN_KEY_SHADED_SELECTION_BOX = "Shaded Selection Box";
constexpr LPCSTR SN_KEY_DISPLAY_MOVIE_SUBTITLES = "Display Movie Subtitles";
constexpr LPCSTR SN_KEY_SINGLE_MEDIA = "Single Media";
constexpr LPCSTR SN_KEY_PATH_SEARCH_NODES = "Path Search Nodes";

// [Game Options].
constexpr LPCSTR SN_KEY_TRANSLUCENT_BLTS = "Translucent Blts";
constexpr LPCSTR SN_KEY_MAXIMUM_HP = "Maximum HP";
constexpr LPCSTR SN_KEY_TERRAIN_HUGGING = "Terrain Hugging";
constexpr LPCSTR SN_KEY_CURRENT_LOADING_HINT = "Current Loading Hint";
constexpr LPCSTR SN_KEY_SHOW_CHARACTER_HP = "Show Character HP";

// [Multiplayer] and [GameSpy].
constexpr LPCSTR SN_KEY_PORT = "Port";
constexpr LPCSTR SN_KEY_DEFAULT_PERMISSIONS = "Default Permissions";
constexpr LPCSTR SN_KEY_RESTRICT_STORES = "Restrict Stores";
constexpr LPCSTR SN_KEY_IMPORT_CHARACTER = "Import Character";
constexpr LPCSTR SN_KEY_ENABLED = "Enabled";
constexpr LPCSTR SN_KEY_SECRET_KEY = "Secret Key";
constexpr LPCSTR SN_KEY_LOCATION = "Location";
constexpr LPCSTR SN_KEY_MASTER_SERVER = "Master Server";
constexpr LPCSTR SN_KEY_BIND_ADDRESS = "Bind Address";
constexpr LPCSTR SN_KEY_ANSWERS_PER_SECOND = "Answers Per Second";
constexpr LPCSTR SN_KEY_TOTAL_ANSWERS_PER_SECOND = "Total Answers Per Second";
constexpr LPCSTR SN_KEY_LAST_PROTOCOL_USED = "Last Protocol Used";
constexpr LPCSTR SN_KEY_MODEM_SELECTED = "Modem Selected";
constexpr LPCSTR SN_KEY_SERIAL_PORT = "Serial Port";
constexpr LPCSTR SN_KEY_SERIAL_BAUD = "Serial Baud";
constexpr LPCSTR SN_KEY_TCPIP_ADDRESS = "TCP/IP Address";
constexpr LPCSTR SN_KEY_PHONE_NUMBER = "Phone Number";
constexpr LPCSTR SN_KEY_PLAYER_NAME = "Player Name";
constexpr LPCSTR SN_KEY_SESSION_NAME = "Session Name";
constexpr LPCSTR SN_KEY_SESSION_PASSWORD = "Session Password";
constexpr LPCSTR SN_KEY_ASYNC_ENUMERATION = "AsyncEnumeration";

// [Config].
constexpr LPCSTR SN_KEY_CACHE_SIZE = "CacheSize";

// [Alias]: the game folder, then the discs from 1 up, each a key of its own.
constexpr LPCSTR SN_KEY_ALIAS_HD0 = "HD0:";
constexpr LPCSTR SN_KEY_ALIAS_DISC_FORMAT = "CD%d:"; // printf form, with the disc number

// [Lua Edit]: history line n (0 the newest) under this printf form with the digit n.
constexpr LPCSTR SN_KEY_LUA_EDIT_STRING_FORMAT = "String%d";
