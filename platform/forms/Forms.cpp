/*
 * Keeps the default instance of each form type and the list of loaded forms, and runs the program
 * on top of MessageLoop. The instance map owns its forms, while the loaded list holds plain
 * pointers that formLoaded and formUnloaded keep up to date. Once the loop reports the end, the
 * teardown installed here unloads what is left.
 */
#include "platform/forms/Forms.h"

#include <algorithm>
#include <map>

#include "platform/forms/MessageLoop.h"

namespace platform::forms {

namespace {

struct Registry {
    std::map<std::type_index, std::unique_ptr<Form>> instances;
    std::vector<Form*> loaded;
};

Registry& registry() {
    static Registry r;
    return r;
}

void unloadAllSilently() {
    // Newest first, as the forms came.
    auto forms = registry().loaded;
    // Walks a copy, because formUnloaded erases from the registry's own list and would upset
    // iterators into it.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) (*it)->unloadSilently();
}

void installTeardown() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    MessageLoop::instance().onEnded([] { unloadAllSilently(); });
}

}  // namespace

namespace detail {

Form* findInstance(std::type_index type) {
    auto& m = registry().instances;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second.get();
}

Form& addInstance(std::type_index type, std::unique_ptr<Form> form) {
    installTeardown();
    Form& f = *form;
    registry().instances[type] = std::move(form);
    // Runs after the form is in the map, so an instance<T>() call made during Form_Initialize
    // finds this form and does not create another.
    f.initialize();
    return f;
}

void releaseInstance(std::type_index type) {
    auto& m = registry().instances;
    auto it = m.find(type);
    if (it == m.end()) return;
    // Taken out of the map first: a lookup during the unload or Form_Terminate no longer finds it,
    // while the local pointer keeps it alive until both are done.
    std::unique_ptr<Form> f = std::move(it->second);
    m.erase(it);
    f->unloadSilently();
    f->terminate();
}

}  // namespace detail

void formLoaded(Form& form) {
    installTeardown();
    auto& l = registry().loaded;
    if (std::find(l.begin(), l.end(), &form) == l.end()) l.push_back(&form);
}

void formUnloaded(Form& form) { std::erase(registry().loaded, &form); }

std::vector<Form*> loadedForms() { return registry().loaded; }

void Load(Form& form) {
    if (MessageLoop::instance().ended()) throw ProgramEnded{};
    form.load();
}

void Unload(Form& form) {
    if (MessageLoop::instance().ended()) throw ProgramEnded{};
    form.unload(vbFormCode);
}

void End() { MessageLoop::instance().end(); }

bool ended() { return MessageLoop::instance().ended(); }

int runProgram(Form& startup) {
    auto& loop = MessageLoop::instance();
    installTeardown();
    try {
        // A run-time error in Show is reported inside call and marks the program ended, so the
        // loop below is skipped.
        loop.call([&] { startup.Show(); });
        if (!loop.ended() && !registry().loaded.empty())
            loop.run([] { return registry().loaded.empty(); });
    } catch (const ProgramEnded&) {
    }
    unloadAllSilently();
    return loop.endedByError() ? 1 : 0;
}

void resetForms() {
    unloadAllSilently();
    auto& m = registry().instances;
    while (!m.empty()) {
        auto f = std::move(m.begin()->second);
        m.erase(m.begin());
        f.reset();
    }
    MessageLoop::instance().resetEnded();
}

}  // namespace platform::forms
