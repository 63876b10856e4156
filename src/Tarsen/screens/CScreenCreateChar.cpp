#include "CScreenCreateChar.h"

CScreenCreateChar::CScreenCreateChar()
{
    SelectVideoMode(0);
}
