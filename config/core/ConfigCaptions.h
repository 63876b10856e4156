// ConfigCaptions.h — how a language file's value becomes a component's caption and hint.
// Values are "short|long" or a single text; the rule follows the component's kind.
#pragma once
#include <string>

#include "config/core/ConfigComponents.h"

// The part before the first "|", or the whole value when it has none.
std::string GetConfigShortText(const std::string& sValue);
// The part after the first "|", or the whole value when it has none.
std::string GetConfigLongText(const std::string& sValue);

struct CONFIG_TEXTS {
    std::string sCaption;
    std::string sHint;
    bool bCaption = false; // whether the value sets the caption
    bool bHint = false;    // whether it sets the hint
};

// The caption and hint a value gives a component of that kind: labels get the short text of
// the value and a space (so a value with "|" loses the space), group boxes the short text between spaces, check boxes the short text (all three
// take the value as their hint), pages the value between spaces, buttons and radio buttons
// the value. Other kinds take nothing.
CONFIG_TEXTS ApplyConfigLanguageValue(ConfigKind nKind, const std::string& sValue);
