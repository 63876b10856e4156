// CVidPaletteTest.h — for tests only: drops the resource conversions the calling thread
// keeps, so that a conversion can be compared with one made afresh.
#pragma once

void ForgetPaletteConversions();
