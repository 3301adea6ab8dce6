// Starts the page's game, whose script follows this one in the page. The game's script, its
// WebAssembly and the form's font load side by side; its main() waits for the font, since every
// caption is measured in it.
"use strict";
const formFont = document.fonts.load('11px "Form Sans"');
var Module = {
  // The page preloads the WebAssembly under its name on the site; fetching that very address
  // lets the program take what the preload has already begun.
  locateFile(path, folder) {
    if (!path.endsWith(".wasm")) return folder + path;
    return document.querySelector('link[rel="preload"][type="application/wasm"]').href;
  },
  preRun: [() => {
    formFace.start(Module);
    Module.addRunDependency("font");
    formFont.finally(() => Module.removeRunDependency("font"));
  }],
  onAbort() {
    formFace.showError("Das Spiel ist auf einen Fehler gestoßen und wurde beendet.");
    formFace.closeWindow();
  },
};
