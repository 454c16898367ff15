// pack_atlas: packs rasterised sprites into one atlas PNG and its JSON index.
//   pack_atlas --name main --png Atlas/main.png --json Atlas/main.json
//              --sprite panel=panel.png:panel.svg ...
#include <CLI/CLI.hpp>

#include <iostream>

#include "atlas_packer.h"

// Returns 2 for a malformed --sprite, 1 when packing fails, and CLI11's own code when the options
// don't parse.
int main(int argc, char** argv) {
  CLI::App app("Packs sprites into an atlas");
  std::string name, png, json;
  std::vector<std::string> sprites;
  art::PackOptions options;
  app.add_option("--name", name, "atlas name")->required();
  app.add_option("--png", png, "atlas image to write")->required();
  app.add_option("--json", json, "index to write")->required();
  app.add_option("--padding", options.padding, "texels between sprites");
  app.add_option("--sprite", sprites, "NAME=IMAGE.png:SOURCE.svg");
  // The macro returns from main on a parse error and also on --help.
  CLI11_PARSE(app, argc, argv);

  std::vector<art::SpriteInput> inputs;
  for (const std::string& s : sprites) {
    // Splits at the first '=' and the last ':', so an image path may hold a colon but a name can't
    // hold '='. In "panel=panel.png:panel.svg" they stand at 5 and 15, which leaves the 9
    // characters of panel.png between them.
    const auto eq = s.find('='), colon = s.rfind(':');
    if (eq == std::string::npos || colon == std::string::npos || colon < eq) {
      std::cerr << "pack_atlas: bad --sprite " << s << '\n';
      return 2;
    }
    inputs.push_back({s.substr(0, eq), s.substr(eq + 1, colon - eq - 1), s.substr(colon + 1)});
  }
  if (auto error = art::PackAtlas(name, std::move(inputs), options, png, json)) {
    std::cerr << "pack_atlas: " << *error << '\n';
    return 1;
  }
  return 0;
}
