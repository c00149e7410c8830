/*
 * Both sounds go through one helper, which joins the program's folder to a fixed relative path and
 * plays the result through the replaceable sndPlaySoundA pointer.
 */
#include "courseware/intro/Form1.h"

#include "courseware/demo/Form2.h"
#include "courseware/intro/Winmm.h"
#include "platform/com/Strings.h"
#include "platform/forms/App.h"
#include "platform/media/Sound.h"

FORMS_DECLARE_SOURCE(Form1);

namespace velmora {

SoundCall sndPlaySoundA = &platform::media::sndPlaySoundA;

namespace {
void playSound(const std::u16string& literal) {
    using platform::com::toAnsi;
    // SND_ASYNC returns at once, so the drip goes on sounding while AresButton1_Click changes the
    // forms over.
    sndPlaySoundA(toAnsi(platform::forms::App().Path + literal).c_str(), SND_ASYNC);
}
}  // namespace

Form1::Form1() : Form(formSource_Form1()) { FORMS_HANDLE(AresButton1, Click); }

void Form1::Form_Load() {
    playSound(u"\\music\\1.wav");
    platform::forms::Load(platform::forms::instance<Form2>());
}

void Form1::music1() { playSound(u"\\music\\drip.wav"); }

void Form1::AresButton1_Click() {
    music1();
    platform::forms::Unload(*this);
    platform::forms::instance<Form2>().Show();
}

}  // namespace velmora
