#include "CScreenSave.h"

CScreenSave::CScreenSave()
{
    SelectVideoMode(0);
}
