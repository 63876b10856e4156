#include "CScreenCharacter.h"

CScreenCharacter::CScreenCharacter()
{
    SelectVideoMode(0);
}
