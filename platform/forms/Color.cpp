#include "platform/forms/Color.h"

namespace platform::forms {

std::uint32_t resolveColor(OLE_COLOR c) {
    if (!(c & 0x80000000)) return c & 0x00FFFFFF;
    switch (c & 0xFF) {
        case 0x00: return 0xC8C8C8;  // scroll bars
        case 0x01: return 0x000000;  // desktop
        case 0x02: return 0xD1B499;  // active caption
        case 0x05: return 0xFFFFFF;  // window background
        case 0x06: return 0x646464;  // window frame
        case 0x07: return 0x000000;  // menu text
        case 0x08: return 0x000000;  // window text
        case 0x09: return 0x000000;  // caption text
        case 0x0D: return 0xFF9933;  // highlight
        case 0x0E: return 0xFFFFFF;  // highlight text
        case 0x0F: return 0xF0F0F0;  // button face
        case 0x10: return 0xA0A0A0;  // button shadow
        case 0x11: return 0x6D6D6D;  // grey text
        case 0x12: return 0x000000;  // button text
        case 0x14: return 0xFFFFFF;  // 3D highlight
        case 0x15: return 0x696969;  // 3D dark shadow
        case 0x16: return 0xE3E3E3;  // 3D light
        case 0x17: return 0x000000;  // info text
        case 0x18: return 0xE1FFFF;  // info background
        default: return 0xF0F0F0;
    }
}

}  // namespace platform::forms
