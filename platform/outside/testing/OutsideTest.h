#pragma once
// For the outside controls' tests: each test gets a registry of its own, the control library
// registered into it by regsvr, forms hosting their controls through COM by class identifier,
// and the headless backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/TestRegistry.h"
#include "platform/forms/FormSource.h"
#include "platform/gdi/Types.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform::outside::testing {

struct RegsvrRun {
    int status = -1;
    std::string output;
};

// Runs build/<preset>/bin/regsvr with the arguments, in this process's environment.
RegsvrRun regsvr(const std::vector<std::string>& args);

// Form data given as text, with assets that live as long as it does.
class TestFormData {
  public:
    TestFormData(std::string name, std::string text)
        : name_(std::move(name)), text_(std::move(text)) {}
    TestFormData& asset(std::string name, std::vector<std::uint8_t> bytes);
    const forms::FormSource& source();

  private:
    std::string name_;
    std::string text_;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> assets_;
    std::vector<forms::FormAsset> table_;
    forms::FormSource source_;
};

// A BMP file of one colour (0x00BBGGRR).
std::vector<std::uint8_t> solidBmp(int width, int height, gdi::COLORREF colour);

// What a control library registers its class under.
struct ClassIds {
    com::CLSID clsid;
    std::u16string progId;
    com::IID defaultInterface;
    com::IID eventInterface;
    std::u16string fileName;  // "ARESBUTTONPRO.OCX"
};

class ControlLibraryTest : public ::testing::Test {
  protected:
    explicit ControlLibraryTest(std::string library) : library_(std::move(library)) {}
    void SetUp() override;
    void TearDown() override;
    const std::string& library() const { return library_; }

    // Checks what regsvr registered in SetUp (the class under its ProgID, its type library
    // and interfaces, the library's version resource, an object made by class identifier that
    // describes itself by the same identifiers), that registering again changes nothing, and
    // that regsvr /u leaves the registry empty.
    void checkRegistration(const ClassIds& ids);

    com::testing::TestRegistry registry;
    headless::HeadlessBackend* h = nullptr;

  private:
    std::string library_;
};

}  // namespace platform::outside::testing
