// SnResType.h — the engine's resource type codes, the keys under which the key table
// finds a kind and the application makes its object. Every floor may use them.
#pragma once
#include "platform/WinTypes.h"

constexpr WORD SARNIC_RESTYPE_BMP = 1;
constexpr WORD SARNIC_RESTYPE_WAV = 4;
constexpr WORD SARNIC_RESTYPE_WFX = 5;
constexpr WORD SARNIC_RESTYPE_PLT = 6;
constexpr WORD SARNIC_RESTYPE_BAM = 1000;
constexpr WORD SARNIC_RESTYPE_TIS = 1003;
constexpr WORD SARNIC_RESTYPE_MOS = 1004;
constexpr WORD SARNIC_RESTYPE_BAH = 1100;
