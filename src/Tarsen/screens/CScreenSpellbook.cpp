#include "CScreenSpellbook.h"

CScreenSpellbook::CScreenSpellbook()
{
    SelectVideoMode(0);
}
