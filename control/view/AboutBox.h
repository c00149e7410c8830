#pragma once
// The library's About box, which ShowAboutBox shows. The library sets it once its About form
// exists; until then ShowAboutBox shows nothing.
namespace mottlet {

using AboutBoxProcedure = void (*)();

void SetAboutBox(AboutBoxProcedure show);
AboutBoxProcedure AboutBox();

}  // namespace mottlet
