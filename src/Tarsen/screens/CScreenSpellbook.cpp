#include "Tarsen/screens/CScreenSpellbook.h"

CScreenSpellbook::CScreenSpellbook()
{
    SelectVideoMode(0);
}
