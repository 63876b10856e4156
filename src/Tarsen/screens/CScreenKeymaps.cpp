#include "CScreenKeymaps.h"

CScreenKeymaps::CScreenKeymaps()
{
    SelectVideoMode(0);
}
