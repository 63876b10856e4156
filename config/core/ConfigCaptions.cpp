/*
 * Splits language values at the first "|" and builds a component's caption and hint by its kind.
 * ApplyConfigLanguageValue leaves a flag false for a text it does not set, so a caller can tell an
 * unset text from an empty one.
 */
#include "config/core/ConfigCaptions.h"

std::string GetConfigShortText(const std::string& sValue)
{
    size_t nBar = sValue.find('|');
    return nBar == std::string::npos ? sValue : sValue.substr(0, nBar);
}

std::string GetConfigLongText(const std::string& sValue)
{
    size_t nBar = sValue.find('|');
    // A bar at the very end gives an empty text: for "abc|" the cut starts at 4, the size, which
    // substr allows.
    return nBar == std::string::npos ? sValue : sValue.substr(nBar + 1);
}

CONFIG_TEXTS ApplyConfigLanguageValue(ConfigKind nKind, const std::string& sValue)
{
    CONFIG_TEXTS texts;
    switch (nKind) {
    case CONFIGKIND_LABEL:
        // The space is added before the cut, so it stays only on a value without "|".
        texts.sCaption = GetConfigShortText(sValue + " ");
        texts.sHint = sValue;
        texts.bCaption = texts.bHint = true;
        break;
    case CONFIGKIND_GROUPBOX:
        texts.sCaption = " " + GetConfigShortText(sValue) + " ";
        // The hint keeps the bar: "Sound|All sounds" gives the caption " Sound " and the whole
        // value as hint.
        texts.sHint = sValue;
        texts.bCaption = texts.bHint = true;
        break;
    case CONFIGKIND_CHECKBOX:
        texts.sCaption = GetConfigShortText(sValue);
        texts.sHint = sValue;
        texts.bCaption = texts.bHint = true;
        break;
    case CONFIGKIND_TABSHEET:
        texts.sCaption = " " + sValue + " ";
        texts.bCaption = true;
        break;
    case CONFIGKIND_BUTTON:
    case CONFIGKIND_RADIOBUTTON:
        texts.sCaption = sValue;
        texts.bCaption = true;
        break;
    default:
        break;
    }
    return texts;
}
