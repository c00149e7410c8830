#pragma once
// The library's COM identity: the identifiers of the type library, its classes and interfaces,
// the dispatch ids of the control's members, and the type library itself.
#include <memory>

#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/TypeLib.h"

namespace mottlet {

inline constexpr platform::com::GUID LIBID_Mottlet =
    platform::com::makeGuid("{EB8EC333-8508-11D2-BA28-0060089950F4}");
inline constexpr platform::com::IID IID__MottletView =
    platform::com::makeGuid("{EB8EC329-8508-11D2-BA28-0060089950F4}");
inline constexpr platform::com::CLSID CLSID_MottletView =
    platform::com::makeGuid("{EB8EC32A-8508-11D2-BA28-0060089950F4}");
inline constexpr platform::com::GUID GUID_BorderStyleZd =
    platform::com::makeGuid("{EB8EC32B-8508-11D2-BA28-0060089950F4}");
inline constexpr platform::com::IID DIID___MottletView =
    platform::com::makeGuid("{EB8EC32C-8508-11D2-BA28-0060089950F4}");
inline constexpr platform::com::IID IID__File =
    platform::com::makeGuid("{EB8EC32D-8508-11D2-BA28-0060089950F4}");
inline constexpr platform::com::CLSID CLSID_File =
    platform::com::makeGuid("{EB8EC32E-8508-11D2-BA28-0060089950F4}");

inline constexpr char16_t ProgID_MottletView[] = u"Mottlet.MottletView";

// Members of _MottletView.
inline constexpr platform::com::DISPID DISPID_Autosize = 0x68030000;
inline constexpr platform::com::DISPID DISPID_BorderStyle = 0x68030001;
inline constexpr platform::com::DISPID DISPID_Stretch = 0x68030002;
inline constexpr platform::com::DISPID DISPID_Enabled = 0x68030003;
inline constexpr platform::com::DISPID DISPID_GifHeight = 0x68030004;
inline constexpr platform::com::DISPID DISPID_GifWidth = 0x68030005;
inline constexpr platform::com::DISPID DISPID_GifComment = 0x68030006;
inline constexpr platform::com::DISPID DISPID_GifVersion = 0x68030007;
inline constexpr platform::com::DISPID DISPID_Frames = 0x68030008;
inline constexpr platform::com::DISPID DISPID_GifFile = 0x68030009;
inline constexpr platform::com::DISPID DISPID_FileData = 0x6803000A;
inline constexpr platform::com::DISPID DISPID_ReadGifFile = 0x60030021;
inline constexpr platform::com::DISPID DISPID_SaveToBmp = 0x60030022;
inline constexpr platform::com::DISPID DISPID_GetFrame = 0x60030023;
inline constexpr platform::com::DISPID DISPID_Clear = 0x60030024;
inline constexpr platform::com::DISPID DISPID_ShowAboutBox = platform::com::DISPID_ABOUTBOX;

// Events of __MottletView.
inline constexpr platform::com::DISPID DISPID_Step = 1;
inline constexpr platform::com::DISPID DISPID_Click = 2;
inline constexpr platform::com::DISPID DISPID_DblClick = 3;
inline constexpr platform::com::DISPID DISPID_MouseDown = 4;
inline constexpr platform::com::DISPID DISPID_MouseMove = 5;
inline constexpr platform::com::DISPID DISPID_MouseUp = 6;
inline constexpr platform::com::DISPID DISPID_KeyDown = 7;
inline constexpr platform::com::DISPID DISPID_KeyUp = 8;
inline constexpr platform::com::DISPID DISPID_KeyPress = 9;

// The version the library carries in its type library and its version resource.
inline constexpr char16_t MottletVersionText[] = u"1.00.0503";

// The type library as the library declares it: what its TYPELIB resource is made from.
std::shared_ptr<const platform::com::TypeLib> declaredMottletTypeLib();

// The type library the control answers with: the library file's own TYPELIB 1 when the code
// runs inside the library file, else the declared one (a program that links the control in).
std::shared_ptr<const platform::com::TypeLib> mottletTypeLib();

}  // namespace mottlet
