// TarsenResTypes.h — the game's resource type numbers, as the key file and archives store them.
// Kept apart from the application header so that a game class naming its resource type sees
// nothing else of the application.
#pragma once
#include "platform/WinTypes.h"

constexpr WORD TARSEN_RESTYPE_WED = 1001;
constexpr WORD TARSEN_RESTYPE_SNU = 1002;
constexpr WORD TARSEN_RESTYPE_ITM = 1005;
constexpr WORD TARSEN_RESTYPE_SPL = 1006;
constexpr WORD TARSEN_RESTYPE_BCS = 1007;
constexpr WORD TARSEN_RESTYPE_IDS = 1008;
constexpr WORD TARSEN_RESTYPE_CRE = 1009;
constexpr WORD TARSEN_RESTYPE_ARE = 1010;
constexpr WORD TARSEN_RESTYPE_DLG = 1011;
constexpr WORD TARSEN_RESTYPE_2DA = 1012;
constexpr WORD TARSEN_RESTYPE_GAM = 1013;
constexpr WORD TARSEN_RESTYPE_STO = 1014;
constexpr WORD TARSEN_RESTYPE_WMP = 1015;
constexpr WORD TARSEN_RESTYPE_EFF = 1016;
constexpr WORD TARSEN_RESTYPE_BS = 1017;
constexpr WORD TARSEN_RESTYPE_CHR = 1018;
constexpr WORD TARSEN_RESTYPE_VVC = 1019;
constexpr WORD TARSEN_RESTYPE_VEF = 1020;
constexpr WORD TARSEN_RESTYPE_RES = 1022;
constexpr WORD TARSEN_RESTYPE_INI = 2050;
