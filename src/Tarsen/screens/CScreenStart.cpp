#include "CScreenStart.h"

CScreenStart::CScreenStart()
{
    SelectVideoMode(0);
}
