// A small .fnt text written by the bitmap-font tests into their temporary folders.
#pragma once

#include <string>

// A 10-px-advance font: A, V, W, space, a CJK ideograph, kerning A-V -2.
inline const std::string kBMFontFixture =
    "info face=\"Test Font\" size=20 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
    "common lineHeight=24 base=19 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"test font.png\"\n"
    "chars count=5\n"
    "char id=65 x=0 y=0 width=9 height=14 xoffset=1 yoffset=5 xadvance=10 page=0 chnl=15\n"
    "char id=86 x=10 y=0 width=9 height=14 xoffset=0 yoffset=5 xadvance=10 page=0 chnl=15\n"
    "char id=87 x=20 y=0 width=9 height=14 xoffset=0 yoffset=5 xadvance=10 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=19968 x=30 y=0 width=18 height=18 xoffset=0 yoffset=3 xadvance=20 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";
