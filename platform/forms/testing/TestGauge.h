#pragma once
// A small user control for the run time's own tests and the sample form: a gauge whose Value a
// timer counts up, drawn as a bar. Its library is built in tests/forms_sample as Gauge.ocx.
#include <memory>

#include "platform/com/TypeLib.h"
#include "platform/forms/UserControl.h"

namespace platform::forms::testing {

inline constexpr com::GUID LIBID_GaugeLib = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000001}");
inline constexpr com::IID IID__Gauge = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000002}");
inline constexpr com::IID DIID___Gauge = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000003}");
inline constexpr com::CLSID CLSID_Gauge = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000004}");

inline constexpr com::DISPID DISPID_Value = 0x68030001;
inline constexpr com::DISPID DISPID_Caption = 0x68030002;
inline constexpr com::DISPID DISPID_Running = 0x68030003;
inline constexpr com::DISPID DISPID_Border = 0x68030004;
inline constexpr com::DISPID DISPID_Snapshot = 0x60030001;

std::shared_ptr<const com::TypeLib> gaugeTypeLib();
const FormSource* gaugeDesigner();

class Gauge final : public UserControlImpl<Gauge> {
public:
    Gauge();
    static const UserControlClass& controlClass();
    static const com::DispatchTable& dispatchTable();

    std::int32_t Value() const { return mValue; }
    void Value(std::int32_t v);
    std::u16string Caption() const { return mCaption; }
    void Caption(std::u16string v);
    bool Running() const;
    void Running(bool v);
    // Draws the bar into the hidden picture box and returns its image.
    StdPicture Snapshot();

    // When set, every resize springs back to this outer size (twips), as an autosizing control.
    std::optional<std::pair<float, float>> lockSize;
    int resizes = 0;
    int initProperties = 0;
    int readProperties = 0;
    int terminates = 0;
    float lastScaleWidth = 0;

    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(PropertyBag& PropBag) override;
    void UserControl_WriteProperties(PropertyBag& PropBag) override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    void UserControl_Click() override;
    void UserControl_MouseDown(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_KeyPress(short& KeyAscii) override;
    void Timer1_Timer();

private:
    void draw();
    std::int32_t mValue = 0;
    std::u16string mCaption;
};

}  // namespace platform::forms::testing
