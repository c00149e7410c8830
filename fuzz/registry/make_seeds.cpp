// Writes the seed inputs of the registry fuzz target with the registry's own writer:
//   registry_fuzz_seeds fuzz/registry/corpus
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/Registry.h"

using platform::com::RegistryTree;

namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// What registering the control library leaves: its class, ProgID, type library and interfaces.
RegistryTree controlLibrary() {
    RegistryTree t;
    const std::u16string clsid = u"CLSID\\{EB8EC32A-8508-11D2-BA28-0060089950F4}";
    // An empty value name stands for the key's default value.
    t.setValue(clsid, u"", std::u16string(u"MottletView"));
    t.setValue(clsid + u"\\InprocServer32", u"", std::u16string(u"/opt/velmora/Mottlet.ocx"));
    t.setValue(clsid + u"\\InprocServer32", u"ThreadingModel", std::u16string(u"Apartment"));
    t.setValue(clsid + u"\\ProgID", u"", std::u16string(u"Mottlet.MottletView"));
    // A key with no values, which setValue alone would not give.
    t.create(clsid + u"\\Control");
    t.setValue(clsid + u"\\ToolboxBitmap32", u"", std::u16string(u"/opt/velmora/Mottlet.ocx, 30000"));
    t.setValue(clsid + u"\\MiscStatus", u"", std::u16string(u"0"));
    t.setValue(clsid + u"\\MiscStatus\\1", u"", std::u16string(u"131473"));
    t.setValue(clsid + u"\\TypeLib", u"", std::u16string(u"{EB8EC327-8508-11D2-BA28-0060089950F4}"));
    t.setValue(clsid + u"\\Version", u"", std::u16string(u"1.0"));
    // The ProgID leads back to the class, as the class names the ProgID above, so the two must
    // agree.
    t.setValue(u"Mottlet.MottletView\\CLSID", u"", std::u16string(u"{EB8EC32A-8508-11D2-BA28-0060089950F4}"));
    // This GUID also appears in the TypeLib values of the class and the interface, and the 1.0 in
    // their Version values; keep them the same.
    const std::u16string lib = u"TypeLib\\{EB8EC327-8508-11D2-BA28-0060089950F4}\\1.0";
    t.setValue(lib, u"", std::u16string(u"Mottlet"));
    t.setValue(lib + u"\\0\\win32", u"", std::u16string(u"/opt/velmora/Mottlet.ocx"));
    t.setValue(lib + u"\\FLAGS", u"", std::u16string(u"2"));
    t.setValue(lib + u"\\HELPDIR", u"", std::u16string(u"/opt/velmora"));
    const std::u16string iface = u"Interface\\{EB8EC329-8508-11D2-BA28-0060089950F4}";
    t.setValue(iface, u"", std::u16string(u"_MottletView"));
    t.setValue(iface + u"\\ProxyStubClsid32", u"", std::u16string(u"{00020420-0000-0000-C000-000000000046}"));
    t.setValue(iface + u"\\TypeLib", u"", std::u16string(u"{EB8EC327-8508-11D2-BA28-0060089950F4}"));
    t.setValue(iface + u"\\TypeLib", u"Version", std::u16string(u"1.0"));
    return t;
}

}  // namespace

// Takes the corpus directory and fills its registry subdirectory, the name the replay test asks
// for.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "registry";
    std::filesystem::create_directories(dir);

    write(dir / "empty", RegistryTree().serialize());
    write(dir / "control-library", controlLibrary().serialize());

    RegistryTree values;
    // 0x20191 is 131473, the number controlLibrary stores as text under MiscStatus\1; here it is a
    // 32-bit integer value.
    values.setValue(u"Counts", u"Number", std::uint32_t{0x20191});
    // The top of the 32-bit range, which a signed reading would turn negative.
    values.setValue(u"Counts", u"Largest", std::uint32_t{0xFFFFFFFF});
    // Characters the writer has to encode so that they read back; the last lies beyond 16 bits and
    // takes two char16_t units.
    values.setValue(u"Text", u"", std::u16string(u"quote \" backslash \\ newline \n tab \t bell \a 开 \U0001F600"));
    values.setValue(u"Text\\开", u"名", std::u16string(u"值"));
    values.create(u"Empty\\Key");
    write(dir / "values", values.serialize());

    RegistryTree deep;
    std::u16string path;
    for (int i = 0; i < 20; ++i) path += u"k" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\\";
    deep.setValue(path, u"", std::u16string(u"deepest"));
    write(dir / "deep", deep.serialize());

    // A file cut inside its last line.
    const std::string whole = controlLibrary().serialize();
    // Keeps the first half of the serialized bytes, rounding down.
    write(dir / "cut", whole.substr(0, whole.size() / 2));
    return 0;
}
