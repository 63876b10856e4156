// CGameAnimationType.h — the base of a creature's animation families: its id and the
// equipment layers an item puts on it. The base draws no layer; the families load the
// layer's cells by code and come with the animations.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr DWORD CGAMEANIMATIONTYPE_OFF_HAND = 0x400; // in EquipWeapon's item flags

class CGameAnimationType {
public:
    explicit CGameAnimationType(WORD nAnimationId = 0) : m_animationID(nAnimationId) {}
    virtual ~CGameAnimationType() = default;

    // An empty code removes the layer.
    virtual void EquipArmor(char chArmorLevel) {}
    virtual void EquipHelmet(const CString& sCode) {}
    virtual void EquipShield(const CString& sCode) {}
    // The three melee percentages pick the swing sequences.
    virtual void EquipWeapon(const CString& sCode, DWORD dwItemFlags, const WORD* pMeleePercentages) {}
    // One colour range (0-6), or every range, takes a colour number, or a colour effect of a
    // type, colour and period. Families without colour ranges ignore them, as the base does.
    virtual void SetColorRange(BYTE nRange, BYTE nColor) {}
    virtual void SetColorRangeAll(BYTE nColor) {}
    virtual void SetColorEffect(BYTE nEffectType, BYTE nRange, COLORREF rgbColor, BYTE nPeriod) {}
    virtual void SetColorEffectAll(BYTE nEffectType, COLORREF rgbColor, BYTE nPeriod) {}

    WORD m_animationID; // bits 8-11 pick the armour code
};
