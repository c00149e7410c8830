#pragma once
// A small user control for the run time's own tests and the sample form: a gauge whose Value a
// timer counts up, drawn as a bar. Its library is built in tests/forms_sample as Gauge.ocx.
#include <memory>

#include "platform/forms/UserControl.h"
#include "platform/forms/testing/GaugeTypeLib.h"

namespace platform::forms::testing {

const FormSource* gaugeDesigner();

class Gauge : public UserControlImpl<Gauge> {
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
